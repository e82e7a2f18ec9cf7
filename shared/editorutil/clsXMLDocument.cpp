#include "clsXMLDocument.h"

#include "TraceLevel.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Files.h"
#include "platform/win/ReplaceFile.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>
#include <string>
#include <vector>

using trace::Procedure;

namespace {
const QString crlf = QStringLiteral("\r\n");
const QString declaration = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\" ?>");

void traceAt(TRACE_LEVEL level, const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, level);
}

QString loadErrorText(const QString& what, const xml::ParseError& e) {
    return QStringLiteral("Error ") + QString::number(e.errorCode) + QStringLiteral(" loading ") + what +
           QStringLiteral(": ") + crlf + e.reason + crlf + QStringLiteral("at line: ") + QString::number(e.line) +
           QStringLiteral(", at position: ") + QString::number(e.linepos);
}

// An element holding elements (or comments, sections ...) and no text is written as its
// own start and end lines around its children; anything else is one line of markup, as
// text on lines of its own would read back with the indentation in it.
// A node whose first child is no text; it is a parent unless text comes among its other
// children, which a writer walking them anyway finds there.
bool startsAsParent(pugi::xml_node node) {
    // A missing node's type is node_null: one call tells both.
    const pugi::xml_node_type type = node.first_child().type();
    return type != pugi::node_null && type != pugi::node_pcdata;
}
bool isParentElement(pugi::xml_node node) {
    if (!startsAsParent(node)) return false;
    for (pugi::xml_node child = node.first_child().next_sibling(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata) return false;
    return true;
}

// Lines deeper than this keep its indentation, so the text stays in proportion to the
// document however deeply it nests; no file the system writes comes near it.
constexpr std::size_t maxIndentedLevels = 32;

// The lines of a node list in UTF-8, each with its indentation, deeper levels four
// more when indentDeeper, else flush left; CR LF ends each line, or with lineEndFirst
// starts it. traceWrites gives the writer's traces. The tree is walked without handles
// and with a stack of its own: a deep document must not exhaust the thread's.
// Each top node's lines are printed as they are and checked in one pass; the few that
// hold what XML would read back otherwise are written again, line by line with the
// markup made safe.
void appendLines(std::string& out, const std::vector<pugi::xml_node>& nodes, qint32 indent, bool indentDeeper,
                 bool lineEndFirst, bool traceWrites) {
    static const QString source = QStringLiteral("clsXMLDocument.WriteNodeListToFile");
    auto trace = [&](const QString& what, const char* text, const char* after) {
        traceAt(TRACE_LEVEL::tlNORMALLOG, source, what + QString::fromUtf8(text) + QLatin1String(after));
    };
    // The line ends of the top node being written, from where it starts.
    std::size_t topStart = 0, lineEnds = 0, tagLineEnds = 0;
    auto lineEnd = [&] {
        tagLineEnds += out.size() > topStart && out.back() == '>';
        ++lineEnds;
        out += "\r\n";
    };
    auto startLine = [&](qint32 spaces) {
        if (lineEndFirst) lineEnd();
        out.append(std::size_t(qMax(spaces, 0)), ' ');
    };
    auto endLine = [&] {
        if (!lineEndFirst) lineEnd();
    };
    auto tag = [&](qint32 spaces, const char* open, const char* name) {
        startLine(spaces);
        out += open;
        out += name;
        out += '>';
        endLine();
    };
    // Parents whose start tag is written and end tag pending, with their indentation and
    // where their lines begin, to be taken back should text come among their children.
    struct Open {
        pugi::xml_node node;
        qint32 at;
        std::size_t start, lineEnds, tagLineEnds;
    };
    std::vector<Open> open;
    // The lines of one top node; `checked` makes each line's markup safe on its own. A node
    // is written as a parent once its first child is no text, so that its children are
    // walked once; traced writes, whose traces cannot be taken back, look at them first.
    auto writeTop = [&](const pugi::xml_node top, bool checked) {
        pugi::xml_node node = top;
        qint32 at = indent;
        while (node) {
            if (node.type() == pugi::node_pcdata && !open.empty()) {
                // Text among its children: the parent is one line of markup after all.
                const Open parent = open.back();
                open.pop_back();
                out.resize(parent.start);
                lineEnds = parent.lineEnds;
                tagLineEnds = parent.tagLineEnds;
                node = parent.node;
                at = parent.at;
            } else if (traceWrites ? isParentElement(node) : startsAsParent(node)) {
                if (traceWrites) trace(QStringLiteral("Writing parent node start tag: <"), node.name(), ">");
                open.push_back({node, at, out.size(), lineEnds, tagLineEnds});
                tag(at, "<", node.name());
                at = !indentDeeper ? 0 : open.size() < maxIndentedLevels ? at + 4 : at;
                node = node.first_child();
                continue;
            }
            startLine(at);
            const std::size_t markupStart = out.size();
            if (checked) xml::appendMarkup(out, node);
            else xml::appendPrintedMarkup(out, node);
            if (traceWrites)
                trace(node.first_child() ? QStringLiteral("Writing leaf node (1): ") : QStringLiteral("Writing leaf node (2): "),
                      out.c_str() + markupStart, "");
            endLine();
            // The next node: a sibling, else the one after the parents that end here.
            node = open.empty() ? pugi::xml_node() : node.next_sibling();
            while (!node && !open.empty()) {
                const Open parent = open.back();
                open.pop_back();
                if (traceWrites) trace(QStringLiteral("Writing parent node end tag: </"), parent.node.name(), ">");
                tag(parent.at, "</", parent.node.name());
                at = parent.at;
                node = open.empty() ? pugi::xml_node() : parent.node.next_sibling();
            }
        }
    };
    for (const pugi::xml_node top : nodes) {
        topStart = out.size();
        lineEnds = tagLineEnds = 0;
        // Text on a line of its own may start with a blank, which the one pass does not
        // see; traced lines are traced as written.
        const bool checked = traceWrites || top.type() == pugi::node_pcdata;
        writeTop(top, checked);
        if (checked || xml::printedLinesStand(out, topStart, lineEnds, tagLineEnds)) continue;
        out.resize(topStart);
        writeTop(top, true);
    }
}

// The nodes the line writer walks, without handles: a list's, or a node's children.
std::vector<pugi::xml_node> rawNodes(const xml::NodeList& nodes) {
    std::vector<pugi::xml_node> raw;
    raw.reserve(std::size_t(nodes.length()));
    for (const xml::Node& node : nodes) raw.push_back(node.raw());
    return raw;
}
std::vector<pugi::xml_node> childrenOf(pugi::xml_node parent) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) children.push_back(child);
    return children;
}

