/*
 * Remembers a destination and a method name and calls that method by name when the page is
 * clicked, logging a failure instead of passing it back to the page.
 */
#include "templates/chooser/clsForwardHtmlEvent.h"

#include "platform/runtime/Error.h"
#include "shared/trace/modAppTrace.h"
#include "templates/chooser/TemplateErrors.h"

namespace templates {
namespace {
constexpr const char* cls = "clsForwardHtmlEvent";
}

void clsForwardHtmlEvent::testclick() {
    modAppTrace::MsgBox(QStringLiteral("test clicked "), 4096, {}, 3);
}

void clsForwardHtmlEvent::Set_Destination(NamedMethods* oInObject, const QString& sInMethod) {
    // Only the pointer is kept, so the destination must outlive the binding.
    m_destination = oInObject;
    m_method = sInMethod;
    m_bound = true;
}

void clsForwardHtmlEvent::Set_Destination_val(NamedMethods* oInObject, const QString& sInMethod, const QString&) {
    logged(cls, "Set_Destination_val", [&](qint32&) { Set_Destination(oInObject, sInMethod); });
}

void clsForwardHtmlEvent::My_Default_Method() {
    logged(cls, "My_Default_Method", [&](qint32&) {
        // Never bound is a quiet exit, whereas bound to a null destination is logged as an error.
        if (!m_bound) return;
        if (!m_destination) rt::raise(rt::err::ObjectNotSet);
        m_destination->CallMethod(m_method);
    });
}

}  // namespace templates
