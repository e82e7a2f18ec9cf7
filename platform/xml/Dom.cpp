#include "Dom.h"

#include "ChildIndex.h"
#include "DepthCheck.h"
#include "Limits.h"
#include "XmlChars.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xml {

namespace {
// The places of the nodes that have handles, by node: open addressing with linear probing,
// so that making and dropping a handle allocates nothing here. A place leaves the table
// with its last handle.
class PlaceTable {
public:
    bool empty() const { return m_used == 0; }

    NodePlace* find(pugi::xml_node_struct* node) const {
        if (m_slots.empty()) return nullptr;
        for (std::size_t i = slotOf(node);; i = next(i)) {
            if (m_slots[i].node == node) return m_slots[i].place;
            if (!m_slots[i].node) return nullptr;
        }
    }

    // For a node not in the table yet.
    void insert(pugi::xml_node_struct* node, NodePlace* place) {
        reserveOne();
        put(node, place);
        ++m_used;
    }

    void erase(pugi::xml_node_struct* node) {
        if (m_slots.empty()) return;
        std::size_t hole = slotOf(node);
        while (m_slots[hole].node != node) {
            if (!m_slots[hole].node) return;
            hole = next(hole);
        }
        // Later entries of the same run move back into the hole, so no search stops short.
        for (std::size_t i = next(hole); m_slots[i].node; i = next(i)) {
            const std::size_t home = slotOf(m_slots[i].node);
            const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (between) continue;
            m_slots[hole] = m_slots[i];
            hole = i;
        }
        m_slots[hole] = Slot();
        --m_used;
        if (m_slots.size() > 1024 && 8 * m_used < m_slots.size()) rehash(m_slots.size() / 2);
    }

private:
    struct Slot {
        pugi::xml_node_struct* node = nullptr;
        NodePlace* place = nullptr;
    };
    // The parser's nodes are 64 bytes, made in document order: the sixteen of one kilobyte
    // share a group of neighbouring slots, so a node and its near relatives are looked up
    // in the same few cache lines, and the groups are spread by a hash of the block.
    std::size_t slotOf(pugi::xml_node_struct* node) const {
        const std::uintptr_t unit = reinterpret_cast<std::uintptr_t>(node) >> 6;
        const std::uint64_t block = std::uint64_t(unit >> 4) * 0x9E3779B97F4A7C15ull;
        return std::size_t((block >> 32) << 4 | (unit & 15)) & (m_slots.size() - 1);
    }
    void reserveOne() {
        if (2 * (m_used + 1) > m_slots.size()) rehash(std::max<std::size_t>(64, 2 * m_slots.size()));
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }
    void put(pugi::xml_node_struct* node, NodePlace* place) {
        std::size_t i = slotOf(node);
        while (m_slots[i].node) i = next(i);
        m_slots[i] = Slot{node, place};
    }
    void rehash(std::size_t size) {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
        for (const Slot& slot : old)
            if (slot.node) put(slot.node, slot.place);
    }

    std::vector<Slot> m_slots;  // a power of two long, at most half full
    std::size_t m_used = 0;
};
}  // namespace

// The document's tree, and a second tree that holds nodes created or cloned for it until
// they are appended, and removed nodes that a handle still reaches (the parser keeps no
// node without a parent).
struct DocumentData {
    pugi::xml_document tree;
    pugi::xml_document loose;
    ParseError error;
    // The places of the nodes that have handles: indexed by node (the places of one node
    // chained from the first), and those made since the index was last brought up to
    // date. Making and dropping a handle stays cheap; the index takes the new places in
    // only when a node is to move or go.
    PlaceTable places;
    std::vector<NodePlace*> unindexed;
    // The lists that hold nodes without handles; each gets its handles at the next index.
    std::vector<ListedNodes*> lists;
    // Path steps' children by name, in both trees.
    detail::ChildIndex children;

