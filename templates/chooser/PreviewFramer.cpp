/*
 * Shows one document at a time, read-only, in a widget that the chooser window can place and size.
 * OpenReadOnly closes the former document, opens the new one, puts a fresh view of it into the
 * stacked layout and then announces it. The widgets are held by QPointer, since a Qt parent may
 * delete them first.
 */
#include "templates/chooser/PreviewFramer.h"

#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/word/StoryView.h"

#include <QStackedLayout>

namespace templates {

PreviewFramer::PreviewFramer(std::function<word::Application*()> wordServer)
    : m_wordServer(std::move(wordServer)), m_view(new QWidget), m_layout(new QStackedLayout(m_view)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// The window the view sits in may be gone first; then it took the view along.
PreviewFramer::~PreviewFramer() {
    Close();
    delete m_view.data();
}

void PreviewFramer::SetVisible(bool visible) {
    if (m_view) m_view->setVisible(visible);
}

// Asks for isHidden, not isVisible, so a shown view still counts as visible while the window
// around it is hidden.
bool PreviewFramer::Visible() const { return m_view && !m_view->isHidden(); }

void PreviewFramer::SetSize(qint32 width, qint32 height) {
    if (m_view) m_view->resize(qMax(0, forms::toPixels(width)), qMax(0, forms::toPixels(height)));
}

void PreviewFramer::Activate() {
    if (m_document) m_document->Activate();
}

void PreviewFramer::OpenReadOnly(const QString& path, const QString&) {
    word::Application* server = m_wordServer ? m_wordServer() : nullptr;
    if (!server) rt::raise(rt::err::CannotCreateObject);
    // Closed only once a word processor is at hand: without one, the document already shown stays
    // open.
    Close();
    m_document = server->Documents().Open(path, false);
    auto* view = new word::StoryView(*m_document, m_view);
    view->setReadOnly(true);
    m_layout->addWidget(view);
    m_layout->setCurrentWidget(view);
    m_documentView = view;
    // Fired last, so that handlers find both the document and its view in place.
    OnDocumentOpened.fire();
}

void PreviewFramer::SetAttachedTemplate(const QString& path) {
    if (!m_document) rt::raise(rt::err::ObjectNotSet);
    m_document->SetAttachedTemplate(path);
}

void PreviewFramer::Close() {
    // The view was built on the document, so it goes first.
    delete m_documentView.data();
    if (!m_document) return;
    const word::DocumentPtr document = std::move(m_document);
    try {
        document->Close(false);
    } catch (...) {
        // A word processor that died took the document with it.
    }
}

}  // namespace templates
