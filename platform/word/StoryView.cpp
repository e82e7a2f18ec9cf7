#include "StoryView.h"

#include "Document.h"
#include "QtFonts.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace word {
namespace {
QColor fromWordColor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

StoryView::StoryView(Document& document, QWidget* parent) : QTextEdit(parent), m_document(document) {
    setReadOnly(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    m_overlay = new QWidget(viewport());
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 0, 96);"));
    m_overlay->hide();
    connect(&m_document.story(), &Story::changed, this, &StoryView::rebuild);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &StoryView::placeOverlay);
    rebuild();
}

void StoryView::setSettings(const Settings& settings) {
    m_settings = settings;
    rebuild();
}

void StoryView::rebuild() {
    const Story& story = m_document.story();
    const qint32 scroll = verticalScrollBar()->value();
    clear();
    QTextCursor cursor(QTextEdit::document());
    m_map.assign(size_t(story.length()) + 1, 0);
    story.forEachRun(0, story.length(), [&](qint32 start, qint32 end, const CharFormat& f) {
        const bool deleted = f.revision.type == RevisionType::Delete;
        const bool shown = !(f.hidden && !m_settings.showHiddenText) && !(deleted && !m_settings.showDeletedText);
        QTextCharFormat tf;
        QFont font = qtFont(f);
        font.setUnderline(f.underline != 0 || (m_settings.markRevisions && f.revision.type == RevisionType::Insert));
        font.setStrikeOut(f.strikeThrough || deleted);
        tf.setFont(font);
        if (f.color != kColorAutomatic) tf.setForeground(fromWordColor(f.color));
        if (m_settings.markRevisions && f.revision.type != RevisionType::None) tf.setForeground(Qt::red);
        QString pending;
        auto flush = [&] {
            if (!pending.isEmpty()) cursor.insertText(pending, tf);
            pending.clear();
        };
        for (qint32 p = start; p < end; ++p) {
            m_map[size_t(p)] = cursor.position() + qint32(pending.size());
            if (!shown) continue;
            const QChar c = story.at(p);
            if (c == kParagraphMark || c == kSectionBreak || (c == kCellEnd && f.rowEnd)) {
                flush();
                cursor.insertBlock();
            } else if (c == kLineBreak) {
                pending += QChar::LineSeparator;
            } else if (c == kCellEnd) {
                pending += QChar('\t');
            } else {
                pending += c;
            }
        }
        flush();
    });
    m_map[size_t(story.length())] = cursor.position();
    verticalScrollBar()->setValue(scroll);
    placeOverlay();
}

qint32 StoryView::viewPosition(qint32 storyPosition) const {
    return m_map[size_t(std::clamp(storyPosition, 0, qint32(m_map.size()) - 1))];
}

std::optional<QRect> StoryView::viewportRect(qint32 start, qint32 end) const {
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(viewPosition(start));
    const QRect first = cursorRect(cursor);
    cursor.setPosition(viewPosition(end));
    const QRect last = cursorRect(cursor);
    const QRect rect = first.top() == last.top() ? QRect(first.left(), first.top(), last.left() - first.left(), first.height())
                                                 : first.united(last);
    if (!viewport()->rect().intersects(rect.adjusted(0, 0, 1, 0))) return std::nullopt;
    return rect;
}

std::optional<QRect> StoryView::screenRect(qint32 start, qint32 end) const {
    const auto rect = viewportRect(start, end);
    if (!rect) return std::nullopt;
    return QRect(viewport()->mapToGlobal(rect->topLeft()), rect->size());
}

qint32 StoryView::lineNumber(qint32 position) const {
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
    QTextCursor cursor(QTextEdit::document());
    cursor.setPosition(viewPosition(position));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void StoryView::setHighlight(qint32 start, qint32 end) {
    m_highlightStart = start;
    m_highlightEnd = end;
    placeOverlay();
}

void StoryView::placeOverlay() {
    const auto rect = m_highlightStart < m_highlightEnd ? viewportRect(m_highlightStart, m_highlightEnd) : std::nullopt;
    if (!rect) {
        m_overlay->hide();
        return;
    }
    m_overlay->setGeometry(*rect);
    m_overlay->show();
    m_overlay->raise();
}

}  // namespace word
