/*
 * Collects the marks that end the paragraphs under a range, then edits or compares the formats
 * kept on those single characters.
 */
#include "ParagraphMarks.h"

#include "Document.h"

namespace word {

std::vector<qint32> paragraphMarks(const Range& range) {
    const Story& story = range.Document()->story();
    // The last character inside the range, or its start when collapsed. With marks at 2 and 5,
    // range 0..3 gives {2}, range 1..4 gives {2, 5}.
    const qint32 last = std::max(range.Start(), range.End() - 1);
    std::vector<qint32> marks;
    for (qint32 p = range.Start(); p < story.length(); ++p) {
        const QChar c = story.at(p);
        if (c == kParagraphMark || c == kCellEnd) marks.push_back(p);
        else if (c != kSectionBreak) continue;
        if (p >= last) break;
    }
    return marks;
}

void changeParagraphs(const RangePtr& range, const std::function<void(CharFormat&)>& edit) {
    range->Document()->check();
    Story& story = range->Document()->story();
    for (const qint32 mark : paragraphMarks(*range)) story.applyFormat(mark, mark + 1, edit);
    range->Document()->SetSaved(false);
}

qint32 paragraphValue(const Range& range, const std::function<qint32(const CharFormat&)>& get) {
    const Story& story = range.Document()->story();
    const std::vector<qint32> marks = paragraphMarks(range);
    // No mark follows when the text runs out or a section break ends the paragraph.
    if (marks.empty()) return get(story.paragraphFormatAt(range.Start()));
    const qint32 first = get(story.formatAt(marks.front()));
    for (const qint32 mark : marks)
        if (get(story.formatAt(mark)) != first) return kUndefined;
    return first;
}

}  // namespace word
