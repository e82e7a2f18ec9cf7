// The editor's side of the story view: keys, mouse and input-method text become calls of
// the object model on the application's selection, so the document tracks, refuses and
// undoes them as its own, and every action raises the selection-change event.
#include "StoryView.h"

#include "Application.h"
#include "AutoCorrectTyping.h"
#include "Dialogs.h"
#include "Document.h"
#include "FileDialogs.h"
#include "FindDialog.h"
#include "Spelling.h"
#include "WordErrors.h"
#include "platform/prompt/Prompt.h"
#include "story/WordBreak.h"

#include <QApplication>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

namespace word {
namespace {
bool endsParagraph(QChar c) { return c == kParagraphMark || c == kCellEnd; }

// The paragraph holding a position, with its mark (a cell's end mark ends its text's
// paragraph): words never run across its end.
Span paragraphAround(const Story& story, qint32 position) {
    // Both scans look for a mark on either side, and a position on a mark belongs to the paragraph
    // that mark ends. In "ab¶cd¶", position 2 gives {0, 3} and position 3 gives {3, 6}.
    qint32 s = position, e = position;
    while (s > 0 && !endsParagraph(story.at(s - 1))) --s;
    while (e < story.length() && !endsParagraph(story.at(e))) ++e;
    // The mark is counted in. The cap keeps the end within a story whose tail has no mark, and at
    // the story's very end the span comes out empty.
    return {s, std::min(e + 1, story.length())};
}

// The start of the next word, or of the word before (the word the caret is in when it
// stands inside one).
qint32 wordStep(const Story& story, qint32 from, int direction) {
    // Stepping back looks at the position before the caret, which does not exist at 0.
    if (direction < 0 && from == 0) return 0;
    // Going back, the paragraph is the one holding the character in front of the caret, so a caret
    // at a paragraph's start steps into the paragraph above instead of sticking.
    const Span paragraph = paragraphAround(story, direction > 0 ? from : from - 1);
    const auto words = wordSpans(story.text(), paragraph.start, paragraph.end);
    if (direction > 0) {
        for (const Span& w : words)
            if (w.start > from) return w.start;
        // No further word starts here, so the step ends behind the mark, which is where the next
        // paragraph begins.
        return paragraph.end;
    }
    // Searched from the last word, the comparison being strict: with words starting at 0 and 4, a
    // caret at 5 goes to 4 and a caret at 4 goes to 0.
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (it->start < from) return it->start;
    return paragraph.start;
}

// The word whose half-open span holds the position, so a caret right at a word's end gets the word
// that begins there, if there is one. Where no word lies the span is empty at the position itself,
// and a caller selecting it simply gets a caret.
Span wordAt(const Story& story, qint32 position) {
    const Span paragraph = paragraphAround(story, position);
    for (const Span& w : wordSpans(story.text(), paragraph.start, paragraph.end))
        if (w.start <= position && position < w.end) return w;
    return {position, position};
}

// Text a key types: no control characters, and neither Ctrl nor Alt alone (Ctrl with Alt is AltGr).
bool typesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const Qt::KeyboardModifiers m = event.modifiers();
    // True when exactly one of the two is down. Both together pass, or the characters typed with
    // AltGr would be lost.
    if (bool(m & Qt::ControlModifier) != bool(m & Qt::AltModifier)) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}
}  // namespace

bool StoryView::selectionHere() const { return m_document.active(); }

// Wraps what the user does: it activates the document, runs the action, shows a refusal as a
// message and draws the selection anew. The helpers that raise errors, refuseWhenReadOnly above
// all, count on running inside it.
bool StoryView::act(const std::function<bool()>& action) {
    try {
        Application& application = m_document.Application();
        if (!m_document.active()) m_document.Activate();
        Selection& selection = application.Selection();
        // Counted after the activation and before the action, so that the comparison below tells
        // whether the action itself moved the selection.
        const quint64 before = selection.changes();
        bool handled = true;
        try {
            // When the action throws, handled keeps its true: a refused key counts as taken and is
            // not passed on to the parent widget.
            handled = action();
        } catch (const rt::Error& e) {
            // A dead application has no caption to show a message under, so the error goes on to
            // the outer handler, which swallows it.
            if (!application.alive()) throw;
            prompt::service().messageBox(e.description(), prompt::style::Exclamation, application.Caption());
        }
        // Input nobody took raises no event and does not scroll the view.
        if (!handled) return false;
        // Fired here for an action that left the counter alone, such as an arrow key at the
        // story's edge. One that moved the selection is left out, or listeners would hear of it
        // twice.
        if (selection.changes() == before) application.WindowSelectionChange.fire(selection);
        showSelection(true);
        return true;
    } catch (const rt::Error&) {
        return true;   // the instance has died: its view takes no more input
    }
}

