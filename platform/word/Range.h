#pragma once
// A range of a document's main story in character positions. Its ends follow edits:
// text inserted at either end stays outside, as the word processor's ranges keep it.
#include "Items.h"
#include "story/Story.h"

#include <QString>
#include <memory>

namespace word {

class Document;
class Range;
class Table;
class Revision;
class Bookmark;
class Find;
class Borders;
using DocumentPtr = std::shared_ptr<Document>;
using RangePtr = std::shared_ptr<Range>;

constexpr qint32 kUndefined = 9999999;   // a property that differs across the range

// The character formats of a range: reading gives -1 true, 0 false or kUndefined.
class Font {
public:
    explicit Font(RangePtr range) : m_range(std::move(range)) {}
    QString Name() const;
    void SetName(const QString& name);
    double Size() const;
    void SetSize(double size);
    qint32 Bold() const;
    void SetBold(bool on);
    qint32 Italic() const;
    void SetItalic(bool on);
    qint32 Underline() const;
    void SetUnderline(qint32 style);
    qint32 StrikeThrough() const;
    void SetStrikeThrough(bool on);
    qint32 Hidden() const;
    void SetHidden(bool on);
    qint32 Color() const;
    void SetColor(qint32 color);
    // Shading.BackgroundPatternColor.
    qint32 ShadingBackground() const;
    void SetShadingBackground(qint32 color);

    // A property over the range: its value, or kUndefined when it differs.
    template <class Get>
    qint32 flagOf(Get get) const { return flag(get); }

private:
    template <class Get>
    qint32 flag(Get get) const;
    RangePtr m_range;
};

class ParagraphFormat {
public:
    explicit ParagraphFormat(RangePtr range) : m_range(std::move(range)) {}
    qint32 Alignment() const;
    void SetAlignment(qint32 alignment);
    QString Style() const;
    void SetStyle(const QString& style);
    // Borders.h.
    std::shared_ptr<word::Borders> Borders();

private:
    RangePtr m_range;
};

class Range : public std::enable_shared_from_this<Range> {
public:
    Range(DocumentPtr document, qint32 start, qint32 end);
    // A range that reports its ends as given, even the wrong way round (an injected fault).
    static RangePtr reporting(DocumentPtr document, qint32 start, qint32 end);

    DocumentPtr Document() const { return m_document; }
    qint32 Start() const;
    qint32 End() const;
    void SetStart(qint32 position);
    void SetEnd(qint32 position);
    void SetRange(qint32 start, qint32 end);

    // The text: a cell's or a row's end mark reads as CR and BEL.
    QString Text() const;
    // Replaces the range's text; the range then holds the new text.
    void SetText(const QString& text);
    void InsertAfter(const QString& text);
    void InsertBefore(const QString& text);
    void InsertParagraphAfter();
    // Deletes the text (marks it deleted while revisions are tracked); returns 1 when
    // something went, 0 otherwise.
    qint32 Delete();
    // 1 collapses to the start, 0 to the end.
    void Collapse(qint32 direction = 1);
    void WholeStory();
    void Select();

    Items<Range> Characters() const;
    Items<Range> Words() const;
    Items<Table> Tables() const;
    Items<Revision> Revisions() const;
    Items<Bookmark> Bookmarks() const;
    std::shared_ptr<word::Font> Font();
    std::shared_ptr<word::ParagraphFormat> ParagraphFormat();
    std::shared_ptr<word::Find> Find();
    qint32 Bold() const;
    void SetBold(bool on);
    qint32 HighlightColorIndex() const;
    void SetHighlightColorIndex(qint32 index);
    // The width in points of a character of the range's first font (its "0").
    double CharacterWidth() const;

    // 10: the line number of the range's first character in the view; 12: in a table;
    // 3 and 4: the page and the page count (one page); 37: 0, not a mail message.
    QVariant Information(qint32 type) const;

    // The range as a WordprocessingML 2003 document, and its replacement by one.
    QString XML(bool dataOnly = false) const;
    void InsertXML(const QString& xml);

    // Puts the range's text and formats on the application's clipboard (its text also on
    // the system clipboard).
    void Copy();
    // Grows the range to whole units: 1 character, 2 word, 4 paragraph, 6 story; returns
    // the characters added.
    qint32 Expand(qint32 unit = 2);
    // Moves (extend 0) or extends (extend 1) the range to the end of its unit.
    qint32 EndOf(qint32 unit = 2, qint32 extend = 0);
    // Moves the end by count units of 1 (character) or 2 (word).
    qint32 MoveEnd(qint32 unit = 1, qint32 count = 1);

    // Moves both ends by count units of 1 (character) or 2 (word); returns the count moved.
    qint32 Move(qint32 unit = 1, qint32 count = 1);

private:
    void insertAt(qint32 position, const QString& text);
    AnchorPtr m_start;
    AnchorPtr m_end;
    DocumentPtr m_document;
    bool m_asGiven = false;
};

// Find and replace over a range (or the selection): a match redefines the range.
class Find {
public:
    explicit Find(RangePtr range, bool selection = false) : m_range(std::move(range)), m_selection(selection) {}
    QString Text;
    struct { QString Text; void ClearFormatting() {} } Replacement;
    bool Forward = true;
    qint32 Wrap = 0;   // 0 stop, 1 continue from the start
    bool Format = false;
    bool MatchCase = false;
    bool MatchWholeWord = false;
    bool MatchWildcards = false;
    bool MatchSoundsLike = false;
    bool MatchAllWordForms = false;
    void ClearFormatting() {}
    bool Found() const { return m_found; }
    // The matches the last Execute found (and replaced).
    qint32 matches() const { return m_matches; }
    // replace: 0 none, 1 the first match, 2 every match.
    bool Execute(qint32 replace = 0);

private:
    qint32 findFrom(qint32 from, qint32 limit, qint32& matchLength) const;
    RangePtr m_range;
    bool m_selection;
    bool m_found = false;
    qint32 m_matches = 0;
};

}  // namespace word
