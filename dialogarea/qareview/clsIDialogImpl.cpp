/*
 * Adds tracing and null checks to the dialog state kept in DialogImplBase. Positions are not
 * cached: each read or setTop goes to the stored extender, so the base's Reset must have supplied
 * one first. The Fire methods pass on to the base's events under logged, while positions and the
 * confirm check run under inner. The confirm check is the one place that reaches outside the
 * dialog, through the header source given at construction.
 */
#include "clsIDialogImpl.h"

#include "platform/forms/Control.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace qareview {

clsIDialogImpl::clsIDialogImpl(CurrentHeaderSource currentHeader) : m_currentHeader(std::move(currentHeader)) {}

// The single null check behind the five position methods, which makes a missing extender an error
// they raise instead of a null dereference.
forms::Control& clsIDialogImpl::extender() const {
    if (!m_extender) rt::raise(rt::err::ObjectNotSet);
    return *m_extender;
}

float clsIDialogImpl::Left() const {
    Procedure proc(QStringLiteral("IDialogImpl.Left"));
    return proc.inner([&] { return float(extender().Left()); });
}

float clsIDialogImpl::Top() const {
    Procedure proc(QStringLiteral("IDialogImpl.Top"));
    return proc.inner([&] { return float(extender().Top()); });
}

void clsIDialogImpl::setTop(float fTop) {
    Procedure proc(QStringLiteral("IDialogImpl.Top"));
    proc.inner([&] { extender().setTop(fTop); });
}

float clsIDialogImpl::Height() const {
    Procedure proc(QStringLiteral("IDialogImpl.Height"));
    return proc.inner([&] { return float(extender().Height()); });
}

float clsIDialogImpl::Width() const {
    Procedure proc(QStringLiteral("IDialogImpl.Width"));
    return proc.inner([&] { return float(extender().Width()); });
}

// Without a current header form the asked dialog keeps its own flag and warning: clearing
// them would let the user leave a dialog whose changes still wait.
bool clsIDialogImpl::WaitingForConfirm() {
    Procedure proc(QStringLiteral("IDialogImpl.WaitingForConfirm"));
    return proc.inner([&] {
        proc.step();
        // An empty source and a source that returns null end the same way, with no rebuild;
        // calling an empty std::function would throw. The rebuild comes before the base is asked,
        // so a flag it changes is already in the answer.
        if (ConfirmingHeader* header = m_currentHeader ? m_currentHeader() : nullptr)
            header->ReconstructConfirmWarning();
        return DialogImplBase::WaitingForConfirm();
    });
}

void clsIDialogImpl::Fire_HideDialog() {
    Procedure proc(QStringLiteral("IDialogImpl.Fire_HideDialog"));
    proc.logged([&] { DialogImplBase::Fire_HideDialog(); });
}

void clsIDialogImpl::Fire_SetFocus() {
    Procedure proc(QStringLiteral("IDialogImpl.Fire_SetFocus"));
    proc.logged([&] {
        // Traced before the event goes out, so the line is there even when a handler fails.
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("DialogType = %1").arg(DialogType()));
        DialogImplBase::Fire_SetFocus();
    });
}

void clsIDialogImpl::Fire_Enabled(bool bEnabled) {
    Procedure proc(QStringLiteral("IDialogImpl.Fire_Enabled"));
    // bEnabled is this call's own copy, so a handler that changes the flag does not change the
    // caller's variable.
    proc.logged([&] { DialogImplBase::Fire_Enabled(bEnabled); });
}

}  // namespace qareview
