/*
 * Keeps a mutex-guarded table from lower-case prog id to factory, with a second map from class id
 * back to that key. Registration fills both maps. Creation looks the factory up under the lock and
 * runs it after the lock is released; creation by class id first turns the identifier into a prog
 * id. An unknown identifier and a factory that gives null end in the same error.
 */
#include "platform/com/Factory.h"

#include <QHash>
#include <QMutex>

namespace com {
namespace {

struct Entry {
    QString progId;
    QString classId;
    Factory factory;
};

struct Table {
    QMutex mutex;
    QHash<QString, Entry> byProgId;   // lower case
    QHash<QString, QString> byClassId;  // lower case class id -> lower case prog id
};
Table& table() {
    // Built on first use, so a static Registration in another source file can fill it whatever
    // order the statics are initialised in.
    static Table t;
    return t;
}

[[noreturn]] void cannotCreate() { rt::raise(rt::err::CannotCreateObject); }

ObjectPtr make(const Factory& factory) {
    ObjectPtr object = factory ? factory() : nullptr;
    if (!object) cannotCreate();
    return object;
}

}  // namespace

void registerClass(const QString& progId, const QString& classId, Factory factory) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    const QString key = progId.toLower();
    // A class registered again may carry another class id; without this the old one would still
    // lead to the new entry.
    if (const auto old = t.byProgId.find(key); old != t.byProgId.end()) t.byClassId.remove(old->classId.toLower());
    t.byProgId.insert(key, {progId, classId, std::move(factory)});
    if (!classId.isEmpty()) t.byClassId.insert(classId.toLower(), key);
}

void unregisterClass(const QString& progId) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // For an unknown prog id take gives an empty entry, so nothing further is removed.
    const Entry old = t.byProgId.take(progId.toLower());
    if (!old.classId.isEmpty()) t.byClassId.remove(old.classId.toLower());
}

ObjectPtr createObject(const QString& progId) {
    Factory factory;
    {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        const auto it = t.byProgId.constFind(progId.toLower());
        if (it == t.byProgId.constEnd()) cannotCreate();
        // A copy, because the entry may be replaced or removed once the lock is gone.
        factory = it->factory;
    }
    return make(factory);  // outside the lock: a constructor may create others
}

ObjectPtr createObjectByClassId(const QString& classId) {
    // Both calls take the lock themselves, and QMutex is not recursive, so it must not be held
    // here.
    const QString progId = progIdFor(classId);
    if (progId.isEmpty()) cannotCreate();
    return createObject(progId);
}

QString classIdFor(const QString& progId) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.byProgId.value(progId.toLower()).classId;
}

QString progIdFor(const QString& classId) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    const QString key = t.byClassId.value(classId.toLower());
    return key.isEmpty() ? QString() : t.byProgId.value(key).progId;
}

QStringList registeredClasses() {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    QStringList names;
    for (const Entry& e : std::as_const(t.byProgId)) names << e.progId;
    // QHash iterates in no fixed order; sorting makes the answer repeatable.
    names.sort(Qt::CaseInsensitive);
    return names;
}

}  // namespace com