// A hidden file (by the attributes looked up for it) has its attributes cleared while it
// is read or written and the hidden attribute (alone) set again afterwards. A file hidden and
// writable now is left as it is: the two would end where they began, and its hidden mark, which
// no read or replace touches, would be removed and made again around every option written.
bool clearHidden(const QString& path, win::DWORD attributes) {
    if (attributes == win::INVALID_FILE_ATTRIBUTES || !(attributes & win::FILE_ATTRIBUTE_HIDDEN)) return false;
    if (win::HiddenAndWritable(path)) return false;
    win::SetFileAttributes(path, win::FILE_ATTRIBUTE_NORMAL);
    return true;
}
void hideAgain(const QString& path) { win::SetFileAttributes(path, win::FILE_ATTRIBUTE_HIDDEN); }

QString spaces(qint32 count) { return count > 0 ? QString(count, QLatin1Char(' ')) : QString(); }

}  // namespace

clsXMLDocument::clsXMLDocument() = default;

// ---- Loading

void clsXMLDocument::LoadXML(bool fromMemory, const QString& pathOrText, const win::FileToRead* file) {
    Procedure proc(QStringLiteral("clsXMLDocument.LoadXML"));
    proc.inner([&] {
        proc.step();
        // A failed load leaves an empty document; the root stays bound to the old one.
        xml::Document fresh;
        bool loaded;
        if (fromMemory) {
            loaded = fresh.loadXML(pathOrText);
        } else {
            const bool hidden = clearHidden(pathOrText, file->attributes());
            loaded = fresh.load(pathOrText, file->fd(), file->size());
            if (hidden) hideAgain(pathOrText);
            m_configFile = pathOrText;
        }
        m_document = fresh;
        proc.step();
        if (!loaded)
            rt::raise(-1, loadErrorText(fromMemory ? QStringLiteral("XML from memory") : pathOrText,
                                        m_document.parseError()));
        m_rootNode = m_document.documentElement();
        m_rootName = m_rootNode.nodeName();
    });
}

