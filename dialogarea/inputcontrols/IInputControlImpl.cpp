/*
 * Passes requests and reports between an input control and the field that owns it, by firing one
 * event for each. It also keeps the flag that tells whether an edit is in progress, and holds that
 * flag still while an initial value is being shown. Position and size go straight to the platform
 * control given to Init, which must come first. Most operations run inside a Procedure that
 * carries their name.
 */
#include "IInputControlImpl.h"

#include "dialogarea/modCaseHeader.h"
#include "platform/forms/Control.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace inputcontrols {

using trace::Procedure;

namespace {
// Gives names such as IInputControlImpl.Show, used for both the procedure and its trace lines.
QString at(const char* name) { return QStringLiteral("IInputControlImpl.") + QLatin1String(name); }
void traceAt(const char* name, const QString& message) { modAppTrace::GlobalTrace(at(name), message); }
}  // namespace

// Every access to position or size comes through here, so a missing control gives error 91 instead
// of a null dereference.
forms::Control& IInputControlImpl::control() const {
    if (!m_objControl) rt::raise(91);
    return *m_objControl;
}

void IInputControlImpl::ApplyCurrentValue() {
    Procedure proc(at("ApplyCurrentValue"));
    proc.inner([&] {
        traceAt("ApplyCurrentValue", QStringLiteral("Applying current value"));
        // The event carries no value: the listener has to know which one to apply.
        CurrentValueApplied.fire();
    });
}

// Only the pointer is stored and nothing here deletes it, so the control must live as long as the
// hub uses it.
void IInputControlImpl::Init(forms::Control* objControl, bool bIsGridOverride) {
    m_objControl = objControl;
    m_bIsGridOverrideControl = bIsGridOverride;
}

void IInputControlImpl::InitValue(qint32 eValueType, const QString& sValue) {
    Procedure proc(at("InitValue"));
    proc.inner([&] {
        // Must be set before the event: a listener that fills its control may call
        // setChangeInProcess(true), and that call then has no effect.
        m_bInitializingValue = true;
        // The destructor clears the flag when a listener throws too; otherwise later edits would
        // never be marked as in progress.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_bInitializingValue};
        ValueInitialized.fire(eValueType, sValue);
    });
}

void IInputControlImpl::ChangeFont(bool bBold, qint32 nColor) {
    Procedure proc(at("ChangeFont"));
    proc.logged([&] { ChangeFontEvent.fire(bBold, nColor); });
}

void IInputControlImpl::Fire_Reset() {
    Procedure proc(at("Fire_Reset"));
    proc.inner([&] {
        traceAt("Fire_Reset", QStringLiteral("Entering sub"));
        Reset.fire();
        // Comes after the event, so the Confirm state is worked out from fields that have already
        // been reset.
        modCaseHeader::RecalculateConfirmState();
    });
}

void IInputControlImpl::Fire_ValueChanged(const clsFieldValStrings& objValues, bool bEnableConfirm) {
    Procedure proc(at("Fire_ValueChanged"));
    proc.logged([&] {
        traceAt("Fire_ValueChanged", QStringLiteral("Entering sub"));
        // Cleared first, so that listeners asking ChangeInProcess during the event see the edit as
        // finished.
        setChangeInProcess(false);
        ValueChanged.fire(objValues);
        // Follows the listeners, so the owner has received the value before Confirm is enabled;
        // with false, only the value is reported.
        if (bEnableConfirm) modCaseHeader::EnableConfirmButton();
        // Cleared again because a listener may call back and set the flag while the event runs.
        // During InitValue neither call changes it.
        setChangeInProcess(false);
    });
}

bool IInputControlImpl::IsGridOverrideControl() const { return m_bIsGridOverrideControl; }

void IInputControlImpl::Show() {
    Procedure proc(at("Show"));
    // Show and Hide share one event and do not touch the platform control; the listener decides
    // what becomes visible, for instance whether a label goes along.
    proc.inner([&] { Visible.fire(true); });
}

void IInputControlImpl::Hide() {
    Procedure proc(at("Hide"));
    proc.inner([&] { Visible.fire(false); });
}

float IInputControlImpl::Left() const { return float(control().Left()); }
float IInputControlImpl::Top() const { return float(control().Top()); }
float IInputControlImpl::Width() const { return float(control().Width()); }
float IInputControlImpl::Height() const { return float(control().Height()); }
void IInputControlImpl::setLeft(float f) { control().setLeft(f); }
void IInputControlImpl::setTop(float f) { control().setTop(f); }
void IInputControlImpl::setWidth(float f) { control().setWidth(f); }
void IInputControlImpl::setHeight(float f) { control().setHeight(f); }

void IInputControlImpl::Move() {
    forms::Control& c = control();
    // Sets the control to the place it already has, in one call, so its position and size are
    // applied together.
    c.setGeometry(c.Left(), c.Top(), c.Width(), c.Height());
}

void IInputControlImpl::setChangeInProcess(bool b) {
    // Ignored while InitValue runs, for true and false alike, so the flag keeps the value it had
    // before.
    if (!m_bInitializingValue) m_bChangeInProcess = b;
}

void IInputControlImpl::Fire_ShowDialog(qint32 eDialogType, const QString& sFirstChar) {
    Procedure proc(at("Fire_ShowDialog"));
    proc.inner([&] {
        traceAt("Fire_ShowDialog", QStringLiteral("Raising event"));
        // The dialog type and first character are passed on unchanged, and the listener opens the
        // dialog.
        ShowDialog.fire(eDialogType, sFirstChar);
    });
}

void IInputControlImpl::Fire_GotFocus() {
    Procedure proc(at("Fire_GotFocus"));
    proc.inner([&] { GotFocus.fire(); });
}

void IInputControlImpl::Fire_SetFocus() {
    Procedure proc(at("Fire_SetFocus"));
    // A request for the control to take the focus; Fire_GotFocus is the report that it has it.
    proc.logged([&] { SetFocus.fire(); });
}

void IInputControlImpl::Fire_LostFocus() {
    Procedure proc(at("Fire_LostFocus"));
    proc.logged([&] { LostFocus.fire(); });
}

// Runs without a Procedure or a trace line, unlike its neighbours.
void IInputControlImpl::Fire_Highlight() { Highlight.fire(); }

void IInputControlImpl::Fire_Clear() {
    Procedure proc(at("Fire_Clear"));
    proc.logged([&] { Clear.fire(); });
}

void IInputControlImpl::Fire_AppliedInputToSearch() {
    Procedure proc(at("Fire_AppliedInputToSearch"));
    proc.logged([&] { AppliedInputToSearch.fire(); });
}

void IInputControlImpl::Fire_MouseClick() {
    // Leaves a trace line but has no Procedure around the event.
    traceAt("Fire_MouseClick", QStringLiteral("Entering sub"));
    MouseClick.fire();
}

}  // namespace inputcontrols
