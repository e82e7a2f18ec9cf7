// The markup a node is written as: printed by the parser, then made to read back to the same
// content (references for what the parser would change on load) and to hold only what XML
// allows; and the rule for an element's name.
#include "Dom.h"

#include "XmlChars.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {

namespace {

struct StringWriter : pugi::xml_writer {
    explicit StringWriter(std::string& text) : text(text) {}
    std::string& text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendReference(std::string& out, char c) { out += "&#" + std::to_string(int(c)) + ';'; }

// What printed markup (the end of `out`, from `start`) may need, found in one pass: most
// holds no reference, no bytes EF BF BE/BF (which makeMarkupXml looks at), and nothing
// fragile (a carriage return, a blank at the start or after a tag), and stays as printed.
struct MarkupNeeds {
    bool references = false;
    bool fragile = false;
};

MarkupNeeds markupNeeds(const std::string& out, size_t start) {
    const char* p = out.data() + start;
    const char* const end = out.data() + out.size();
    MarkupNeeds needs;
    needs.fragile = p < end && isSpace(*p);
#if defined(__SSE2__)
    // Sixteen bytes at a time, each kind of byte a bit mask: a save writes every line of a
    // document through here, most of them a few dozen bytes. A last block shorter than
    // sixteen is read as the sixteen bytes that end it, which the text before it has.
    const __m128i tagEnd = _mm_set1_epi8('>'), ampersand = _mm_set1_epi8('&'), ef = _mm_set1_epi8('\xEF'),
                  cr = _mm_set1_epi8('\r'), space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n');
    unsigned tagEndedBefore = 0;  // 1 when the byte before the block is '>'
    for (; p < end && !(needs.references && needs.fragile); p += 16) {
        unsigned skipped = 0;  // bytes read before p
        __m128i at;
        if (end - p >= 16) {
            at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        } else if (end - out.data() >= 16) {
            skipped = unsigned(16 - (end - p));
            at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        } else {
            char rest[16] = {};  // zero, which is none of the bytes looked for
            std::memcpy(rest, p, std::size_t(end - p));
            at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rest));
        }
        const auto mask = [&](__m128i found) { return unsigned(_mm_movemask_epi8(found)) >> skipped; };
        const __m128i crs = _mm_cmpeq_epi8(at, cr);
        const __m128i blanks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(at, space), _mm_cmpeq_epi8(at, tab)),
                                            _mm_or_si128(_mm_cmpeq_epi8(at, lf), crs));
        const unsigned tagEnds = mask(_mm_cmpeq_epi8(at, tagEnd));
        needs.references = needs.references || mask(_mm_or_si128(_mm_cmpeq_epi8(at, ampersand), _mm_cmpeq_epi8(at, ef)));
        needs.fragile = needs.fragile || mask(crs) || ((tagEnds << 1 | tagEndedBefore) & mask(blanks));
        tagEndedBefore = tagEnds >> 15;
    }
#else
    needs.references = std::memchr(p, '&', std::size_t(end - p)) || std::memchr(p, '\xEF', std::size_t(end - p));
    needs.fragile = needs.fragile || std::memchr(p, '\r', std::size_t(end - p));
    for (; !needs.fragile;) {
        p = static_cast<const char*>(std::memchr(p, '>', std::size_t(end - p)));
        if (!p || ++p == end) break;
        needs.fragile = isSpace(*p);
    }
#endif
    return needs;
}

// Markup that reads back to the same content: a carriage return (line ends are
// normalised on load) and text of blanks only (dropped on load) become references.
void appendProtected(std::string& out, const std::string& markup) {
    const size_t n = markup.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = markup[i];
        if (c == '<') {
            const size_t end = markupLiteralEnd(markup, i);
            if (end != std::string::npos) {
                out.append(markup, i, end - i);
                i = end - 1;
                continue;
            }
        }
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
}

}  // namespace

void appendPrintedMarkup(std::string& out, pugi::xml_node node) {
    StringWriter writer(out);
    node.print(writer, "", pugi::format_raw | pugi::format_no_declaration);
}