void clsXMLDocument::LoadXMLFromMemory(const QString& sXML) {
    Procedure proc(QStringLiteral("clsXMLDocument.LoadXMLFromMemory"));
    proc.inner([&] {
        proc.step();
        LoadXML(true, sXML);
    });
}

void clsXMLDocument::ReadConfigFileToObject(const QString& sConfigFile) {
    ReadConfigFileToObject(sConfigFile, win::FileToRead(sConfigFile));
}

void clsXMLDocument::ReadConfigFileToObject(const QString& sConfigFile, const win::FileToRead& file) {
    Procedure proc(QStringLiteral("clsXMLDocument.ReadConfigFileToObject"));
    proc.inner([&] {
        proc.step();
        LoadXML(false, sConfigFile, &file);
        proc.step();
        if (TraceFlushes())
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                    QStringLiteral("Content of ") + sConfigFile + crlf + sfnFormattedDocument(0, true, true));
    });
}

void clsXMLDocument::TryLoadXML(const QString& path) const {
    Procedure proc(QStringLiteral("clsXMLDocument.TryLoadXML"));
    proc.logged([&] {
        proc.step();
        xml::Document check;
        if (!check.load(path)) rt::raise(-1, loadErrorText(path, check.parseError()));
    });
}

void clsXMLDocument::SetupRootNodeFromScratch(const QString& rootName) {
    Procedure proc(QStringLiteral("clsXMLDocument.SetupRootNodeFromScratch"));
    proc.inner([&] {
        proc.step();
        // A walk over the document's own nodes: every record load comes here, and a handle
        // and a name for each top node cost more than the rest of the look-up. The root the
        // load bound is the usual answer, and its handle is kept.
        xml::Node found;
        for (pugi::xml_node top = m_document.raw().first_child(); top; top = top.next_sibling())
            if (top.type() == pugi::node_element && QAnyStringView::equal(rootName, QUtf8StringView(top.name()))) {
                found = m_rootNode.raw() == top ? m_rootNode : m_document.documentNode().childHandle(top);
                break;
            }
        if (found.isNull()) {
            proc.step();
            xml::Document fresh;
            if (!fresh.loadXML(QLatin1Char('<') + rootName + QStringLiteral("></") + rootName + QLatin1Char('>'))) {
                const xml::ParseError& e = fresh.parseError();
                rt::raise(-1, QStringLiteral("Error ") + QString::number(e.errorCode) +
                                  QStringLiteral(" during loadXML of SetupRowNodeFromScratch: ") + crlf + e.reason +
                                  crlf + QStringLiteral("at line ") + QString::number(e.line) +
                                  QStringLiteral(".  Position: ") + QString::number(e.linepos) + crlf + e.srcText);
            }
            m_document = fresh;
            found = m_document.documentElement();
        }
        m_rootNode = found;
        m_rootName = rootName;
    });
}

void clsXMLDocument::Init(const QString& sConfigFile, const QString& sRootNodeName) {
    Procedure proc(QStringLiteral("clsXMLDocument.Init"));
    proc.inner([&] {
        proc.step();
        if (!sConfigFile.isEmpty()) {
            m_configFile = sConfigFile;
            // One open tells whether the file is there and whether it is hidden, and is read.
            const win::FileToRead file(sConfigFile);
            if (file.attributes() != win::INVALID_FILE_ATTRIBUTES) ReadConfigFileToObject(sConfigFile, file);
        }
        proc.step();
        SetupRootNodeFromScratch(sRootNodeName);
    });
}

// ---- Selection and node editing

xml::Node clsXMLDocument::RetrieveNode(const QString& sFullNodeName) const {
    Procedure proc(QStringLiteral("clsXMLDocument.RetrieveNode"));
    return proc.inner([&] {
        proc.step();
        return m_document.selectSingleNode(sFullNodeName);
    });
}

xml::NodeList clsXMLDocument::RetrieveNodeList(const QString& sFullNodeName) const {
    Procedure proc(QStringLiteral("clsXMLDocument.RetrieveNodeList"));
    return proc.inner([&] {
        proc.step();
        return m_document.selectNodes(sFullNodeName);
    });
}

QString clsXMLDocument::CurrentXMLDisplay() const { return m_document.xml(); }

