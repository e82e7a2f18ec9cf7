#pragma once
// The XML document object model the system's code calls: documents that load from a
// file or a text and report parse errors with code, reason, line, position and source
// line; element creation, editing, cloning, XPath 1.0 selection and serialised markup.
// Node handles share their document, so a node keeps its document alive.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace xml {

struct DocumentData;
class Document;
class NodeList;

// Where a node is now. A handle and its copies share one, and every place of a node is
// found when it moves to another tree (appended from outside the tree or into another
// document, or removed while a handle still reaches it), so all handles follow it. A
// document and its handles are used by one thread at a time, as the parser's tree is, so
// the count of handles is a plain number.
struct NodePlace {
    NodePlace(std::shared_ptr<DocumentData> doc, pugi::xml_node node) : doc(std::move(doc)), node(node) {}
    NodePlace(const NodePlace&) = delete;
    NodePlace& operator=(const NodePlace&) = delete;
    // The document forgets the place with its last handle.
    ~NodePlace();

    std::shared_ptr<DocumentData> doc;
    pugi::xml_node node;
    std::size_t handles = 0;
    // Where the document keeps it: its index in the places not indexed yet, or `indexed`;
    // once indexed, the next place of the same node.
    static constexpr std::size_t indexed = std::size_t(-1);
    std::size_t pending = indexed;
    NodePlace* sameNode = nullptr;
};

class Node {
public:
    Node() = default;
    Node(const Node& other) : m_place(other.m_place) { hold(); }
    Node(Node&& other) noexcept : m_place(std::exchange(other.m_place, nullptr)) {}
    Node& operator=(const Node& other) {
        Node copy(other);
        std::swap(m_place, copy.m_place);
        return *this;
    }
    Node& operator=(Node&& other) noexcept {
        std::swap(m_place, other.m_place);
        return *this;
    }
    ~Node() { release(); }

    bool isNull() const { return !current(); }
    explicit operator bool() const { return bool(current()); }
    bool operator==(const Node& other) const { return current() == other.current(); }

    // The element's name; "#text", "#cdata-section", "#comment", "#document" otherwise.
    QString nodeName() const;
    // "element", "text", "cdatasection", "comment", "processinginstruction", "document".
    QString nodeTypeString() const;
    bool hasChildNodes() const;
    NodeList childNodes() const;
    Node firstChild() const;
    Node lastChild() const;
    Node parentNode() const;
    Document ownerDocument() const;

    // The text of the node and all its descendants, concatenated.
    QString text() const;
    // Replaces all children by one text node (none for an empty text); the children go
    // as removeChild takes them.
    void setText(const QString& text);
    // The node's markup, unindented. Carriage returns and text of blanks only come out as
    // character references, so the markup reads back to the same content.
    QString xml() const;
    // The same markup in UTF-8, for writers.
    QByteArray xmlUtf8() const;

    // XPath 1.0 relative to this node; the first match in document order, or a null node.
    Node selectSingleNode(const QString& path) const;
    NodeList selectNodes(const QString& path) const;

    // Moves the child under this node (from wherever it was, also from another document)
    // and returns it; the child handle is updated to the node's new place.
    Node appendChild(Node& child);
    // Removes the child with its descendants. It stays with its document, without a parent,
    // so handles to it and to its descendants still work and it can be appended again.
    void removeChild(const Node& child);
    // Puts newChild in oldChild's place and removes oldChild.
    Node replaceChild(Node& newChild, const Node& oldChild);
    // A copy that belongs to this node's document but to no parent yet.
    Node cloneNode(bool deep) const;

    pugi::xml_node raw() const { return current(); }
    // A handle to a child of this node that a walk over raw() found; null for a node that
    // is not one of its children.
    Node childHandle(pugi::xml_node child) const;
    // The first child element of this name, for a walk over raw(), found as a path's step
    // finds it (a parent of many children by the document's index of them); null if none.
    pugi::xml_node childElement(const char* name) const;
    // The node selectSingleNode hands out, for a reader that takes no handle to it.
    pugi::xml_node selectSingleRaw(const QString& path) const;

private:
    friend class Document;
    friend struct ListedNodes;
    Node(const std::shared_ptr<DocumentData>& doc, pugi::xml_node node);
    // Points this handle at `node` of `doc`, the document of the place it may have: that
    // place, when nothing else holds it and the document has not indexed it yet, else a new one.
    void moveTo(const std::shared_ptr<DocumentData>& doc, pugi::xml_node node);
    // A list of these nodes of this handle's document.
    NodeList listOf(std::vector<pugi::xml_node> nodes) const;
    Node place(Node& child, pugi::xml_node before);
    pugi::xml_node current() const { return m_place ? m_place->node : pugi::xml_node(); }
    // The document the node is in now; only for a handle that has a node.
    const std::shared_ptr<DocumentData>& doc() const { return m_place->doc; }
    void hold() const {
        if (m_place) ++m_place->handles;
    }
    void release() {
        if (m_place && --m_place->handles == 0) delete m_place;
        m_place = nullptr;
    }

    NodePlace* m_place = nullptr;
};

