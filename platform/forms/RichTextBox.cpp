/*
 * Drives a QTextEdit by places in its shown text, where a paragraph break counts two characters,
 * while the widget's own cursor counts it as one. SelStart, SelLength, select and Find convert
 * between the two counts around each use of a cursor. The Sel* format getters gather their value
 * through selectionValue, and their setters build a format holding one property and hand it to
 * mergeFormat. RTF passes through a temporary word::Story both ways, so the widget's document
 * stays the only store of text and formats.
 */
#include "RichTextBox.h"

#include "Colors.h"
#include "KeyDownEvent.h"
#include "RichTextDocument.h"

#include "platform/word/rtf/Cp1252.h"
#include "platform/word/rtf/Rtf.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace forms {
namespace {

// Bits of Find's options, tested one by one: 6 asks for whole words with case counted.
constexpr qint32 findWholeWord = 2;
constexpr qint32 findMatchCase = 4;
constexpr qint32 findNoHighlight = 8;

// Weights heavier than Bold count as bold too; setSelBold itself writes only Bold or Normal.
bool isBold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }

}  // namespace

// Pasted text comes in plain. The hidden-text handler is registered once with the document the box
// starts with; setTextRTF refills that same document, so the registration goes on serving it.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    richtext::prepare(*document());
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::SelChange);
}

QString RichTextBox::Text() const {
    QString text;
    for (const richtext::ShownBlock& block : richtext::shownBlocks(*document())) text += block.text + block.separator;
    return text;
}

