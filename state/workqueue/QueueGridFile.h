#pragma once
// The work-queue window's column file ("QueueGrid.xml", or "QueueGrid_RDR.xml" in reviewed
// dictation retrieval, each with its default copy "QueueGridOriginal[_RDR].xml" beside it
// in the application folder), its document and the column collection read from it.
// A working file that is missing or does not load is replaced by its default copy.
#include "clsQueueGridCols.h"
#include "components/enums/InterfaceEnums.h"
#include "platform/xml/Dom.h"
#include "shared/enums/RecordEnums.h"

#include <QString>
#include <memory>
#include <optional>

class clsXMLDocument;

namespace forms {
class ListView;
}

namespace QNMTState {

class QueueGridFile {
public:
    QueueGridFile();
    ~QueueGridFile();

    // Never fails: a file that cannot be recovered leaves a document without columns.
    void LoadGridXML(WorkQueueModeType eMode, const QString& sAppPath);
    // A new collection from the document (the old one stays when there is no document or
    // no column list). A duplicate node name ends the load with its error.
    void LoadQueueColumnCollection(PendingReasonInterfaceType ePendingReasonInterface);
    // The collection becomes the window's and the list's headers are made from it.
    void InitializeColumnHeaders(forms::ListView& list, const std::shared_ptr<clsQueueGridCols>& colQueueGridColumns);
    // Writes a column set of as many columns as the file has; never fails.
    void WriteQueueColumnsToXML(const clsQueueGridCols& colQueueColumns);
    // Stores the list's header widths when it has one header per column of the file.
    void SaveColumnWidths(const forms::ListView& list);

    static QString GetNodeProperty(const xml::Node& objNode, const QString& sChild);
    static void SetNodeProperty(const xml::Node& objNode, const QString& sChild, const QString& sValue);

    const std::shared_ptr<clsQueueGridCols>& Columns() const { return m_colQueueGridColumns; }
    QString WorkingPath() const { return m_sWorkingPath; }
    QString DefaultPath() const { return m_sDefaultPath; }

private:
    void OpenDocument();
    void ReplaceWithDefaultCopy(const QString& sErrorText);
    // The document's column elements; none when there is no document or no such list.
    std::optional<xml::NodeList> ColumnNodes() const;

    QString m_sWorkingPath, m_sDefaultPath;
    std::unique_ptr<clsXMLDocument> m_objGridXML;
    std::shared_ptr<clsQueueGridCols> m_colQueueGridColumns;
};

}  // namespace QNMTState
