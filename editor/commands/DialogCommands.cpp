// The rows that open the editor's dialogs and the word processor's macro tools.
#include "RowSupport.h"
#include "WorkFlowCommands.h"
#include "modContainerWndProc.h"
#include "components/enums/InterfaceEnums.h"
#include "editor/session/EditorContext.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/editorutil/clsRegOps.h"
#include "shared/trace/Procedure.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace editor {

namespace {

using rows::action;
using rows::refuse;
using dialogtype::Header, dialogtype::CCList, dialogtype::HeaderSummary, dialogtype::PreviousDialog, dialogtype::InsertContact,
    dialogtype::CCListNet, dialogtype::V10QAHeader;

// Picks the dialog from the review interface setting, then tests the mode by that dialog's own
// rules. The version 10 branch refuses transcription mode and pending-list work without rights;
// the other branch accepts only MTReviewOriginal.
void moveToErrorGrid(const CommandTargets& t) {
    const QString name = QStringLiteral("'Move Cursor to Error Grid'");
    // Logged before the document test, so a press that ends in a refusal still leaves its line.
    action(QStringLiteral("Show v10 MT Review Dialog"));
    if (!documentOf(t).HasCurrentDoc()) {
        refuse(name + QStringLiteral(" is only available when a document is loaded."));
        return;
    }
    const qint32 mode = settingsOf(t).WorkQueueMode();
    CommandController& controller = controllerOf(t);
    const ReviewGridDialog grid = reviewGridDialog(settingsOf(t).QAReviewInterface());
    if (grid.type == V10QAHeader) {
        // Only two cases refuse here. Both MT review modes and RDR go straight to the dialog, and
        // so does pending-list mode once EnabledForMTReview is true.
        if (mode == Normal) {
            refuse(name + QStringLiteral(" is not available in Transcription Mode."));
        } else if (mode == PendingListReview && !stateOf(t).EnabledForMTReview()) {
            // The permission flag only chooses the wording: a user who holds it is still refused,
            // because EnabledForMTReview was false.
            refuse(stateOf(t).HasMTReviewSGPermission()
                       ? QStringLiteral("You do not have appropriate permissions to perform the requested action.")
                       : QStringLiteral("You do not have permissions to grade the document."));
        } else {
            controller.ShowDialogFromShortCut(grid.type, QLatin1String(grid.action), true);
        }
        return;
    }
    action(QStringLiteral("Show v9 QA Review Dialog"));
    if (mode == MTReviewOriginal)
        controller.ShowDialogFromShortCut(grid.type, QLatin1String(grid.action), true);
    else refuse(name + QStringLiteral(" is only available in v10 MT Review Mode."));
}

}  // namespace

