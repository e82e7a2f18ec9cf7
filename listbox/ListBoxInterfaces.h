#pragma once
// The list box's other ways in: the owner's callback for the texts of a virtual list, and
// the fixed-table interface with AddItem and RemoveItem that the control implements.
// Made directly, both classes are objects that do nothing.
#include "platform/com/Object.h"

#include <QString>
#include <QVariant>

namespace RichListBox {

// An owner supplies the text of item Index; ID is what it gave SetOwner, so one owner can
// serve several controls.
class ISuperListBoxEvent : public com::Object {
public:
    virtual QString GetItem(qint32 Index, qint32 ID) { return {}; }
};

// An invalid Index leaves the position out (the item goes to the end).
class ISuperListBoxFast : public com::Object {
public:
    virtual void AddItem(QString& Item, const QVariant& Index = {}) {}
    virtual void RemoveItem(qint16 Index) {}
};

}  // namespace RichListBox
