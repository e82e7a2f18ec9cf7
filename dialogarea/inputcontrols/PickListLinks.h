#pragma once
// What the combo-list control uses of a pick list (clsSearchList) and of the drop-down list
// box that the pick list creates once on the host form and that every control bound to it
// shares (SuperListBox), each named as its owner names the members. The editor binds them;
// tests script them.
#include "platform/com/Events.h"

#include <QString>
#include <QtGlobal>

namespace inputcontrols {

class SuperListBox {
public:
    virtual ~SuperListBox() = default;
    // -1: no selection.
    virtual qint16 ListIndex() const = 0;
    virtual void setListIndex(qint16 nIndex) = 0;
    virtual qint32 ListCount() const = 0;
    virtual qint32 TopIndex() const = 0;
    virtual void setTopIndex(qint32 nIndex) = 0;
    virtual QString List(qint32 nIndex) const = 0;
    virtual void Refresh() = 0;
    virtual void SetFocus() = 0;
    // Whether it is the host form's ActiveControl.
    virtual bool IsActiveControl() const = 0;
    // The container's properties (twips).
    virtual bool Visible() const = 0;
    virtual void setVisible(bool bVisible) = 0;
    virtual void setTop(float f) = 0;
    virtual void setLeft(float f) = 0;
    virtual void setWidth(float f) = 0;
    // The name of the combo box that last got the focus; the others ignore the events.
    QString Tag;

    com::Event<> DblClick, MouseDown, MouseUp, GotFocus, LostFocus;
    com::Event<qint16, qint16> KeyDown, KeyUp;
};

class PickList {
public:
    virtual ~PickList() = default;
    virtual SuperListBox& ListBox() = 0;
    // The first entry that begins with the text (case ignored), else the last that sorts
    // before it, else 0.
    virtual qint32 DescriptionIndex(const QString& sDescription) = 0;
    // Visible, in front, refreshed.
    virtual void ShowListBox() = 0;
    // Hides the list boxes of every pick list of the header dialog.
    virtual void HideAllListBoxes() = 0;
};

}  // namespace inputcontrols
