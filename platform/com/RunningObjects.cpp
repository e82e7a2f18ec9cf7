/*
 * Keeps published objects in a mutex-guarded list in the order they were published, and finds them
 * by name from the newest back, so revoking the newest uncovers the one before it. The add-in list
 * is separate, belongs to its AddIns object and takes no lock; connecting an entry creates its
 * object through the factory.
 */
#include "platform/com/RunningObjects.h"

#include "platform/com/Factory.h"

#include <QMutex>

namespace com {
namespace {

struct Active {
    quint32 cookie;
    QString name;
    ObjectPtr object;
};

struct Table {
    QMutex mutex;
    QList<Active> objects;  // oldest first
    quint32 next = 1;
};
Table& table() {
    static Table t;
    return t;
}

}  // namespace

quint32 registerActiveObject(const QString& name, ObjectPtr object) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    const quint32 cookie = t.next++;
    t.objects.append({cookie, name, std::move(object)});
    return cookie;
}

bool revokeActiveObject(quint32 cookie) {
    // Declared before the locker and so destroyed after it: an object whose destructor uses this
    // table does not block on the mutex.
    ObjectPtr released;  // let go outside the lock
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    for (qsizetype i = 0; i < t.objects.size(); ++i) {
        if (t.objects[i].cookie == cookie) {
            released = t.objects.takeAt(i).object;
            return true;
        }
    }
    return false;
}

ObjectPtr getActiveObject(const QString& name) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    for (qsizetype i = t.objects.size() - 1; i >= 0; --i)
        if (t.objects[i].name.compare(name, Qt::CaseInsensitive) == 0) return t.objects[i].object;
    rt::raise(rt::err::CannotCreateObject);
}

void AddIns::add(const QString& progId, const QString& description) {
    if (AddInEntry* e = find(progId)) {
        e->description = description;
        return;
    }
    m_entries.append({progId, description, false, nullptr});
}

bool AddIns::remove(const QString& progId) {
    return m_entries.removeIf([&](const AddInEntry& e) { return e.progId.compare(progId, Qt::CaseInsensitive) == 0; }) > 0;
}

// The pointer leads into m_entries, so it must not be kept across an add or a remove.
AddInEntry* AddIns::find(const QString& progId) {
    for (AddInEntry& e : m_entries)
        if (e.progId.compare(progId, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

void AddIns::setConnected(const QString& progId, bool connected) {
    AddInEntry* e = find(progId);
    if (!e) rt::raise(rt::err::SubscriptOutOfRange);
    if (connected == e->connected) return;
    // createObject raises before either field is assigned, so a failed connect leaves the entry
    // disconnected and without an object.
    e->object = connected ? createObject(e->progId) : nullptr;
    e->connected = connected;
}

}  // namespace com