// The end of the selection that moves when it is extended. With the anchor at 10 and a selection
// of 4 to 10 it is 4. If the selection was set from elsewhere and the anchor matches neither end,
// the anchor becomes the start, which also changes m_anchor despite the const.
qint32 StoryView::activeEnd() const {
    const Selection& selection = m_document.Application().Selection();
    const qint32 start = selection.Start(), end = selection.End();
    if (m_anchor != start && m_anchor != end) const_cast<StoryView*>(this)->m_anchor = start;
    return m_anchor == start ? end : start;
}

// The anchor may lie behind the active end; the range is put in order for the object model, and
// m_anchor alone remembers the direction. It is set before SetRange, so that a redraw set off by
// the change finds it at one of the new ends and keeps it.
void StoryView::select(qint32 anchor, qint32 active) {
    m_anchor = anchor;
    m_document.Application().Selection().SetRange(std::min(anchor, active), std::max(anchor, active));
}

void StoryView::moveTo(qint32 position, bool extend) {
    const qint32 length = m_document.story().length();
    // The caret stays in front of the story's last paragraph mark; a selection may take it.
    position = std::clamp(position, 0, std::max(0, extend ? length : length - 1));
    // Called for its side effect: it brings m_anchor in line with the present selection before the
    // next line extends from it.
    activeEnd();
    select(extend ? m_anchor : position, position);
}

// Raises instead of answering, so an editing method can call it first and stop before it has
// changed anything; act turns the error into a message.
void StoryView::refuseWhenReadOnly() const {
    if (isReadOnly())
        rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because the document is read-only."));
}

bool StoryView::runBoundMacro(const QKeyEvent& event) {
    const QString command = boundCommand(event);
    if (command.isEmpty()) return false;
    runMacro(command, {});
    // True stops the key here, so a bound key neither moves the caret nor edits as well.
    return true;
}

// The macro name bound to the key, or empty. The attached template is put ahead of Normal in the
// list, and left out when the document has none.
QString StoryView::boundCommand(const QKeyEvent& event) const {
    const qint32 code = KeyCodeOf(event.key(), event.modifiers());
    // A code of 0 means there is no key to look up.
    if (code == 0) return {};
    QStringList contexts;
    if (!m_document.AttachedTemplate().isEmpty()) contexts << m_document.AttachedTemplate();
    contexts << m_document.Application().NormalTemplate()->FullName();
    return commandForKey(contexts, code);
}

qint32 StoryView::stepped(qint32 from, Step step) {
    // The step is measured on the laid-out text, so the picture and the position map have to match
    // the story first.
    catchUp();
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(viewPosition(from));
    // Qt moves the cursor through the text as shown and the result is mapped back. Hidden
    // characters take no view position of their own, so a step passes over them.
    const auto along = [&](QTextCursor::MoveOperation move) {
        cursor.movePosition(move);
        return storyPosition(cursor.position());
    };
    // A screen moves the text by the view's height under a caret that keeps its place on the screen.
    const auto screen = [&](int direction) {
        QScrollBar* bar = verticalScrollBar();
        // Taken before scrolling and in viewport coordinates, so it still names the same place on
        // the screen once the text has moved beneath it.
        const QPoint at = cursorRect(cursor).center();
        const int before = bar->value();
        // The bar limits the value itself. With a view 600 high, the bar at 200 and its maximum at
        // 500, a screen down asks for 800 and moves the text by 300.
        bar->setValue(before + direction * viewport()->height());
        // The bar was already at its limit, so the caret goes to the text's end or start instead;
        // otherwise the key would do nothing on the last screen.
        if (bar->value() == before) return direction > 0 ? along(QTextCursor::End) : 0;
        // Clamped because the caret may have been scrolled out of sight, and the point has to lie
        // within the viewport.
        return storyPositionAt(QPoint(at.x(), std::clamp(at.y(), 0, viewport()->height() - 1)));
    };
    switch (step) {
    case Step::LineUp: return along(QTextCursor::Up);
    case Step::LineDown: return along(QTextCursor::Down);
    case Step::ParagraphUp:
        // Inside a paragraph its own start comes first.
        if (cursor.positionInBlock() > 0) return along(QTextCursor::StartOfBlock);
        return along(QTextCursor::PreviousBlock);
    case Step::ParagraphDown: return along(QTextCursor::NextBlock);
    case Step::ScreenUp: return screen(-1);
    case Step::ScreenDown: return screen(1);
    case Step::LineStart: return along(QTextCursor::StartOfLine);
    case Step::LineEnd: return along(QTextCursor::EndOfLine);
    }
    return from;
}

