/*
 * Keeps the work-queue window's column layout between an XML file, its document in memory, a
 * column collection and the headers of a list. LoadGridXML has to come first, as it sets the paths
 * and the document; the methods that use the document log or trace its absence and return. Reading
 * goes from document to collection to list headers. Saving puts values into the document's
 * existing nodes, matched by position, and then writes the whole document to the file.
 */
#include "QueueGridFile.h"
#include "state/core/StateTrace.h"

#include "platform/forms/ListView.h"
#include "platform/runtime/Convert.h"
#include "platform/win/PrivateFiles.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace QNMTState {

namespace {

const QString kRoot = QStringLiteral("InfoResponse");
const QString kColumns = QStringLiteral("InfoResponse/queueGrid/column");
const QString kCrLf = QStringLiteral("\r\n");

// A file that cannot be opened gives the same empty bytes as an empty one.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QueueGridFile::QueueGridFile() = default;
QueueGridFile::~QueueGridFile() = default;

void QueueGridFile::OpenDocument() {
    // A missing working file is as unusable as a damaged one: both get the default copy.
    if (!QFile::exists(m_sWorkingPath)) rt::raise(53, QStringLiteral("File not found: ") + m_sWorkingPath);
    // The member already holds the new document when Init raises, so a failed load must be
    // followed by ReplaceWithDefaultCopy, which puts another one in its place.
    m_objGridXML = std::make_unique<clsXMLDocument>();
    m_objGridXML->Init(m_sWorkingPath, kRoot);
}

// Both paths are set before anything can fail, since the recovery reads them. A load error is
// logged and handed to ReplaceWithDefaultCopy as text; it does not reach the caller.
void QueueGridFile::LoadGridXML(WorkQueueModeType eMode, const QString& sAppPath) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.LoadGridXML"));
    const QString suffix = eMode == WorkQueueModeType::RDR ? QStringLiteral("_RDR.xml") : QStringLiteral(".xml");
    m_sWorkingPath = sAppPath + QStringLiteral("/QueueGrid") + suffix;
    m_sDefaultPath = sAppPath + QStringLiteral("/QueueGridOriginal") + suffix;
    try {
        proc.step();
        OpenDocument();
    } catch (const rt::Error& error) {
        const QString text = proc.topLevelText(error);
        modAppTrace::GlobalErrorsLog(proc.source(), text, 2);
        ReplaceWithDefaultCopy(text);
    }
}

// Second and last attempt to get a document. Errors raised here are logged and go no further,
// which leaves the rootless document from the middle of the method in the member.
void QueueGridFile::ReplaceWithDefaultCopy(const QString& sErrorText) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.LoadGridXML"));
    try {
        proc.step();
        // The content is traced before the copy, because the copy overwrites it.
        trace2(proc.source(), QStringLiteral("Error loading ") + m_sWorkingPath + QStringLiteral(".  FileContent:") + kCrLf +
                                  kCrLf + QString::fromUtf8(fileContent(m_sWorkingPath)));
        modAppTrace::GlobalErrorsLog(proc.source(), sErrorText, 2);
        // A document without a root until the copy loads: nothing is written over the file.
        m_objGridXML = std::make_unique<clsXMLDocument>();
        proc.step();
        if (!QFile::exists(m_sDefaultPath)) rt::raise(53, QStringLiteral("File not found: ") + m_sDefaultPath);
        if (!win::replaceFileAtomically(m_sWorkingPath, fileContent(m_sDefaultPath)))
            rt::raise(75, QStringLiteral("Path/File access error: ") + m_sWorkingPath);
        proc.step();
        // The copy is loaded into a local document and moved to the member only after Init
        // succeeded, so a default file that does not load cannot replace the rootless document
        // with a half-loaded one.
        auto document = std::make_unique<clsXMLDocument>();
        document->Init(m_sWorkingPath, kRoot);
        m_objGridXML = std::move(document);
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error %1: ").arg(error.number()) + error.description() + kCrLf +
                                         QStringLiteral(" in second error handler of ") + proc.location() +
                                         QStringLiteral(".") + kCrLf +
                                         QStringLiteral("The error occured at line: %1").arg(proc.line()),
                                     2);
    }
}