QStringList clsXMLDocument::GetDownloadNames(qint16& nNumEntries) const {
    Procedure proc(QStringLiteral("clsXMLDocument.GetDownloadNames"));
    return proc.inner([&] {
        proc.step();
        nNumEntries = 0;
        QStringList names;
        if (m_rootNode.isNull()) return names;
        // The names under the first download list, in their order: a walk over the two
        // levels finds what the path "DownLoads[1]/fileName" selects, without evaluating it.
        const auto nextElement = [](pugi::xml_node node, const char* name) {
            while (node && node.type() != pugi::node_element) node = node.next_sibling(name);
            return node;
        };
        const pugi::xml_node list = m_rootNode.childElement("DownLoads");
        if (!list) return names;
        for (pugi::xml_node name = nextElement(list.child("fileName"), "fileName"); name;
             name = nextElement(name.next_sibling("fileName"), "fileName"))
            names << xml::textOf(name);
        nNumEntries = qint16(names.size());
        return names;
    });
}

xml::Node clsXMLDocument::AddChild(const QString& parentPath, const QString& childName, const QString& value) {
    Procedure proc(QStringLiteral("clsXMLDocument.AddChild"));
    return proc.inner([&] {
        proc.step();
        xml::Node parent = parentPath.isEmpty() ? xml::Node() : m_document.selectSingleNode(parentPath);
        if (parent.isNull())
            rt::raise(-1, QStringLiteral("Parent node: <") + parentPath + QStringLiteral("> does not exist."));
        proc.step();
        xml::Node child = m_document.createElement(childName);
        if (child.isNull())
            rt::raise(-1, QStringLiteral("Unable to append <") + childName + QStringLiteral("> to parent: <") +
                              parentPath + ">");
        if (!value.isEmpty()) child.setText(value);
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(),
                QStringLiteral("Appending <") + childName + QStringLiteral("> node (value=") + value +
                    QStringLiteral(") to parent: <") + parentPath + ">");
        return parent.appendChild(child);
    });
}

xml::Node clsXMLDocument::AddNode(const QString& sParent, const QString& sChild, const QString& sValue) {
    Procedure proc(QStringLiteral("clsXMLDocument.AddNode"));
    return proc.inner([&] {
        proc.step();
        if (sParent.isEmpty()) {
            SetupRootNodeFromScratch(sChild);
            if (!sValue.isEmpty()) m_rootNode.setText(sValue);
            return xml::Node();
        }
        proc.step();
        if (m_document.selectSingleNode(sParent).isNull()) {
            // Each piece ends at the next "/" (or one past the end); a missing prefix is
            // appended under the prefix before it, so the first piece must be the root.
            qsizetype start = 0;
            QString previous;
            while (start < sParent.size()) {
                qsizetype end = sParent.indexOf(QLatin1Char('/'), start);
                if (end < 0) end = sParent.size();
                const QString prefix = sParent.left(end);
                if (m_document.selectSingleNode(prefix).isNull()) AddChild(previous, sParent.mid(start, end - start), {});
                previous = prefix;
                start = end + 1;
            }
        }
        proc.step();
        return AddChild(sParent, sChild, sValue);
    });
}

xml::Node clsXMLDocument::RetrieveChildNode(const xml::Node& objParent, const QString& sChild, bool bRaiseErrorIfNotThere) {
    Procedure proc(QStringLiteral("clsXMLDocument.RetrieveChildNode"));
    return proc.inner([&] {
        proc.step();
        if (objParent.isNull()) rt::raise(-1, QStringLiteral("Parent Node parameter is uninitialized"));
        const xml::Node found = objParent.selectSingleNode(sChild);
        if (found.isNull()) {
            const QString text = QStringLiteral("Unable to retrieve ") + sChild +
                                 QStringLiteral(" child node from parent node: ") + objParent.nodeName();
            proc.step();
            if (bRaiseErrorIfNotThere) rt::raise(-1, text);
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), text);
        }
        return found;
    });
}

xml::Node clsXMLDocument::AppendChildFromParent(xml::Node objParent, const QString& sChild, const QString& sValue,
                                                bool bCheckForExistence) {
    Procedure proc(QStringLiteral("clsXMLDocument.AppendChildFromParent"));
    return proc.inner([&] {
        proc.step();
        if (objParent.isNull()) rt::raise(-1, QStringLiteral("Parent Node parameter is uninitialized"));
        xml::Node child;
        if (bCheckForExistence) child = objParent.selectSingleNode(sChild);
        if (child.isNull()) {
            proc.step();
            child = objParent.ownerDocument().createElement(sChild);
            if (child.isNull())
                rt::raise(-1, QStringLiteral("Unable to append <") + sChild + QStringLiteral("> to parent: <") +
                                  objParent.nodeName() + ">");
        }
        if (!sValue.isEmpty()) child.setText(sValue);
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(),
                QStringLiteral("Appending <") + sChild + QStringLiteral("> node (value=") + sValue +
                    QStringLiteral(") to parent: <") + objParent.nodeName() + ">");
        proc.step();
        return objParent.appendChild(child);
    });
}

