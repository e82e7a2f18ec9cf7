// A grid column's cell input control: the header field's own kind of control, made for the
// column's mapped field and placed over the grid's current cell each time it is shown; the
// hub's events write the result into the grid. Also the status-bar help of the column's cells.
#include "clsHeaderGridCol.h"

#include "clsHeaderGrid.h"

#include "components/enums/InterfaceEnums.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/header/clsHeaderState.h"
#include "dialogarea/inputcontrols/clsICEComboListbox.h"
#include "dialogarea/inputcontrols/clsICEContact.h"
#include "dialogarea/inputcontrols/clsICEDateTime.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "dialogarea/inputcontrols/clsICESearch.h"
#include "dialogarea/inputcontrols/InputControlLinks.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

// Every kind of input control has its case in AssignICE: a new kind without one does not build.
#pragma GCC diagnostic error "-Wswitch"

namespace headergrid {

namespace {
// Value type handed to the hub's InitValue for date and plain cells; contact cells are not given
// an initial value here.
constexpr qint32 kDefaultValue = 0;
constexpr auto kHeavy = TRACE_LEVEL::tlHEAVYDEBUG;
}  // namespace

// Raises instead of returning null, so the set-up below can use the reference unchecked. The two
// failures stay apart: ObjectNotSet when the column has no mapped field, TypeMismatch when it has
// one that the input controls cannot edit.
inputcontrols::InputRegion& clsHeaderGridCol::mappedInputRegion() const {
    if (!m_objMappedRegion) rt::raise(rt::err::ObjectNotSet);
    // The form's fields are the header fields that the input controls edit.
    auto* region = dynamic_cast<inputcontrols::InputRegion*>(m_objMappedRegion.get());
    if (!region) rt::raise(rt::err::TypeMismatch);
    return *region;
}

void clsHeaderGridCol::AssignICE() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.AssignICE"));
    proc.inner([&] {
        proc.step();
        GridForm& form = ParentInstance();
        // A column without a mapped field gets past this line, but each kind that makes a control
        // then raises in mappedInputRegion; only the None case ends with just a message.
        if (m_objMappedRegion) form.SetTabIndex(*m_objMappedRegion);
        // Each kind of control is made for the mapped field on the form, told that it serves a grid cell.
        auto assign = [&](const char* sText, auto control, auto&& init) {
            GlobalTrace(proc.source(), QLatin1String(sText) + m_sLabel);
            // Init comes before setInputControl because the latter takes the hub from the control
            // and subscribes to it. If Init raises, the column keeps the control, hub and
            // ownership mark it had.
            init(*control);
            setInputControl(control);
            m_bOwnsInputControl = true;
        };
        proc.step();
        switch (gui::inputControlOf(m_eGuiType)) {
        case gui::InputControlKind::FreeText:
            assign("Setting up textbox for ", std::make_shared<inputcontrols::clsICEFreeText>(),
                   [&](auto& c) { c.Init(mappedInputRegion(), form.InputForm(), true, false); });
            break;
        case gui::InputControlKind::Search:
            assign("Setting up ICESearch for ", std::make_shared<inputcontrols::clsICESearch>(),
                   [&](auto& c) { c.Init(mappedInputRegion(), form.InputForm(), true); });
            break;
        case gui::InputControlKind::ComboList:
            // The mapped field's tree node name picks the list, so the cell offers the choices of
            // the field it is mapped to.
            assign("Setting up ICECombolist for ", std::make_shared<inputcontrols::clsICEComboListbox>(), [&](auto& c) {
                // A missing pick list fails the set-up.
                c.Init(mappedInputRegion(), form.InputForm(), m_parentGrid->Area().SearchList(m_objMappedRegion->TreeNodeName()), true);
            });
            break;
        case gui::InputControlKind::DateTime:
            assign("Setting up ICEDateTime for ", std::make_shared<inputcontrols::clsICEDateTime>(),
                   [&](auto& c) { c.Init(mappedInputRegion(), form.InputForm(), true); });
            break;
        case gui::InputControlKind::Contact:
            assign("Setting up ICEContact for ", std::make_shared<inputcontrols::clsICEContact>(),
                   [&](auto& c) { c.Init(mappedInputRegion(), form.InputForm(), true); });
            break;
        // Nothing is assigned here. On a column that had no control the hub stays null, and the
        // display, hide and discard methods below then do nothing to it.
        case gui::InputControlKind::None: {
            // The set-up goes on without a control for this column.
            QString text = QStringLiteral("GuiType not implemented: ") + QString::number(m_eGuiType);
            modAppTrace::ErrMsgBox(text);
            break;
        }
        }
    });
}

