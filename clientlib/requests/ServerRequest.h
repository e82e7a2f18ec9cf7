#pragma once
// The shape the login, server-information and profile requests share: Init stores the
// connection, the operation hands one numbered request to the request form, and the form's
// answer or error becomes the object's one completion event. The older classes keep the form
// after an error and read back through functions; the small ones release it on either event
// and read back through properties.
#include "FormHolder.h"

#include "shared/trace/Procedure.h"

#include <functional>

namespace clientlib {

class ServerRequest : public FormHolder {
protected:
    enum class Shape { Older, Small };

    ServerRequest(QString className, Shape shape) : m_className(std::move(className)), m_shape(shape) {}


    // Runs an operation: nothing is sent before Init, otherwise as startRequest. True once the
    // request is with the form, whose event then follows.
    bool handOver(trace::Procedure& proc, Reporting reporting, const std::function<void()>& send);
    // The small shape's hand-over: the body as built, every value already encoded.
    void post(const QString& body, const QString& errorPrefix);
    QString encode(const QString& value) { return quillonForm().encode(value); }

    // The end of a file answer (the form refuses an error document in its place): the form
    // is let go and the completion event raised.
    void completeFileAnswer();

    // Raises the class's completion event; the flag says whether an error text is stored.
    virtual void raiseCompletion(bool errorsEncountered) = 0;

    QString m_sXMLResponse, m_sErrorMessage;

private:
    QString handlerName(const QString& event) const;
    void quillonForm_RequestComplete(QString& response) override;
    void quillonForm_RequestError(QString& message) override;

    QString m_className;
    Shape m_shape;
};

// The older shape: results read through functions, a status event that is never raised.
class OlderFormRequest : public ServerRequest {
public:
    QString getErrorMessage() const { return m_bInitialized ? m_sErrorMessage : QString(); }
    QString getXMLResponse() const { return m_sXMLResponse; }

    com::Event<QString&> StatusUpdate;
    com::Event<bool&> RetrievalComplete;

protected:
    explicit OlderFormRequest(QString className) : ServerRequest(std::move(className), Shape::Older) {}

private:
    void raiseCompletion(bool errors) override { RetrievalComplete.fire(errors); }
};

// The small shape: results read through properties; the completion event is the class's own.
class PropertyRequest : public ServerRequest {
public:
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password) {
        storeConnection(servletURL, login, password);
    }
    const QString& xmlResponse() const { return m_sXMLResponse; }
    const QString& errorMessage() const { return m_sErrorMessage; }

protected:
    explicit PropertyRequest(QString className) : ServerRequest(std::move(className), Shape::Small) {}
};

// The small shape completing with RetrievalComplete.
class SmallFormRequest : public PropertyRequest {
public:
    com::Event<bool&> RetrievalComplete;

protected:
    explicit SmallFormRequest(QString className) : PropertyRequest(std::move(className)) {}

private:
    void raiseCompletion(bool errors) override { RetrievalComplete.fire(errors); }
};

}  // namespace clientlib
