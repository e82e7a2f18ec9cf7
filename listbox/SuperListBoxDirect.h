#pragma once
// The forwarding object the control hands out through ObjectDirect: callers keep it to
// add and remove items of that control directly.
#include "platform/com/Object.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace RichListBox {

class SuperListBox;

class SuperListBoxDirect : public com::Object {
public:
    void AddItem(QString& Item, const QVariant& Index = {});
    void RemoveItem(const qint32& Index);

private:
    friend class SuperListBox;  // only the library binds it to its control
    void Init(SuperListBox* Parent) { m_Parent = Parent; }
    QPointer<SuperListBox> m_Parent;
};

}  // namespace RichListBox
