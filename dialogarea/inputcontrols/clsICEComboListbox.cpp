/*
 * Runs a combo box whose entries come from a list box shared with other controls, and reports the
 * user's choice through a hub. Init makes the combo box, then the hub, then subscribes to hub and
 * list. Gaining the focus claims the list through its Tag; leaving with the list open commits the
 * selected entry or refuses text that does not match it. The combo box's handlers test for the
 * hub, which does not exist yet while the box is made and is gone after TearDown. m_bOwnFocusMove
 * marks focus moves made by the code itself.
 */
#include "clsICEComboListbox.h"

#include "FieldControls.h"
#include "TextBoxHub.h"
#include "dialogarea/modCaseHeader.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"


namespace inputcontrols {

using trace::Procedure;

namespace {
QString at(const QString& name) { return QStringLiteral("clsICEComboListbox.") + name; }

// Sets the flag for a scope and puts back the value it found, so that a guard inside another
// leaves the flag set until the outer one ends.
struct Guard {
    bool& flag;
    bool old;
    explicit Guard(bool& f) : flag(f), old(f) { flag = true; }
    ~Guard() { flag = old; }
};
}  // namespace

void clsICEComboListbox::Init(InputRegion& objRegion, InputHeaderForm& objHeader, std::shared_ptr<PickList> objSearchList, bool bDisplayedFromGrid) {
    Procedure proc(at(QStringLiteral("Init")));
    proc.inner([&] {
        m_objHeader = &objHeader;
        m_bDisplayedFromGrid = bDisplayedFromGrid;
        if (!bDisplayedFromGrid) m_lblLabel = &DefineLabel(objRegion, objHeader, false);
        DefineInputControl(objRegion);
        if (!bDisplayedFromGrid) PlaceListBox();
        m_objInputControlImpl = std::make_shared<IInputControlImpl>();
        // Taken before the move below empties objSearchList. The raw pointer relies on
        // m_objSearchList to keep the pick list that owns the list box.
        m_lstSearchEntries = &objSearchList->ListBox();
        m_objSearchList = std::move(objSearchList);
        listenToHub();
        listenToListBox();
        m_sKeyLogName = objRegion.Label() + QStringLiteral("_ComboBox_");
    });
}

void clsICEComboListbox::DefineInputControl(InputRegion& objRegion) {
    Procedure proc(at(QStringLiteral("DefineInputControl")));
    proc.inner([&] {
        forms::Form& host = m_objHeader->DialogControls();
        // Field type 40 on header "7" gives txtField40_7, and in the grid txtField40_7_Grid, so
        // the two boxes of one field have different names. ownsListBox later compares this name
        // with the list's Tag.
        const QString name = QStringLiteral("txtField") + QString::number(objRegion.fieldTypeID()) + QStringLiteral("_") + m_objHeader->HeaderID() +
                             (m_bDisplayedFromGrid ? QStringLiteral("_Grid") : QString());
        m_ComboBox = &AddFieldControl(*m_objHeader, false, QStringLiteral("ComboBox"), name);
        m_combo = m_ComboBox->as<forms::ComboBox>();
        m_combo->setVisible(false);
        host.setTabIndex(*m_ComboBox, objRegion.TabIndex() + 1);
        const RECT rect = objRegion.InputControlRect();
        // Only the place and the width come from the region; the combo box keeps its own height,
        // which PlaceListBox uses to find its lower edge.
        m_ComboBox->setGeometry(rect.Left, rect.Top, rect.Right - rect.Left, m_ComboBox->Height());
        m_bHandleScrollKey = true;
        QObject::connect(m_combo, &forms::ComboBox::Change, m_combo, [this] { m_ComboBox_Change(); });
        QObject::connect(m_combo, &forms::ComboBox::DropDown, m_combo, [this] { m_ComboBox_DropDown(); });
        auto* events = new ControlEvents(*m_combo);
        m_events = events;
        events->GotFocus = [this] { m_ComboBox_GotFocus(); };
        events->LostFocus = [this] { m_ComboBox_LostFocus(); };
        events->KeyDown = [this](qint16 k, qint16 s) { m_ComboBox_KeyDown(k, s); };
        events->KeyUp = [this](qint16 k, qint16 s) { m_ComboBox_KeyUp(k, s); };
        QObject::connect(m_combo, &forms::ComboBox::Click, m_combo, [this] {
            if (m_objInputControlImpl) m_objInputControlImpl->Fire_MouseClick();
        });
    });
}

// The list starts at the lower edge of the combo box: a box at top 300 with height 315 puts it at
// 615. The combo box must have its final place first.
void clsICEComboListbox::PlaceListBox() {
    m_sngListLeft = float(m_ComboBox->Left());
    m_sngListTop = float(m_ComboBox->Top() + m_ComboBox->Height());
}

forms::ComboBox& clsICEComboListbox::combo() const {
    if (!m_combo) rt::raise(91);
    return *m_combo;
}

// A caption of "&Court:" gives "Court", ready for use inside a sentence.
QString clsICEComboListbox::labelName() const {
    QString caption = m_lblLabel ? m_lblLabel->Text() : QString();
    return caption.remove(QLatin1Char(':')).remove(QLatin1Char('&'));
}

void clsICEComboListbox::listenToHub() {
    IInputControlImpl& hub = *m_objInputControlImpl;
    const auto logged = [](const char* name, std::function<void()> body, qint32 severity = 2) {
        return LoggedHubHandler(QStringLiteral("clsICEComboListbox"), name, std::move(body), severity);
    };
    m_subscriptions.push_back(hub.ValueInitialized.subscribe([this](qint32, const QString& sValue) {
        Procedure proc(at(QStringLiteral("m_objInputControlImpl_ValueInitialized")));
        proc.logged([&] { combo().setText(sValue); });
    }));
    // Commits the list's selected entry, not the typed text; without a selection no value is
    // fired.
    m_subscriptions.push_back(hub.CurrentValueApplied.subscribe(logged("CurrentValueApplied", [this] { UpdateValues(false, true); })));
    m_subscriptions.push_back(hub.Clear.subscribe(logged("Clear", [this] {
        combo().setText(QString());
        // Emptying the text can run m_ComboBox_Change, which sets this flag, so the reset has to
        // come last.
        m_objInputControlImpl->setChangeInProcess(false);
    })));
    m_subscriptions.push_back(hub.SetFocus.subscribe(logged("SetFocus", [this] { combo().setFocus(); }, 4)));
    m_subscriptions.push_back(hub.Highlight.subscribe(logged("Highlight", [this] {
        combo().setSelStart(0);
        combo().setSelLength(qint32(combo().Text().size()));
    })));
    m_subscriptions.push_back(hub.Visible.subscribe([this](bool bShow) {
        Procedure proc(at(QStringLiteral("m_objInputControlImpl_Visible")));
        proc.logged([&] { Display(bShow); });
    }));
}

void clsICEComboListbox::Display(bool bShow) {
    // A true result means nothing is left to do; otherwise the box is laid over the header grid's
    // current cell.
    if (ShowOrHideOnForm(*m_ComboBox, m_lblLabel, m_bDisplayedFromGrid, bShow)) return;
    PlaceOverGridCell(*m_ComboBox, m_objHeader->HeaderGrid(), false);
}

std::shared_ptr<IInputControlImpl> clsICEComboListbox::Implementation() { return m_objInputControlImpl; }

void clsICEComboListbox::TearDown() {
    // The shared list can outlive this control, and its handlers hold this, so they are dropped
    // first. The combo box is let go of but not deleted.
    m_subscriptions.clear();
    m_objInputControlImpl.reset();
    if (m_combo) QObject::disconnect(m_combo, nullptr, m_combo, nullptr);
    delete m_events.data();
    m_combo.clear();
    m_ComboBox = nullptr;
    m_lblLabel = nullptr;
    m_objSearchList.reset();
    m_lstSearchEntries = nullptr;
}

// Commits the selected list entry. Without a selection, text and hub are left alone and only the
// focus moves, if asked for.
void clsICEComboListbox::UpdateValues(bool bEnableConfirm, bool bSetFocus) {
    Procedure proc(at(QStringLiteral("UpdateValues")));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        const qint16 index = m_lstSearchEntries->ListIndex();
        if (index >= 0) {
            combo().setText(m_lstSearchEntries->List(index));
            m_objInputControlImpl->Fire_ValueChanged(FieldValue(combo().Text()), bEnableConfirm);
        }
        if (bSetFocus) focusCombo();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    });
}

