#pragma once
// What every request class shares: the client library loaded into the component that made
// it, and that library's one request form, held only while the object's request is in
// flight, since every holder of the form hears every answer the form gives.
#include "clientlib/ClientLibrary.h"
#include "clientlib/quillonPenmanTalker.h"

#include "platform/com/Events.h"

#include <functional>
#include <memory>

namespace trace {
class Procedure;
}

namespace clientlib {

class FormHolder {
public:
    FormHolder(const FormHolder&) = delete;
    FormHolder& operator=(const FormHolder&) = delete;

protected:
    FormHolder();
    virtual ~FormHolder();

    // The connection every request is sent with; Init marks the object initialised.
    void storeConnection(const QString& servletURL, const QString& login, const http::MaskedSecret& password);

    trace::Context& ctx() { return m_library->context(); }
    ClientLibrary& library() { return *m_library; }

    // Takes the library's form when none is held (made on first use) and listens to it.
    quillonPenmanTalker& quillonForm();
    void releaseForm();
    bool holdsForm() const { return m_form != nullptr; }

    enum class Reporting { Box, Log };
    // Starts a request under the error convention: a failure before the hand-over is reported
    // (a box, or the errors log) and the form let go again, so nobody waits for an event that
    // cannot come. True once the request is with the form.
    bool startRequest(trace::Procedure& proc, const std::function<void()>& send, Reporting reporting = Reporting::Box);

    // The form's events, while it is held. A handler may end the object's hold on the form.
    virtual void quillonForm_RequestComplete(QString&) {}
    virtual void quillonForm_BinaryReceived() {}
    virtual void quillonForm_RequestError(QString& message) = 0;

    bool m_bInitialized = false;
    QString m_servletURL, m_login;
    http::MaskedSecret m_password;

private:
    std::shared_ptr<ClientLibrary> m_library;
    quillonPenmanTalker* m_form = nullptr;
    com::Subscription m_complete, m_binary, m_error;
};

}  // namespace clientlib
