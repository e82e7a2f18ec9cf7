/*
 * Replaces what XML cannot hold with U+FFFD at two levels: `xmlText` works on UTF-16 strings
 * before they enter a document, `makeMarkupXml` on UTF-8 markup already printed. Both pass clean
 * input through without rebuilding it. The markup pass steps over comments, sections and
 * instructions with `markupLiteralEnd`. Of the two, neither reports: `xmlValueText` adds the
 * report for a string, while a caller of `makeMarkupXml` has only its result to act on. Reports go
 * through one callback shared by the whole program.
 */
#include "XmlChars.h"

#include <QStringDecoder>

#include <cstring>
#include <string_view>

namespace xml {

QString fromUtf8(const char* text) {
    // `strncmp` stops at the terminating NUL, so text shorter than three bytes is not read past
    // its end.
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) != 0) return QString::fromUtf8(text);
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(text, qsizetype(std::strlen(text))));
}

namespace {
constexpr char16_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The callback is built on first use, so it can be set or asked for even while other statics are
// being initialised.
std::function<void(const QString&)>& reporter() {
    static std::function<void(const QString&)> installed;
    return installed;
}

// The length of a numeric reference at `at` to a character XML cannot hold, else 0.
std::size_t forbiddenReference(const std::string& markup, std::size_t at) {
    if (markup.compare(at, 2, "&#") != 0) return 0;
    std::size_t i = at + 2;
    const bool hex = i < markup.size() && markup[i] == 'x';
    if (hex) ++i;
    char32_t value = 0;
    const std::size_t digits = i;
    for (; i < markup.size() && markup[i] != ';'; ++i) {
        const char c = markup[i];
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0 || i - digits > 8) return 0;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    // "&#;" and a reference without its semicolon are no references, so their text stays as it is.
    if (i == digits || i == markup.size()) return 0;
    // The length runs from the ampersand through the semicolon: for "&#x1;" at 0, `i` stops at 4
    // and the result is 5.
    return isXmlChar(value) ? 0 : i + 1 - at;
}
}  // namespace

std::size_t markupLiteralEnd(const std::string& markup, std::size_t at) {
    static const std::pair<std::string_view, std::string_view> literals[] = {
        {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
    for (const auto& [open, close] : literals) {
        if (markup.compare(at, open.size(), open) != 0) continue;
        // The search starts after the opening, so the dashes of "<!-->" cannot close it too. An
        // unclosed literal runs to the end of the markup.
        const std::size_t end = markup.find(close, at + open.size());
        return end == std::string::npos ? markup.size() : end + close.size();
    }
    return std::string::npos;
}

QString xmlText(const QString& text, bool* replaced) {
    if (replaced) *replaced = false;
    // `out` stays null until the first replacement, which copies the text before it; a null `out`
    // at the end means the original is returned.
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        bool allowed;
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c)) {
            // A complete surrogate pair encodes U+10000 to U+10FFFF, all of it allowed, so only
            // the pairing needs a check. A lone half becomes one U+FFFD.
            allowed = i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode());
            if (allowed) width = 2;
        } else {
            allowed = !QChar::isLowSurrogate(c) && isXmlChar(c);
        }
        if (allowed) {
            if (!out.isNull()) out.append(text.constData() + i, width);
        } else {
            if (out.isNull()) {
                out.reserve(n);
                out.append(text.constData(), i);
            }
            out.append(QChar(kReplacement));
            if (replaced) *replaced = true;
        }
        i += width - 1;
    }
    return out.isNull() ? text : out;
}

QString xmlValueText(const QString& text, const QString& name) {
    bool replaced = false;
    QString allowed = xmlText(text, &replaced);
    if (replaced)
        reportReplacement(QStringLiteral("A value of \"%1\" held characters XML cannot hold; each became U+FFFD.").arg(name));
    return allowed;
}

bool makeMarkupXml(std::string& markup, std::size_t from) {
    // Most markup holds neither a reference nor the bytes EF BF BE/BF: look for those first.
    const char* begin = markup.data() + from;
    const std::size_t length = markup.size() - from;
    if (!std::memchr(begin, '&', length) && !std::memchr(begin, '\xEF', length)) return false;
    // Only the markup after `from` is rebuilt: what precedes it may be a whole file so far.
    std::string out;
    out.reserve(length);
    bool changed = false;
    for (std::size_t i = from; i < markup.size(); ++i) {
        const char c = markup[i];
        if (c == '<') {
            if (const std::size_t end = markupLiteralEnd(markup, i); end != std::string::npos) {
                out.append(markup, i, end - i);
                // The loop's own increment supplies the last step, so `i` stops one short of the
                // literal's end. A plain tag yields npos and is copied byte by byte.
                i = end - 1;
                continue;
            }
        } else if (c == '&') {
            if (const std::size_t reference = forbiddenReference(markup, i)) {
                out += kReplacementUtf8;
                i += reference - 1;
                changed = true;
                continue;
            }
        } else if (c == '\xEF' && markup.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < markup.size() &&
                   (markup[i + 2] == '\xBE' || markup[i + 2] == '\xBF')) {
            out += kReplacementUtf8;
            i += 2;
            changed = true;
            continue;
        }
        out += c;
    }
    if (changed) markup.replace(from, std::string::npos, out);
    return changed;
}

void setReplacementReporter(std::function<void(const QString&)> installed) { reporter() = std::move(installed); }

void reportReplacement(const QString& what) {
    // Calling an empty `std::function` throws, so without a callback the report is dropped.
    if (reporter()) reporter()(what);
}

}  // namespace xml