// Each row captures its own copy of the targets, since it is called after this function has
// returned. Settings, controller and state are looked up when the command arrives, not at
// registration.
void RegisterDialogCommands(CommandTargets targets) {
    using modContainerWndProc::SetCommandRow;
    const CommandTargets t = std::move(targets);
    SetCommandRow(ContainerCommand::ContactList, [t](win::WPARAM) {
        action(QStringLiteral("Pressed Alt-C"));
        constexpr qint32 ccListV9 = 2;  // CCListInterfaceType counts from V6Interface 1
        // A setting of 2 gives CCListNet; 1, or another value, falls back to CCList.
        const qint32 type = settingsOf(t).CCListInterface() == ccListV9 ? CCListNet : CCList;
        if (settingsOf(t).HeaderEditEnabled()) controllerOf(t).ShowCurrentDialog(type, true, true, {});
        else controllerOf(t).ShowDialog(type, false, {});
    });
    SetCommandRow(ContainerCommand::HeaderDialog, [t](win::WPARAM) {
        action(QStringLiteral("Pressed Alt-E"));
        const qint32 mode = settingsOf(t).WorkQueueMode();
        // The two MT review modes open the header by ShowDialog; the others use the shortcut
        // route, which also takes a description of the action.
        if (mode != MTReviewOriginal && mode != MTReviewCurrent)
            controllerOf(t).ShowDialogFromShortCut(Header, QStringLiteral("displaying the header dialog"), true);
        else controllerOf(t).ShowDialog(Header, false, {});
        rows::trace2(QStringLiteral("Exiting ALT-E message handler"));
    });
    SetCommandRow(ContainerCommand::MoveToErrorGrid, [t](win::WPARAM) { moveToErrorGrid(t); });
    SetCommandRow(ContainerCommand::HeaderSummary, [t](win::WPARAM) {
        action(QStringLiteral("Show Header Summary Dialog"));
        // The key hides the summary it showed, as the status bar's hint says: the dialog it
        // stood in for comes back, and the keyboard stays where she pressed the key.
        if (controllerOf(t).CurrentDialogType() != HeaderSummary) return controllerOf(t).ShowDialog(HeaderSummary, true, {});
        // Taken before the dialogs are switched, because the switch may move the focus. QPointer
        // turns null if the widget is destroyed meanwhile, so the test below never touches a dead
        // widget.
        const QPointer<QWidget> had = QApplication::focusWidget();
        controllerOf(t).ShowDialog(PreviousDialog, true, {});
        // Focus goes back only to a widget that still exists and is visible, and only while
        // keyboardGivenBack() is false.
        if (had && had->isVisible() && !forms::keyboardGivenBack()) forms::giveKeyboardTo(*had);
    });
    SetCommandRow(ContainerCommand::InsertContact, [t](win::WPARAM) {
        action(QStringLiteral("Pressed Alt-I"));
        if (settingsOf(t).WorkQueueMode() == MTReviewOriginal)
            refuse(QStringLiteral("You cannot insert contacts into the text when in QA Review Mode"));
        else controllerOf(t).ShowCurrentDialog(InsertContact, true, true, {});
    });
    SetCommandRow(ContainerCommand::RecordMacro, [t](win::WPARAM) {
        action(QStringLiteral("Record Macro"));
        // DoSpecialAction tells the macro tools apart by number: this row sends 1, the keyboard
        // row 2 and the run-or-edit row 3.
        wordAppOf(t).DoSpecialAction(1);
    });
    SetCommandRow(ContainerCommand::CustomizeKeyboard, [t](win::WPARAM) {
        action(QStringLiteral("Customize Keyboard"));
        wordAppOf(t).DoSpecialAction(2);
    });
    SetCommandRow(ContainerCommand::RunOrEditMacro, [t](win::WPARAM) {
        action(QStringLiteral("Run or Edit Macro"));
        // Asked again on each press, so a change to Word's setting is seen at the next one.
        if (!modContainerWndProc::HaveAccessToVBAProjects(wordAppOf(t).Version())) {
            modAppTrace::MsgBox(
                QStringLiteral("You must explicitly enable access to the Microsoft Office Visual Basic for Applications "
                               "project system before you can record any macros. By default, access is disabled to help "
                               "stop the spread of macro viruses. After enabling access, you will still be protected by "
                               "Microsoft Office macro security levels.\r\n\r\nYou may enable access by opening your "
                               "\"Tools\" menu, selecting \"Macro Security\", selecting the \"Trusted Sources tab\", and "
                               "then checking off the box that says \"Trust Access To The Visual Basic Project\"."),
                0x1000, QStringLiteral("Quillon MT"), 3);
            return;
        }
        wordAppOf(t).DoSpecialAction(3);
    });
    SetCommandRow(ContainerCommand::StopMacro, [t](win::WPARAM) { wordAppOf(t).StopMacro(); });
}

}  // namespace editor

namespace modContainerWndProc {

// Starts from true, so version 9 or lower has access without a look at the registry. Above 9 the
// stored setting decides.
bool HaveAccessToVBAProjects(const QString& sVersion) {
    trace::Procedure proc(editor::editorContext(), QStringLiteral("modContainerWndProc.HaveAccessToVBAProjects"));
    bool access = true;
    proc.logged([&] {
        // "9.0" converts to 9 and leaves with access still true; "16.0" converts to 16 and goes
        // on. The return leaves only the lambda, not the function.
        if (rt::CLng(sVersion) <= 9) return;
        clsRegOps registry;
        // The version string goes into the key as it came: "16.0" reads
        // SOFTWARE\Microsoft\Office\16.0\Word\Security.
        registry.setKey(QStringLiteral("SOFTWARE\\Microsoft\\Office\\") + sVersion + QStringLiteral("\\Word\\Security"));
        const QVariant value = registry.Value(QStringLiteral("AccessVBOM"));
        // A missing value counts as no access, as does 0 or data that does not convert to a
        // number; 1 grants it.
        access = value.isValid() && value.toLongLong() != 0;
    });
    return access;
}

}  // namespace modContainerWndProc
