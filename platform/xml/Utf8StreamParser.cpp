#include "Utf8StreamParser.h"

#include "Limits.h"
#include "NameCache.h"
#include "ShortBytes.h"
#include "platform/runtime/Error.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace xml::detail {
namespace {

// The general parser's codes, so that callers see one set whichever parser read the file.
constexpr qint32 notWellFormedCode = 3;
constexpr qint32 prematureEndCode = 4;
constexpr std::size_t minimumBlock = 1 << 20;

// A token runs past the bytes read so far: it is read again once more are there.
struct Incomplete {};

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isNameStart(unsigned char c) {
    const unsigned char lower = c | 0x20;
    return (lower >= 'a' && lower <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
// Every byte of every name is looked at: a table answers at once, and marks the bytes that
// ask for another look, a colon and those beyond ASCII.
enum NameByte : unsigned char { inName = 1, colon = 2, beyondAscii = 4 };
constexpr std::array<unsigned char, 256> nameBytes = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool in = isNameStart((unsigned char)c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
        table[std::size_t(c)] = in ? (inName | (c == ':' ? colon : 0) | (c >= 0x80 ? beyondAscii : 0)) : 0;
    }
    return table;
}();
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence of an XML character at s (of n bytes), 0 when there is none.
std::size_t charLength(const unsigned char* s, std::size_t n) {
    const unsigned char c = s[0];
    if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
    auto cont = [&](std::size_t i) { return i < n && (s[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && s[1] < 0xA0) return 0;       // overlong
        if (c == 0xED && s[1] > 0x9F) return 0;       // surrogates
        if (c == 0xEF && s[1] == 0xBF && s[2] >= 0xBE) return 0;  // U+FFFE, U+FFFF
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if ((c == 0xF0 && s[1] < 0x90) || (c == 0xF4 && s[1] > 0x8F)) return 0;
        return 4;
    }
    return 0;
}

// The offset of the first byte that is not part of an XML character, or npos.
std::size_t firstInvalid(const char* text, std::size_t n) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < n) {
        // Eight printable ASCII bytes at a time: none has its high bit set or is below 0x20.
        if (n - i >= 8) {
            std::uint64_t x;
            std::memcpy(&x, s + i, 8);
            constexpr std::uint64_t high = 0x8080808080808080ull;
            if (((x | (x - 0x2020202020202020ull)) & high) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t length = charLength(s + i, n - i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

// True when every byte is printable ASCII but '&' and ']': such text is valid as it
// stands, holds no reference, line end or "]]>", and needs no further look. Most values are.
bool isPlainAscii(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    // A byte of the word is zero (with every high bit clear, an exact test).
    auto hasZero = [](std::uint64_t y) { return ((y - ones) & ~y & high) != 0; };
    auto plain = [&](std::uint64_t x) {
        return ((x | (x - 0x20 * ones)) & high) == 0 && !hasZero(x ^ ('&' * ones)) && !hasZero(x ^ (']' * ones));
    };
    auto word = [&](std::size_t at) {
        std::uint64_t x;
        std::memcpy(&x, s + at, 8);
        return x;
    };
    auto half = [&](std::size_t at) {
        std::uint32_t x;
        std::memcpy(&x, s + at, 4);
        return std::uint64_t(x);
    };
    // The bytes past the last whole word are read in a word that overlaps it, and a short
    // text in two halves that overlap, so no loop ends at a length of its own.
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            if (!plain(word(i))) return false;
        return n % 8 == 0 || plain(word(n - 8));
    }
    if (n >= 4) return plain(half(0) | half(n - 4) << 32);
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] < 0x20 || s[i] >= 0x80 || s[i] == '&' || s[i] == ']') return false;
    return true;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

const QString& xmlNamespace() {
    static const QString uri = QStringLiteral("http://www.w3.org/XML/1998/namespace");
    return uri;
}

class Parser {
public:
    Parser(const BlockFeed& feed, ContentHandler& content, ErrorHandler& errors, Locator& locator)
        : m_feed(feed), m_content(content), m_errors(errors), m_locator(locator), m_utf8Names(content.takesUtf8Names()) {}

    void run() {
        try {
            m_content.startDocument();
            skipByteOrderMark();
            while (true) {
                const std::size_t start = m_pos;
                try {
                    if (!token()) break;
                } catch (const Incomplete&) {
                    m_pos = start;
                    if (!fetch()) fail(prematureEndCode, QStringLiteral("Premature end of document."), m_buf.size());
                }
            }
            m_content.endDocument();
        } catch (const rt::Error& failure) {
            // A content callback's own error goes to the error handler before the caller.
            if (!m_failed) {
                place(m_pos);
                m_errors.fatalError(m_locator, failure.description(), failure.number());
            }
            throw;
        }
    }

private:
    struct Open {
        // A constructor of its own, so that an element opened in place is not cleared first.
        Open(std::string_view name, bool byUtf8Name) : rawName(name), utf8Name(byUtf8Name) {}
        std::string rawName;
        // localName is null for a name without a prefix, which is its own local name: the
        // qualified name serves as both, one string fewer for every element.
        QString namespaceUri, localName, qName;
        std::size_t declarations = 0;
        // Told by its name in UTF-8, with no strings made.
        bool utf8Name;
        const QString& local() const { return localName.isNull() ? qName : localName; }
    };
    struct RawAttribute {
        std::string_view name;
        std::size_t valueBegin = 0, valueEnd = 0;
    };

    // ---- The bytes read so far
    // The UTF-8 mark is no character of the document: it goes before anything is counted.
    void skipByteOrderMark() {
        while (m_buf.size() < 3 && fetch()) {
        }
        if (m_buf.compare(0, 3, "\xEF\xBB\xBF") == 0) m_buf.erase(0, 3);
    }

    bool fetch() {
        if (!m_more) return false;
        drop();
        m_more = m_feed(m_buf, std::max(minimumBlock, m_buf.size()));
        return true;
    }

    // Forgets what was parsed, keeping count of its lines for the error places.
    void drop() {
        if (m_pos == 0) return;
        const std::string_view gone(m_buf.data(), m_pos);
        const std::size_t lastNewline = gone.rfind('\n');
        if (lastNewline == std::string_view::npos) {
            m_columnBefore += characters(gone);
        } else {
            m_linesBefore += lineFeeds(gone);
            m_columnBefore = characters(gone.substr(lastNewline + 1));
        }
        m_buf.erase(0, m_pos);
        m_pos = 0;
    }

    // memchr finds each line feed many bytes at a time, where a count looks at every byte.
    static qint64 lineFeeds(std::string_view bytes) {
        qint64 count = 0;
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (const void* found = std::memchr(p, '\n', std::size_t(end - p))) {
            ++count;
            p = static_cast<const char*>(found) + 1;
        }
        return count;
    }

    static qint64 characters(std::string_view bytes) {
        return std::count_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0xC0) != 0x80; });
    }

    unsigned char at(std::size_t p) const {
        if (p >= m_buf.size()) throw Incomplete{};
        return static_cast<unsigned char>(m_buf[p]);
    }

    std::size_t find(std::string_view what, std::size_t from) const {
        const std::size_t found = std::string_view(m_buf).find(what, from);
        if (found == std::string_view::npos) throw Incomplete{};
        return found;
    }

    std::string_view bytes(std::size_t begin, std::size_t end) const { return {m_buf.data() + begin, end - begin}; }

    // ---- Errors
    void place(std::size_t p) {
        const std::string_view read(m_buf.data(), std::min(p, m_buf.size()));
        const std::size_t lastNewline = read.rfind('\n');
        if (lastNewline == std::string_view::npos) {
            m_locator.line = qint32(m_linesBefore + 1);
            m_locator.column = qint32(m_columnBefore + characters(read));
        } else {
            m_locator.line = qint32(m_linesBefore + lineFeeds(read) + 1);
            m_locator.column = qint32(characters(read.substr(lastNewline + 1)));
        }
    }

    [[noreturn]] void fail(qint32 code, const QString& message, std::size_t p) {
        place(p);
        m_failed = true;
        m_errors.fatalError(m_locator, message, code);
        rt::raise(code, message);
    }
    [[noreturn]] void malformed(const QString& message, std::size_t p) { fail(notWellFormedCode, message, p); }

    void checkCharacters(std::size_t begin, std::size_t end) {
        const std::size_t bad = firstInvalid(m_buf.data() + begin, end - begin);
        if (bad != std::string_view::npos)
            malformed(QStringLiteral("Invalid XML character or encoding."), begin + bad + 1);
    }

    // ---- Tokens
    bool token() {
        if (m_pos >= m_buf.size()) {
            if (m_more) throw Incomplete{};
            if (!m_rootClosed) fail(prematureEndCode, QStringLiteral("Premature end of document."), m_pos);
            return false;
        }
        if (m_buf[m_pos] != '<') {
            text();
        } else {
            const unsigned char next = at(m_pos + 1);
            if (next == '/')
                endTag();
            else if (next == '?')
                processingInstruction();
            else if (next == '!')
                markup();
            else
                startTag();
        }
        m_atStart = false;
        return true;
    }

    void text() {
        const void* lt = std::memchr(m_buf.data() + m_pos, '<', m_buf.size() - m_pos);
        std::size_t end = lt ? std::size_t(static_cast<const char*>(lt) - m_buf.data()) : m_buf.size();
        if (!lt && (m_more || !m_open.empty())) throw Incomplete{};
        if (m_open.empty()) {
            for (std::size_t p = m_pos; p < end; ++p)
                if (!isSpace(static_cast<unsigned char>(m_buf[p])))
                    malformed(m_rootClosed ? QStringLiteral("Extra content at end of document.")
                                           : QStringLiteral("Start tag expected."),
                              p + 1);
            m_pos = end;
            return;
        }
        const std::string_view raw = bytes(m_pos, end);
        const bool plain = isPlainAscii(raw);
        const std::size_t cdataEnd = plain ? std::string_view::npos : raw.find("]]>");
        if (cdataEnd != std::string_view::npos)
            malformed(QStringLiteral("Sequence ']]>' not allowed in content."), m_pos + cdataEnd + 3);
        const std::string_view value = plain ? raw : decodedBytes(m_pos, end, false);
        m_pos = end;
        m_content.charactersUtf8(value);
    }

    QString decoded(std::size_t begin, std::size_t end, bool attribute) {
        const std::string_view value = decodedBytes(begin, end, attribute);
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    }

    // The text of [begin, end) with its references replaced and its line ends made "\n"
    // (in an attribute value every white-space character becomes a space): the bytes in
    // place when nothing is to be replaced, else the parser's scratch text, valid until
    // the next call.
    std::string_view decodedBytes(std::size_t begin, std::size_t end, bool attribute) {
        const std::string_view raw = bytes(begin, end);
        if (isPlainAscii(raw)) return raw;
        checkCharacters(begin, end);
        const bool plain = raw.find('&') == std::string_view::npos && raw.find('\r') == std::string_view::npos &&
                           (!attribute || raw.find_first_of("\t\n") == std::string_view::npos);
        if (plain) return raw;
        std::string& out = m_scratch;
        out.clear();
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '&') {
                i = reference(raw, i, begin, out);
            } else if (c == '\r') {
                if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
                out += attribute ? ' ' : '\n';
            } else if (attribute && (c == '\t' || c == '\n')) {
                out += ' ';
            } else {
                out += c;
            }
        }
        return out;
    }

    // Appends the reference at raw[i] ('&') and returns the index of its ';'.
    std::size_t reference(std::string_view raw, std::size_t i, std::size_t begin, std::string& out) {
        const std::size_t semicolon = raw.find(';', i);
        if (semicolon == std::string_view::npos)
            malformed(QStringLiteral("Expected ';' after an entity reference."), begin + raw.size() + 1);
        const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
        const std::size_t after = begin + semicolon + 1;
        static constexpr std::pair<std::string_view, char> predefined[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
        for (const auto& [entity, character] : predefined) {
            if (name == entity) {
                out += character;
                return semicolon;
            }
        }
        if (name.size() < 2 || name[0] != '#') {
            malformed(QStringLiteral("Entity '%1' not declared.").arg(QString::fromUtf8(name.data(), qsizetype(name.size()))),
                      after);
        }
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        char32_t value = 0;
        bool valid = !digits.empty() && digits.size() <= 8;
        for (const char d : digits) {
            if (!valid) break;
            qint32 digit = -1;
            if (d >= '0' && d <= '9') digit = d - '0';
            else if (hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f') digit = (d | 0x20) - 'a' + 10;
            valid = digit >= 0;
            value = value * (hex ? 16 : 10) + char32_t(qMax(digit, 0));
        }
        if (!valid || !isXmlChar(value)) malformed(QStringLiteral("Invalid character reference."), after);
        appendUtf8(out, value);
        return semicolon;
    }

    // Reads a name at p and returns its end; hasColon, when given, tells whether it holds a colon.
    std::size_t name(std::size_t p, const QString& expected, bool* hasColon = nullptr) {
        if (!isNameStart(at(p))) malformed(expected, p + 1);
        std::size_t end = p;
        unsigned char marks = 0;
        const auto* data = reinterpret_cast<const unsigned char*>(m_buf.data());
        for (; end < m_buf.size() && (nameBytes[data[end]] & inName); ++end) marks |= nameBytes[data[end]];
        if (end >= m_buf.size()) throw Incomplete{};
        if (marks & beyondAscii) checkCharacters(p, end);  // ASCII name characters need no check
        if (hasColon) *hasColon = marks & colon;
        return end;
    }

    bool skipSpace(std::size_t& p) const {
        const std::size_t start = p;
        while (isSpace(at(p))) ++p;
        return p != start;
    }

    void startTag() {
        std::size_t p = m_pos + 1;
        bool withColon = false;
        const std::size_t nameEnd = startName(p, withColon);
        const std::string_view rawName = bytes(p, nameEnd);
        p = nameEnd;
        m_attributes.clear();
        bool empty = false;
        while (true) {
            const bool spaced = skipSpace(p);
            const unsigned char c = at(p);
            if (c == '>') {
                ++p;
                break;
            }
            if (c == '/') {
                if (at(p + 1) != '>') malformed(QStringLiteral("Expected '>' after '/'."), p + 2);
                p += 2;
                empty = true;
                break;
            }
            if (!spaced) malformed(QStringLiteral("Expected '>' or '/', or a space before an attribute."), p + 1);
            const std::size_t attributeEnd = name(p, QStringLiteral("Expected an attribute name."));
            RawAttribute attribute{bytes(p, attributeEnd)};
            p = attributeEnd;
            skipSpace(p);
            if (at(p) != '=') malformed(QStringLiteral("Expected '=' after an attribute name."), p + 1);
            ++p;
            skipSpace(p);
            const unsigned char quote = at(p);
            if (quote != '"' && quote != '\'') malformed(QStringLiteral("Expected a quoted attribute value."), p + 1);
            const std::size_t close = find(std::string_view(reinterpret_cast<const char*>(&quote), 1), p + 1);
            const std::size_t lt = bytes(p + 1, close).find('<');
            if (lt != std::string_view::npos) malformed(QStringLiteral("Unexpected '<' in an attribute value."), p + 2 + lt);
            attribute.valueBegin = p + 1;
            attribute.valueEnd = close;
            m_attributes.push_back(attribute);
            p = close + 1;
        }
        if (const std::string_view* twice = m_attributes.size() > 1 ? repeatedAttribute() : nullptr)
            malformed(QStringLiteral("Attribute '%1' redefined.").arg(QString::fromUtf8(twice->data(), qsizetype(twice->size()))),
                      p);
        if (m_rootClosed) malformed(QStringLiteral("Extra content at end of document."), p);
        if (qint32(m_open.size()) >= maxNestingDepth) fail(nestingTooDeepCode, nestingTooDeepReason(), p);

        // Everything is read: the element opens. One the handler hears by its UTF-8 name
        // is kept open by that name alone.
        if (m_utf8Names && m_attributes.empty() && m_declarations.empty() && !withColon) {
            m_pos = p;
            m_content.startElementUtf8(rawName);
            if (empty) {
                if (m_open.empty()) m_rootClosed = true;
                m_content.endElementUtf8(rawName);
            } else {
                m_open.emplace_back(rawName, true);
            }
            return;
        }
        Open element(rawName, false);
        QList<Attribute> attributes;
        for (const RawAttribute& a : m_attributes) {
            const bool defaultDeclaration = a.name == "xmlns";
            if (defaultDeclaration || a.name.substr(0, 6) == "xmlns:") {
                m_declarations.push_back({defaultDeclaration ? QString() : m_names(a.name.substr(6)),
                                          decoded(a.valueBegin, a.valueEnd, true)});
                ++element.declarations;
            }
        }
        element.qName = m_names(rawName);
        auto [uri, local] = resolve(rawName, true, p);
        element.namespaceUri = std::move(uri);
        element.localName = std::move(local);
        for (const RawAttribute& a : m_attributes) {
            if (a.name == "xmlns" || a.name.substr(0, 6) == "xmlns:") continue;
            if (attributes.isEmpty()) attributes.reserve(qsizetype(m_attributes.size()));
            QString qName = m_names(a.name);
            auto [attributeUri, attributeLocal] = resolve(a.name, false, p);
            if (attributeLocal.isNull()) attributeLocal = qName;
            attributes.append({std::move(attributeUri), std::move(attributeLocal), std::move(qName),
                               decoded(a.valueBegin, a.valueEnd, true)});
        }
        m_pos = p;
        m_content.startElement(element.namespaceUri, element.local(), element.qName, attributes);
        if (empty) {
            close(element, m_open.empty());
        } else {
            m_open.push_back(std::move(element));
        }
    }

    // A name given twice among the tag's attributes; sorted when there are many, so a
    // hostile tag costs no quadratic time.
    const std::string_view* repeatedAttribute() {
        m_attributeNames.clear();
        for (const RawAttribute& a : m_attributes) m_attributeNames.push_back(&a.name);
        if (m_attributeNames.size() > 16)
            std::sort(m_attributeNames.begin(), m_attributeNames.end(),
                      [](const std::string_view* a, const std::string_view* b) { return *a < *b; });
        for (std::size_t i = 1; i < m_attributeNames.size(); ++i) {
            const std::size_t from = m_attributeNames.size() > 16 ? i - 1 : 0;
            for (std::size_t j = from; j < i; ++j)
                if (*m_attributeNames[i] == *m_attributeNames[j]) return m_attributeNames[i];
        }
        return nullptr;
    }

    // The namespace and local name of a qualified name, the local name null when there is
    // no prefix (the qualified name is the local name); an unprefixed attribute is in no namespace.
    std::pair<QString, QString> resolve(std::string_view qualified, bool isElement,
                                        std::size_t p) {
        const std::size_t colon = qualified.find(':');
        if (colon == std::string_view::npos) {
            if (!isElement || m_declarations.empty()) return {QString(), QString()};
            return {lookup(QString()).value_or(QString()), QString()};
        }
        const std::string_view prefix = qualified.substr(0, colon);
        const std::string_view local = qualified.substr(colon + 1);
        if (prefix.empty() || local.empty() || local.find(':') != std::string_view::npos || !isNameStart(local[0]))
            malformed(QStringLiteral("Invalid XML name."), p);
        if (prefix == "xml") return {xmlNamespace(), m_names(local)};
        const QString prefixText = m_names(prefix);
        const std::optional<QString> uri = lookup(prefixText);
        if (!uri) malformed(QStringLiteral("Namespace prefix '%1' not declared").arg(prefixText), p);
        return {*uri, m_names(local)};
    }

    // The innermost declaration of a prefix ("" for the default namespace).
    std::optional<QString> lookup(const QString& prefix) const {
        for (auto it = m_declarations.rbegin(); it != m_declarations.rend(); ++it)
            if (it->first == prefix) return it->second;
        return std::nullopt;
    }

    void close(const Open& element, bool root) {
        m_declarations.resize(m_declarations.size() - element.declarations);
        if (root) m_rootClosed = true;
        if (element.utf8Name)
            m_content.endElementUtf8(element.rawName);
        else
            m_content.endElement(element.namespaceUri, element.local(), element.qName);
    }

    void endTag() {
        std::size_t p = m_pos + 2;
        const bool foreseen = closesOpenName(p);
        const std::size_t nameEnd =
            foreseen ? p + m_open.back().rawName.size() : name(p, QStringLiteral("Expected an element name after '</'."));
        const std::string_view rawName = bytes(p, nameEnd);
        p = nameEnd;
        skipSpace(p);
        if (at(p) != '>') malformed(QStringLiteral("Expected '>' at the end of an end tag."), p + 1);
        ++p;
        if (m_open.empty()) malformed(QStringLiteral("Start tag expected."), p);
        if (!foreseen && rawName != m_open.back().rawName) malformed(QStringLiteral("Opening and ending tag mismatch."), p);
        m_pos = p;
        // Closed where it stands, and let go of after.
        close(m_open.back(), m_open.size() == 1);
        m_open.pop_back();
    }

    // True when a name known to be valid stands at p, and the name there ends with it. A
    // tag's name is usually one foreseen (an end tag's that of the open element, a start
    // tag's the one that came after the last), which one comparison finds without a look at
    // each byte, whose loop, ending at another length each time, the processor mispredicts.
    bool standsAt(std::size_t p, const std::string& known) const {
        const std::size_t end = p + known.size();
        return end < m_buf.size() && !(nameBytes[static_cast<unsigned char>(m_buf[end])] & inName) &&
               sameBytes(m_buf.data() + p, known.data(), known.size());
    }
    bool closesOpenName(std::size_t p) const { return !m_open.empty() && standsAt(p, m_open.back().rawName); }

    // Reads a start tag's name at p and returns its end, trying first the name that came
    // after the last one the last time.
    std::size_t startName(std::size_t p, bool& withColon) {
        const std::size_t guess = m_lastStart < m_startNames.size() ? m_startNames[m_lastStart].next : noName;
        if (guess != noName && standsAt(p, m_startNames[guess].name)) {
            m_lastStart = guess;
            withColon = m_startNames[guess].withColon;
            return p + m_startNames[guess].name.size();
        }
        const std::size_t end = name(p, QStringLiteral("Expected '?', '!', or an element name."), &withColon);
        const std::string_view found = bytes(p, end);
        std::size_t index = 0;
        while (index < m_startNames.size() && m_startNames[index].name != found) ++index;
        if (index == m_startNames.size()) {
            if (index >= maxStartNames) {
                m_lastStart = noName;
                return end;
            }
            m_startNames.push_back({std::string(found), noName, withColon});
        }
        if (m_lastStart < m_startNames.size()) m_startNames[m_lastStart].next = index;
        m_lastStart = index;
        return end;
    }

    void processingInstruction() {
        std::size_t p = m_pos + 2;
        const std::size_t targetEnd = name(p, QStringLiteral("Expected a processing instruction name."));
        const std::string_view target = bytes(p, targetEnd);
        const std::size_t end = find("?>", targetEnd);
        p = targetEnd;
        const bool spaced = p < end && isSpace(at(p));
        if (p < end && !spaced) malformed(QStringLiteral("Expected a space after the processing instruction's name."), p + 1);
        skipSpace(p);
        const std::size_t dataBegin = std::min(p, end);
        checkCharacters(dataBegin, end);
        const bool isDeclaration = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
                                   (target[2] | 0x20) == 'l';
        if (isDeclaration) {
            if (target != "xml" || !m_atStart)
                malformed(QStringLiteral("XML declaration not at start of document."), end + 2);
            m_pos = end + 2;
            return;
        }
        m_pos = end + 2;
        m_content.processingInstruction(m_names(target),
                                        QString::fromUtf8(m_buf.data() + dataBegin, qsizetype(end - dataBegin)));
    }

    void markup() {
        const std::string_view rest = bytes(m_pos, m_buf.size());
        constexpr std::string_view comment = "<!--";
        constexpr std::string_view cdata = "<![CDATA[";
        if (rest.size() < cdata.size() && (comment.substr(0, rest.size()) == rest || cdata.substr(0, rest.size()) == rest))
            throw Incomplete{};
        if (rest.substr(0, comment.size()) == comment) {
            const std::size_t dashes = find("--", m_pos + comment.size());
            if (at(dashes + 2) != '>') malformed(QStringLiteral("Expected '>' after '--' in a comment."), dashes + 3);
            checkCharacters(m_pos + comment.size(), dashes);
            m_pos = dashes + 3;
            return;
        }
        if (rest.substr(0, cdata.size()) == cdata && !m_open.empty()) {
            const std::size_t begin = m_pos + cdata.size();
            const std::size_t end = find("]]>", begin);
            checkCharacters(begin, end);
            std::string& text = m_scratch;
            text.clear();
            const std::string_view raw = bytes(begin, end);
            text.reserve(raw.size());
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] != '\r') {
                    text += raw[i];
                    continue;
                }
                if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
                text += '\n';
            }
            m_pos = end + 3;
            m_content.charactersUtf8(text);
            return;
        }
        malformed(QStringLiteral("Unexpected markup: only comments, and character data inside the root element, are read here."),
                  m_pos + 2);
    }

    const BlockFeed& m_feed;
    ContentHandler& m_content;
    ErrorHandler& m_errors;
    Locator& m_locator;

    std::string m_buf;
    std::size_t m_pos = 0;
    bool m_more = true;
    qint64 m_linesBefore = 0;
    qint64 m_columnBefore = 0;

    bool m_atStart = true;
    bool m_rootClosed = false;
    bool m_failed = false;
    std::vector<Open> m_open;
    std::vector<std::pair<QString, QString>> m_declarations;
    std::vector<RawAttribute> m_attributes;
    std::vector<const std::string_view*> m_attributeNames;
    std::string m_scratch;
    NameCache<std::string_view> m_names;
    const bool m_utf8Names;
    // The start tags' names met, each with the one that came after it last; bounded, as a
    // hostile file may use any number of names.
    struct StartName {
        std::string name;
        std::size_t next;
        bool withColon;
    };
    static constexpr std::size_t noName = std::size_t(-1);
    static constexpr std::size_t maxStartNames = 64;
    std::vector<StartName> m_startNames;
    std::size_t m_lastStart = noName;
};

}  // namespace

