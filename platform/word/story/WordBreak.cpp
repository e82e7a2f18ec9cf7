/*
 * Cuts a range of text into consecutive spans without gaps, advancing at least one character each
 * time.
 */
#include "WordBreak.h"

namespace word {
namespace {
bool isBlank(QChar c) { return c == QChar(' '); }
bool standsAlone(QChar c) {
    return c == kParagraphMark || c == kLineBreak || c == kSectionBreak || c == kCellEnd || c == kTab;
}
// Letters, digits, the apostrophe inside a word and the no-break space that joins two.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QChar('_') || c == kNoBreakSpace || c.category() == QChar::Mark_NonSpacing;
}
}  // namespace

std::vector<Span> wordSpans(const QString& text, qint32 start, qint32 end) {
    std::vector<Span> out;
    qint32 p = start;
    while (p < end) {
        const qint32 s = p;
        const QChar c = text.at(p);
        if (standsAlone(c)) {
            out.push_back({s, ++p});
            continue;
        }
        if (isWordChar(c)) {
            // An apostrophe joins only between a word's start and a following letter: "don't" is
            // one word, but in "dogs' " it becomes a span of its own with the blank.
            while (p < end && (isWordChar(text.at(p)) ||
                               (text.at(p) == QChar('\'') && p + 1 < end && text.at(p + 1).isLetter() && p > s)))
                ++p;
        } else if (!isBlank(c)) {
            ++p;   // punctuation
        }
        while (p < end && isBlank(text.at(p))) ++p;
        // Blanks at the very start of the range have no word before them and form their own span.
        out.push_back({s, p});
    }
    return out;
}

}  // namespace word
