#pragma once
// The running-object table (objects published by name for others to get) and the
// word processor's list of add-ins with their connect state.
#include "platform/com/Object.h"

#include <QList>
#include <QString>

namespace com {

// Publishes an object under a name (a programmatic identifier as a rule); the answer
// is the cookie that revokes it. A second object of the same name hides the first
// until revoked.
quint32 registerActiveObject(const QString& name, ObjectPtr object);
bool revokeActiveObject(quint32 cookie);
// The newest live object of the name; raises 429 when none runs, as getting a running
// object did.
ObjectPtr getActiveObject(const QString& name);

// An add-in as the word processor lists it.
struct AddInEntry {
    QString progId;
    QString description;
    bool connected = false;
    ObjectPtr object;  // while connected
};

class AddIns {
public:
    // Adds the add-in, or updates its description when listed.
    void add(const QString& progId, const QString& description);
    bool remove(const QString& progId);
    // The entry, or nullptr; identifiers compare without regard to case.
    AddInEntry* find(const QString& progId);
    // Connecting creates the object by its identifier (429 when unknown); disconnecting
    // lets it go.
    void setConnected(const QString& progId, bool connected);
    const QList<AddInEntry>& entries() const { return m_entries; }

private:
    QList<AddInEntry> m_entries;
};

}  // namespace com