// Moves the caret for the arrow, Home, End and Page keys and answers false for others, which lets
// keyPressEvent go on to edit. With Shift the anchor stays and the active end moves.
bool StoryView::navigate(const QKeyEvent& event) {
    const bool extend = event.modifiers() & Qt::ShiftModifier;
    const bool byWord = event.modifiers() & Qt::ControlModifier;
    const Story& story = m_document.story();
    const Selection& selection = m_document.Application().Selection();
    const qint32 active = activeEnd();
    const auto step = [&](Step s) { moveTo(stepped(active, s), extend); };
    // One character as the view shows it, by Qt's cursor and not by adding 1: a character stored
    // as two code units is passed in one step, and so is hidden text.
    const auto character = [&](QTextCursor::MoveOperation move) {
        QTextCursor cursor(QTextEdit::document());
        cursor.setPosition(viewPosition(active));
        cursor.movePosition(move);
        return storyPosition(cursor.position());
    };
    switch (event.key()) {
    case Qt::Key_Left:
        // A plain arrow over a selection collapses it to the side the arrow points to, without a
        // further step. With 4 to 9 selected, Left puts the caret at 4 and Right at 9.
        if (!extend && !byWord && selection.Start() != selection.End()) moveTo(selection.Start(), false);
        else moveTo(byWord ? wordStep(story, active, -1) : character(QTextCursor::PreviousCharacter), extend);
        return true;
    case Qt::Key_Right:
        if (!extend && !byWord && selection.Start() != selection.End()) moveTo(selection.End(), false);
        else moveTo(byWord ? wordStep(story, active, 1) : character(QTextCursor::NextCharacter), extend);
        return true;
    case Qt::Key_Up: step(byWord ? Step::ParagraphUp : Step::LineUp); return true;
    case Qt::Key_Down: step(byWord ? Step::ParagraphDown : Step::LineDown); return true;
    case Qt::Key_Home: byWord ? moveTo(0, extend) : step(Step::LineStart); return true;
    case Qt::Key_End: byWord ? moveTo(story.length() - 1, extend) : step(Step::LineEnd); return true;
    case Qt::Key_PageUp: step(Step::ScreenUp); return true;
    case Qt::Key_PageDown: step(Step::ScreenDown); return true;
    default: return false;
    }
}

// Deletes the selection, or from a bare caret one character or word in the direction given. Called
// from the keys and from cut; it works out the range first, then deletes it piece by piece as one
// undo step.
void StoryView::deleteAt(bool forward, bool byWord) {
    refuseWhenReadOnly();
    const Story& story = m_document.story();
    const Selection& selection = m_document.Application().Selection();
    qint32 start = selection.Start(), end = selection.End();
    const bool collapsed = start == end;
    if (collapsed && forward) {
        QTextCursor cursor(QTextEdit::document());
        cursor.setPosition(viewPosition(start));
        cursor.movePosition(QTextCursor::NextCharacter);
        // By word the range runs to the next word's start, so the blanks after the word go with
        // it.
        end = byWord ? wordStep(story, start, 1) : storyPosition(cursor.position());
    } else if (collapsed) {
        QTextCursor cursor(QTextEdit::document());
        cursor.setPosition(viewPosition(start));
        cursor.movePosition(QTextCursor::PreviousCharacter);
        start = byWord ? wordStep(story, start, -1) : storyPosition(cursor.position());
    }
    // The story's last paragraph mark stays, and the caret lands where the deletion ended.
    end = std::min(end, story.length() - 1);
    // Nothing is left to delete, for instance Delete in front of the last mark: the range would be
    // that mark alone, and the cap above has emptied it. Leaving here also avoids opening an undo
    // group.
    if (start >= end) return;
    // Kept to learn how many characters really leave the story, which is none when the deletion is
    // tracked.
    const qint32 before = story.length();
    // Open until the method returns, so the pieces deleted in the loop are undone together. A
    // plain Backspace from a caret carries its own step name.
    Document::UndoGroup group(m_document, collapsed && !forward && !byWord ? Document::kBackspaceStep : QString());
    // The end marks of cells and rows stay, so the table keeps its shape: only the text
    // between them goes, the last stretch first.
    for (qint32 to = end; to > start;) {
        // Working from the back keeps the positions still to be handled valid. With a cell mark at
        // 2 and the range 0 to 5, it deletes 3 to 5, then 0 to 2. Two marks side by side leave
        // from equal to to, and the step to from - 1 passes the mark.
        qint32 from = to;
        while (from > start && story.at(from - 1) != kCellEnd) --from;
        if (from < to) m_document.deleteText(from, to);
        to = from - 1;
    }
    // A tracked deletion stays in the text: Delete steps past it, Backspace stays in front.
    const qint32 caret = forward ? end - (before - story.length()) : start;
    select(caret, caret);
}