// CR LF pairs go first: if lone CRs were replaced before them, each pair would turn into two line
// breaks.
void RichTextBox::setText(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

qint32 RichTextBox::toTextPosition(int documentPosition) const { return richtext::textPosition(*document(), documentPosition); }

int RichTextBox::toDocumentPosition(qint32 textPosition) const { return richtext::documentPosition(*document(), textPosition); }

qint32 RichTextBox::SelStart() const { return toTextPosition(textCursor().selectionStart()); }

// Each end is converted by itself, as the document's own length would count a paragraph break
// once: with "b", a break and "c" selected, the document spans 3 and this answers 4.
qint32 RichTextBox::SelLength() const {
    const QTextCursor cursor = textCursor();
    return toTextPosition(cursor.selectionEnd()) - toTextPosition(cursor.selectionStart());
}

// Negative arguments count as 0. The cursor is a copy, so the selection shows only once
// setTextCursor hands it back.
void RichTextBox::select(qint32 start, qint32 length) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocumentPosition(std::max(0, start)));
    cursor.setPosition(toDocumentPosition(std::max(0, start) + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Setting the start drops the selection, so a caller sets the start first and the length after it.
void RichTextBox::setSelStart(qint32 start) { select(start, 0); }
void RichTextBox::setSelLength(qint32 length) { select(SelStart(), length); }

// QTextCursor gives a paragraph break as U+2029, which becomes the CR LF that Text also uses.
QString RichTextBox::SelText() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

// The cursor is a copy, but inserting through it edits the shared document; a line feed in the
// text opens a new paragraph there.
void RichTextBox::setSelText(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textCursor().insertText(plain);
}

// One value for the whole selection (or the format at the caret), or none when it varies.
template <class Value, class Read>
std::optional<Value> RichTextBox::selectionValue(Read read) const {
    // An empty answer means mixed values. The scan stops at the first character that differs from
    // the one before it.
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) return read(selection.charFormat());
    std::optional<Value> value;
    for (int position = selection.selectionStart(); position < selection.selectionEnd(); ++position) {
        QTextCursor at(document());
        // A cursor's charFormat describes the character before it, so the character at 4 is read
        // with the cursor at 5.
        at.setPosition(position + 1);
        const QChar c = document()->characterAt(position);
        if (c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) continue;  // marks, hidden text
        const Value here = read(at.charFormat());
        if (value && *value != here) return std::nullopt;
        value = here;
    }
    // A selection of nothing but skipped characters has given no value, and falls back to the
    // format at the cursor.
    return value ? value : std::optional<Value>(read(selection.charFormat()));
}

// Merging changes only the properties set in the format, so a new size leaves bold and colour
// alone. Without a selection the first merge stays in the copied cursor; the second reaches the
// box's own, so text typed next takes the format.
void RichTextBox::mergeFormat(const QTextCharFormat& format) {
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

QString RichTextBox::fontNameOf(const QTextCharFormat& format) const {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? font().family() : families.first();
}

// A format that sets no size reports 0, which stands for the box's font here.
double RichTextBox::fontSizeOf(const QTextCharFormat& format) const {
    return format.fontPointSize() > 0 ? format.fontPointSize() : font().pointSizeF();
}

std::optional<QString> RichTextBox::SelFontName() const {
    return selectionValue<QString>([&](const QTextCharFormat& f) { return fontNameOf(f); });
}

void RichTextBox::setSelFontName(const QString& name) {
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeFormat(format);
}

std::optional<double> RichTextBox::SelFontSize() const {
    return selectionValue<double>([&](const QTextCharFormat& f) { return fontSizeOf(f); });
}

void RichTextBox::setSelFontSize(double points) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormat(format);
}

std::optional<bool> RichTextBox::SelBold() const {
    return selectionValue<bool>(isBold);
}

void RichTextBox::setSelBold(bool bold) {
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeFormat(format);
}

std::optional<bool> RichTextBox::SelItalic() const {
    return selectionValue<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool italic) {
    QTextCharFormat format;
    format.setFontItalic(italic);
    mergeFormat(format);
}

std::optional<bool> RichTextBox::SelUnderline() const {
    return selectionValue<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool underline) {
    QTextCharFormat format;
    format.setFontUnderline(underline);
    mergeFormat(format);
}

std::optional<qint64> RichTextBox::SelColor() const {
    return selectionValue<qint64>([&](const QTextCharFormat& f) {
        // A format without a foreground would report the default brush's black, so the palette's
        // text colour is answered instead.
        return toOleColor(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : palette().color(QPalette::Text));
    });
}

void RichTextBox::setSelColor(qint64 color) {
    QTextCharFormat format;
    format.setForeground(fromOleColor(color));
    mergeFormat(format);
}

// Font and size are always filled in, but a colour only where the character sets one: the
// palette's colour must not be written as if it had been chosen. Underline is reduced to on or
// off, so a story's underline of 3 comes back as 1.
word::CharFormat RichTextBox::storyFormat(const QTextCharFormat& format) const {
    word::CharFormat f;
    f.fontName = fontNameOf(format);
    f.size = fontSizeOf(format);
    f.bold = isBold(format);
    f.italic = format.fontItalic();
    f.underline = format.fontUnderline() ? 1 : 0;
    if (format.hasProperty(QTextFormat::ForegroundBrush)) f.color = qint32(toOleColor(format.foreground().color()));
    return f;
}

QString RichTextBox::TextRTF() const {
    word::Story story;
    richtext::read(*document(), story, [this](const QTextCharFormat& format) { return storyFormat(format); });
    return QString::fromLatin1(word::rtf::write(story));
}

void RichTextBox::setTextRTF(const QString& rtf) {
    const QByteArray content = word::cp1252::fromUnicode(rtf);
    if (!word::rtf::isRtf(content)) {
        // The string itself is shown, not its converted bytes, so characters that Windows-1252
        // lacks are kept.
        setText(rtf);
        return;
    }
    word::Story story;
    word::rtf::read(content, story);
    {
        const QSignalBlocker quiet(this);  // one Change for the whole text, as setText gives
        richtext::fill(*document(), story);
        // The caret goes to the start, as filling has moved or dropped whatever was selected.
        setTextCursor(QTextCursor(document()));
    }
    // Sent after the blocker's scope has ended, since it would be swallowed inside it.
    emit Change();
}

// Places and lengths here count shown text. Empty text is never found, and a negative start
// searches from the beginning.
qint32 RichTextBox::Find(const QString& text, qint32 start, qint32 end, qint32 options) {
    if (text.isEmpty()) return -1;
    QTextDocument::FindFlags flags;
    if (options & findWholeWord) flags |= QTextDocument::FindWholeWords;
    if (options & findMatchCase) flags |= QTextDocument::FindCaseSensitively;
    QString wanted = text;
    wanted.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
    const QTextCursor found = document()->find(wanted, toDocumentPosition(std::max(0, start)), flags);
    if (found.isNull()) return -1;
    const qint32 at = toTextPosition(found.selectionStart());
    const qint32 length = toTextPosition(found.selectionEnd()) - at;
    // Only the first match is looked at, and it must end by `end`: three characters found at 3 end
    // at 6, so an `end` of 5 gives −1 and leaves the selection as it was.
    if (end >= 0 && at + length > end) return -1;
    if (!(options & findNoHighlight)) setTextCursor(found);
    return at;
}

// KeyDown is offered the key first; when the helper reports it as kept, QTextEdit never sees it
// and nothing is typed.
void RichTextBox::keyPressEvent(QKeyEvent* event) {
    if (keyKeptByKeyDown(event, [this](qint32& code, qint32 shift) { emit KeyDown(code, shift); })) return;
    QTextEdit::keyPressEvent(event);
}

}  // namespace forms
