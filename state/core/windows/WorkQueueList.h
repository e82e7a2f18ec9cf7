#pragma once
// What the session asks of the work-queue window's list of dictations while the window is
// loaded: rows keyed "U<id>.<version>", found, added and given a cell value by column node.
#include <QString>
#include <optional>

namespace ReqServer {
class clsUtteranceObject;
}

namespace QNMTState {

class WorkQueueList {
public:
    virtual ~WorkQueueList() = default;
    // The row's text, or nothing when no row has that key.
    virtual std::optional<QString> RowText(const QString& sKey) const = 0;
    // Adds the record's row; a row of that key already there stays as it is.
    virtual void AddRow(const ReqServer::clsUtteranceObject& objUtterance) = 0;
    virtual void SetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sValue,
                              const QString& sDocumentVersion) = 0;
    // The entries chosen in the reviewed-document choosers.
    virtual QString CurrentRDRTranscriptionist() const = 0;
    virtual QString CurrentRDRReviewer() const = 0;
};

}  // namespace QNMTState