// Turns a failed lookup into nullopt, which callers take as "leave everything as it is". The
// document pointer is used without a check, so a caller must test m_objGridXML first, as all three
// here do.
std::optional<xml::NodeList> QueueGridFile::ColumnNodes() const {
    try {
        return m_objGridXML->RetrieveNodeList(kColumns);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

// An absent child and one whose text cannot be read both come back as empty text, but only the
// second is logged. Callers therefore treat empty text as "no value" and choose their own default.
QString QueueGridFile::GetNodeProperty(const xml::Node& objNode, const QString& sChild) {
    const xml::Node child = objNode.selectSingleNode(sChild);
    if (child.isNull()) return {};
    try {
        return child.text();
    } catch (const rt::Error&) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("frmQuillonClientManager.GetNodeProperty"),
                                     QStringLiteral("Unable to retrieve text from") + sChild +
                                         QStringLiteral(" node in config file XML."),
                                     2);
        return {};
    }
}

// Changes only a child that exists; a missing one is logged and not created. The change stays in
// the document until WriteObjectToConfigFile is called.
void QueueGridFile::SetNodeProperty(const xml::Node& objNode, const QString& sChild, const QString& sValue) {
    xml::Node child = objNode.selectSingleNode(sChild);
    if (child.isNull()) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("frmQuillonClientManager.SetNodeProperty"),
                                     QStringLiteral("Unable to retrieve ") + sChild + QStringLiteral(" node."), 2);
        return;
    }
    child.setText(sValue);
}

void QueueGridFile::LoadQueueColumnCollection(PendingReasonInterfaceType ePendingReasonInterface) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.LoadQueueColumnCollection"));
    proc.inner([&] {
        if (!m_objGridXML) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Grid XML object is uninitialized"), 2);
            return;
        }
        const auto nodes = ColumnNodes();
        if (!nodes) return;
        // The new collection replaces the member before the loop, so an error partway leaves the
        // columns added up to then. Whoever still shares the former collection keeps it unchanged.
        m_colQueueGridColumns = std::make_shared<clsQueueGridCols>();
        qint32 n = 0;
        for (const xml::Node& node : *nodes) {
            // Counts the nodes of the file, skipped ones included, so that log messages point to
            // the right node.
            ++n;
            proc.step();
            const QString nodeName = GetNodeProperty(node, QStringLiteral("nodeName"));
            if (nodeName.isEmpty()) {
                trace2(proc.source(), QStringLiteral("Could not retrieve node name for column node %1").arg(n));
                continue;
            }
            trace2(proc.source(), QStringLiteral("Adding column. NodeName = ") + nodeName);
            proc.step();
            clsQueueGridCol& column = m_colQueueGridColumns->Add(nodeName);
            QString caption = GetNodeProperty(node, QStringLiteral("caption"));
            if (caption.isEmpty()) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Could not retrieve caption for column node %1").arg(n), 2);
                // The node name stands in for a missing caption before the "Note" test below, so a
                // node named "Note" without a caption is renamed as well.
                caption = nodeName;
            }
            if (ePendingReasonInterface == PendingReasonInterfaceType::v10Interface && caption == QStringLiteral("Note"))
                caption = QStringLiteral("Pending Reasons");
            column.setCaption(caption);
            try {
                column.setColIndex(rt::CLng(GetNodeProperty(node, QStringLiteral("index"))));
            } catch (const rt::Error&) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Could not retrieve index for column node %1").arg(n), 2);
                // The fallback is the column's place among those added, counted from 0. The third
                // column added gets 2, even when a node before it was skipped for want of a name.
                column.setColIndex(m_colQueueGridColumns->Count() - 1);
            }
            try {
                column.setWidth(rt::CDbl(GetNodeProperty(node, QStringLiteral("width"))));
            } catch (const rt::Error&) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Could not retrieve width for column node %1").arg(n), 2);
                column.setWidth(750);
            }
        }
    });
}

