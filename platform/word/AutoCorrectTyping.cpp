#include "AutoCorrectTyping.h"

#include "Document.h"
#include "Templates.h"

namespace word {
namespace {
bool blank(QChar c) { return c.isSpace() || c.unicode() < 0x20; }

bool allCapitals(const QString& text) {
    qint32 letters = 0;
    for (const QChar c : text)
        if (c.isLetter() && ++letters && !c.isUpper()) return false;
    return letters > 1;
}
QChar firstLetter(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter()) return c;
    return {};
}

// The word processor's rule: capitals typed over an entry named in small letters carry over,
// all of them ("TEH" gives "THE") or the first ("Teh" gives "The"). The letters keep their
// count, so a formatted entry's formats still fit.
QString withTypedCapitals(const QString& typed, const QString& name, const QString& value) {
    QString out = value;
    if (allCapitals(typed) && !allCapitals(name)) out = value.toUpper();
    else if (firstLetter(typed).isUpper() && firstLetter(name).isLower())
        for (QChar& c : out)
            if (c.isLetter()) {
                c = c.toUpper();
                break;
            }
    return out.size() == value.size() ? out : value;
}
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
    StoredAutoCorrectEntry replacement = *entry;
    replacement.value = withTypedCapitals(story.text(start, end), entry->name, entry->value);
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