void StoryView::copy() {
    // An empty selection copies nothing, so what the clipboard holds is kept.
    const Selection& selection = m_document.Application().Selection();
    if (selection.Start() != selection.End()) selection.Copy();
}

void StoryView::cut() {
    refuseWhenReadOnly();
    copy();
    deleteAt(false, false);
}

void StoryView::type(const QString& text) {
    refuseWhenReadOnly();
    // Typing replaces the selection as it shows, a blank at its end too: the text typed
    // brings its own.
    Selection& selection = m_document.Application().Selection();
    // Read before typing, because the pending format belongs to the caret position where it was
    // switched on.
    const qint32 start = selection.Start();
    // Taken out at once, so a format switched on at one caret is dropped when text is typed
    // somewhere else.
    const auto pending = std::exchange(m_pendingFormat, std::nullopt);
    {
        // The format asked for at the caret is part of the typing's step.
        Document::UndoGroup step(m_document, Document::kTypingStep);
        selection.TypeText(text);
        const qint32 end = selection.Start();
        if (pending && pending->first == start) {
            // The text typed ends at the caret, so its range is counted back from there. With the
            // switch at 10, typing "a" formats 10 to 11.
            m_document.story().applyFormat(end - qint32(text.size()), end, pending->second);
            // Moved along to the new caret, so the next letter typed there gets the same format;
            // without this only the first one would.
            m_pendingFormat = std::make_pair(end, pending->second);
        }
    }
    // Run once the typing step has closed. The position passed is the one in front of the text
    // just typed, where the word it ended stops.
    if (endsTypedWord(text)) autoCorrectWordBefore(m_document, selection.Start() - qint32(text.size()));
}

RangePtr StoryView::formatTarget() const {
    const RangePtr range = m_document.Application().Selection().Range();
    if (range->Start() != range->End()) return range;
    const Span word = wordAt(m_document.story(), range->Start());
    // The span may take in trailing blanks, which are not to count as the word. For a span of 4 to
    // 9 ending in one blank, a caret at 6 gives 4 to 8, while a caret at 4 or 8 stays a caret.
    qint32 end = word.end;
    while (end > word.start && m_document.story().at(end - 1) == QChar(' ')) --end;
    // Inside a word (not at its start or end) the word takes the format.
    return word.start < range->Start() && range->Start() < end ? m_document.Range(word.start, end) : range;
}

// The document's format for the position with the pending switches laid over it. This is what lets
// a second Ctrl+B at the same caret turn bold off again.
CharFormat StoryView::typingFormat(qint32 at) const {
    CharFormat format = m_document.typingFormat(at);
    if (m_pendingFormat && m_pendingFormat->first == at) m_pendingFormat->second(format);
    return format;
}

void StoryView::toggleFormat(Command command) {
    // Either the selection, the word around the caret or the bare caret; applyFormat tells the
    // last apart by its empty range.
    const RangePtr range = formatTarget();
    // At a caret the switch goes against what the next character would get.
    const bool atCaret = range->Start() == range->End();
    const CharFormat typed = typingFormat(range->Start());
    const auto font = range->Font();
    switch (command) {
    case Command::Bold:
        // The new state is worked out once, when the lambda is made, so the whole range gets the
        // same value. A selection loses bold when Bold() answers -1; any other answer makes all of
        // it bold.
        return applyFormat(range, [on = atCaret ? !typed.bold : font->Bold() != -1](CharFormat& f) { f.bold = on; });
    case Command::Italic:
        return applyFormat(range, [on = atCaret ? !typed.italic : font->Italic() != -1](CharFormat& f) { f.italic = on; });
    case Command::Underline:
        // A range goes from 0 to a single underline, and from any other answer to none.
        return applyFormat(range, [on = (atCaret ? typed.underline : font->Underline()) == 0 ? 1 : 0](CharFormat& f) {
            f.underline = on;
        });
    default: return;
    }
}

