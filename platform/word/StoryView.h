#pragma once
// The Qt view of a document's story for the editor's framer: hides deleted revisions
// and hidden text as the view settings say, gives the screen rectangle and line number
// of a story position, and carries the overlay of the moving highlight.
#include <QTextEdit>
#include <optional>
#include <vector>

namespace word {

class Document;

class StoryView : public QTextEdit {
    Q_OBJECT
public:
    struct Settings {
        bool showHiddenText = false;
        bool showDeletedText = true;
        bool markRevisions = true;
    };

    explicit StoryView(Document& document, QWidget* parent = nullptr);

    void setSettings(const Settings& settings);
    const Settings& settings() const { return m_settings; }
    // Screen pixels; nothing when the range is not within the visible part of the view.
    std::optional<QRect> screenRect(qint32 start, qint32 end) const;
    // From 1, counted over the laid-out lines of the whole story.
    qint32 lineNumber(qint32 position) const;
    void scrollTo(qint32 position);
    // The moving highlight over a story range; an empty range hides it.
    void setHighlight(qint32 start, qint32 end);
    QWidget* highlightOverlay() const { return m_overlay; }
    // The text as the view shows it.
    QString shownText() const { return toPlainText(); }

private:
    void rebuild();
    qint32 viewPosition(qint32 storyPosition) const;
    std::optional<QRect> viewportRect(qint32 start, qint32 end) const;
    void placeOverlay();

    Document& m_document;
    Settings m_settings;
    std::vector<qint32> m_map;   // story position -> view position
    QWidget* m_overlay;
    qint32 m_highlightStart = 0;
    qint32 m_highlightEnd = 0;
};

}  // namespace word
