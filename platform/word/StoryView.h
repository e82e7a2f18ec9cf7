#pragma once
// The Qt view of a document's story and the editor over it. It shows the story as the
// view settings say (deleted revisions and hidden text shown or not, revision marks,
// highlight and shading colours) and follows each change of the story by rewriting only
// the changed characters. Its caret is the application's selection: every key and click
// sets the selection through the object model, and the caret is drawn from it, so edits
// are tracked, refused and undone as the document's own. It gives the screen rectangle
// and line number of a story position, and carries the overlay the spoken-word frame is
// drawn on.
#include "story/Story.h"

#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace com {
class Subscription;
}

namespace word {

class Document;
class FindDialog;
class Range;
using RangePtr = std::shared_ptr<Range>;
struct CharFormat;
struct StoryChange;

class StoryView : public QTextEdit {
    Q_OBJECT
public:
    struct Settings {
        bool showHiddenText = false;
        bool showDeletedText = true;
        bool markRevisions = true;
        // The user's options (Application.h): how revisions are marked, and misspellings underlined.
        qint32 insertedMark = 3;
        qint32 insertedColor = 6;
        qint32 deletedMark = 1;
        qint32 deletedColor = 6;
        bool checkSpelling = false;
        // The authors whose revisions show as the final text: unmarked, without their deletions.
        QStringList hiddenReviewers;
        // The view's zoom in percent: the text shows that much larger or smaller.
        qint32 zoom = 100;
        bool operator==(const Settings&) const = default;
    };

    explicit StoryView(Document& document, QWidget* parent = nullptr);
    ~StoryView() override;

    // What a document window's Edit and Format menus ask of the view; each is what its key
    // does (Ctrl+Z, Ctrl+Y, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A, Ctrl+F, Ctrl+H, Ctrl+B, Ctrl+I,
    // Ctrl+U), and Font chooses the typeface, size and style in a dialog.
    enum class Command { Undo, Redo, Cut, Copy, Paste, SelectAll, Find, Replace, Bold, Italic, Underline, Font };
    void perform(Command command);

    void setSettings(const Settings& settings);
    const Settings& settings() const { return m_settings; }
    // Screen pixels; nothing when the range is not within the visible part of the view.
    std::optional<QRect> screenRect(qint32 start, qint32 end);
    // From 1, counted over the laid-out lines of the whole story.
    qint32 lineNumber(qint32 position);
    void scrollTo(qint32 position);
    // The Find and Replace dialog, once Ctrl+F or Ctrl+H has opened it.
    FindDialog* findDialog() const { return m_find; }
    // The surface the spoken word's frame is drawn on (the window wrapper places it).
    QWidget* highlightOverlay() const { return m_overlay; }
    // The text as the view shows it.
    QString shownText() const { return toPlainText(); }
    // The story of the document it shows, as the document's files are written from it.
    const Story& story() const;
    // While the application's screen updating is off the view keeps its picture and only
    // notes that the story moved on (the Windows rule); it catches up once, when updating
    // comes back on or when something asks where its text lies.
    void catchUp();
    // The story position of a view position, and of a point of the viewport.
    qint32 storyPosition(qint32 viewPosition) const;
    qint32 storyPositionAt(const QPoint& viewportPoint);
    // Where a caret at a story position lands after one step, as the view's keys move it:
    // a line up or down keeping its place across, to a paragraph's start, a screen up or
    // down (the text scrolls by the view's height), to the line's start or end.
    enum class Step { LineUp, LineDown, ParagraphUp, ParagraphDown, ScreenUp, ScreenDown, LineStart, LineEnd };
    qint32 stepped(qint32 from, Step step);
    // Underlines the misspelt words now (the view does it shortly after each change while
    // the spelling option is on); the words underlined, in story positions.
    void underlineMisspellings();
    const std::vector<Span>& misspellings() const { return m_misspellings; }

signals:
    // The text may stand elsewhere on the screen: it changed, was laid out afresh (a zoom)
    // or rewrapped. Raised once, after a run of changes, so what is drawn over the text
    // (the spoken word's frame) can follow it.
    void textMoved();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Ctrl with the wheel zooms the view, as the window's zoom setting does.
    void wheelEvent(QWheelEvent* event) override;
    // Cut, Copy and Paste, and for a misspelt word under the pointer its suggestions,
    // Ignore All and Add to Dictionary.
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // ---- Showing the story (StoryView.cpp)
    void rebuild();
    void follow(const StoryChange& change);
    bool screenUpdating() const;
    // Writes the story's [from, to) at the cursor, noting each character's view position.
    void render(QTextCursor& cursor, qint32 from, qint32 to, qint32* map) const;
    // The tab stops that put a table row's cells, shown as tab-separated text, at their
    // widths; rowEnd is the position of the row's end mark.
    QList<QTextOption::Tab> rowTabs(qint32 rowEnd) const;
    QTextCharFormat shownFormat(const CharFormat& format) const;
    bool reviewerShown(const RevisionMark& revision) const;
    qint32 viewPosition(qint32 storyPosition) const;
    std::optional<QRect> viewportRect(qint32 start, qint32 end) const;
    // The caret and selection drawn from the application's selection when it lies here.
    void showSelection(bool scroll);

