#pragma once
// The chooser window's framer bound to the word processor: a template opened read-only in
// the word processor it is given, shown in a view of its own.
#include "templates/chooser/ChooserControls.h"

#include "platform/word/Document.h"

#include <QPointer>
#include <functional>

class QStackedLayout;

namespace word {
class Application;
}

namespace templates {

class PreviewFramer : public FramerControl {
public:
    explicit PreviewFramer(std::function<word::Application*()> wordServer);
    ~PreviewFramer() override;

    void SetVisible(bool visible) override;
    bool Visible() const override;
    void SetSize(qint32 width, qint32 height) override;
    // The view shows the document alone: there are no bars to switch off.
    void SetBars(bool, bool, bool) override {}
    void Activate() override;
    // Raises 429 without a word processor, and its error when the file does not open.
    void OpenReadOnly(const QString& path, const QString& progId) override;
    // Raises 91 without an open document.
    void SetAttachedTemplate(const QString& path) override;
    bool DocumentIsOpen() const override { return m_document != nullptr; }
    void Close() override;
    QWidget* view() override { return m_view; }
    word::DocumentPtr document() const { return m_document; }

private:
    std::function<word::Application*()> m_wordServer;
    QPointer<QWidget> m_view;
    QStackedLayout* m_layout;
    QPointer<QWidget> m_documentView;
    word::DocumentPtr m_document;
};

}  // namespace templates