    void index() {
        while (!lists.empty()) lists.back()->giveHandles();
        for (NodePlace* place : unindexed) {
            place->pending = NodePlace::indexed;
            if (NodePlace* first = places.find(place->node.internal_object())) {
                place->sameNode = first->sameNode;
                first->sameNode = place;
            } else {
                place->sameNode = nullptr;
                places.insert(place->node.internal_object(), place);
            }
        }
        unindexed.clear();
    }
};

NodePlace::~NodePlace() {
    DocumentData& d = *doc;
    if (pending != indexed) {
        NodePlace* const last = d.unindexed.back();
        d.unindexed[pending] = last;
        last->pending = pending;
        d.unindexed.pop_back();
        return;
    }
    pugi::xml_node_struct* const key = node.internal_object();
    NodePlace* const first = d.places.find(key);
    if (first == this) {
        d.places.erase(key);
        if (sameNode) d.places.insert(key, sameNode);
        return;
    }
    for (NodePlace* p = first; p; p = p->sameNode)
        if (p->sameNode == this) {
            p->sameNode = sameNode;
            return;
        }
}

ListedNodes::ListedNodes(std::shared_ptr<DocumentData> doc, std::vector<pugi::xml_node> nodes)
    : doc(std::move(doc)), nodes(std::move(nodes)) {
    listed = this->doc->lists.size();
    this->doc->lists.push_back(this);
}

ListedNodes::~ListedNodes() {
    if (!handled) unlist();
}

void ListedNodes::giveHandles() {
    handles.reserve(nodes.size());
    for (const pugi::xml_node node : nodes) handles.push_back(Node(doc, node));
    unlist();
    handled = true;
    nodes = {};
}

void ListedNodes::unlist() {
    ListedNodes* const last = doc->lists.back();
    doc->lists[listed] = last;
    last->listed = listed;
    doc->lists.pop_back();
}

void ListedNodes::take(std::size_t index, Node& reused) const {
    if (handled)
        reused = handles[index];
    else
        reused.moveTo(doc, nodes[index]);
}

namespace {
// Read as a fragment, so that text beside the element stays in the tree and is refused with
// a second element, rather than dropped: the parser's document mode takes both.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_fragment;

std::string toUtf8(const QString& text) { return text.toStdString(); }

// A value as a node may hold it, the replacement of what XML cannot hold on record.
std::string valueUtf8(const QString& text, const pugi::xml_node& node) {
    return toUtf8(xmlValueText(text, fromUtf8(node.name())));
}

// The node after `node` in document order within the subtree of `top`, or a null node
// past its end. Walking with it needs no stack, however deep the tree.
pugi::xml_node nextWithin(pugi::xml_node node, pugi::xml_node top) {
    if (const pugi::xml_node child = node.first_child()) return child;
    for (; node && node != top; node = node.parent())
        if (const pugi::xml_node sibling = node.next_sibling()) return sibling;
    return {};
}

// A well-formed document is one element with nothing but comments, instructions and
// blanks beside it: the parser takes a second element, or text, at the top as well. The
// first such node, or a null node.
pugi::xml_node outsideTheElement(const pugi::xml_document& tree) {
    bool element = false;
    for (pugi::xml_node n = tree.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata || (n.type() == pugi::node_element && element))
            return n;
        element = element || n.type() == pugi::node_element;
    }
    return {};
}