void StoryView::chooseFont() {
    refuseWhenReadOnly();
    const RangePtr range = formatTarget();
    // A selection with mixed formats is shown by its first character.
    const CharFormat now = range->Start() == range->End() ? typingFormat(range->Start()) : m_document.story().formatAt(range->Start());
    QFont current(now.fontName);
    current.setPointSizeF(now.size);
    current.setBold(now.bold);
    current.setItalic(now.italic);
    current.setUnderline(now.underline != 0);
    QFontDialog dialog(current, this);
    dialog.setWindowTitle(QStringLiteral("Font"));
    // Only what the user changed applies: the dialog shows a font the system lacks as one it has.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) return;
    // Each property is compared with what the dialog first showed. Changing just the size from 11
    // to 12 writes the size alone, so a selection with several typefaces keeps them.
    applyFormat(range, [font = dialog.selectedFont(), shown](CharFormat& f) {
        if (font.family() != shown.family()) f.fontName = font.family();
        // Qt answers -1 for a font sized in pixels, which must not become a size in the story.
        if (font.pointSizeF() != shown.pointSizeF() && font.pointSizeF() > 0) f.size = font.pointSizeF();
        if (font.bold() != shown.bold()) f.bold = font.bold();
        if (font.italic() != shown.italic()) f.italic = font.italic();
        if (font.underline() != shown.underline()) f.underline = font.underline() ? 1 : 0;
    });
}

// For a range the change is made now, as one undo step. For a caret it is stored in
// m_pendingFormat, which typingFormat and type read.
void StoryView::applyFormat(const RangePtr& range, std::function<void(CharFormat&)> change) {
    refuseWhenReadOnly();
    if (range->Start() == range->End()) {
        // Switches at one caret add up: Ctrl+B then Ctrl+I types bold italic.
        if (m_pendingFormat && m_pendingFormat->first == range->Start())
            change = [before = m_pendingFormat->second, change](CharFormat& f) {
                before(f);
                change(f);
            };
        // The story is untouched so far, hence no undo step and no change of the saved state.
        m_pendingFormat = std::make_pair(range->Start(), change);
        return;
    }
    Document::UndoGroup step(m_document, QStringLiteral("Font"));
    m_document.story().applyFormat(range->Start(), range->End(), change);
    // The format went straight to the story, so the document is marked as changed here.
    m_document.SetSaved(false);
}

bool StoryView::stepCell(int direction) {
    const Story& story = m_document.story();
    const qint32 at = m_document.Application().Selection().Start();
    for (const TableSpan& table : story.tables(0, story.length())) {
        std::vector<CellSpan> cells;
        // The rows are laid end to end, so the cell after a row's last one is the first of the
        // next row, and Shift+Tab goes the same way back.
        for (const RowSpan& row : table.rows) cells.insert(cells.end(), row.cells.begin(), row.cells.end());
        for (size_t i = 0; i < cells.size(); ++i) {
            // Both ends count, so a caret at the end of a cell's text is still in that cell.
            if (at < cells[i].start || at > cells[i].end) continue;
            // Signed, because going back from the first cell gives -1, which the check below has
            // to see.
            const qint64 next = qint64(i) + direction;
            // At the table's first or last cell the selection stays.
            if (next >= 0 && next < qint64(cells.size())) select(cells[size_t(next)].start, cells[size_t(next)].end);
            // True at the table's edge too: the caret is in a table, so Tab must not fall through
            // and type a tab character.
            return true;
        }
    }
    return false;
}

namespace {
// The view's command a key gives, as a word processor's keys do.
std::optional<StoryView::Command> commandOf(const QKeyEvent& event) {
    using Command = StoryView::Command;
    if (event.matches(QKeySequence::Copy)) return Command::Copy;
    if (event.matches(QKeySequence::Cut)) return Command::Cut;
    if (event.matches(QKeySequence::Paste)) return Command::Paste;
    if (event.matches(QKeySequence::Undo)) return Command::Undo;
    // Ctrl+Y is asked for by name because the platform's own key for Redo may be another.
    if (event.matches(QKeySequence::Redo) || ((event.modifiers() & Qt::ControlModifier) && event.key() == Qt::Key_Y))
        return Command::Redo;
    if (event.matches(QKeySequence::SelectAll)) return Command::SelectAll;
    if (event.matches(QKeySequence::Find)) return Command::Find;
    // The letters below need Ctrl alone. With Alt as well it is AltGr, and the key must stay free
    // to type its character.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) != Qt::ControlModifier) return std::nullopt;
    switch (event.key()) {
    case Qt::Key_H: return Command::Replace;
    case Qt::Key_B: return Command::Bold;
    case Qt::Key_I: return Command::Italic;
    case Qt::Key_U: return Command::Underline;
    default: return std::nullopt;
    }
}
}  // namespace

