#pragma once
// What the input controls read of the field that owns them (clsRegion) and of the header
// form they sit on (clsHeaderInstance), each named as its owner names the members. The
// editor binds them; tests script them.
#include "dialogarea/HeaderFieldOps.h"

#include <QString>
#include <QtGlobal>

namespace forms {
class Control;
class Form;
}

namespace inputcontrols {

// Twips of the host form.
using RECT = modCaseHeader::RECT;

// The header grid's place on the form and its current cell's, relative to the grid (twips).
struct GridCellGeometry {
    double GridLeft = 0, GridTop = 0;
    double CellLeft = 0, CellTop = 0, CellWidth = 0, CellHeight = 0;
};

class InputRegion {
public:
    virtual ~InputRegion() = default;
    virtual qint16 fieldTypeID() const = 0;
    virtual QString Label() const = 0;
    // The label as its caption shows it: every "&" of the label's own text as written, and
    // the access key's marker, with bWithAccessKey, marking its letter.
    virtual QString Caption(bool bWithAccessKey) const = 0;
    // The label takes this place in the tab order, the input control the next one.
    virtual qint16 TabIndex() const = 0;
    virtual qint32 MaxChars() const = 0;
    virtual bool IsEditable() const = 0;
    // GUITYPEID: 5 date, 10 time, 11 date and time, and the other kinds.
    virtual qint32 GuiType() const = 0;
    virtual RECT InputControlRect() const = 0;
    virtual RECT LabelRect() const = 0;
};

class InputHeaderForm {
public:
    virtual ~InputHeaderForm() = default;
    virtual QString HeaderID() const = 0;
    // The header form's user control (clsHeaderInstance.Dialog.Controls) and the header
    // summary's (HeaderSummary.SummaryControl.Controls), where controls are made by name.
    virtual forms::Form& DialogControls() = 0;
    virtual forms::Form& SummaryControls() = 0;
    // The user control the form's own controls go into (their places are then the
    // control's, which lies at the form's top left); null puts them on the form itself.
    virtual forms::Control* DialogContainer() { return nullptr; }
    virtual GridCellGeometry HeaderGrid() const = 0;
    // The characters typed into a search field that the next online search takes as its prefill.
    virtual QString SearchTypeAhead() const = 0;
    virtual void setSearchTypeAhead(const QString& sText) = 0;
    // The main window's document framer's flag (property 0x1001C) that a header field,
    // not the document, holds the focus.
    virtual void setFramerFieldFocus(bool bFocus) = 0;
    // The shown value of the header's procedure-date field (type 40); empty without one.
    virtual QString procedureDate() const = 0;
};

}  // namespace inputcontrols
