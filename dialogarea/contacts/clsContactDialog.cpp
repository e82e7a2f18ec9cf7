/*
 * Puts a ctlContacts control behind the header-area dialog and feeds it contact lists built in
 * this process. InitParent has to come first, since it creates the control; SetupCCList then
 * builds the lists and hands them over, and Show displays them for a field. The control reports
 * back through its Changed and CycleToFirstTab events, while keyboard focus arrives through the
 * dialog's own SetFocus event. The control is held by a plain pointer that DropControl clears, so
 * methods either raise ObjectNotSet or give an empty answer when it is null.
 */
#include "clsContactDialog.h"

#include "components/CopyListKeeper/clsCCList.h"
#include "dialogarea/CaseHeaderFiles.h"
#include "platform/forms/Control.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace contacts {

using trace::Procedure;

clsContactDialog::clsContactDialog(ContactHost& host) : ContactDialogBase(host, QStringLiteral("clsContactDialog")) {
    // Kept apart from the control's subscriptions because it listens to the dialog's own state
    // object: DropControl clears the others and leaves this one in place.
    m_focusSubscription.push_back(m_objIDialogImpl.SetFocus.subscribe([this] { SelectInputBoxOnFocus(); }));
}

// Called here and not left to the base destructor, where virtual calls would no longer reach this
// class's DropControl and ChildControls.
clsContactDialog::~clsContactDialog() { TearDown(); }

void clsContactDialog::InitParent(void* objParentForm) {
    Procedure proc(at("InitParent"));
    proc.inner([&] {
        forms::Control& extender = AddControl(objParentForm, QString::fromLatin1(ctlContacts::kClassName), QStringLiteral("ctlContacts"));
        m_objContactListDialog = dynamic_cast<ctlContacts*>(extender.widget());
        // A widget of another class is refused before anything is subscribed, so the later lines
        // can use the pointer unchecked.
        if (!m_objContactListDialog) rt::raise(rt::err::TypeMismatch);
        // Both events are connected before Init, so whatever the control raises while it
        // initialises is already heard.
        m_controlSubscriptions.push_back(m_objContactListDialog->Changed.subscribe([this](bool& bYes) { ControlChanged(bYes); }));
        m_controlSubscriptions.push_back(m_objContactListDialog->CycleToFirstTab.subscribe([this] { CycleToFirstTab(); }));
        m_objContactListDialog->Init(extender);
    });
}

