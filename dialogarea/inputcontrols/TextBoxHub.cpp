/*
 * Turns a hub's events into actions on a line edit and sends the box's text back through the hub
 * as a field value. The handlers ask the textBox callback for the box when an event arrives, so an
 * error raised for a missing box falls inside the handler's own error handling. The subscriptions
 * go into the caller's vector, which thereby decides how long the handlers listen.
 */
#include "TextBoxHub.h"

#include "FieldControls.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

namespace inputcontrols {

using trace::Procedure;

clsFieldValStrings FieldValue(const QString& sText) {
    clsFieldValStrings values;
    values.Add(sText, FieldValueType::Default);
    return values;
}

// The Procedure is made anew at each event, not when subscribing, so one returned handler can
// serve many events.
std::function<void()> LoggedHubHandler(const QString& sControlName, const char* sEvent, std::function<void()> body, qint32 nSeverity) {
    const QString source = sControlName + QStringLiteral(".m_objInputControlImpl_") + QLatin1String(sEvent);
    return [source, body = std::move(body), nSeverity] {
        Procedure proc(source);
        proc.logged(body, nSeverity);
    };
}

void ListenAsTextBox(IInputControlImpl& hub, const QString& sControlName, std::function<QLineEdit&()> textBox,
                     std::vector<com::Subscription>& subscriptions) {
    const auto source = [sControlName](const char* handler) { return sControlName + QStringLiteral(".m_objInputControlImpl_") + QLatin1String(handler); };
    const auto logged = [sControlName](const char* handler, std::function<void()> body, qint32 severity = 2) {
        return LoggedHubHandler(sControlName, handler, std::move(body), severity);
    };
    IInputControlImpl* hubPtr = &hub;
    subscriptions.push_back(hub.ValueInitialized.subscribe([source, textBox](qint32, const QString& sValue) {
        Procedure proc(source("ValueInitialized"));
        proc.topLevel([&] { textBox().setText(sValue); });
    }));
    subscriptions.push_back(hub.CurrentValueApplied.subscribe(logged("CurrentValueApplied", [source, textBox, hubPtr] {
        modAppTrace::GlobalTrace(source("CurrentValueApplied"), QStringLiteral("Entering sub"));
        hubPtr->Fire_ValueChanged(FieldValue(textBox().text()), false);
        modAppTrace::GlobalTrace(source("CurrentValueApplied"), QStringLiteral("Exiting sub"));
    })));
    subscriptions.push_back(hub.Clear.subscribe(logged("Clear", [textBox, hubPtr] {
        textBox().setText(QString());
        // Comes after the text is emptied, so that a change flagged by the emptying itself does
        // not stay pending.
        hubPtr->setChangeInProcess(false);
    })));
    subscriptions.push_back(hub.SetFocus.subscribe(logged("SetFocus", [textBox] {
        QLineEdit& box = textBox();
        // Qt's setFocus reports no error for a hidden or disabled box, so this test turns a
        // request that cannot work now into a logged failure.
        if (!box.isVisible() || !box.isEnabled()) rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
        box.setFocus();
    }, 4)));
    subscriptions.push_back(hub.Highlight.subscribe(logged("Highlight", [textBox] { SelectTextInTextBox(textBox()); })));
}

}  // namespace inputcontrols
