/*
 * Passes AddItem and RemoveItem on to the control bound by Init, raising an error inside guarded
 * when there is none.
 */
#include "listbox/SuperListBoxDirect.h"

#include "listbox/SuperListBox.h"
#include "listbox/modTraceCoverSubs.h"
#include "platform/runtime/Error.h"

namespace RichListBox {

void SuperListBoxDirect::AddItem(QString& Item, const QVariant& Index) {
    modTraceCoverSubs::guarded("SuperListBoxDirect", "AddItem", [&](qint32&) {
        // The QPointer turns null when the control is destroyed, and callers may keep this object
        // longer.
        if (!m_Parent) rt::raise(rt::err::ObjectNotSet);
        m_Parent->AddItem(Item, Index);
    });
}

void SuperListBoxDirect::RemoveItem(const qint32& Index) {
    modTraceCoverSubs::guarded("SuperListBoxDirect", "RemoveItem", [&](qint32&) {
        if (!m_Parent) rt::raise(rt::err::ObjectNotSet);
        m_Parent->RemoveItem(Index);
    });
}

}  // namespace RichListBox
