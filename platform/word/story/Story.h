#pragma once
// A story: the text of a document in the word processor's character positions, with
// runs of formatting, tracked revisions kept in the text, moving anchors, bookmarks,
// custom document properties and the attached template. Every other part of the
// stand-in (object model, files, view) works on this one model.
#include "CharFormat.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace word {

// What an anchor does when text is inserted exactly at its position.
enum class InsertBehavior { StayOnInsert, MoveOnInsert };

// A position that follows edits. The story updates every live anchor.
class Anchor {
public:
    Anchor(qint32 position, InsertBehavior behavior) : m_position(position), m_behavior(behavior) {}
    qint32 position() const { return m_position; }
    void setPosition(qint32 position) { m_position = position; }
    InsertBehavior behavior() const { return m_behavior; }

private:
    qint32 m_position;
    InsertBehavior m_behavior;
};
using AnchorPtr = std::shared_ptr<Anchor>;

struct BookmarkEntry {
    QString name;
    AnchorPtr start;   // text inserted at the start stays outside
    AnchorPtr end;     // text inserted at the end stays outside
};

struct CustomProperty {
    QString name;
    QVariant value;
    qint32 type = 4;   // 4 text, 1 number, 5 date, 6 Boolean, 3 float
};

struct Span {
    qint32 start = 0;
    qint32 end = 0;
};

struct RevisionSpan {
    qint32 start = 0;
    qint32 end = 0;
    RevisionMark mark;
};

struct CellSpan {
    qint32 start = 0;
    qint32 end = 0;    // the position of the cell's end mark
};
struct RowSpan {
    qint32 start = 0;
    qint32 end = 0;    // one past the row's end mark
    std::vector<CellSpan> cells;
};
// A stretch of text with its formats, run by run: what an edit took out of the story.
struct FormatRun {
    qint32 length = 0;
    CharFormat format;
};
struct Piece {
    QString text;
    std::vector<FormatRun> runs;
};

// One edit of the story: at start, removed characters replaced by inserted ones; a format
// change replaces a stretch by itself. before holds what stood there.
struct StoryChange {
    qint32 start = 0;
    qint32 removed = 0;
    qint32 inserted = 0;
    bool formatOnly = false;
    Piece before;
};

struct TableSpan {
    qint32 start = 0;
    qint32 end = 0;    // one past the last row's end mark
    qint32 level = 1;
    std::vector<RowSpan> rows;
};

class Story : public QObject {
    Q_OBJECT
public:
    Story();

    qint32 length() const { return qint32(m_text.size()); }
    const QString& text() const { return m_text; }
    QString text(qint32 start, qint32 end) const;
    QChar at(qint32 position) const { return m_text.at(position); }

    // The format of the character at the position; past the end, that of the last one.
    CharFormat formatAt(qint32 position) const;
    // Calls back once per run of one format within [start, end), in story order.
    void forEachRun(qint32 start, qint32 end, const std::function<void(qint32, qint32, const CharFormat&)>& visit) const;
    // The format a paragraph is given: that of the mark which ends it.
    CharFormat paragraphFormatAt(qint32 position) const;

    // Inserts text in the given format; CR LF and a lone LF each become one paragraph mark.
    // Returns the length inserted.
    qint32 insert(qint32 position, const QString& text, const CharFormat& format);
    // Inserts characters that already carry their formats (files, copies).
    void insertFormatted(qint32 position, const QString& text, const std::vector<CharFormat>& formats);
    // Characters with their formats as a piece, one run for each stretch of one format.
    static Piece formatted(const QString& text, const std::vector<CharFormat>& formats);
    void remove(qint32 start, qint32 end);
    void applyFormat(qint32 start, qint32 end, const std::function<void(CharFormat&)>& change);
    void clear();
    // The text and formats of [start, end); putting a piece back in or over a stretch of
    // its length (undo and redo).
    Piece piece(qint32 start, qint32 end) const;
    void insertPiece(qint32 position, const Piece& piece);
    void restoreFormats(qint32 position, const Piece& piece);

    AnchorPtr anchor(qint32 position, InsertBehavior behavior);

    // Bookmarks, by name without regard to case; adding one replaces a bookmark of that name.
    const std::vector<BookmarkEntry>& bookmarks() const { return m_bookmarks; }
    void addBookmark(const QString& name, qint32 start, qint32 end);
    const BookmarkEntry* bookmark(const QString& name) const;
    void removeBookmark(const QString& name);

    // Maximal stretches of one revision, in story order.
    std::vector<RevisionSpan> revisions(qint32 start, qint32 end) const;

    // Tables at the given nesting level lying in [start, end).
    std::vector<TableSpan> tables(qint32 start, qint32 end, qint32 level = 1) const;

    std::vector<CustomProperty>& customProperties() { return m_properties; }
    const std::vector<CustomProperty>& customProperties() const { return m_properties; }
    QString attachedTemplate;
    // Whether edits are tracked as revisions: a setting of the document, kept in its file.
    bool trackRevisions = false;

signals:
    void changed(const word::StoryChange& change);

private:
    using Run = FormatRun;
    void insertRuns(qint32 position, const QString& text, const std::vector<Run>& added);
    // The run holding the position and the offset into it.
    std::pair<size_t, qint32> locate(qint32 position) const;
    size_t splitAt(qint32 position);
    void mergeRuns();
    void shiftAnchors(qint32 position, qint32 inserted, qint32 removedEnd);
    void checkRange(qint32 start, qint32 end) const;

    QString m_text;
    std::vector<Run> m_runs;
    std::vector<std::weak_ptr<Anchor>> m_anchors;
    std::vector<BookmarkEntry> m_bookmarks;
    std::vector<CustomProperty> m_properties;
};

// The text with CR LF and lone LF turned into paragraph marks.
QString normalizeBreaks(const QString& text);

}  // namespace word