// Replaces the control and everything derived from it: the old subscriptions, the cached hub and
// the required mark. A null control is allowed and leaves the column without a hub, which the
// methods below test for.
void clsHeaderGridCol::setInputControl(std::shared_ptr<inputcontrols::IInputControl> objControl) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.InputControl"));
    proc.logged([&] {
        m_hubSubscriptions.clear();
        m_objInputControl = std::move(objControl);
        m_objInputControlImplementation = m_objInputControl ? m_objInputControl->Implementation() : nullptr;
        if (!m_objInputControlImplementation) return;
        // Set before the column starts listening, and read from the mapped field only at this
        // point. Without a mapped field no value is required.
        m_objInputControlImplementation->setValueRequired(m_objMappedRegion && m_objMappedRegion->IsRequiredForUpload());
        listenToHub();
    });
}

// Both columns are marked as shared before the hub is taken, since from then on one event reaches
// the handlers of both. The owner needs its control by now, or a null one is shared. This column
// does not mark itself as the control's owner.
void clsHeaderGridCol::ShareInputControl(clsHeaderGridCol& objOwner) {
    objOwner.m_bSharedInputControl = m_bSharedInputControl = true;
    setInputControl(objOwner.m_objInputControl);
}

// With two columns on one hub, a single ValueChanged runs both handlers; only the column the grid
// names as displayed may act, or the text would be written for the other column too. An unshared
// column acts on each event, and a shared one without a parent grid on none.
bool clsHeaderGridCol::HandlesHubEvents() const {
    return !m_bSharedInputControl || (m_parentGrid && m_parentGrid->DisplayedInputCol() == this);
}

// Needs a hub: setInputControl returns early when there is none. The handlers hold a bare pointer
// to this column, so the subscriptions are kept in the column itself and must not outlive it.
void clsHeaderGridCol::listenToHub() {
    inputcontrols::IInputControlImpl& hub = *m_objInputControlImplementation;
    m_hubSubscriptions.push_back(hub.ValueChanged.subscribe([this](const clsFieldValStrings& typed) {
        if (HandlesHubEvents()) CellValueChanged(typed);
    }));
    m_hubSubscriptions.push_back(hub.Reset.subscribe([this] {
        if (!HandlesHubEvents()) return;
        GlobalTrace(QStringLiteral("clsHeaderGridCol.m_objInputControlImplementation_Reset"), QStringLiteral("Entering sub"));
        ResetCurrentCell();
    }));
    m_hubSubscriptions.push_back(hub.ShowDialog.subscribe([this](qint32 eDialogType, const QString&) {
        if (!HandlesHubEvents()) return;
        Procedure proc(QStringLiteral("clsHeaderGridCol.m_objInputControlImplementation_ShowDialog"));
        proc.logged([&] { ShowContactDialog(eDialogType); });
    }));
}

// Other dialog types are dropped before the grid is looked at, so a search request from the
// control does nothing here, even in a column that has no grid.
void clsHeaderGridCol::ShowContactDialog(qint32 eDialogType) {
    if (eDialogType != dialogtype::CCList && eDialogType != dialogtype::CCListNet) return;
    if (!m_parentGrid) rt::raise(rt::err::ObjectNotSet);
    GridArea& area = m_parentGrid->Area();
    // The dialog opens empty: the typed key reaches it as the kept insertion text.
    area.ShowDialog(eDialogType, true, true, QString(), m_objMappedRegion.get(), m_objInputControlImplementation.get());
    // Only CCList has the focus moved to it by this call; CCListNet is opened and left as
    // ShowDialog leaves it.
    if (eDialogType == dialogtype::CCList) area.SetDialogFocus();
}

// Fills the control for the current cell and then shows it. The key that opened the cell counts in
// two cases: a date column may turn it into a date, and a contact column keeps it with its shift
// state for the dialog. In other columns the control starts with the cell's text and the key is
// not used here.
void clsHeaderGridCol::DisplayInputControl(const QString& sCellValue, qint16 nKeyCode, qint16 nShift) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.DisplayInputControl"));
    proc.inner([&] {
        proc.step();
        // A column without a control is passed over quietly; one that has a control but no grid
        // raises on the next line.
        if (!m_objInputControlImplementation) return;
        if (!m_parentGrid) rt::raise(rt::err::ObjectNotSet);
        GridArea& area = m_parentGrid->Area();
        if (IsDateColumn()) {
            const QString value = InitialDateValue(sCellValue, nKeyCode);
            GlobalTrace(proc.source(), QStringLiteral("Initializing date to ") + value, kHeavy);
            m_objInputControlImplementation->InitValue(kDefaultValue, value);
        } else if (IsContactColumn()) {
            area.PreserveInsertionText(nKeyCode, nShift);
        } else {
            GlobalTrace(proc.source(), QStringLiteral("Initializing control to: ") + sCellValue, kHeavy);
            m_objInputControlImplementation->InitValue(kDefaultValue, sCellValue);
        }
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Current Word Selection Start: ") + QString::number(area.CurrentSelectionStart()));
        // The same control serves cell after cell, so the value goes in before it is shown;
        // otherwise the text of the cell edited before could appear.
        m_objInputControlImplementation->Show();
        DisplayToolTip();
    });
}