bool clsXMLDocument::NodeWithThisValueExists(const QString& sFullNodePath, const QString& sValue) const {
    Procedure proc(QStringLiteral("clsXMLDocument.NodeWithThisValueExists"));
    return proc.inner([&] {
        proc.step();
        for (const xml::Node& node : m_document.selectNodes(sFullNodePath))
            if (node.text() == sValue) return true;
        return false;
    });
}

void clsXMLDocument::RemoveNode(xml::Node objParentNode, const xml::Node& objChildNode) {
    Procedure proc(QStringLiteral("clsXMLDocument.RemoveNode"));
    proc.inner([&] {
        proc.step();
        if (objParentNode.isNull() || objChildNode.isNull())
            rt::raise(-1, QStringLiteral("ParentNode or ChildNode uninitialized"));
        objParentNode.removeChild(objChildNode);
    });
}

void clsXMLDocument::ReplaceNode(xml::Node objParentNode, const xml::Node& objOldChildNode, xml::Node objNewChildNode) {
    Procedure proc(QStringLiteral("clsXMLDocument.ReplaceNode"));
    proc.inner([&] {
        proc.step();
        if (objParentNode.isNull() || objOldChildNode.isNull() || objNewChildNode.isNull())
            rt::raise(-1, QStringLiteral("ParentNode or OldChildNode or NewChildNode uninitialized"));
        objParentNode.replaceChild(objNewChildNode, objOldChildNode);
    });
}

xml::Node clsXMLDocument::CloneNode(const xml::Node& objNode, bool bDeep) {
    Procedure proc(QStringLiteral("clsXMLDocument.CloneNode"));
    return proc.inner([&] {
        proc.step();
        if (objNode.isNull()) rt::raise(-1, QStringLiteral("Node to clone is uninitialized"));
        return objNode.cloneNode(bDeep);
    });
}

QString clsXMLDocument::NodeText(const xml::Node& objNode) const { return NodeText(objNode.raw()); }

QString clsXMLDocument::NodeText(pugi::xml_node node) const {
    Procedure proc(QStringLiteral("clsXMLDocument.NodeText"));
    return proc.logged([&] { return xml::textOf(node); });
}

QString clsXMLDocument::ChildNodeValue(const xml::Node& objParentNode, const QString& sChildNodeName) const {
    Procedure proc(QStringLiteral("clsXMLDocument.ChildNodeValue"));
    return proc.inner([&] {
        proc.step();
        if (objParentNode.isNull()) rt::raise(rt::err::ObjectNotSet);
        // Read in place: a row's value needs no handle to its field.
        return NodeText(objParentNode.selectSingleRaw(sChildNodeName));
    });
}

// ---- Writing

bool clsXMLDocument::TraceFlushes() const { return m_traceFlushes || editorutil::traceLevel() >= 5; }

void clsXMLDocument::WriteNodeListToFile(std::string& file, const std::vector<pugi::xml_node>& nodes,
                                         qint16 indentation) const {
    appendLines(file, nodes, indentation, true, false, TraceFlushes());
}

void clsXMLDocument::WriteObjectToConfigFile() {
    QString path;
    WriteObjectToConfigFile(path);
}