// The nodes a path or a parent's children gave, held by a list without a handle each: the
// list holds its document once, and a node gets its handle when the caller takes it. Before
// a node moves to another tree or is freed, the document gives every node its lists still
// hold a handle, so that each follows its node from then on as any handle does.
struct ListedNodes {
    ListedNodes(std::shared_ptr<DocumentData> doc, std::vector<pugi::xml_node> nodes);
    // A list of handles the caller made, which may be of several documents.
    explicit ListedNodes(std::vector<Node> handles) : handles(std::move(handles)), handled(true) {}
    ListedNodes(const ListedNodes&) = delete;
    ListedNodes& operator=(const ListedNodes&) = delete;
    // The document forgets a list that holds no handles yet.
    ~ListedNodes();

    std::size_t size() const { return handled ? handles.size() : nodes.size(); }
    // A handle to the node at `index`; `reused` takes it when nothing else holds its place.
    void take(std::size_t index, Node& reused) const;
    void giveHandles();

    std::shared_ptr<DocumentData> doc;  // none for a list made of handles
    std::vector<pugi::xml_node> nodes;
    std::vector<Node> handles;
    bool handled = false;
    // Its index in the document's lists without handles.
    std::size_t listed = 0;

private:
    void unlist();
};

class NodeList {
public:
    // Each node handed out in turn. A node taken and kept (copied) stays with its node; the
    // iterator's own handle moves on to the next.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = const Node*;
        using reference = const Node&;

        const Node& operator*() const { return m_node; }
        const Node* operator->() const { return &m_node; }
        const_iterator& operator++() {
            ++m_index;
            take();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        friend class NodeList;
        const_iterator(const ListedNodes* nodes, std::size_t index) : m_nodes(nodes), m_index(index) {}
        void take() {
            if (m_nodes && m_index < m_nodes->size()) m_nodes->take(m_index, m_node);
        }
        const ListedNodes* m_nodes;
        std::size_t m_index;
        Node m_node;
    };

    NodeList() = default;
    explicit NodeList(std::vector<Node> nodes) : m_nodes(std::make_shared<ListedNodes>(std::move(nodes))) {}
    qint32 length() const { return m_nodes ? qint32(m_nodes->size()) : 0; }
    // A null node past the end, as an index outside the list gives nothing.
    Node item(qint32 index) const;
    const_iterator begin() const {
        const_iterator first(m_nodes.get(), 0);
        first.take();
        return first;
    }
    const_iterator end() const { return const_iterator(m_nodes.get(), std::size_t(length())); }

private:
    friend class Node;
    explicit NodeList(std::shared_ptr<ListedNodes> nodes) : m_nodes(std::move(nodes)) {}
    // Shared by the list's copies: a list is never changed once made.
    std::shared_ptr<const ListedNodes> m_nodes;
};

struct ParseError {
    qint32 errorCode = 0;  // 0 after a successful load
    QString reason;
    qint32 line = 0;       // 1-based; 0 when the error has no place in the text
    qint32 linepos = 0;    // 1-based character position in the line
    QString srcText;       // the text of that line
    QString url;           // the file, for file loads
};

class Document {
public:
    Document();

    // Parse a file or a text; false on failure, with parseError() telling why. Text
    // nodes holding only white space between elements are dropped. Handles to the former
    // content keep it, without a parent.
    bool load(const QString& path);
    // The same of the file at path already open on fd (-1: read by its path), of `size`
    // bytes where it is a regular file as the descriptor's status tells (-1: another kind).
    bool load(const QString& path, int fd, qint64 size);
    bool loadXML(const QString& text);
    const ParseError& parseError() const;

    // The document itself, the context of document-level paths.
    Node documentNode() const;
    // The last top-level element, or a null node.
    Node documentElement() const;
    // The document's own node, for a walk without handles.
    pugi::xml_node raw() const;
    // A new element of this document with no parent; null for a name that is not an XML name.
    Node createElement(const QString& name) const;

    Node selectSingleNode(const QString& path) const { return documentNode().selectSingleNode(path); }
    NodeList selectNodes(const QString& path) const { return documentNode().selectNodes(path); }
    QString xml() const;

    bool operator==(const Document& other) const { return m_data == other.m_data; }

private:
    friend class Node;
    explicit Document(std::shared_ptr<DocumentData> data) : m_data(std::move(data)) {}
    bool parse(const QByteArray& bytes, const QString& url, pugi::xml_encoding encoding);
    // Makes way for a parse of a text from url.
    void startParse(const QString& url);
    // The end of a parse: its result checked, and an error placed in the text that
    // original() gives, which is the text of textBytes bytes that was parsed.
    bool finishParse(const pugi::xml_parse_result& result, qsizetype textBytes, const std::function<QByteArray()>& original);

    std::shared_ptr<DocumentData> m_data;
};

bool isXmlName(const QString& name);

// A node's text as Node::text gives it, for readers that walk the tree without handles.
QString textOf(pugi::xml_node node);

// Appends a node's markup in UTF-8 as Node::xmlUtf8 gives it, for writers that walk the
// tree without handles.
void appendMarkup(std::string& out, pugi::xml_node node);

// A writer of many lines prints each node as the parser prints it and checks them all in
// one pass: true when the text from `from`, holding `lineEnds` CR LF line ends of its own
// (`tagLineEnds` of them right after a '>'), holds nothing appendMarkup would change (no
// reference, no bytes EF, no other carriage return, no other blank after a '>'). A line
// whose markup starts with a blank is not seen here.
void appendPrintedMarkup(std::string& out, pugi::xml_node node);
bool printedLinesStand(const std::string& text, std::size_t from, std::size_t lineEnds, std::size_t tagLineEnds);

}  // namespace xml
