#include "Dom.h"

#include "platform/runtime/Error.h"

#include <QFile>
#include <sstream>

namespace xml {

// The document's tree, and a second tree that holds nodes created or cloned for it until
// they are appended (the parser keeps no node without a parent).
struct DocumentData {
    pugi::xml_document tree;
    pugi::xml_document loose;
    ParseError error;
};

namespace {
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_comments;

QString fromUtf8(const char* text) { return QString::fromUtf8(text); }
std::string toUtf8(const QString& text) { return text.toStdString(); }

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void gatherText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            gatherText(child, out);
    }
}

pugi::xpath_node_set evaluate(pugi::xml_node context, const QString& path) {
    try {
        pugi::xpath_query query(toUtf8(path).c_str());
        pugi::xpath_node_set found = query.evaluate_node_set(context);
        found.sort();
        return found;
    } catch (const pugi::xpath_exception& e) {
        rt::raise(-1, QStringLiteral("Invalid path expression '") + path + QStringLiteral("': ") + fromUtf8(e.what()));
    }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendReference(std::string& out, char c) { out += "&#" + std::to_string(int(c)) + ';'; }

// Markup that reads back to the same content: a carriage return (line ends are
// normalised on load) and text of blanks only (dropped on load) become references.
std::string protectFragileText(const std::string& markup) {
    std::string out;
    out.reserve(markup.size());
    const size_t n = markup.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = markup[i];
        if (isSpace(c) && (i == 0 || markup[i - 1] == '>')) {
            size_t j = i;
            while (j < n && isSpace(markup[j])) ++j;
            if (j == n || markup[j] == '<') {
                for (; i < j; ++i) appendReference(out, markup[i]);
                --i;
                continue;
            }
        }
        if (c == '\r')
            appendReference(out, c);
        else
            out += c;
    }
    return out;
}

// Line, position and source line of a byte offset in UTF-8 text.
void locate(const QByteArray& bytes, qsizetype offset, ParseError& error) {
    offset = qBound<qsizetype>(0, offset, bytes.size());
    const qsizetype lineStart = bytes.lastIndexOf('\n', offset - 1) + 1;
    qsizetype lineEnd = bytes.indexOf('\n', lineStart);
    if (lineEnd < 0) lineEnd = bytes.size();
    error.line = qint32(bytes.left(lineStart).count('\n') + 1);
    error.linepos = qint32(QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1);
    error.srcText = QString::fromUtf8(bytes.mid(lineStart, lineEnd - lineStart));
    if (error.srcText.endsWith(QLatin1Char('\r'))) error.srcText.chop(1);
}
}  // namespace

// ---- Node

QString Node::nodeName() const {
    switch (m_node.type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration: return fromUtf8(m_node.name());
    case pugi::node_pcdata: return QStringLiteral("#text");
    case pugi::node_cdata: return QStringLiteral("#cdata-section");
    case pugi::node_comment: return QStringLiteral("#comment");
    case pugi::node_document: return QStringLiteral("#document");
    default: return {};
    }
}

QString Node::nodeTypeString() const {
    switch (m_node.type()) {
    case pugi::node_element: return QStringLiteral("element");
    case pugi::node_pcdata: return QStringLiteral("text");
    case pugi::node_cdata: return QStringLiteral("cdatasection");
    case pugi::node_comment: return QStringLiteral("comment");
    case pugi::node_pi:
    case pugi::node_declaration: return QStringLiteral("processinginstruction");
    case pugi::node_document: return QStringLiteral("document");
    default: return {};
    }
}

bool Node::hasChildNodes() const { return bool(m_node.first_child()); }

NodeList Node::childNodes() const {
    std::vector<Node> nodes;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) nodes.push_back(Node(m_doc, child));
    return NodeList(std::move(nodes));
}

Node Node::firstChild() const { return m_node.first_child() ? Node(m_doc, m_node.first_child()) : Node(); }
Node Node::lastChild() const { return m_node.last_child() ? Node(m_doc, m_node.last_child()) : Node(); }

Node Node::parentNode() const {
    const pugi::xml_node parent = m_node.parent();
    // A node waiting in the loose tree has no parent yet.
    if (!parent || parent == m_doc->loose) return {};
    return Node(m_doc, parent);
}

Document Node::ownerDocument() const { return Document(m_doc); }

QString Node::text() const {
    if (!m_node) return {};
    if (m_node.type() != pugi::node_element && m_node.type() != pugi::node_document) return fromUtf8(m_node.value());
    std::string out;
    gatherText(m_node, out);
    return fromUtf8(out.c_str());
}

void Node::setText(const QString& text) {
    if (m_node.type() != pugi::node_element) {
        m_node.set_value(toUtf8(text).c_str());
        return;
    }
    while (m_node.first_child()) m_node.remove_child(m_node.first_child());
    if (!text.isEmpty()) m_node.append_child(pugi::node_pcdata).set_value(toUtf8(text).c_str());
}

