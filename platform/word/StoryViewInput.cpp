// The editor's side of the story view: keys, mouse and input-method text become calls of
// the object model on the application's selection, so the document tracks, refuses and
// undoes them as its own, and every action raises the selection-change event.
#include "StoryView.h"

#include "Application.h"
#include "Document.h"
#include "WordErrors.h"
#include "platform/prompt/Prompt.h"
#include "story/WordBreak.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace word {
namespace {
// The paragraph holding a position: words never run across its end.
Span paragraphAround(const Story& story, qint32 position) {
    qint32 s = position, e = position;
    while (s > 0 && story.at(s - 1) != kParagraphMark) --s;
    while (e < story.length() && story.at(e) != kParagraphMark) ++e;
    return {s, std::min(e + 1, story.length())};
}

// The start of the next word, or of the word before (the word the caret is in when it
// stands inside one).
qint32 wordStep(const Story& story, qint32 from, int direction) {
    if (direction < 0 && from == 0) return 0;
    const Span paragraph = paragraphAround(story, direction > 0 ? from : from - 1);
    const auto words = wordSpans(story.text(), paragraph.start, paragraph.end);
    if (direction > 0) {
        for (const Span& w : words)
            if (w.start > from) return w.start;
        return paragraph.end;
    }
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (it->start < from) return it->start;
    return paragraph.start;
}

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
    if (bool(m & Qt::ControlModifier) != bool(m & Qt::AltModifier)) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}
}  // namespace

bool StoryView::selectionHere() const { return m_document.active(); }

bool StoryView::act(const std::function<bool()>& action) {
    try {
        Application& application = m_document.Application();
        if (!m_document.active()) m_document.Activate();
        Selection& selection = application.Selection();
        const quint64 before = selection.changes();
        bool handled = true;
        try {
            handled = action();
        } catch (const rt::Error& e) {
            if (!application.alive()) throw;
            prompt::service().messageBox(e.description(), prompt::style::Exclamation, application.Caption());
        }
        if (!handled) return false;
        if (selection.changes() == before) application.WindowSelectionChange.fire(selection);
        showSelection(true);
        return true;
    } catch (const rt::Error&) {
        return true;   // the instance has died: its view takes no more input
    }
}

qint32 StoryView::activeEnd() const {
    const Selection& selection = m_document.Application().Selection();
    const qint32 start = selection.Start(), end = selection.End();
    if (m_anchor != start && m_anchor != end) const_cast<StoryView*>(this)->m_anchor = start;
    return m_anchor == start ? end : start;
}

void StoryView::select(qint32 anchor, qint32 active) {
    m_anchor = anchor;
    m_document.Application().Selection().SetRange(std::min(anchor, active), std::max(anchor, active));
}

void StoryView::moveTo(qint32 position, bool extend) {
    const qint32 length = m_document.story().length();
    // The caret stays in front of the story's last paragraph mark; a selection may take it.
    position = std::clamp(position, 0, std::max(0, extend ? length : length - 1));
    activeEnd();
    select(extend ? m_anchor : position, position);
}

void StoryView::refuseWhenReadOnly() const {
    if (isReadOnly())
        rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because the document is read-only."));
}

bool StoryView::runBoundMacro(const QKeyEvent& event) {
    const QString command = boundCommand(event);
    if (command.isEmpty()) return false;
    runMacro(command, {});
    return true;
}

QString StoryView::boundCommand(const QKeyEvent& event) const {
    const qint32 code = KeyCodeOf(event.key(), event.modifiers());
    if (code == 0) return {};
    QStringList contexts;
    if (!m_document.AttachedTemplate().isEmpty()) contexts << m_document.AttachedTemplate();
    contexts << m_document.Application().NormalTemplate()->FullName();
    return commandForKey(contexts, code);
}