// The way in for menus: the same commands as the keys, under the same handling of errors and
// events.
void StoryView::perform(Command command) {
    act([&] {
        run(command);
        return true;
    });
}

// Has to run inside act, since several of the commands raise an error when refused.
void StoryView::run(Command command) {
    switch (command) {
    case Command::Undo: refuseWhenReadOnly(); m_document.Undo(); break;
    case Command::Redo: refuseWhenReadOnly(); m_document.Redo(); break;
    case Command::Cut: cut(); break;
    case Command::Copy: copy(); break;
    case Command::Paste: refuseWhenReadOnly(); m_document.Application().Selection().Paste(); break;
    // Takes the last paragraph mark as well, where a caret would have to stay in front of it.
    case Command::SelectAll: select(0, m_document.story().length()); break;
    case Command::Find: showFind(false); break;
    case Command::Replace: showFind(true); break;
    case Command::Bold:
    case Command::Italic:
    case Command::Underline: toggleFormat(command); break;
    case Command::Font: chooseFont(); break;
    }
}

bool StoryView::edit(const QKeyEvent& event) {
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    // Commands are tested before typed text, and typed text last, so a key with a meaning of its
    // own is not also entered as a character.
    if (const std::optional<Command> command = commandOf(event)) {
        run(*command);
    } else if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        deleteAt(event.key() == Qt::Key_Delete, ctrl);
    } else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        type(QString(event.modifiers() & Qt::ShiftModifier ? kLineBreak : kParagraphMark));
    } else if (event.key() == Qt::Key_Backtab && !ctrl) {
        // The answer is not used: outside a table Shift+Tab does nothing but still counts as
        // taken.
        stepCell(-1);
    } else if (event.key() == Qt::Key_Tab && !ctrl) {
        if (!stepCell(1)) type(QString(kTab));
    } else if (event.matches(QKeySequence::Save)) {
        save();
    } else if (typesText(event)) {
        type(event.text());
    } else {
        // Through act this leaves the key event unaccepted, so a parent widget may have it.
        return false;
    }
    return true;
}

void StoryView::save() {
    // A document that has no file yet asks for its name, as Save As does.
    if (!m_document.FullName().contains(QChar('/'))) {
        m_document.Application().Dialogs(kFileSaveAsDialog).Show();
        return;
    }
    m_document.Save();
}

void StoryView::showFind(bool replace) {
    // Made at the first use and then kept, a child of the view, so later calls show the same
    // dialog and the signal is connected once.
    if (!m_find) {
        m_find = new FindDialog(m_document, this);
        connect(m_find, &FindDialog::matchSelected, this, [this] { showSelection(true); });
    }
    m_find->showFor(replace);
}

void StoryView::moveSelectedText(qint32 to) {
    refuseWhenReadOnly();
    const Selection& selection = m_document.Application().Selection();
    // The story's last mark does not move, even when the selection includes it.
    const qint32 start = selection.Start(), end = std::min(selection.End(), m_document.story().length() - 1);
    // Dropping the text within itself or at either edge would change nothing, so no undo step is
    // made for it.
    if (start >= end || (to >= start && to <= end)) return;
    const Story& story = m_document.story();
    // Tracked deleted text stays behind: only what the text reads moves.
    QString text;
    std::vector<CharFormat> formats;
    for (qint32 p = start; p < end; ++p) {
        const CharFormat f = story.formatAt(p);
        if (f.revision.type == RevisionType::Delete) continue;
        text += story.at(p);
        // One format for each character kept, so the list stays in step with the text.
        formats.push_back(f);
    }
    Document::UndoGroup step(m_document, QStringLiteral("Move"));
    qint32 at = to;
    // The edit further back in the story is made first, so the positions of the other still hold:
    // moving down inserts before it deletes, moving up deletes before it inserts.
    if (to > end) {
        m_document.insertFormatted(to, text, formats);
        const qint32 before = story.length();
        m_document.deleteText(start, end);
        // Moving 2 to 5 to position 9: once three characters have gone the copy starts at 6. If
        // the deletion is tracked none go, and it starts at 9.
        at = to - (before - story.length());
    } else {
        m_document.deleteText(start, end);
        m_document.insertFormatted(to, text, formats);
    }
    select(at, at + qint32(text.size()));
}

void StoryView::replaceWord(const Span& word, const QString& replacement) {
    refuseWhenReadOnly();
    const RangePtr range = m_document.Range(word.start, word.end);
    range->SetText(replacement);
    // The end is read after the text is set, so the caret lands behind the replacement whatever
    // its length.
    select(range->End(), range->End());
}