bool printedLinesStand(const std::string& text, std::size_t from, std::size_t lineEnds, std::size_t tagLineEnds) {
    const char* p = text.data() + from;
    const char* const end = text.data() + text.size();
    if (p == end) return true;
    // The first byte has no '>' before it here.
    if (*p == '&' || *p == '\xEF') return false;
    std::size_t returns = *p == '\r', afterTag = 0;
    ++p;
#if defined(__SSE2__)
    // Sixteen bytes at a time, beside the sixteen before them by one, two such blocks a
    // step; a byte up to a blank counts as one, which only the parser's escapes keep out
    // of printed text. Each count is kept per byte place and summed before a place can
    // overflow.
    const __m128i tagEnd = _mm_set1_epi8('>'), ampersand = _mm_set1_epi8('&'), ef = _mm_set1_epi8('\xEF'),
                  cr = _mm_set1_epi8('\r'), blank = _mm_set1_epi8(' '), zero = _mm_setzero_si128();
    const auto sum = [&](__m128i& counts) {
        const __m128i halves = _mm_sad_epu8(counts, zero);
        counts = zero;
        return std::size_t(_mm_cvtsi128_si64(halves) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(halves, halves)));
    };
    __m128i returnCounts = zero, afterTagCounts = zero;
    // Counts the bytes of the block at `from` that `counted` marks; the bytes that stop the
    // pass are marked in the result.
    const __m128i all = _mm_cmpeq_epi8(zero, zero);
    const auto count = [&](const char* from, __m128i counted) {
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from - 1));
        const __m128i blanks = _mm_cmpeq_epi8(_mm_min_epu8(at, blank), at);
        returnCounts = _mm_sub_epi8(returnCounts, _mm_and_si128(counted, _mm_cmpeq_epi8(at, cr)));
        afterTagCounts =
            _mm_sub_epi8(afterTagCounts, _mm_and_si128(counted, _mm_and_si128(blanks, _mm_cmpeq_epi8(before, tagEnd))));
        return _mm_and_si128(counted, _mm_or_si128(_mm_cmpeq_epi8(at, ampersand), _mm_cmpeq_epi8(at, ef)));
    };
    for (int steps = 0; end - p >= 32; p += 32) {
        if (_mm_movemask_epi8(_mm_or_si128(count(p, all), count(p + 16, all)))) return false;
        if (++steps == 127) {  // two a step: 254 at most
            returns += sum(returnCounts);
            afterTag += sum(afterTagCounts);
            steps = 0;
        }
    }
    if (end - p >= 16) {
        if (_mm_movemask_epi8(count(p, all))) return false;
        p += 16;
    }
    // The last few bytes as the end of the sixteen that end the text, those before them left out.
    if (p < end && end - text.data() > 16) {
        const __m128i places = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        if (_mm_movemask_epi8(count(end - 16, _mm_cmpgt_epi8(places, _mm_set1_epi8(char(15 - (end - p))))))) return false;
        p = end;
    }
    returns += sum(returnCounts);
    afterTag += sum(afterTagCounts);
#endif
    for (; p < end; ++p) {
        if (*p == '&' || *p == '\xEF') return false;
        returns += *p == '\r';
        afterTag += p[-1] == '>' && static_cast<unsigned char>(*p) <= ' ';
    }
    return returns == lineEnds && afterTag == tagLineEnds;
}

void appendMarkup(std::string& out, pugi::xml_node node) {
    const size_t start = out.size();
    appendPrintedMarkup(out, node);
    MarkupNeeds needs = markupNeeds(out, start);
    if (needs.references && makeMarkupXml(out, start)) {
        reportReplacement(QStringLiteral("The markup of \"%1\" held characters XML cannot hold; each became U+FFFD.")
                              .arg(fromUtf8(node.name())));
        needs = markupNeeds(out, start);
    }
    if (!needs.fragile) return;
    const std::string markup = out.substr(start);
    out.resize(start);
    appendProtected(out, markup);
}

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
