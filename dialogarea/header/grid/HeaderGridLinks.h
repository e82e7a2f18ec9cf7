#pragma once
// What the visit and order grid of a header form uses of its neighbours, each named as its
// owner names the members: the header form that owns the grid (clsHeaderInstance with its
// user control and fields) and the header area around it (modCaseHeader and the dialog
// controller). The editor binds them; tests record them.
#include "dialogarea/DialogLinks.h"
#include "dialogarea/header/HeaderFormLinks.h"
#include "dialogarea/header/HeaderLinks.h"
#include "platform/xml/Dom.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsHeaderState;

namespace forms {
class Control;
}

namespace inputcontrols {
class InputHeaderForm;
class PickList;
}  // namespace inputcontrols

namespace headergrid {

// The header form as its grid uses it.
class GridForm {
public:
    virtual ~GridForm() = default;
    // The form's flex grid control (HeaderGrid), its user control (HeaderControl) and the
    // frame of its buttons (fraButtons).
    virtual forms::Control& HeaderGrid() = 0;
    virtual forms::Control& HeaderControl() = 0;
    virtual forms::Control& ButtonFrame() = 0;
    // The form's field of the fieldTypeID; null when it has none.
    virtual std::shared_ptr<header::Region> FindRegion(qint16 nFieldTypeID) = 0;
    // Files a field under its fieldTypeID; the collection's error when the key is in use.
    virtual void AddRegion(std::shared_ptr<header::Region> objRegion) = 0;
    // A new invisible field read from a row-identifier column's node (clsRegion.Init with
    // the row-identifier flag).
    virtual std::shared_ptr<header::Region> NewRowIdentifierRegion(const xml::Node& objColumn) = 0;
    virtual qint32 CurInitCounter() = 0;
    virtual void setConfirmEnabled(bool bEnabled) = 0;
    // The sort and focus shortcuts of the first visible columns.
    virtual void AddColumnShortCuts(qint32 lVisibleColumns) = 0;
    // The form's shortcut table (modCaseHeader.isShortCut and HandleShortCut).
    virtual bool IsShortCut(qint16 nKeyCode, qint16 nShift) = 0;
    virtual void HandleShortCut(qint16 nKeyCode, qint16 nShift) = 0;
    // The field the online search prefills from, and whether the dialog gives the focus
    // back to the grid.
    virtual void setCurrentFocusRegion(qint16 nFieldTypeID) = 0;
    virtual void setSetFocusOnGrid(bool bFocusOnGrid) = 0;
    // Where the cells' input controls are made, and the next tab index for a mapped field.
    virtual inputcontrols::InputHeaderForm& InputForm() = 0;
    virtual void SetTabIndex(header::Region& objRegion) = 0;
};

// The header area around the form (modCaseHeader and the dialog controller).
class GridArea : public header::CurrentHeaderLink {
public:
    // Null when there is none.
    virtual clsHeaderState* CurrentHeaderState() = 0;
    virtual void RecalculateConfirmState() = 0;
    // Left 50, top 50, the host form's width less 100; twips.
    virtual void SizeControlToForm(forms::Control& objControl) = 0;
    // A valid date cut to the institution's date format, else empty (modCaseHeader.sfnFormattedDate).
    virtual QString FormattedDate(QString& sText) = 0;
    // The first panel of the main window's status bar.
    virtual void SetToolTip(const QString& sText) = 0;
    // The dialog controller's ColumnFieldsUpdate event.
    virtual void Fire_ColumnFieldsUpdate(const QString& sFieldValues) = 0;
    // The header dialog's pick list of a tree node name; the collection's error for a name it lacks.
    virtual std::shared_ptr<inputcontrols::PickList> SearchList(const QString& sTreeNodeName) = 0;
    // The dialog manager's Show, and its SetFocus.
    virtual void ShowDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                            dialogarea::Region* objSourceRegion, dialogarea::IInputControlImpl* objInputControlImpl) = 0;
    virtual void SetDialogFocus() = 0;
    // The typed key kept for the contact dialog with the word processor's insertion point,
    // and the start of the word processor's selection.
    virtual void PreserveInsertionText(qint16 nKeyCode, qint16 nShift) = 0;
    virtual qint32 CurrentSelectionStart() = 0;
};

}  // namespace headergrid
