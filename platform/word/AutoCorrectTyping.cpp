#include "AutoCorrectTyping.h"

#include "Document.h"
#include "Templates.h"

namespace word {
namespace {
bool blank(QChar c) { return c.isSpace() || c.unicode() < 0x20; }
}  // namespace

bool endsTypedWord(const QString& typed) {
    return typed.size() == 1 && (blank(typed.at(0)) || (typed.at(0).isPunct() && typed.at(0) != QChar('\'')));
}

bool autoCorrectWordBefore(Document& document, qint32 end) {
    if (!userAutoCorrect().ReplaceText || end <= 0) return false;
    const Story& story = document.story();
    qint32 start = end;
    while (start > 0 && !blank(story.at(start - 1))) --start;
    // The whole run of characters first ("(c)"), then the word without the marks in front ("(teh").
    const StoredAutoCorrectEntry* entry = nullptr;
    for (; start < end && !(entry = findAutoCorrectEntry(story.text(start, end))); ++start)
        if (story.at(start).isLetterOrNumber()) return false;
    if (!entry) return false;
    if (story.formatAt(start).revision.type == RevisionType::Delete) return false;
    const StoredAutoCorrectEntry replacement = *entry;
    Document::UndoGroup step(document, QStringLiteral("AutoCorrect"));
    const qint32 before = story.length();
    document.deleteText(start, end);
    // A tracked deletion stays in the text: the entry's text follows it.
    const qint32 at = end - (before - story.length());
    if (replacement.formats.empty()) document.insertText(at, replacement.value, document.typingFormat(at));
    else document.insertFormatted(at, replacement.value, replacement.formats);
    return true;
}

}  // namespace word