void QueueGridFile::InitializeColumnHeaders(forms::ListView& list,
                                            const std::shared_ptr<clsQueueGridCols>& colQueueGridColumns) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.InitializeColumnHeaders"));
    proc.inner([&] {
        // The collection is shared, not copied, so later changes to it show through Columns(). A
        // null pointer is accepted and leaves the list without headers.
        m_colQueueGridColumns = colQueueGridColumns;
        proc.step();
        list.listItems().Clear();
        list.setHeaderHidden(true);
        // Updates stay off while the headers are taken out and made again, so the list is not
        // painted half built. The first header is removed until none is left, as the others move
        // up each time.
        list.setUpdatesEnabled(false);
        while (list.columnHeaders().Count() > 0) list.columnHeaders().Remove(1);
        proc.step();
        if (m_colQueueGridColumns)
            for (const clsQueueGridCol* column : m_colQueueGridColumns->NewEnum())
                list.columnHeaders().Add(column->Caption(), column->Width(), column->NodeName());
        list.setUpdatesEnabled(true);
        list.setHeaderHidden(false);
        list.Refresh();
    });
}

// The k-th column goes to the k-th node, whatever their names are. The counts must therefore
// agree: 6 columns against 7 nodes change neither the document nor the file.
void QueueGridFile::WriteQueueColumnsToXML(const clsQueueGridCols& colQueueColumns) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.WriteQueueColumnsToXML"));
    proc.logged([&] {
        if (!m_objGridXML) {
            trace2(proc.source(), QStringLiteral("Grid XML object is uninitialized"));
            return;
        }
        const auto nodes = ColumnNodes();
        if (!nodes || colQueueColumns.Count() != nodes->length()) return;
        qint32 k = 0;
        for (const xml::Node& node : *nodes) {
            const clsQueueGridCol& column = colQueueColumns.Item(++k);
            // A value not set leaves its child as it was.
            const auto write = [&](const char* child, const auto& read) {
                try {
                    SetNodeProperty(node, QString::fromLatin1(child), read());
                } catch (const rt::Error&) {
                }
            };
            // The values are passed as lambdas so that they are read inside the try block of
            // write. An error from one getter then skips that child alone, and the other three are
            // still written.
            write("caption", [&] { return column.Caption(); });
            write("nodeName", [&] { return column.NodeName(); });
            write("width", [&] { return rt::CStr(column.Width()); });
            write("index", [&] { return rt::CStr(column.ColIndex()); });
        }
        proc.step();
        m_objGridXML->WriteObjectToConfigFile();
    });
}

void QueueGridFile::SaveColumnWidths(const forms::ListView& list) {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.SaveColumnWidths"));
    proc.inner([&] {
        if (!m_objGridXML) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Grid XML object is uninitialized in SaveColumnWidths"), 2);
            return;
        }
        const auto nodes = ColumnNodes();
        // The cast is needed to reach the headers of a const list; they are only read here.
        auto& headers = const_cast<forms::ListView&>(list).columnHeaders();
        if (!nodes || headers.Count() != nodes->length()) return;
        qint32 k = 0;
        proc.step();
        // Headers and nodes are paired by position, which the count check above makes possible.
        // Each width is rounded to single precision before it becomes text.
        for (const xml::Node& node : *nodes)
            SetNodeProperty(node, QStringLiteral("width"), rt::CStr(double(float(headers.Item(++k).Width))));
        proc.step();
        m_objGridXML->WriteObjectToConfigFile();
    });
}

}  // namespace QNMTState
