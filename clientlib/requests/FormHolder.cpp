/*
 * Lends the library's shared form to one request object at a time of need. quillonForm subscribes
 * the object to the form's three events, startRequest sends under error reporting, and releaseForm
 * ends the hold.
 */
#include "FormHolder.h"

#include "shared/trace/Procedure.h"

namespace clientlib {

FormHolder::FormHolder() : m_library(ClientLibrary::loadedIntoCurrent()) {}

FormHolder::~FormHolder() {
    // The subscriptions call back into this object, so they are dropped before it goes.
    m_bInitialized = false;
    releaseForm();
}

void FormHolder::storeConnection(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
    m_bInitialized = true;
    m_servletURL = servletURL;
    m_login = login;
    m_password = password;
}

quillonPenmanTalker& FormHolder::quillonForm() {
    // Further calls during a hold return the same form and do not subscribe again.
    if (!m_form) {
        m_form = &m_library->form();
        m_complete = m_form->RequestComplete.subscribe([this](QString& text) { quillonForm_RequestComplete(text); });
        m_binary = m_form->BinaryReceived.subscribe([this] { quillonForm_BinaryReceived(); });
        m_error = m_form->RequestError.subscribe([this](QString& text) { quillonForm_RequestError(text); });
    }
    return *m_form;
}

bool FormHolder::startRequest(trace::Procedure& proc, const std::function<void()>& send, Reporting reporting) {
    const auto run = [&] {
        proc.step();
        quillonForm();
        proc.step();
        send();
        return true;
    };
    const bool handedOver = reporting == Reporting::Box ? proc.topLevel(run) : proc.logged(run);
    // A send that failed brings no answer, so the object must not go on hearing answers meant for
    // other holders.
    if (!handedOver) releaseForm();
    return handedOver;
}

void FormHolder::releaseForm() {
    m_complete.reset();
    m_binary.reset();
    m_error.reset();
    // Only the pointer is cleared; the form belongs to the library.
    m_form = nullptr;
}

}  // namespace clientlib