QByteArray Node::xmlUtf8() const {
    StringWriter out;
    m_node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    const std::string safe = protectFragileText(out.text);
    return QByteArray(safe.data(), qsizetype(safe.size()));
}

QString Node::xml() const { return QString::fromUtf8(xmlUtf8()); }

Node Node::selectSingleNode(const QString& path) const {
    const pugi::xpath_node_set found = evaluate(m_node, path);
    for (const pugi::xpath_node& hit : found)
        if (hit.node()) return Node(m_doc, hit.node());
    return {};
}

NodeList Node::selectNodes(const QString& path) const {
    const pugi::xpath_node_set found = evaluate(m_node, path);
    std::vector<Node> nodes;
    nodes.reserve(found.size());
    for (const pugi::xpath_node& hit : found)
        if (hit.node()) nodes.push_back(Node(m_doc, hit.node()));
    return NodeList(std::move(nodes));
}

// A child from another tree (the loose one, or another document) is copied here and the
// original leaves its old parent, so the move looks the same as within one tree. With a
// `before` node the child goes in front of it, else at the end.
Node Node::place(Node& child, pugi::xml_node before) {
    if (!child) rt::raise(-1, QStringLiteral("The node to insert is not set."));
    pugi::xml_node placed;
    if (child.m_node.root() == m_node.root()) {
        placed = before ? m_node.insert_move_before(child.m_node, before) : m_node.append_move(child.m_node);
    } else {
        placed = before ? m_node.insert_copy_before(child.m_node, before) : m_node.append_copy(child.m_node);
        if (placed && child.m_node.parent() && child.m_node.parent() != child.m_doc->loose)
            child.m_node.parent().remove_child(child.m_node);
    }
    if (!placed) rt::raise(-1, QStringLiteral("The node cannot be inserted at this position."));
    child = Node(m_doc, placed);
    return child;
}

Node Node::appendChild(Node& child) { return place(child, {}); }

void Node::removeChild(const Node& child) {
    if (!child || child.m_node.parent() != m_node || !m_node.remove_child(child.m_node))
        rt::raise(-1, QStringLiteral("The node to remove is not a child of this node."));
}

Node Node::replaceChild(Node& newChild, const Node& oldChild) {
    if (!oldChild || oldChild.m_node.parent() != m_node)
        rt::raise(-1, QStringLiteral("The node to replace is not a child of this node."));
    if (newChild == oldChild) return newChild;
    place(newChild, oldChild.m_node);
    m_node.remove_child(oldChild.m_node);
    return newChild;
}

Node Node::cloneNode(bool deep) const {
    if (!m_node) return {};
    pugi::xml_node copy;
    if (deep || m_node.type() != pugi::node_element) {
        copy = m_doc->loose.append_copy(m_node);
    } else {
        copy = m_doc->loose.append_child(pugi::node_element);
        copy.set_name(m_node.name());
        for (pugi::xml_attribute a : m_node.attributes()) copy.append_copy(a);
    }
    return Node(m_doc, copy);
}

Node NodeList::item(qint32 index) const {
    return index >= 0 && index < length() ? m_nodes[size_t(index)] : Node();
}

// ---- Document

Document::Document() : m_data(std::make_shared<DocumentData>()) {}

const ParseError& Document::parseError() const { return m_data->error; }

Node Document::documentNode() const { return Node(m_data, m_data->tree); }

Node Document::documentElement() const {
    for (pugi::xml_node n = m_data->tree.last_child(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element) return Node(m_data, n);
    return {};
}

Node Document::createElement(const QString& name) const {
    if (!isXmlName(name)) return {};
    return Node(m_data, m_data->loose.append_child(toUtf8(name).c_str()));
}

QString Document::xml() const { return documentNode().xml(); }

bool Document::parse(const QByteArray& bytes, const QString& url, pugi::xml_encoding encoding) {
    ParseError& error = m_data->error;
    error = ParseError();
    error.url = url;
    const pugi::xml_parse_result result =
        m_data->tree.load_buffer(bytes.constData(), size_t(bytes.size()), parseOptions, encoding);
    if (result) return true;
    error.errorCode = qint32(result.status);
    error.reason = fromUtf8(result.description());
    locate(bytes, qsizetype(result.offset), error);
    return false;
}

bool Document::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_data->tree.reset();
        const pugi::xml_parse_status status = file.exists() ? pugi::status_io_error : pugi::status_file_not_found;
        pugi::xml_parse_result result;
        result.status = status;
        m_data->error = ParseError{qint32(status), fromUtf8(result.description()), 0, 0, {}, path};
        return false;
    }
    return parse(file.readAll(), path, pugi::encoding_auto);
}

bool Document::loadXML(const QString& text) { return parse(text.toUtf8(), {}, pugi::encoding_utf8); }

bool isXmlName(const QString& name) {
    if (name.isEmpty()) return false;
    const QChar first = name.at(0);
    if (!(first.isLetter() || first == QLatin1Char('_') || first == QLatin1Char(':'))) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c == QLatin1Char(':') ||
              c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    return true;
}

}  // namespace xml