bool hasElement(const pugi::xml_document& tree) {
    for (pugi::xml_node n = tree.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return true;
    return false;
}

// A path of child element names ("Row/utteranceID"): each name an ASCII letter or '_', then
// letters, digits, '_', '-' or '.'. Such a path selects what a walk over the children by
// those names finds, in the same order, with no XPath evaluated.
std::vector<std::string> childSteps(const QString& path) {
    std::vector<std::string> steps;
    for (const QStringView step : QStringView(path).split(QLatin1Char('/'))) {
        const auto nameChar = [](QChar c, bool first) {
            return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                   c == QLatin1Char('_') ||
                   (!first && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.')));
        };
        if (step.isEmpty() || !nameChar(step[0], true)) return {};
        for (const QChar c : step.mid(1))
            if (!nameChar(c, false)) return {};
        steps.push_back(step.toString().toStdString());
    }
    return steps;
}

// A path compiled once: its query, and its child steps where it has them.
struct CompiledPath {
    explicit CompiledPath(const QString& path) : query(toUtf8(path).c_str()), steps(childSteps(path)) {}
    pugi::xpath_query query;
    std::vector<std::string> steps;
};

// Compiled paths, as the same few are asked for over and over; bounded, as any text may
// come as a path.
const CompiledPath& compiled(const QString& path) {
    thread_local std::unordered_map<QString, std::unique_ptr<CompiledPath>> paths;
    // A walk over rows asks for one path per row: the last one is compared before hashing.
    thread_local QString lastPath;
    thread_local const CompiledPath* last = nullptr;
    if (last && path == lastPath) return *last;
    constexpr std::size_t maxPaths = 256;
    auto found = paths.find(path);
    if (found == paths.end()) {
        auto compiledPath = std::make_unique<CompiledPath>(path);
        if (paths.size() >= maxPaths) paths.clear();
        found = paths.emplace(path, std::move(compiledPath)).first;
    }
    lastPath = path;
    last = found->second.get();
    return *last;
}

// use(path) with the compiled path; a path that does not compile or select raises.
template <class Use>
decltype(auto) onPath(const QString& path, Use&& use) {
    try {
        return use(compiled(path));
    } catch (const pugi::xpath_exception& e) {
        rt::raise(-1, QStringLiteral("Invalid path expression '") + path + QStringLiteral("': ") + fromUtf8(e.what()));
    }
}

// The elements the child steps from `step` on reach below `from`, in document order, each
// handed to `found` until it returns true; true when one did.
template <class Found>
bool walkSteps(DocumentData& doc, pugi::xml_node from, const std::vector<std::string>& steps, std::size_t step, Found&& found) {
    const char* name = steps[step].c_str();
    for (pugi::xml_node n = doc.children.firstChild(from, name); n; n = n.next_sibling(name))
        if (step + 1 == steps.size() ? found(n) : walkSteps(doc, n, steps, step + 1, found)) return true;
    return false;
}

pugi::xpath_node_set evaluate(pugi::xml_node context, const QString& path) {
    return onPath(path, [&](const CompiledPath& compiledPath) {
        pugi::xpath_node_set found = compiledPath.query.evaluate_node_set(context);
        found.sort();
        return found;
    });
}

// The input as the parser read it: it converts other encodings to UTF-8 first and counts
// its offsets there.
QByteArray asParsed(const QByteArray& bytes, pugi::xml_encoding encoding) {
    std::optional<QStringConverter::Encoding> from;
    switch (encoding) {
    case pugi::encoding_latin1: from = QStringConverter::Latin1; break;
    case pugi::encoding_utf16_le: from = QStringConverter::Utf16LE; break;
    case pugi::encoding_utf16_be: from = QStringConverter::Utf16BE; break;
    case pugi::encoding_utf32_le: from = QStringConverter::Utf32LE; break;
    case pugi::encoding_utf32_be: from = QStringConverter::Utf32BE; break;
    default: return bytes;
    }
    QStringDecoder decode(*from, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return QString(decode(bytes)).toUtf8();
}

// Line, position and source line of a byte offset in UTF-8 text.
void locate(const QByteArray& bytes, qsizetype offset, ParseError& error) {
    offset = qBound<qsizetype>(0, offset, bytes.size());
    // A byte-order mark is not part of the first line.
    const qsizetype textStart = bytes.startsWith("\xef\xbb\xbf") && offset >= 3 ? 3 : 0;
    const qsizetype lineStart = qMax(bytes.lastIndexOf('\n', offset - 1) + 1, textStart);
    qsizetype lineEnd = bytes.indexOf('\n', lineStart);
    if (lineEnd < 0) lineEnd = bytes.size();
    error.line = qint32(bytes.left(lineStart).count('\n') + 1);
    error.linepos = qint32(QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1);
    error.srcText = QString::fromUtf8(bytes.mid(lineStart, lineEnd - lineStart));
    if (error.srcText.endsWith(QLatin1Char('\r'))) error.srcText.chop(1);
}

// Before `node` is placed, moved or freed: an element's going or coming changes what the
// index of children by name holds; text, comments and the like it never holds.
void elementsChange(DocumentData& doc, pugi::xml_node node) {
    if (node.type() == pugi::node_element) doc.children.clear();
}

// Frees a node with its descendants. The parser's own removal recurses once per level,
// so the deepest nodes go first, one childless node at a time.
void removeSubtree(pugi::xml_node node) {
    pugi::xml_node n = node;
    while (true) {
        while (const pugi::xml_node child = n.last_child()) n = child;
        if (n == node) break;
        pugi::xml_node parent = n.parent();
        parent.remove_child(n);
        n = parent;
    }
    node.parent().remove_child(node);
}

// After a subtree of `from` was copied to `copy` in `to`, the handles to its nodes follow
// them to the copy.
void followCopy(DocumentData& from, pugi::xml_node original, const std::shared_ptr<DocumentData>& to,
                pugi::xml_node copy) {
    from.index();
    for (pugi::xml_node a = original, b = copy; a && b && !from.places.empty();
         a = nextWithin(a, original), b = nextWithin(b, copy)) {
        NodePlace* const first = from.places.find(a.internal_object());
        if (!first) continue;
        from.places.erase(a.internal_object());
        for (NodePlace* place = first; place; place = place->sameNode) {
            place->doc = to;
            place->node = b;
        }
        to->places.insert(b.internal_object(), first);
    }
}

// Moves `moving` of `from` under `parent` of `to`: in front of `before`, else at the end.
// A node cannot move between trees (the loose one, or another document's), so there it is
// copied and the original freed, with every handle to it and its descendants following
// the copy. A null node when it cannot go there.
pugi::xml_node moveNode(DocumentData& from, pugi::xml_node moving, const std::shared_ptr<DocumentData>& to,
                        pugi::xml_node parent, pugi::xml_node before) {
    elementsChange(from, moving);
    elementsChange(*to, moving);
    if (moving.root() == parent.root())
        return before ? parent.insert_move_before(moving, before) : parent.append_move(moving);
    const pugi::xml_node placed = before ? parent.insert_copy_before(moving, before) : parent.append_copy(moving);
    if (placed) {
        followCopy(from, moving, to, placed);
        removeSubtree(moving);
    }
    return placed;
}

bool hasHandle(DocumentData& doc, pugi::xml_node node) {
    doc.index();
    if (doc.places.empty()) return false;
    for (pugi::xml_node n = node; n; n = nextWithin(n, node))
        if (doc.places.find(n.internal_object())) return true;
    return false;
}

// Takes the node from its parent. One that a handle still reaches, itself or through a
// descendant, waits in the loose tree as a created node does; any other is freed.
void takeOut(const std::shared_ptr<DocumentData>& doc, pugi::xml_node node) {
    elementsChange(*doc, node);
    if (hasHandle(*doc, node))
        moveNode(*doc, node, doc, doc->loose, {});
    else
        removeSubtree(node);
}

// Makes way for new content; handles to the old keep it.
void emptyTree(const std::shared_ptr<DocumentData>& doc) {
    doc->children.clear();
    while (const pugi::xml_node node = doc->tree.first_child()) takeOut(doc, node);
    doc->tree.reset();
}
}  // namespace

// ---- Node

Node::Node(const std::shared_ptr<DocumentData>& doc, pugi::xml_node node) {
    if (!node) return;
    m_place = new NodePlace(doc, node);
    m_place->pending = doc->unindexed.size();
    doc->unindexed.push_back(m_place);
    hold();
}

QString Node::nodeName() const {
    const pugi::xml_node n = current();
    switch (n.type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration: return fromUtf8(n.name());
    case pugi::node_pcdata: return QStringLiteral("#text");
    case pugi::node_cdata: return QStringLiteral("#cdata-section");
    case pugi::node_comment: return QStringLiteral("#comment");
    case pugi::node_document: return QStringLiteral("#document");
    default: return {};
    }
}

QString Node::nodeTypeString() const {
    switch (current().type()) {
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

bool Node::hasChildNodes() const { return bool(current().first_child()); }

NodeList Node::childNodes() const {
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node child = current().first_child(); child; child = child.next_sibling()) nodes.push_back(child);
    return listOf(std::move(nodes));
}

NodeList Node::listOf(std::vector<pugi::xml_node> nodes) const {
    if (nodes.empty()) return {};
    return NodeList(std::make_shared<ListedNodes>(doc(), std::move(nodes)));
}

void Node::moveTo(const std::shared_ptr<DocumentData>& doc, pugi::xml_node node) {
    if (m_place && m_place->handles == 1 && m_place->pending != NodePlace::indexed)
        m_place->node = node;
    else
        *this = Node(doc, node);
}

Node Node::childHandle(pugi::xml_node child) const {
    return child && child.parent() == current() ? Node(doc(), child) : Node();
}

pugi::xml_node Node::childElement(const char* name) const {
    return m_place ? doc()->children.firstChild(current(), name) : pugi::xml_node();
}

Node Node::firstChild() const {
    const pugi::xml_node child = current().first_child();
    return child ? Node(doc(), child) : Node();
}
Node Node::lastChild() const {
    const pugi::xml_node child = current().last_child();
    return child ? Node(doc(), child) : Node();
}

Node Node::parentNode() const {
    const pugi::xml_node parent = current().parent();
    // A node waiting in the loose tree has no parent yet.
    if (!parent || parent == doc()->loose) return {};
    return Node(doc(), parent);
}

Document Node::ownerDocument() const { return Document(m_place ? doc() : std::shared_ptr<DocumentData>()); }

QString Node::text() const { return textOf(current()); }

QString textOf(pugi::xml_node n) {
    if (!n) return {};
    if (n.type() != pugi::node_element && n.type() != pugi::node_document) return fromUtf8(n.value());
    const pugi::xml_node only = n.first_child();
    if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
        return fromUtf8(only.value());
    // Each node is decoded on its own: bad bytes in two nodes never join into a character.
    QString out;
    for (pugi::xml_node d = nextWithin(n, n); d; d = nextWithin(d, n))
        if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata) out += fromUtf8(d.value());
    return out;
}

void Node::setText(const QString& text) {
    pugi::xml_node n = current();
    if (n.type() != pugi::node_element) {
        n.set_value(valueUtf8(text, n.parent()).c_str());
        return;
    }
    while (const pugi::xml_node child = n.first_child()) takeOut(doc(), child);
    if (!text.isEmpty()) n.append_child(pugi::node_pcdata).set_value(valueUtf8(text, n).c_str());
}

QByteArray Node::xmlUtf8() const {
    std::string out;
    appendMarkup(out, current());
    return QByteArray(out.data(), qsizetype(out.size()));
}

QString Node::xml() const { return QString::fromUtf8(xmlUtf8()); }

Node Node::selectSingleNode(const QString& path) const {
    const pugi::xml_node found = selectSingleRaw(path);
    return found ? Node(doc(), found) : Node();
}

pugi::xml_node Node::selectSingleRaw(const QString& path) const {
    // The parser stops at the first hit where it can; a path of child names is walked.
    const pugi::xpath_node first = onPath(path, [&](const CompiledPath& compiledPath) {
        if (compiledPath.steps.empty()) return compiledPath.query.evaluate_node(current());
        pugi::xml_node hit;
        if (m_place) walkSteps(*doc(), current(), compiledPath.steps, 0, [&](pugi::xml_node n) { return bool(hit = n); });
        return pugi::xpath_node(hit);
    });
    if (first.node() || !first.attribute()) return first.node();
    // An attribute comes first: the first node after it.
    const pugi::xpath_node_set found = evaluate(current(), path);
    for (const pugi::xpath_node& hit : found)
        if (hit.node()) return hit.node();
    return {};
}

NodeList Node::selectNodes(const QString& path) const {
    std::vector<pugi::xml_node> nodes;
    const std::vector<std::string>& steps = onPath(path, [](const CompiledPath& compiledPath) -> const auto& { return compiledPath.steps; });
    if (!steps.empty()) {
        if (m_place)
            walkSteps(*doc(), current(), steps, 0, [&](pugi::xml_node n) {
                nodes.push_back(n);
                return false;
            });
        return listOf(std::move(nodes));
    }
    const pugi::xpath_node_set found = evaluate(current(), path);
    nodes.reserve(found.size());
    for (const pugi::xpath_node& hit : found)
        if (hit.node()) nodes.push_back(hit.node());
    return listOf(std::move(nodes));
}

// With a `before` node the child goes in front of it, else at the end.
Node Node::place(Node& child, pugi::xml_node before) {
    if (!child) rt::raise(-1, QStringLiteral("The node to insert is not set."));
    const pugi::xml_node self = current();
    if (!self) rt::raise(-1, QStringLiteral("The node cannot be inserted at this position."));
    // The child's place may change documents on the way: its old one is held here.
    const std::shared_ptr<DocumentData> from = child.doc();
    if (!moveNode(*from, child.current(), doc(), self, before))
        rt::raise(-1, QStringLiteral("The node cannot be inserted at this position."));
    return child;
}

Node Node::appendChild(Node& child) { return place(child, {}); }

void Node::removeChild(const Node& child) {
    pugi::xml_node self = current();
    if (!self || !child || child.current().parent() != self)
        rt::raise(-1, QStringLiteral("The node to remove is not a child of this node."));
    takeOut(doc(), child.current());
}

Node Node::replaceChild(Node& newChild, const Node& oldChild) {
    pugi::xml_node self = current();
    if (!oldChild || oldChild.current().parent() != self)
        rt::raise(-1, QStringLiteral("The node to replace is not a child of this node."));
    if (newChild == oldChild) return newChild;
    place(newChild, oldChild.current());
    takeOut(doc(), oldChild.current());
    return newChild;
}

Node Node::cloneNode(bool deep) const {
    const pugi::xml_node n = current();
    if (!n) return {};
    pugi::xml_node copy;
    if (deep || n.type() != pugi::node_element) {
        copy = doc()->loose.append_copy(n);
    } else {
        copy = doc()->loose.append_child(pugi::node_element);
        copy.set_name(n.name());
        for (pugi::xml_attribute a : n.attributes()) copy.append_copy(a);
    }
    return Node(doc(), copy);
}

Node NodeList::item(qint32 index) const {
    Node node;
    if (index >= 0 && index < length()) m_nodes->take(std::size_t(index), node);
    return node;
}

// ---- Document

Document::Document() : m_data(std::make_shared<DocumentData>()) {}

const ParseError& Document::parseError() const { return m_data->error; }

Node Document::documentNode() const { return Node(m_data, m_data->tree); }
pugi::xml_node Document::raw() const { return m_data->tree; }

Node Document::documentElement() const {
    for (pugi::xml_node n = m_data->tree.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return Node(m_data, n);
    return {};
}

Node Document::createElement(const QString& name) const {
    if (!isXmlName(name)) return {};
    return Node(m_data, m_data->loose.append_child(toUtf8(name).c_str()));
}

QString Document::xml() const { return documentNode().xml(); }

void Document::startParse(const QString& url) {
    m_data->error = ParseError();
    m_data->error.url = url;
    emptyTree(m_data);
}

bool Document::finishParse(const pugi::xml_parse_result& result, qsizetype textBytes,
                           const std::function<QByteArray()>& original) {
    ParseError& error = m_data->error;
    qsizetype offset = qsizetype(result.offset);
    if (result && !hasElement(m_data->tree)) {
        // A fragment may hold no element; a document may not.
        error.errorCode = qint32(pugi::status_no_document_element);
        pugi::xml_parse_result none;
        none.status = pugi::status_no_document_element;
        error.reason = fromUtf8(none.description());
        offset = textBytes;
        m_data->tree.reset();
    } else if (result) {
        const pugi::xml_node deep = firstTooDeep(m_data->tree, textBytes);
        const pugi::xml_node stray = deep ? pugi::xml_node() : outsideTheElement(m_data->tree);
        if (!deep && !stray) return true;
        error.errorCode = deep ? nestingTooDeepCode : notOneElementCode;
        error.reason = deep ? nestingTooDeepReason() : notOneElementReason();
        // Its "<", or the first character of its text.
        offset = qsizetype((deep ? deep : stray).offset_debug()) - (stray.type() == pugi::node_pcdata ? 0 : 1);
        m_data->tree.reset();
    } else {
        error.errorCode = qint32(result.status);
        error.reason = fromUtf8(result.description());
    }
    locate(asParsed(original(), result.encoding), offset, error);
    return false;
}

bool Document::parse(const QByteArray& bytes, const QString& url, pugi::xml_encoding encoding) {
    startParse(url);
    const pugi::xml_parse_result result =
        m_data->tree.load_buffer(bytes.constData(), size_t(bytes.size()), parseOptions, encoding);
    return finishParse(result, bytes.size(), [&] { return bytes; });
}

namespace {
// A regular file of `size` bytes read whole from the start of its descriptor, with one read
// as a rule, into a buffer of the parser's own allocation, so that the parser takes it as it
// is; null when it cannot be read so (no descriptor, another kind of file, an empty one, one
// that has grown, a failure), and the caller reads it the usual way.
char* readForParser(int fd, qint64 size) {
    if (fd < 0 || size <= 0 || std::uintmax_t(size) >= std::numeric_limits<std::size_t>::max() / 2) return nullptr;
    const std::size_t bytes = std::size_t(size);
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(bytes + 1));
    // One byte more is asked for: a read that gives fewer than asked has met the end.
    std::size_t got = 0;
    while (buffer && got != bytes) {
        const ssize_t n = ::pread(fd, buffer + got, bytes + 1 - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || got + std::size_t(n) > bytes) {
            pugi::get_memory_deallocation_function()(buffer);
            buffer = nullptr;
            break;
        }
        got += std::size_t(n);
    }
    return buffer;
}
}  // namespace

bool Document::load(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    const bool regular = fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const bool loaded = load(path, fd, regular ? qint64(status.st_size) : -1);
    if (fd >= 0) ::close(fd);
    return loaded;
}

bool Document::load(const QString& path, int fd, qint64 size) {
    // The parser reads the file in place: a large file is not copied once more. An error
    // is placed in the file read again, as the parse has changed the buffer.
    if (char* buffer = readForParser(fd, size)) {
        startParse(path);
        const pugi::xml_parse_result result =
            m_data->tree.load_buffer_inplace_own(buffer, std::size_t(size), parseOptions, pugi::encoding_auto);
        return finishParse(result, qsizetype(size), [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        });
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emptyTree(m_data);
        const pugi::xml_parse_status status = file.exists() ? pugi::status_io_error : pugi::status_file_not_found;
        pugi::xml_parse_result result;
        result.status = status;
        m_data->error = ParseError{qint32(status), fromUtf8(result.description()), 0, 0, {}, path};
        return false;
    }
    return parse(file.readAll(), path, pugi::encoding_auto);
}

bool Document::loadXML(const QString& text) { return parse(text.toUtf8(), {}, pugi::encoding_utf8); }

}  // namespace xml