    // ---- Editing (StoryViewInput.cpp)
    // Runs a user's action on the document: a refused edit shows the word processor's
    // message; the selection-change event is raised once, even when nothing moved.
    // The action answers whether it took the input.
    bool act(const std::function<bool()>& action);
    bool selectionHere() const;
    // The selection with an anchor: extending moves the other end.
    void select(qint32 anchor, qint32 active);
    void moveTo(qint32 position, bool extend);
    qint32 activeEnd() const;
    bool runBoundMacro(const QKeyEvent& event);
    // The command the document's key bindings give the key: the attached template's, then Normal's.
    QString boundCommand(const QKeyEvent& event) const;
    bool navigate(const QKeyEvent& event);
    bool edit(const QKeyEvent& event);
    void run(Command command);
    void deleteAt(bool forward, bool byWord);
    void copy();
    void cut();
    void type(const QString& text);
    // Bold, italic or underline switched (Ctrl+B, Ctrl+I, Ctrl+U), or the font chosen, for
    // the selection; at a caret inside a word, the word's; between words, the text typed
    // next there.
    void toggleFormat(Command command);
    void chooseFont();
    RangePtr formatTarget() const;
    void applyFormat(const RangePtr& range, std::function<void(CharFormat&)> change);
    // The format the next character typed at a position takes.
    CharFormat typingFormat(qint32 at) const;
    // Tab in a table: the selection moves to the text of the next cell (Shift+Tab the one
    // before); false outside a table.
    bool stepCell(int direction);
    // Ctrl+S: the document saved to its file (Save As for one that has none).
    void save();
    // Find (Ctrl+F) and Replace (Ctrl+H) over the document, from the selection on.
    void showFind(bool replace);
    void refuseWhenReadOnly() const;
    // Moves the selected text to a story position as one undo step, and selects it there.
    void moveSelectedText(qint32 to);
    void replaceWord(const Span& word, const QString& replacement);

    Document& m_document;
    Settings m_settings;
    std::vector<qint32> m_map;   // story position -> view position
    bool m_stale = false;        // the story changed while screen updating was off
    bool m_drawingCaret = false; // the view itself moves its Qt caret (drawing the selection, laying out)
    QWidget* m_overlay;
    std::unique_ptr<com::Subscription> m_selectionEvents;
    qint32 m_anchor = -1;        // the selection's fixed end while the user extends it
    bool m_dragging = false;
    // A press on the selected text: it moves the text once the mouse has moved far enough.
    std::optional<QPoint> m_pressOnSelection;
    bool m_movingText = false;
    std::vector<Span> m_misspellings;
    // The last double click: a press soon after on the same place is the third click.
    std::optional<std::pair<quint64, QPoint>> m_doubleClick;
    // The format switched on or off at a caret between words, for the text typed there next.
    std::optional<std::pair<qint32, std::function<void(CharFormat&)>>> m_pendingFormat;
    QTimer* m_spellingTimer;
    QTimer* m_movedTimer;
    FindDialog* m_find = nullptr;
};

}  // namespace word
