/*
 * Fills and reads the rows of the work-queue list and runs checks over sets of utterance records.
 * A row is found by its key of ID and version, and a cell by the column index that the column
 * collection gives for a node name. That collection is asked for anew through QueueGridFile on
 * each call, so a newly loaded one takes effect at once. The list and the QueueGridFile are held
 * by reference and must outlive this object.
 */
#include "QueueRows.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "platform/forms/ListView.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsMemoryLogger.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QRegularExpression>

namespace QNMTState {

namespace {

// The list's error for a row that left it while it was being filled.
constexpr qint32 kRowGone = 35605;

}  // namespace

QueueRows::QueueRows(forms::ListView& list, const QueueGridFile& columns) : m_list(list), m_columns(columns) {}
QueueRows::~QueueRows() = default;

// The dot keeps ID and version apart: ID 1 of version 10 gives "U1.10" and ID 11 of version 0
// gives "U11.0", which would be the same key without it.
QString QueueRows::RowKey(const QString& sUtteranceID, const QString& sDocumentVersion) {
    return QStringLiteral("U") + sUtteranceID + QLatin1Char('.') + sDocumentVersion;
}

// Adds the row with the ID as its text, then fills one sub-item per column from the record's
// property of the same node name. A missing record or column collection raises error -1, which
// goes on to the caller.
void QueueRows::AddRow(const ReqServer::clsUtteranceObject* objUtterance) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.AddRow"));
    try {
        proc.step();
        if (!objUtterance) rt::raise(-1, QStringLiteral("Utterance object uninitialized on entrance to sub."));
        const auto& columns = m_columns.Columns();
        if (!columns) rt::raise(-1, QStringLiteral("m_colQueueGridColumns uninitialized on entrance to sub."));
        const QString id = QString::number(objUtterance->UtteranceID());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Filling listitem with utterance: U") + id,
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        const QString key = RowKey(id, objUtterance->DocumentVersion());
        if (bfnItemInList(key)) return;
        std::shared_ptr<forms::ListItem> row;
        // An error from Add is dropped here and leaves row null. It surfaces as error 91 at the
        // first column that needs a sub-item.
        try {
            row = m_list.listItems().Add(0, key, id);
        } catch (const rt::Error&) {
        }
        for (const clsQueueGridCol* column : columns->NewEnum()) {
            proc.step();
            const qint32 index = column->ColIndex();
            // Index 0 is the row's own text, which already holds the ID; sub-items start at 1.
            if (index == 0) continue;
            trace2(proc.source(), QStringLiteral("Get property for column %1. Caption: ").arg(index) + column->Caption() +
                                      QStringLiteral(". NodeName: ") + column->NodeName());
            if (!row) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
            row->setSubItems(index, objUtterance->GetProperty(column->NodeName()));
        }
    } catch (const rt::Error& error) {
        // Only the error for a vanished row ends here, in the log; every other one is raised
        // again.
        if (error.number() != kRowGone) proc.reraise();
        trace2(proc.source(), QStringLiteral("Error adding to listview. "));
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
                                         QStringLiteral("\r\nin ") + proc.location() + QLatin1Char('.'),
                                     2);
    }
}

// Gives 0 for the column shown as the row's own text and a sub-item number otherwise, so callers
// must tell the two apart.
qint32 QueueRows::ColumnIndex(const QString& sColumnNode) const {
    const auto& columns = m_columns.Columns();
    if (!columns) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return columns->Item(sColumnNode).ColIndex();
}

void QueueRows::SetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sValue,
                             const QString& sDocumentVersion) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.SetCellValue"));
    proc.logged([&] {
        proc.step();
        // A column the grid does not show (the shipped columns have no download time, and she
        // may take others out) has no cell to set: that is no failure.
        if (const auto& columns = m_columns.Columns(); columns && !columns->Contains(sColumnNode)) return;
        const auto row = m_list.listItems().Item(RowKey(sUtteranceID, sDocumentVersion));
        proc.step();
        const qint32 index = ColumnIndex(sColumnNode);
        proc.step();
        if (index == 0)
            row->setText(sValue);
        else
            row->setSubItems(index, sValue);
    });
}

// Unlike SetCellValue this does not first ask whether the grid has the column, so asking for one
// it does not have ends as a logged error.
QString QueueRows::GetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sDocumentVersion) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.GetCellValue"));
    return proc.logged([&] {
        proc.step();
        const auto row = m_list.listItems().Item(RowKey(sUtteranceID, sDocumentVersion));
        proc.step();
        const qint32 index = ColumnIndex(sColumnNode);
        proc.step();
        return index == 0 ? row->Text() : row->SubItems(index);
    });
}