bool StoryView::navigate(const QKeyEvent& event) {
    const bool extend = event.modifiers() & Qt::ShiftModifier;
    const bool byWord = event.modifiers() & Qt::ControlModifier;
    const Story& story = m_document.story();
    const Selection& selection = m_document.Application().Selection();
    const qint32 active = activeEnd();
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(viewPosition(active));
    const auto along = [&](QTextCursor::MoveOperation move) {
        cursor.movePosition(move);
        return storyPosition(cursor.position());
    };
    // A page moves the text by the view's height under a caret that keeps its place on the screen.
    const auto page = [&](int direction) {
        QScrollBar* bar = verticalScrollBar();
        const QPoint at = cursorRect(cursor).center();
        const int before = bar->value();
        bar->setValue(before + direction * viewport()->height());
        if (bar->value() == before) return direction > 0 ? along(QTextCursor::End) : 0;
        return storyPositionAt(QPoint(at.x(), std::clamp(at.y(), 0, viewport()->height() - 1)));
    };
    switch (event.key()) {
    case Qt::Key_Left:
        if (!extend && !byWord && selection.Start() != selection.End()) moveTo(selection.Start(), false);
        else moveTo(byWord ? wordStep(story, active, -1) : along(QTextCursor::PreviousCharacter), extend);
        return true;
    case Qt::Key_Right:
        if (!extend && !byWord && selection.Start() != selection.End()) moveTo(selection.End(), false);
        else moveTo(byWord ? wordStep(story, active, 1) : along(QTextCursor::NextCharacter), extend);
        return true;
    case Qt::Key_Up: moveTo(along(byWord ? QTextCursor::PreviousBlock : QTextCursor::Up), extend); return true;
    case Qt::Key_Down: moveTo(along(byWord ? QTextCursor::NextBlock : QTextCursor::Down), extend); return true;
    case Qt::Key_Home: moveTo(byWord ? 0 : along(QTextCursor::StartOfLine), extend); return true;
    case Qt::Key_End: moveTo(byWord ? story.length() - 1 : along(QTextCursor::EndOfLine), extend); return true;
    case Qt::Key_PageUp: moveTo(page(-1), extend); return true;
    case Qt::Key_PageDown: moveTo(page(1), extend); return true;
    default: return false;
    }
}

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
        end = byWord ? wordStep(story, start, 1) : storyPosition(cursor.position());
    } else if (collapsed) {
        QTextCursor cursor(QTextEdit::document());
        cursor.setPosition(viewPosition(start));
        cursor.movePosition(QTextCursor::PreviousCharacter);
        start = byWord ? wordStep(story, start, -1) : storyPosition(cursor.position());
    }
    // The story's last paragraph mark stays, and the caret lands where the deletion ended.
    end = std::min(end, story.length() - 1);
    if (start >= end) return;
    const qint32 before = story.length();
    Document::UndoGroup group(m_document, QString());
    // The end marks of cells and rows stay, so the table keeps its shape: only the text
    // between them goes, the last stretch first.
    for (qint32 to = end; to > start;) {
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
    const Selection& selection = m_document.Application().Selection();
    if (selection.Start() != selection.End()) selection.Copy();
}

bool StoryView::edit(const QKeyEvent& event) {
    Selection& selection = m_document.Application().Selection();
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const auto type = [&](const QString& text) {
        refuseWhenReadOnly();
        selection.TypeText(text);
    };
    if (event.matches(QKeySequence::Copy)) {
        copy();
    } else if (event.matches(QKeySequence::Cut)) {
        refuseWhenReadOnly();
        copy();
        deleteAt(false, false);
    } else if (event.matches(QKeySequence::Paste)) {
        refuseWhenReadOnly();
        selection.Paste();
    } else if (event.matches(QKeySequence::Undo)) {
        refuseWhenReadOnly();
        m_document.Undo();
    } else if (event.matches(QKeySequence::Redo) || (ctrl && event.key() == Qt::Key_Y)) {
        refuseWhenReadOnly();
        m_document.Redo();
    } else if (event.matches(QKeySequence::SelectAll)) {
        select(0, m_document.story().length());
    } else if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        deleteAt(event.key() == Qt::Key_Delete, ctrl);
    } else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        type(QString(event.modifiers() & Qt::ShiftModifier ? kLineBreak : kParagraphMark));
    } else if (event.key() == Qt::Key_Tab && !ctrl) {
        type(QString(kTab));
    } else if (typesText(event)) {
        type(event.text());
    } else {
        return false;
    }
    return true;
}

bool StoryView::event(QEvent* event) {
    // What the user does acts on the story as it stands, so the picture catches up first.
    if (event->isInputEvent()) catchUp();
    // A key the document binds is the document's, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        try {
            if (!boundCommand(*static_cast<QKeyEvent*>(event)).isEmpty()) {
                event->accept();
                return true;
            }
        } catch (const rt::Error&) {
        }
    }
    return QTextEdit::event(event);
}

void StoryView::keyPressEvent(QKeyEvent* event) {
    const bool handled = act([&] { return runBoundMacro(*event) || navigate(*event) || edit(*event); });
    event->setAccepted(handled);
}

void StoryView::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        act([&] {
            refuseWhenReadOnly();
            Selection& selection = m_document.Application().Selection();
            if (event->replacementLength() > 0) {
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
        layout->setPreeditArea(caret.position() - block.position(), event->preeditString());
        QTextEdit::document()->markContentsDirty(block.position(), block.length());
    }
    event->accept();
}

void StoryView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    act([&] {
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        moveTo(storyPositionAt(at), extend);
        m_dragging = true;
        return true;
    });
}

void StoryView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
    try {
        moveTo(storyPositionAt(event->position().toPoint()), true);
        showSelection(true);
    } catch (const rt::Error&) {
        m_dragging = false;
    }
}

void StoryView::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

void StoryView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    act([&] {
        const qint32 p = std::min(storyPositionAt(at), m_document.story().length() - 1);
        const Span word = wordAt(m_document.story(), p);
        select(word.start, word.end);
        return true;
    });
}

void StoryView::contextMenuEvent(QContextMenuEvent*) {}

}  // namespace word
