#pragma once
// The rows of the work-queue list: one per dictation and document version, keyed
// "U<id>.<version>", its own text the dictation ID and its sub-items the cells of the
// columns (by ColIndex). Also the checks over a set of records made before a download,
// and the memory check run before each command.
#include "QueueGridFile.h"
#include "platform/runtime/Collection.h"

#include <QString>
#include <memory>

class clsMemoryLogger;

namespace forms {
class ListView;
class ListItem;
}  // namespace forms

namespace ReqServer {
class clsUtteranceObject;
class clsUtterances;
}  // namespace ReqServer

namespace QNMTState {

class QueueRows {
public:
    QueueRows(forms::ListView& list, const QueueGridFile& columns);
    ~QueueRows();

    static QString RowKey(const QString& sUtteranceID, const QString& sDocumentVersion);
    // A row already there keeps its cells. A row the list gives up on is logged, not raised.
    void AddRow(const ReqServer::clsUtteranceObject* objUtterance);
    // Neither raises: a row or column not there is logged and changes nothing.
    void SetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sValue,
                      const QString& sDocumentVersion);
    QString GetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sDocumentVersion);
    // Exact comparison (case counts).
    bool bfnItemInList(const QString& sKey) const;

    static QString sfnDocVersionFromLVItem(const forms::ListItem& item);
    // Whether a row's text is a dictation number (digits), the only text that names files.
    static bool IsDictationID(const QString& sText);
    static rt::Collection<QString> GetUtterancesWithMultipleVersions(const ReqServer::clsUtterances& colUtterances);
    static QString CreateStringOfUtterances(const rt::Collection<QString>& colStrings);
    static rt::Collection<QString> GetCollectionOfAlreadyDownloaded(const ReqServer::clsUtterances& colUtterances,
                                                                     const QString& sAppPath);
    // Logs low memory (10 per cent or less left) to the summary log; the command goes on.
    bool HaveSufficientMemory(qint32 lMegabyteReserve);
    void MakeMemoryLogger();
    void ReleaseMemoryLogger();

private:
    // The list column of a node name in the current column set.
    qint32 ColumnIndex(const QString& sColumnNode) const;

    forms::ListView& m_list;
    const QueueGridFile& m_columns;
    std::unique_ptr<clsMemoryLogger> m_objMemoryLogger;
};

}  // namespace QNMTState
