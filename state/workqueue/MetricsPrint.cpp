// The print of the metrics report: a title and the three lists as arrays of texts (headers,
// then the cells row after row in the lists' current order), handed to the editor through
// the state object's print event.
#include "frmTranscriptionMetrics.h"
#include "MetricsDates.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/DatePicker.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Format.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

namespace {

// The printed columns of a list: its first ones, without its hidden seconds.
constexpr qint32 kUploadsLeftOut = 1;

}  // namespace

// Two different days give a "start to end" range and two equal days a single date. When either
// picker has no value the title carries today's date instead. Only the days are compared, so two
// values on one day with different times still count as one date.
QString frmTranscriptionMetrics::PrintTitle() const {
    const auto start = dtStartDate().Value();
    const auto end = dtEndDate().Value();
    const auto shortDate = [](const QDateTime& date) { return rt::Format(date, QStringLiteral("Short Date")); };
    QString range;
    if (start && end && start->date() != end->date())
        range = QStringLiteral("  --  ") + shortDate(*start) + QStringLiteral(" to ") + shortDate(*end);
    else if (start && end)
        range = QStringLiteral("  --  ") + shortDate(*start);
    else
        range = QStringLiteral(" -- ") + metricsdates::todayText();
    return QStringLiteral("Transcription Metrics for ") + m_state.Transcriptionist() + range + QStringLiteral("\r\n\r\n");
}

void frmTranscriptionMetrics::SendPrintText() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.SendPrintText"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        QString sTitle;
        QStringList uploadsHeaders, uploadsValues, metricsHeaders, metricsValues, historyHeaders, historyValues;
        // The calculations list is not asked: its rows are printed only when one of the other two
        // lists has some. With both of those empty the event below still fires, with the short
        // title and six empty arrays.
        if (lvMetrics().listItems().Count() == 0 && lvFeatureAnalysis().listItems().Count() == 0) {
            sTitle = QStringLiteral("No statistics to report.");
        } else {
            sTitle = PrintTitle();
            proc.step();
            // The header call and the value call for a list must leave out the same number of
            // columns, or the cells would no longer line up under their headers.
            FillLvHeaderArray(uploadsHeaders, lvMetrics(), kUploadsLeftOut);
            FillLvValueArray(uploadsValues, lvMetrics(), lvMetrics().columnHeaders().Count(), kUploadsLeftOut);
            FillLvHeaderArray(metricsHeaders, lvCalculations(), 0);
            FillLvValueArray(metricsValues, lvCalculations(), lvCalculations().columnHeaders().Count(), 0);
            FillLvHeaderArray(historyHeaders, lvFeatureAnalysis(), 0);
            FillLvValueArray(historyValues, lvFeatureAnalysis(), lvFeatureAnalysis().columnHeaders().Count(), 0);
        }
        proc.step();
        m_state.Fire_PrintTranscriptionMetrics(sTitle, uploadsHeaders, uploadsValues, metricsHeaders, metricsValues,
                                               historyHeaders, historyValues);
    });
}

// Headers are numbered from 1 and the columns left out are the last ones: 5 headers with 1 left
// out give headers 1 to 4. With nothing to print the array is returned as it came in.
void frmTranscriptionMetrics::FillLvHeaderArray(QStringList& sarrHeaders, forms::ListView& list, qint32 nLeaveOut) {
    trace::Procedure proc(QStringLiteral("frmTranscriptionMetrics.FillLvHeaderArray"));
    proc.inner([&] {
        auto& headers = list.columnHeaders();
        const qint32 n = headers.Count() - nLeaveOut;
        if (n < 1) return;
        sarrHeaders.clear();
        for (qint32 i = 1; i <= n; ++i) sarrHeaders << headers.Item(i).Text;
    });
}

void frmTranscriptionMetrics::FillLvValueArray(QStringList& sarrValues, forms::ListView& list, qint32 nColumns,
                                               qint32 nLeaveOut) {
    trace::Procedure proc(QStringLiteral("frmTranscriptionMetrics.FillLvValueArray"));
    proc.inner([&] {
        auto& rows = list.listItems();
        const qint32 cells = nColumns - nLeaveOut;
        // The array gets its full size first because GetNextRow assigns by index and does not
        // append. 3 rows of 4 cells make 12 empty texts, and the rows then start at 0, 4 and 8.
        if (cells * rows.Count() > 0) {
            sarrValues.clear();
            for (qint32 i = 0; i < cells * rows.Count(); ++i) sarrValues << QString();
        }
        qint32 position = 0;
        proc.step();
        for (const auto& row : rows) GetNextRow(*row, sarrValues, position, cells);
    });
}

void frmTranscriptionMetrics::GetNextRow(const forms::ListItem& row, QStringList& sarrValues, qint32& lPosition, qint32 nCells) {
    trace::Procedure proc(QStringLiteral("frmTranscriptionMetrics.GetNextRow"));
    proc.inner([&] {
        // Without cells the array was never sized, so there is no place to assign to.
        if (nCells == 0) return;
        sarrValues[lPosition] = row.Text();
        // The first cell is the row's own text; sub-items count from 1 and fill the places after
        // it.
        for (qint32 cell = 1; cell < nCells; ++cell) sarrValues[lPosition + cell] = row.SubItems(cell);
        // The position is the caller's variable, so the next row goes on where this one ended.
        lPosition += nCells;
    });
}

}  // namespace QNMTState