bool StoryView::event(QEvent* event) {
    // What the user does acts on the story as it stands, so the picture catches up first.
    if (event->isInputEvent()) catchUp();
    // A key the document binds is the document's, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        try {
            if (!boundCommand(*static_cast<QKeyEvent*>(event)).isEmpty()) {
                // Accepting the override makes Qt deliver the key as an ordinary key press, which
                // reaches runBoundMacro, instead of triggering a shortcut.
                event->accept();
                return true;
            }
        } catch (const rt::Error&) {
        }
    }
    return QTextEdit::event(event);
}

void StoryView::keyPressEvent(QKeyEvent* event) {
    // The order decides who gets the key: a macro bound to an arrow key or a letter comes before
    // moving and typing. The first that takes it ends the chain.
    const bool handled = act([&] { return runBoundMacro(*event) || navigate(*event) || edit(*event); });
    event->setAccepted(handled);
}

void StoryView::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        act([&] {
            refuseWhenReadOnly();
            Selection& selection = m_document.Application().Selection();
            if (event->replacementLength() > 0) {
                // The input method counts from the caret: a start of -3 and a length of 3 with the
                // caret at 10 selects 7 to 10, and the text typed next replaces that.
                const qint32 at = selection.Start() + event->replacementStart();
                select(at, at + event->replacementLength());
            }
            selection.TypeText(event->commitString());
            return true;
        });
    }
    // Text still being composed shows at the caret without entering the story.
    const QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    if (QTextLayout* layout = block.layout()) {
        // An empty string clears the area, which is how the composed text disappears once it is
        // committed or given up.
        layout->setPreeditArea(caret.position() - block.position(), event->preeditString());
        // The preedit area is not part of the document's text, so the block has to be marked for a
        // new layout.
        QTextEdit::document()->markContentsDirty(block.position(), block.length());
    }
    event->accept();
}

void StoryView::mousePressEvent(QMouseEvent* event) {
    // Other buttons leave the selection alone; the context menu decides for itself whether the
    // caret moves.
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    // A third click on the place double-clicked selects the paragraph.
    if (const auto clicked = std::exchange(m_doubleClick, std::nullopt);
        clicked && event->timestamp() - clicked->first <= quint64(QApplication::doubleClickInterval()) &&
        (at - clicked->second).manhattanLength() <= QApplication::startDragDistance()) {
        act([&] {
            // A click behind the last mark is brought back onto it, so it finds the last paragraph
            // and not an empty span.
            const Span paragraph = paragraphAround(m_document.story(), std::min(storyPositionAt(at), m_document.story().length() - 1));
            select(paragraph.start, paragraph.end);
            return true;
        });
        return;
    }
    act([&] {
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        const qint32 position = storyPositionAt(at);
        const Selection& selection = m_document.Application().Selection();
        // A press on the selected text may start to move it; the caret stays until the release.
        if (!extend && !isReadOnly() && m_document.Application().Options().AllowDragAndDrop && selection.Start() < selection.End() &&
            position >= selection.Start() && position < selection.End()) {
            // Only noted here: the move handler turns it into a text move, or the release into a
            // plain click.
            m_pressOnSelection = at;
            return true;
        }
        moveTo(position, extend);
        // Set after moveTo, so a press that fails does not start a drag.
        m_dragging = true;
        return true;
    });
}

void StoryView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    if (m_pressOnSelection) {
        // Small shakes of the hand stay below the drag distance, so they still count as a click on
        // release.
        if ((at - *m_pressOnSelection).manhattanLength() >= QApplication::startDragDistance()) {
            m_movingText = true;
            viewport()->setCursor(Qt::DragMoveCursor);
        }
        // While the press on the selection is held the mouse does not extend it, or the text to be
        // moved would change.
        return;
    }
    if (!m_dragging) return;
    // Not run through act, which would raise an event for moves within one character and show a
    // message box in mid-drag. An error ends the drag instead.
    try {
        moveTo(storyPositionAt(at), true);
        showSelection(true);
    } catch (const rt::Error&) {
        m_dragging = false;
    }
}

void StoryView::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    // The press and the move are cleared before anything is done with them, so a refused move
    // leaves no state for the next press.
    const std::optional<QPoint> pressed = std::exchange(m_pressOnSelection, std::nullopt);
    const bool moving = std::exchange(m_movingText, false);
    if (!pressed) return;
    viewport()->unsetCursor();
    const QPoint at = event->position().toPoint();
    act([&] {
        // A move goes to where the button came up; a click counts where it went down, even if the
        // mouse shifted slightly since.
        const qint32 position = storyPositionAt(moving ? at : *pressed);
        if (moving) moveSelectedText(position);
        else moveTo(position, false);   // a click on the selection puts the caret there
        return true;
    });
}

