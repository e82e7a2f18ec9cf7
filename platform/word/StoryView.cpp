#include "StoryView.h"

#include "Application.h"
#include "Document.h"
#include "QtFonts.h"
#include "RevisionMarks.h"
#include "Spelling.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

namespace word {
namespace {
QColor fromWordColor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

StoryView::StoryView(Document& document, QWidget* parent) : QTextEdit(parent), m_document(document) {
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Shown even for a short story, as the word processor's is: a bar that came and went
    // with the length would narrow the lines and lay the whole story out a second time.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(false);
    // The story keeps the edits and their undo list; the Qt document only shows them.
    QTextEdit::document()->setUndoRedoEnabled(false);
    m_overlay = new QWidget(viewport());
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 0, 96);"));
    m_overlay->hide();
    m_spellingTimer = new QTimer(this);
    m_spellingTimer->setSingleShot(true);
    m_spellingTimer->setInterval(300);
    // The dictionaries are waited for by the timer, never by the view's thread.
    connect(m_spellingTimer, &QTimer::timeout, this, [this] {
        readDictionariesAhead();
        if (!dictionariesReady()) return m_spellingTimer->start();
        underlineMisspellings();
    });
    m_movedTimer = new QTimer(this);
    m_movedTimer->setSingleShot(true);
    m_movedTimer->setInterval(0);
    connect(m_movedTimer, &QTimer::timeout, this, &StoryView::textMoved);
    connect(&m_document.story(), &Story::changed, this, &StoryView::follow);
    m_selectionEvents = std::make_unique<com::Subscription>(
        m_document.Application().WindowSelectionChange.subscribe([this](Selection&) { showSelection(false); }));
    // A caret set from outside (the keyboard's rule putting back the place it read as a window
    // opened over the view, before that window's search selected a match) is drawn again from
    // the selection: what shows is what her next key acts on.
    for (const auto moved : {&QTextEdit::cursorPositionChanged, &QTextEdit::selectionChanged})
        connect(this, moved, this, [this] {
            if (!m_drawingCaret) showSelection(false);
        });
    rebuild();
}

StoryView::~StoryView() = default;

const Story& StoryView::story() const { return m_document.story(); }

void StoryView::setSettings(const Settings& settings) {
    // The view follows the story by change, so only other settings call for a new picture.
    if (settings == m_settings) return;
    m_settings = settings;
    if (screenUpdating()) return rebuild();
    m_stale = true;
}

bool StoryView::screenUpdating() const {
    try {
        return m_document.Application().ScreenUpdating();
    } catch (const rt::Error&) {
        return true;  // the instance has died: nothing holds the screen back
    }
}

void StoryView::catchUp() {
    if (m_stale) rebuild();
}

QTextCharFormat StoryView::shownFormat(const CharFormat& f) const {
    QTextCharFormat tf;
    QFont font = qtFont(f);
    font.setPointSizeF(f.size * m_settings.zoom / 100.0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeThrough);
    tf.setFont(font);
    if (f.color != kColorAutomatic) tf.setForeground(fromWordColor(f.color));
    const Settings& s = m_settings;
    if (!reviewerShown(f.revision)) return tf;
    if (f.revision.type == RevisionType::Insert && s.markRevisions)
        markInsertion(tf, s.insertedMark, s.insertedColor, f.revision.author);
    // Deleted text that shows is always marked, so it never reads as the document's own.
    if (f.revision.type == RevisionType::Delete) markDeletion(tf, s.deletedMark, s.deletedColor, f.revision.author);
    if (f.shading != kColorAutomatic) tf.setBackground(fromWordColor(f.shading));
    if (const qint32 highlight = highlightColor(f.highlight); highlight != kColorAutomatic) tf.setBackground(fromWordColor(highlight));
    return tf;
}

bool StoryView::reviewerShown(const RevisionMark& revision) const {
    return revision.type == RevisionType::None || !m_settings.hiddenReviewers.contains(revision.author, Qt::CaseInsensitive);
}

// Written a stretch at a time, the view positions counted rather than asked of the cursor: a
// long report is opened through here.
void StoryView::render(QTextCursor& cursor, qint32 from, qint32 to, qint32* map) const {
    const Story& story = m_document.story();
    const QString& text = story.text();
    story.forEachRun(from, to, [&](qint32 start, qint32 end, const CharFormat& f) {
        const bool deleted = f.revision.type == RevisionType::Delete;
        const bool shown = !(f.hidden && !m_settings.showHiddenText) &&
                           !(deleted && (!m_settings.showDeletedText || !reviewerShown(f.revision)));
        qint32 at = cursor.position();  // where the next character written lands
        if (!shown) {
            std::fill(map + (start - from), map + (end - from), at);
            return;
        }
        const QTextCharFormat tf = shownFormat(f);
        QString pending;
        auto flush = [&] {
            if (!pending.isEmpty()) cursor.insertText(pending, tf);
            pending.clear();
        };
        for (qint32 p = start; p < end;) {
            const QChar c = text.at(p);
            const bool blockEnd = c == kParagraphMark || c == kSectionBreak || (c == kCellEnd && f.rowEnd);
            if (!blockEnd && c != kLineBreak && c != kCellEnd) {
                qint32 q = p + 1;
                while (q < end && text.at(q) != kParagraphMark && text.at(q) != kSectionBreak && text.at(q) != kLineBreak &&
                       text.at(q) != kCellEnd)
                    ++q;
                for (qint32 i = p; i < q; ++i) map[i - from] = at++;
                pending += QStringView(text).mid(p, q - p);
                p = q;
                continue;
            }
            map[p - from] = at++;
            if (blockEnd) {
                flush();
                if (c == kCellEnd) {
                    QTextBlockFormat row;
                    row.setTabPositions(rowTabs(p));
                    cursor.mergeBlockFormat(row);
                }
                cursor.insertBlock(QTextBlockFormat(), tf);
            } else {
                pending += c == kLineBreak ? QChar(QChar::LineSeparator) : QChar('\t');
            }
            ++p;
        }
        flush();
    });
}

QList<QTextOption::Tab> StoryView::rowTabs(qint32 rowEnd) const {
    const Story& story = m_document.story();
    // The row's cells run back to the previous row's end or paragraph mark.
    std::vector<double> widths;
    for (qint32 p = rowEnd - 1; p >= 0; --p) {
        const QChar c = story.at(p);
        if (c == kParagraphMark || c == kSectionBreak || (c == kCellEnd && story.formatAt(p).rowEnd)) break;
        if (c == kCellEnd) widths.insert(widths.begin(), story.formatAt(p).cellWidth);
    }
    // Points at the view's zoom, in the layout's pixels of 96 to the inch.
    const double scale = 96.0 / 72.0 * m_settings.zoom / 100.0;
    QList<QTextOption::Tab> tabs;
    double at = 0;
    for (double width : widths) tabs << QTextOption::Tab(at += width * scale, QTextOption::LeftTab);
    return tabs;
}

void StoryView::rebuild() {
    const QScopedValueRollback drawing(m_drawingCaret, true);
    const Story& story = m_document.story();
    const qint32 scroll = verticalScrollBar()->value();
    m_stale = false;
    clear();
    QTextCursor cursor(QTextEdit::document());
    m_map.assign(size_t(story.length()) + 1, 0);
    // One edit: the story is laid out once, not again after every run written.
    cursor.beginEditBlock();
    render(cursor, 0, story.length(), m_map.data());
    cursor.endEditBlock();
    m_map[size_t(story.length())] = cursor.position();
    showSelection(false);
    verticalScrollBar()->setValue(scroll);
    if (m_settings.checkSpelling) {
        readDictionariesAhead();
        m_spellingTimer->start();
    } else {
        underlineMisspellings();
    }
    m_movedTimer->start();
}

void StoryView::follow(const StoryChange& change) {
    if (!screenUpdating()) {
        m_stale = true;
        return;
    }
    const qint32 oldEnd = change.start + change.removed;
    if (m_stale || oldEnd >= qint32(m_map.size())) return rebuild();
    const QScopedValueRollback drawing(m_drawingCaret, true);
    const qint32 from = m_map[size_t(change.start)], to = m_map[size_t(oldEnd)];
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    std::vector<qint32> added(size_t(change.inserted));
    render(cursor, change.start, change.start + change.inserted, added.data());
    const qint32 shift = (cursor.position() - from) - (to - from);
    m_map.erase(m_map.begin() + change.start, m_map.begin() + oldEnd);
    m_map.insert(m_map.begin() + change.start, added.begin(), added.end());
    for (size_t i = size_t(change.start + change.inserted); i < m_map.size(); ++i) m_map[i] += shift;
    showSelection(false);
    // The underlines are drawn again shortly, not at every key: the whole story is checked.
    if (m_settings.checkSpelling) m_spellingTimer->start();
    m_movedTimer->start();
}

void StoryView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    m_movedTimer->start();
}

