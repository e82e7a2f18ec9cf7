#pragma once
// Hands a page's click to a method of the window: bound to a destination and a method
// name, its default member calls that method without arguments.
#include <QHash>
#include <QString>
#include <functional>

namespace templates {

// An object whose methods are called by name: unknown names raise 438.
class NamedMethods {
public:
    virtual ~NamedMethods() = default;
    virtual void CallMethod(const QString& name) = 0;
};

class clsForwardHtmlEvent {
public:
    void testclick();
    void Set_Destination(NamedMethods* oInObject, const QString& sInMethod);
    // sVal never reaches the destination.
    void Set_Destination_val(NamedMethods* oInObject, const QString& sInMethod, const QString& sVal);
    // The default member, what the page's click calls; unbound it does nothing.
    void My_Default_Method();

private:
    NamedMethods* m_destination = nullptr;
    QString m_method;
    bool m_bound = false;
};

}  // namespace templates