// Two things can fail, the build and the handover to the control, and each gives false. A missing
// session or control is raised as an error instead.
bool clsContactDialog::SetupCCList(bool bAfterRepost) {
    Procedure proc(at("SetupCCList"));
    return proc.inner([&] {
        ContactState* state = m_host.StateMain();
        if (!state || !m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
        const QString sInstitution = state->InstitutionID(), sLocation = state->LocationID(), sRealm = state->Realm();
        // The builder names its files from these ids: they must make a name in the application folder.
        dialogarea::ContactFileRoot(sInstitution, sLocation, sRealm, false);
        const auto& logs = trace::current().appTrace();
        auto objCCList = std::make_shared<clsCCList>();
        // A configured trace level of 0 or below is replaced by 2, so the list builder is given a
        // positive level.
        objCCList->Init(logs.detailLogPath, logs.summaryLogPath, logs.logFolder, modAppTrace::AppPath(), sInstitution, sLocation,
                        TRACE_LEVEL(logs.traceLevel > 0 ? logs.traceLevel : 2), sRealm);
        proc.step();
        const bool bFromScratch = BuildContactsFromScratch();
        trace(proc.source(), QStringLiteral("Before BuildContactLists(") +
                                 (bFromScratch ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(")\""));
        const QString sRet = objCCList->BuildContactLists(bFromScratch);
        trace(proc.source(), QStringLiteral("After BuildContactLists.  sRet ") + sRet);
        // The builder reports by text: an empty string is success, anything else is the failure
        // message.
        if (!sRet.isEmpty()) {
            HandleFailedContactListBuild(bAfterRepost, sRet, true);
            // Selection is switched off only when the build fails after a repost. On the first
            // failure it stays as it was, because a new download may still bring usable files.
            if (bAfterRepost) m_objContactListDialog->DisableSelectCapabilities();
            return false;
        }
        // True from SetupDialog is the failure case here, the reverse of this method's own result.
        // The list object is moved into the call, so objCCList must not be used after this line.
        if (m_objContactListDialog->SetupDialog(std::move(objCCList))) {
            trace(proc.source(), QStringLiteral("ctlContacts.SetupForm returned TRUE."));
            m_objContactListDialog->DisableSelectCapabilities();
            return false;
        }
        return true;
    });
}

bool clsContactDialog::BuildContactsFromScratch() const {
    Procedure proc(at("BuildContactsFromScratch"));
    return proc.inner([&] {
        const QString sList =
            dialogarea::InstitutionFile(dialogarea::InstitutionFileType::ContactListRoot, m_host.SessionSettings()) + QStringLiteral(".lst");
        // Only the presence of the ".lst" file under the contact list root counts, not its age or
        // content: if it exists, the lists are not built from scratch.
        return !QFileInfo::exists(sList);
    });
}

void clsContactDialog::Show(dialogarea::Region* objRegion, const QString& sFirstChar, bool bEnabled, qint32 eDialogType,
                            dialogarea::IInputControlImpl* objInputControlImpl) {
    Q_UNUSED(sFirstChar);
    Procedure proc(at("Show"));
    proc.inner([&] {
        if (!m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
        trace(proc.source(), QStringLiteral("Calling ctlContacts.Display"));
        // The control gets an empty first text on purpose of order: what was typed while the
        // dialog opened is fetched later, in SelectInputBoxOnFocus.
        m_objContactListDialog->Display(objRegion, QString(), bEnabled, objInputControlImpl);
        ListShown(bEnabled);
        SetListName(objRegion);
        ResetIDialogImpl(eDialogType);
    });
}

// Each step has its own ignoring call, so an error in one, even in a trace, does not keep the next
// from running. The focus is set before the input box is selected and given the typed text.
void clsContactDialog::SelectInputBoxOnFocus() {
    Procedure proc(at("m_objIDialogImpl_SetFocus"));
    proc.ignoring([&] { trace(proc.source(), QStringLiteral("Before setting focus on contact dialog")); });
    proc.ignoring([&] { m_objControlExtender->widget()->setFocus(); });
    proc.ignoring([&] { trace(proc.source(), QStringLiteral("Current selection start: %1").arg(m_host.CurrentSelectionText())); });
    proc.ignoring([&] { m_objContactListDialog->SelectInputBox(m_host.NewDialogInsertionText()); });
    proc.ignoring([&] { trace(proc.source(), QStringLiteral("After setting focus on contact dialog")); });
}

bool clsContactDialog::Visible() const {
    if (!m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
    return m_objContactListDialog->IsVisible();
}

void clsContactDialog::AddNewContact(const clsContact& objContact, const QString& sContactHoldNote, const QString& sContactText) {
    if (!m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
    m_objContactListDialog->AddNewContact(objContact, sContactHoldNote, sContactText);
}

void clsContactDialog::GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs,
                                                     QString& sSaveAs) {
    Procedure proc(at("GetCorrespondingContactFields"));
    proc.inner([&] {
        if (!m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
        m_objContactListDialog->GetCorrespondingContactFields(sSearchVal, sDisplayLongAs, sDisplayAs, sSaveAs);
    });
}

// Answers 0 without a control, where Visible raises an error; CurrentContactType likewise gives an
// empty string.
qint32 clsContactDialog::NumEntriesOnExit() const {
    Procedure proc(at("NumEntriesOnExit"));
    return proc.logged([&] { return m_objContactListDialog ? m_objContactListDialog->NumEntries() : 0; });
}

QString clsContactDialog::CurrentContactType() const {
    Procedure proc(at("CurrentContactType"));
    return proc.logged([&] { return m_objContactListDialog ? m_objContactListDialog->CurrentContactType() : QString(); });
}

std::vector<ChildControl> clsContactDialog::ChildControls() const {
    return m_objContactListDialog ? m_objContactListDialog->Controls() : std::vector<ChildControl>{};
}

void clsContactDialog::DropControl() {
    // The subscriptions go first, so no event can call back into this dialog once the pointer is
    // cleared. The control is only forgotten here, not deleted.
    m_controlSubscriptions.clear();
    m_objContactListDialog = nullptr;
}

}  // namespace contacts