// Goes through the rows one by one, so its cost grows with the list; AddRow pays it for each
// record.
bool QueueRows::bfnItemInList(const QString& sKey) const {
    for (const auto& row : m_list.listItems())
        if (row->Key() == sKey) return true;
    return false;
}

// The version is what follows "U", the ID and "." at the key's start: cutting each such
// text out wherever it stands would also cut into the version (ID 1 of version 10).
QString QueueRows::sfnDocVersionFromLVItem(const forms::ListItem& item) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.sfnDocVersionFromLVItem"));
    QString key;
    proc.logged([&] {
        key = item.Key();
        proc.step();
        const QString prefix = QStringLiteral("U") + item.Text() + QLatin1Char('.');
        // For the key "U123.4" and the text "123" the prefix is "U123." and "4" remains. A key
        // that does not begin with the prefix is returned whole.
        if (key.startsWith(prefix)) key = key.mid(prefix.size());
    });
    return key;
}

// The length is tested first, so a text of more than 10 characters is refused without asking
// bfnIsDictationID.
bool QueueRows::IsDictationID(const QString& sText) { return sText.size() <= 10 && bfnIsDictationID(sText); }

// The first sight of an ID goes into seen, the second into result, and later ones are passed over:
// 5, 7, 5, 5 gives just 5. The versions themselves are not compared; an ID that occurs twice is
// enough.
rt::Collection<QString> QueueRows::GetUtterancesWithMultipleVersions(const ReqServer::clsUtterances& colUtterances) {
    rt::Collection<QString> result, seen;
    for (const auto& record : colUtterances.NewEnum()) {
        const QString id = QString::number(record->UtteranceID());
        if (!seen.Contains(id))
            seen.Add(id, id);
        else if (!result.Contains(id))
            result.Add(id, id);
    }
    trace2(QStringLiteral("GetUtterancesWithMultipleVersions"), QStringLiteral("Count:%1").arg(result.Count()));
    return result;
}

QString QueueRows::CreateStringOfUtterances(const rt::Collection<QString>& colStrings) {
    const qint32 count = colStrings.Count();
    // A single entry is returned bare, as the loop would put " and " before it. An empty
    // collection gives empty text.
    if (count == 1) return colStrings.Item(1);
    QString text;
    for (qint32 i = 1; i <= count; ++i) {
        if (i < count)
            text += colStrings.Item(i) + QStringLiteral(", ");
        else
            text += QStringLiteral(" and ") + colStrings.Item(i);
    }
    return text;
}

// Collects the IDs that have a config file in the download folder under a version other than the
// record's. An ID without such a file, or with the same version in it, is left out.
rt::Collection<QString> QueueRows::GetCollectionOfAlreadyDownloaded(const ReqServer::clsUtterances& colUtterances,
                                                                     const QString& sAppPath) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.GetCollectionOfAlreadyDownloaded"));
    rt::Collection<QString> result;
    proc.logged([&] {
        for (const auto& record : colUtterances.NewEnum()) {
            proc.step();
            const QString id = QString::number(record->UtteranceID());
            const QString path = sAppPath + QStringLiteral("/Downloads/Local_") + id + QStringLiteral(".cfg");
            if (!QFile::exists(path)) continue;
            if (modQuillonClientUtils::GetDocVersionFromConfigFile(id) != record->DocumentVersion()) result.Add(id);
        }
    });
    return result;
}

bool QueueRows::HaveSufficientMemory(qint32 lMegabyteReserve) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.HaveSufficientMemory"));
    proc.logged([&] {
        // The logger is made at first need and kept for later calls until ReleaseMemoryLogger
        // drops it.
        if (!m_objMemoryLogger) m_objMemoryLogger = std::make_unique<clsMemoryLogger>();
        proc.step();
        // 11 per cent available returns quietly; 10 per cent is logged.
        if (m_objMemoryLogger->PercentOfMemoryAvailable(lMegabyteReserve) > 10) return;
        proc.step();
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Detected low memory: \r\n") +
                                                         m_objMemoryLogger->sfnFormattedDetails(QString()));
    });
    // Low memory is only reported: the user's command goes on even when the report fails.
    return true;
}

void QueueRows::MakeMemoryLogger() { m_objMemoryLogger = std::make_unique<clsMemoryLogger>(); }

void QueueRows::ReleaseMemoryLogger() { m_objMemoryLogger.reset(); }

}  // namespace QNMTState