void StoryView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // The time and place that mousePressEvent compares with the next press to recognise a third
    // click.
    m_doubleClick = std::make_pair(event->timestamp(), at);
    act([&] {
        const qint32 p = std::min(storyPositionAt(at), m_document.story().length() - 1);
        const Span word = wordAt(m_document.story(), p);
        select(word.start, word.end);
        return true;
    });
}

void StoryView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return QTextEdit::wheelEvent(event);
    event->accept();
    // Whole notches: a delta of 240 is 2 and takes a zoom of 100 to 120. Smaller deltas come out
    // as 0 and change nothing.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0) return;
    try {
        const auto window = m_document.ActiveWindow();
        // A reference, so the assignment below sets the window's own zoom; refresh then brings it
        // to the view.
        qint32& zoom = window->View().Zoom.Percentage;
        // A notch is ten percent, as the word processor's zoom steps go.
        zoom = std::clamp(zoom + 10 * notches, kMinimumZoom, kMaximumZoom);
        window->refresh();
    } catch (const rt::Error&) {
        // The instance has died: the view keeps its size.
    }
}

void StoryView::contextMenuEvent(QContextMenuEvent* event) {
    catchUp();
    // A running timer means the underlines wait for a new check and may not fit the story any
    // more, so it is done now, before the click is compared with them.
    if (m_spellingTimer->isActive()) underlineMisspellings();
    qint32 position = 0;
    try {
        position = storyPositionAt(event->pos());
    } catch (const rt::Error&) {
        return;
    }
    std::optional<Span> misspelt;
    for (const Span& w : m_misspellings)
        if (w.start <= position && position < w.end) misspelt = w;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ViewContextMenu"));
    // Wraps a menu action so that it runs through act when chosen, with its messages and selection
    // event.
    const auto onDocument = [this](const std::function<void()>& action) {
        return [this, action] { act([&] { action(); return true; }); };
    };
    if (misspelt) {
        const QString word = m_document.story().text(misspelt->start, misspelt->end);
        QStringList suggestions;
        // A failure here leaves the list empty, and the menu shows the line for no suggestions.
        try {
            suggestions = suggestionsFor(word);
        } catch (const rt::Error&) {
        }
        for (const QString& s : suggestions.mid(0, 5)) {
            QAction* suggestion = menu.addAction(s, onDocument([this, span = *misspelt, s] { replaceWord(span, s); }));
            QFont bold = suggestion->font();
            bold.setBold(true);
            suggestion->setFont(bold);
        }
        if (suggestions.isEmpty()) menu.addAction(QStringLiteral("(no spelling suggestions)"))->setEnabled(false);
        // Changes no text, so it goes without act; the underlines are drawn again at once, so the
        // word's other copies lose theirs too.
        menu.addAction(QStringLiteral("&Ignore All"), [this, word] {
            ignoreEverywhere(word);
            underlineMisspellings();
        });
        menu.addAction(QStringLiteral("&Add to Dictionary"), [this, word] {
            // Outside act there is nobody to show the error, so it is caught and shown here.
            try {
                addToUserDictionary(word);
            } catch (const rt::Error& e) {
                prompt::service().messageBox(e.description(), prompt::style::Exclamation, QStringLiteral("Add to Dictionary"));
            }
            underlineMisspellings();
        });
        menu.addSeparator();
    } else {
        // A click outside the selection puts the caret there first, as a left click does.
        const Selection& selection = m_document.Application().Selection();
        // A click within the selection keeps it, so that Cut and Copy in the menu have it to work
        // on.
        if (!m_document.active() || position < selection.Start() || position > selection.End())
            act([&] { moveTo(position, false); return true; });
    }
    // Asked for after the caret may have moved, so Cut and Copy are enabled by the selection the
    // user now sees.
    const Selection& selection = m_document.Application().Selection();
    const bool selected = selection.Start() != selection.End();
    menu.addAction(QStringLiteral("Cu&t"), [this] { perform(Command::Cut); })->setEnabled(selected && !isReadOnly());
    menu.addAction(QStringLiteral("&Copy"), [this] { perform(Command::Copy); })->setEnabled(selected);
    menu.addAction(QStringLiteral("&Paste"), [this] { perform(Command::Paste); })->setEnabled(!isReadOnly());
    menu.exec(event->globalPos());
}

}  // namespace word