void clsICEComboListbox::focusCombo() {
    // While the flag is set m_ComboBox_LostFocus returns early, so this move neither commits a
    // value nor shows the mismatch message.
    Guard own(m_bOwnFocusMove);
    if (m_combo) m_combo->setFocus();
}

void clsICEComboListbox::m_ComboBox_Change() {
    if (m_objInputControlImpl) m_objInputControlImpl->setChangeInProcess(true);
}

void clsICEComboListbox::m_ComboBox_GotFocus() {
    Procedure proc(at(QStringLiteral("m_ComboBox_GotFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        m_bMouseDownInList = false;
        // Passing true keeps the focus from being set again from inside the focus event.
        UpdateListSelection(true);
        combo().setSelStart(0);
        combo().setSelLength(qint32(combo().Text().size()));
        // From here on this control answers the shared list's events, and the one named in the Tag
        // before ignores them.
        m_lstSearchEntries->Tag = m_ComboBox->Name();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Setting m_lstSearchEntries.tag = ") + m_ComboBox->Name());
        m_objInputControlImpl->Fire_GotFocus();
    });
}

void clsICEComboListbox::m_ComboBox_LostFocus() {
    Procedure proc(at(QStringLiteral("m_ComboBox_LostFocus")));
    proc.logged([&] {
        // The refusal box and the focus given back move the focus too: one rule per leaving.
        if (!m_objInputControlImpl || m_bOwnFocusMove) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("LostFocus"));
        // A key still held is released in another control, so its half-seen keystroke must not
        // carry over to the next visit.
        m_bKeyDownReceived = false;
        m_bReceivedKeyWithAlt = false;
        // Focus that went into the list is still part of choosing, and a closed list has nothing
        // to commit; both cases go straight to the end.
        if (!m_lstSearchEntries->IsActiveControl() && m_lstSearchEntries->Visible()) {
            // Opening the list by its arrow is not leaving the field, so the text is not compared;
            // the first entry is selected and the flag used up.
            if (m_bDropDownClicked) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("User clicked combobox dropdown arrow"));
                m_lstSearchEntries->setListIndex(0);
                m_bDropDownClicked = false;
            } else if (!SelectionMatchesComboText()) {
                Guard own(m_bOwnFocusMove);
                const QString text = m_lblLabel ? QStringLiteral("The text in the combobox does not match any of the entries in the ") + labelName() +
                                                      QStringLiteral(" list.")
                                                : QStringLiteral("The text in the combobox does not match any of the entries in the list.");
                modAppTrace::MsgBox(text, prompt::style::SystemModal, QString(), 3);
                combo().setFocus();
            } else {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Updating values"));
                UpdateValues(true, false);
                m_objInputControlImpl->Fire_ValueChanged(FieldValue(combo().Text()), true);
                HideListBox();
            }
        }
        combo().setSelStart(0);
        combo().setSelLength(0);
        m_objInputControlImpl->Fire_LostFocus();
    });
}

}  // namespace inputcontrols
