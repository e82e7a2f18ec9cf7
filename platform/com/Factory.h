#pragma once
// Creation by programmatic identifier ("Library.Class") or class identifier
// ("{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}") from one table that each library fills
// at start-up. An identifier nobody registered fails by the runtime's rule: error 429.
#include "platform/com/Object.h"

#include "platform/runtime/Error.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace com {

using Factory = std::function<ObjectPtr()>;

// Registers (or replaces) a class. Identifiers compare without regard to case; the
// class identifier may be empty for a class only made by name.
void registerClass(const QString& progId, const QString& classId, Factory factory);
void unregisterClass(const QString& progId);

// A new object; raises rt::Error 429 with the runtime's text for an identifier that is
// not registered (or whose factory gives nothing).
ObjectPtr createObject(const QString& progId);
ObjectPtr createObjectByClassId(const QString& classId);

// A new object of the expected type; 13 (type mismatch) when it is another.
template <class T>
std::shared_ptr<T> create(const QString& progId) {
    auto typed = std::dynamic_pointer_cast<T>(createObject(progId));
    if (!typed) rt::raise(rt::err::TypeMismatch);
    return typed;
}

// The registration lookup: the class identifier registered for a programmatic
// identifier and back; empty when none.
QString classIdFor(const QString& progId);
QString progIdFor(const QString& classId);
QStringList registeredClasses();

// Registers a class when the program starts:
//   static const com::Registration reg("Lib.clsX", "{...}", [] { return std::make_shared<clsX>(); });
struct Registration {
    Registration(const QString& progId, const QString& classId, Factory factory) {
        registerClass(progId, classId, std::move(factory));
    }
};

}  // namespace com
