// What the metrics window works out while a reply is loaded: each transcription's type, the
// sums and lines-per-hour values per type, and the calculated "Edited" and "Standard" rows
// with their median and average.
#include "frmTranscriptionMetrics.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/ListView.h"
#include "platform/runtime/Format.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

namespace {

constexpr qint32 kRowGone = 35605;

// The sums are 32-bit, as the report has always kept them: one beyond raises the overflow.
void addChecked(qint32& sum, qint32 value) {
    if (__builtin_add_overflow(sum, value, &sum)) rt::raise(rt::err::Overflow);
}

double hoursOf(qint32 lSeconds) {
    if (lSeconds < 1) return 0;
    QString unused;
    return modQuillonClientUtils::dfnHoursFromSeconds(lSeconds, unused);
}

}  // namespace

QString frmTranscriptionMetrics::sfnTranscriptionType(const QString& sType) {
    trace::Procedure proc(QStringLiteral("frmTranscriptionMetrics.sfnTranscriptionType"));
    return proc.logged([&] {
        const QString upper = sType.toUpper();
        if (upper.contains(QLatin1String("EDITED"))) return QStringLiteral("Edited");
        if (upper.contains(QLatin1String("STANDARD"))) return QStringLiteral("Standard");
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unexpected transcription type: ") + sType, 2);
        return sType;
    });
}

bool frmTranscriptionMetrics::bfnIsEdited(const QString& sDisplayType) { return sDisplayType.contains(QLatin1String("Edited")); }

QString frmTranscriptionMetrics::sfnLongDateToShortDate(const QString& sDateTime) {
    const qsizetype blank = sDateTime.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : sDateTime.left(blank + 1).trimmed();
}

void frmTranscriptionMetrics::AddRowToTotals(qint32 lLines, qint32 lSeconds, bool bEdited) {
    const double hours = hoursOf(lSeconds);
    const double rate = hours > 0 ? lLines / hours : 0;
    qint32& lineSum = bEdited ? m_lEditedLines : m_lStandardLines;
    qint32& secondSum = bEdited ? m_lEditedSeconds : m_lStandardSeconds;
    qint32& lastIndex = bEdited ? m_lEditedLastIndex : m_lStandardLastIndex;
    std::vector<double>& rates = bEdited ? m_darrEditedRates : m_darrStandardRates;
    addChecked(lineSum, lLines);
    addChecked(secondSum, lSeconds);
    ++lastIndex;
    rates.resize(std::size_t(lastIndex) + 1);
    rates[std::size_t(lastIndex)] = rate;
}

void frmTranscriptionMetrics::AddCalcRows() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.AddCalcRows"));
    proc.logged([&] {
        AddCalcRow(QStringLiteral("Edited"), m_lEditedSeconds, m_lEditedLines, m_darrEditedRates);
        proc.step();
        AddCalcRow(QStringLiteral("Standard"), m_lStandardSeconds, m_lStandardLines, m_darrStandardRates);
    });
}

void frmTranscriptionMetrics::AddCalcRow(const QString& sType, qint32 lSeconds, qint32 lLines, const std::vector<double>& darrRates) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.AddCalcRow"));
    proc.logged([&] {
        const double hours = hoursOf(lSeconds);
        const auto row = lvCalculations().listItems().Add(0, {}, sType);
        row->setSubItems(1, QString::number(lLines));
        if (!(hours > 0)) {
            row->setSubItems(2, QStringLiteral("#NA"));
            return;
        }
        proc.step();
        const QString pattern = QStringLiteral("0.0");
        // Both cells are tried; a row that left its list meanwhile is only traced.
        std::optional<rt::Error> failure;
        for (const auto& [cell, value] : {std::pair{2, Median(darrRates)}, std::pair{3, lLines / hours}}) {
            try {
                row->setSubItems(cell, rt::Format(value, pattern));
            } catch (const rt::Error& error) {
                failure = error;
            }
        }
        if (!failure) return;
        if (failure->number() != kRowGone) throw *failure;
        trace2(proc.source(), QStringLiteral("Error adding to listview. '") + sType + QLatin1Char('\''));
    });
}

double frmTranscriptionMetrics::Median(std::vector<double> darrValues) {
    trace::Procedure proc(QStringLiteral("frmTranscriptionMetrics.Median"));
    return proc.logged([&] {
        if (darrValues.empty()) rt::raise(30000, QStringLiteral("Invalid Data Passed to function"));
        const std::vector<double> sorted = BubbleSortArray(std::move(darrValues));
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    });
}

// No events are let through while it sorts: a reply arriving meanwhile would reset the
// sums under the calculation that reads them.
std::vector<double> frmTranscriptionMetrics::BubbleSortArray(std::vector<double> darrValues) {
    if (darrValues.size() < 2) return darrValues;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = darrValues.size() - 1; i-- > 0;) {
            if (darrValues[i + 1] < darrValues[i]) {
                std::swap(darrValues[i], darrValues[i + 1]);
                exchanged = true;
            }
        }
    }
    return darrValues;
}

}  // namespace QNMTState