bool prefersGeneralParser(QByteArrayView opening, bool complete) {
    const std::string_view s(opening.data(), std::size_t(opening.size()));
    auto startsWith = [&](std::size_t at, std::string_view what) { return s.substr(at, what.size()) == what; };
    // Byte-order marks and the first bytes of "<?" in UTF-16 and UTF-32.
    for (const std::string_view mark : {std::string_view("\xFE\xFF"), std::string_view("\xFF\xFE"),
                                        std::string_view("\0\0", 2), std::string_view("\0<", 2), std::string_view("<\0", 2)})
        if (startsWith(0, mark)) return true;
    std::size_t p = startsWith(0, "\xEF\xBB\xBF") ? 3 : 0;
    if (startsWith(p, "<?xml")) {
        const std::size_t end = s.find("?>", p);
        if (end == std::string_view::npos) return !complete;
        const std::string_view declaration = s.substr(p, end - p);
        const std::size_t encoding = declaration.find("encoding");
        if (encoding != std::string_view::npos) {
            const std::size_t quote = declaration.find_first_of("\"'", encoding);
            if (quote == std::string_view::npos) return false;  // malformed: the parser says so
            const std::size_t close = declaration.find(declaration[quote], quote + 1);
            QByteArray name(declaration.data() + quote + 1,
                            qsizetype((close == std::string_view::npos ? declaration.size() : close) - quote - 1));
            name = name.toLower();
            if (name != "utf-8" && name != "utf8") return true;
        }
        p = end + 2;
    }
    // What comes before the root element: a document type goes to the general parser.
    while (p < s.size()) {
        const char c = s[p];
        if (isSpace(static_cast<unsigned char>(c))) {
            ++p;
        } else if (startsWith(p, "<!--")) {
            const std::size_t end = s.find("-->", p + 4);
            if (end == std::string_view::npos) return !complete;
            p = end + 3;
        } else if (startsWith(p, "<?")) {
            const std::size_t end = s.find("?>", p + 2);
            if (end == std::string_view::npos) return !complete;
            p = end + 2;
        } else {
            return startsWith(p, "<!") && !startsWith(p, "<![");
        }
    }
    return !complete;
}

void parseUtf8(const BlockFeed& feed, ContentHandler& content, ErrorHandler& errors, Locator& locator) {
    Parser(feed, content, errors, locator).run();
}

}  // namespace xml::detail