// Gives the date to start with. For a cell holding 01/15/2008, T gives today in the short format,
// P gives the form's procedure date, and another key leaves 01/15/2008.
QString clsHeaderGridCol::InitialDateValue(const QString& sCellValue, qint16 nKeyCode) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.InitialDateValue"));
    QString value = sCellValue;
    proc.logged([&] {
        const QString key = modCaseHeader::KeyCodes().sfnUpperCaseCharFromKeyCode(nKeyCode);
        if (key == QLatin1String("T")) {
            value = rt::Format(rt::Now(), QStringLiteral("Short Date"));
        } else if (key == QLatin1String("P")) {
            const QString procedureDate = ParentInstance().InputForm().procedureDate();
            // With no procedure date on the form, P keeps the cell's own text instead of blanking
            // it.
            if (!procedureDate.isEmpty()) value = procedureDate;
        }
    });
    return value;
}

void clsHeaderGridCol::HideInputControl() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.HideInputControl"));
    proc.inner([&] {
        if (m_objInputControlImplementation) m_objInputControlImplementation->Hide();
    });
}

// Hides the control without keeping what was typed, unlike HideInputControl alone. The mark must
// be cleared before the hide, because hiding can take the keyboard away and the text would then
// arrive in CellValueChanged as an edit.
void clsHeaderGridCol::DiscardInputControl() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.DiscardInputControl"));
    proc.inner([&] {
        // A control that loses the keyboard with a change in process hands its text over.
        if (m_objInputControlImplementation) m_objInputControlImplementation->setChangeInProcess(false);
        HideInputControl();
    });
}

// Help for the control while it is open. Columns that are neither date nor contact return early
// and leave the current help text standing.
void clsHeaderGridCol::DisplayToolTip() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.DisplayToolTip"));
    proc.logged([&] {
        QString text;
        if (IsDateColumn())
            text = QStringLiteral("<Enter> applies date to current cell.  <Esc> leaves cell as is.  F3 clears the cell.  "
                                  "\"T\" sets date to today. \"P\" sets date to procedure date.");
        else if (IsContactColumn())
            text = QStringLiteral("Press Alt-o to apply the current ") + m_sLabel +
                   (gui::guiTypeRow(m_eGuiType).multiValue ? QStringLiteral("s") : QString()) +
                   QStringLiteral(" to the grid.  Press Alt-L to leave grid alone.");
        else
            return;
        // For a multi-value contact type an "s" follows the label, so a label of CC reads "the
        // current CCs to the grid".
        m_parentGrid->Area().SetToolTip(text);
    });
}

// Help for a cell that is not open yet. lRow is a result row of the header state, not a grid row;
// after a sort the two differ, so callers pass the grid's row data. An override is tested first,
// so its ESC help wins over the help for contact and date cells.
void clsHeaderGridCol::DisplayEditCellToolTip(qint32 lRow) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.DisplayEditCellToolTip"));
    proc.logged([&] {
        proc.step();
        clsHeaderState& state = currentState();
        // The cell is looked up under this column's own sub type, so for a contact the override
        // test looks at one of its three forms.
        const xml::Node cell = state.GridValueNode(state.ResultRowNode(lRow), m_iFieldTypeID, m_eCCSubFieldType);
        const QString edited = QStringLiteral("This cell may be edited.  Type to display ");
        const QString clear = QStringLiteral(".  Or, to clear the value in this cell, press F3.");
        QString text;
        if (state.CellOverrideExists(cell))
            text = QStringLiteral("The original value of this cell has been overridden.  Press ESC to retrieve the "
                                  "original value.  Or, type to revise the value.");
        else if (IsContactColumn())
            text = edited + QStringLiteral("the contact dialog") + clear;
        else if (m_eDataType == datatype::dtDate)
            text = edited + QStringLiteral("a date entry dialog") + clear;
        else
            text = edited + QStringLiteral("a text entry dialog") + clear;
        proc.step();
        m_parentGrid->Area().SetToolTip(text);
    });
}

}  // namespace headergrid