void StoryView::underlineMisspellings() {
    m_spellingTimer->stop();
    // A picture held back while screen updating is off is underlined when it catches up.
    if (m_stale) return;
    m_misspellings.clear();
    QList<QTextEdit::ExtraSelection> marks;
    if (m_settings.checkSpelling) {
        try {
            for (const RangePtr& word : m_document.SpellingErrors()) {
                m_misspellings.push_back({word->Start(), word->End()});
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(QTextEdit::document());
                mark.cursor.setPosition(viewPosition(word->Start()));
                mark.cursor.setPosition(viewPosition(word->End()), QTextCursor::KeepAnchor);
                mark.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
                mark.format.setUnderlineColor(Qt::red);
                marks << mark;
            }
        } catch (const rt::Error&) {
            m_misspellings.clear();   // no proofing tools, or the instance has died: nothing is underlined
            marks.clear();
        }
    }
    setExtraSelections(marks);
}

qint32 StoryView::viewPosition(qint32 storyPosition) const {
    return m_map[size_t(std::clamp(storyPosition, 0, qint32(m_map.size()) - 1))];
}

qint32 StoryView::storyPosition(qint32 viewPosition) const {
    return qint32(std::lower_bound(m_map.begin(), m_map.end(), viewPosition) - m_map.begin()) -
           (viewPosition > m_map.back() ? 1 : 0);
}

