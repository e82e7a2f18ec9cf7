#pragma once
// The rich text box: its text with CR LF line breaks, the selection counted in the
// characters of that text (a line break is two), the selection's font, a search, and a
// lock against the user's edits. The Sel* font members answer empty where the selection
// holds more than one value. Its rich text goes through the word processor's reader and
// writer, keeping what the box's document holds of it (RichTextDocument.h): font name and
// size, bold, italic, underline and colour, a paragraph's alignment and indents, tables and
// hidden text.
#include <QTextEdit>
#include <optional>

namespace word {
struct CharFormat;
}

namespace forms {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    qint32 SelStart() const;
    void setSelStart(qint32 start);
    qint32 SelLength() const;
    void setSelLength(qint32 length);
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection
    // The text and its formats as RTF. A text set that is not RTF is shown as it stands.
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);

    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void setSelBold(bool bold);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool italic);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool underline);
    std::optional<qint64> SelColor() const;  // 0x00BBGGRR
    void setSelColor(qint64 color);

    // The first place of `text` from `start` on (to `end`, −1 for the end), or −1.
    // Options: 2 whole words, 4 case counts, 8 leaves the selection alone (otherwise the
    // text found is selected).
    qint32 Find(const QString& text, qint32 start = 0, qint32 end = -1, qint32 options = 0);

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

signals:
    void Change();
    void SelChange();
    // keyCode is the virtual-key code; a handler that sets it to 0 keeps the key.
    void KeyDown(qint32& keyCode, qint32 shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    qint32 toTextPosition(int documentPosition) const;
    int toDocumentPosition(qint32 textPosition) const;
    void select(qint32 start, qint32 length);
    template <class Value, class Read>
    std::optional<Value> selectionValue(Read read) const;
    void mergeFormat(const QTextCharFormat& format);
    // A character's format with the box's font where the character sets none.
    QString fontNameOf(const QTextCharFormat& format) const;
    double fontSizeOf(const QTextCharFormat& format) const;
    word::CharFormat storyFormat(const QTextCharFormat& format) const;
};

}  // namespace forms