void clsXMLDocument::WriteObjectToConfigFile(QString& sConfigFile) {
    Procedure proc(QStringLiteral("clsXMLDocument.WriteObjectToConfigFile"));
    proc.inner([&] {
        proc.step();
        if (sConfigFile.isEmpty()) {
            if (m_configFile.isEmpty()) {
                traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                        QStringLiteral("Unable to write configfile because no configfile has been specified."));
                return;
            }
            sConfigFile = m_configFile;
        }
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("ConfigFile arg: ") + sConfigFile);
        if (m_rootName.isEmpty()) {
            modAppTrace::MsgBox(QStringLiteral("Unable to flush XML to a file because the root node for this document "
                                               "hasn't been initialized yet."),
                                prompt::style::OKOnly | prompt::style::SystemModal, QString(), 3);
            return;
        }
        proc.step();
        // Built as one text and handed to the writer without a copy.
        std::string content = (declaration + crlf).toStdString();
        // The file replaced is most often this document as last written: room for about
        // its size, so that a large document is not copied again and again as it grows.
        content.reserve(std::size_t(qMax<qint64>(QFileInfo(sConfigFile).size(), 0)) + 4096);
        if (m_rootNode.hasChildNodes() && !isParentElement(m_rootNode.raw())) {
            xml::appendMarkup(content, m_rootNode.raw());  // a root holding text, on its one line
            content += "\r\n";
        } else {
            const std::string rootName = m_rootName.toStdString();
            content += '<' + rootName + ">\r\n";
            WriteNodeListToFile(content, childrenOf(m_rootNode.raw()), 4);
            content += "</" + rootName + ">\r\n";
        }
        const bool hidden = clearHidden(sConfigFile, win::GetFileAttributes(sConfigFile));
        try {
            win::replaceFile(sConfigFile, QByteArray::fromRawData(content.data(), qsizetype(content.size())));
        } catch (...) {
            if (hidden) hideAgain(sConfigFile);  // the old file stays, and stays hidden
            throw;
        }
        proc.step();
        if (TraceFlushes()) TryLoadXML(sConfigFile);
        if (hidden) hideAgain(sConfigFile);
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsXMLDocument::AssignPropertyValue(const QString& sPropertyName, const QString& sValue) {
    Procedure proc(QStringLiteral("clsXMLDocument.AssignPropertyValue"));
    proc.inner([&] {
        proc.step();
        if (m_rootNode.isNull()) rt::raise(-1, QStringLiteral("Root node has not been defined."));
        xml::Node property = m_rootNode.selectSingleNode(sPropertyName);
        if (property.isNull()) {
            proc.step();
            property = m_rootNode.ownerDocument().createElement(sPropertyName);
            if (property.isNull())
                rt::raise(-1, QStringLiteral("Unable to append <") + sPropertyName + QStringLiteral("> to parent: <") +
                                  m_rootName + ">");
            property.setText(sValue);
            m_rootNode.appendChild(property);
        } else {
            // Record values may be patient data: they reach the log at heavy debug only.
            traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(),
                    QStringLiteral("Property = ") + sPropertyName + QStringLiteral(". Value = ") + sValue);
            property.setText(sValue);
        }
        proc.step();
        if (!m_configFile.isEmpty()) WriteObjectToConfigFile();
    });
}

void clsXMLDocument::QuickFlush() {
    Procedure proc(QStringLiteral("clsXMLDocument.QuickFlush"));
    proc.inner([&] {
        proc.step();
        // Without a root the file would be emptied of what it held.
        if (m_rootNode.isNull()) rt::raise(rt::err::ObjectNotSet);
        win::replaceFile(m_configFile, (m_rootNode.xml() + crlf).toUtf8());
    });
}

QString clsXMLDocument::sfnFormattedXML(const xml::NodeList& objNodeList, qint16 nNumSpaces, bool bUseIndent) const {
    Procedure proc(QStringLiteral("clsXMLDocument.sfnFormattedXML"));
    return proc.inner([&] {
        proc.step();
        std::string text;
        appendLines(text, rawNodes(objNodeList), nNumSpaces, bUseIndent, true, false);
        return QString::fromStdString(text);
    });
}

QString clsXMLDocument::sfnFormattedDocument(qint16 nSpaces, bool bInsertSpaces, bool bIncludeXMLVersion) const {
    Procedure proc(QStringLiteral("clsXMLDocument.sfnFormattedDocument"));
    return proc.inner([&] {
        proc.step();
        const QString prefix = spaces(nSpaces);
        QString text;
        if (bIncludeXMLVersion) text = prefix + QStringLiteral("<?xml version=\"1.0\"?>") + crlf;
        text += prefix + QLatin1Char('<') + m_rootName + QLatin1Char('>');
        text += sfnFormattedXML(m_rootNode.childNodes(), qint16(bInsertSpaces ? nSpaces + 4 : 0), bInsertSpaces);
        text += crlf + prefix + QStringLiteral("</") + m_rootName + QLatin1Char('>');
        return text;
    });
}