qint32 StoryView::storyPositionAt(const QPoint& viewportPoint) {
    catchUp();
    return storyPosition(cursorForPosition(viewportPoint).position());
}

void StoryView::showSelection(bool scroll) {
    if (!selectionHere() || (m_stale && !screenUpdating())) return;
    catchUp();
    const QScopedValueRollback drawing(m_drawingCaret, true);
    try {
        const Selection& selection = m_document.Application().Selection();
        const qint32 start = selection.Start(), end = selection.End();
        if (m_anchor != start && m_anchor != end) m_anchor = start;
        QTextCursor cursor(QTextEdit::document());
        cursor.setPosition(viewPosition(m_anchor));
        cursor.setPosition(viewPosition(m_anchor == start ? end : start), QTextCursor::KeepAnchor);
        const int vertical = verticalScrollBar()->value(), horizontal = horizontalScrollBar()->value();
        setTextCursor(cursor);
        if (scroll) {
            ensureCursorVisible();
        } else {
            // A caret moved by a call stays where it is on the screen until the user scrolls.
            verticalScrollBar()->setValue(vertical);
            horizontalScrollBar()->setValue(horizontal);
        }
    } catch (const rt::Error&) {
        // The instance has died: the view keeps what it showed.
    }
}

namespace {
// A paragraph whose rectangles are asked for keeps its shaped text: the playing word's frame asks
// several times a word, and each repaint otherwise throws the shaping away, to be done again for
// the next rectangle (a long paragraph's took milliseconds, and lit its words late).
QRect shapedCursorRect(const QTextEdit& view, const QTextCursor& cursor) {
    if (QTextLayout* layout = cursor.block().layout(); layout && !layout->cacheEnabled()) layout->setCacheEnabled(true);
    return view.cursorRect(cursor);
}
}  // namespace

std::optional<QRect> StoryView::viewportRect(qint32 start, qint32 end) const {
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(viewPosition(start));
    const QRect first = shapedCursorRect(*this, cursor);
    cursor.setPosition(viewPosition(end));
    const QRect last = shapedCursorRect(*this, cursor);
    const QRect rect = first.top() == last.top() ? QRect(first.left(), first.top(), last.left() - first.left(), first.height())
                                                 : first.united(last);
    if (!viewport()->rect().intersects(rect.adjusted(0, 0, 1, 0))) return std::nullopt;
    return rect;
}

std::optional<QRect> StoryView::screenRect(qint32 start, qint32 end) {
    catchUp();
    const auto rect = viewportRect(start, end);
    if (!rect) return std::nullopt;
    return QRect(viewport()->mapToGlobal(rect->topLeft()), rect->size());
}

qint32 StoryView::lineNumber(qint32 position) {
    catchUp();
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(viewPosition(position));
    const QTextBlock here = cursor.block();
    qint32 line = 1;
    for (QTextBlock b = QTextEdit::document()->begin(); b.isValid() && b != here; b = b.next())
        line += std::max(1, b.layout()->lineCount());
    const qint32 inBlock = cursor.position() - here.position();
    if (QTextLayout* layout = here.layout(); layout && layout->lineCount() > 0)
        line += layout->lineForTextPosition(inBlock).lineNumber();
    return line;
}

void StoryView::scrollTo(qint32 position) {
    catchUp();
    const QScopedValueRollback drawing(m_drawingCaret, true);
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(viewPosition(position));
    const QTextCursor caret = textCursor();
    setTextCursor(cursor);
    ensureCursorVisible();
    // Scrolling leaves the caret, which is the selection, where it was.
    const int vertical = verticalScrollBar()->value();
    setTextCursor(caret);
    verticalScrollBar()->setValue(vertical);
}

}  // namespace word
