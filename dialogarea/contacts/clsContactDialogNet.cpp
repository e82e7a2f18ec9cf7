/*
 * Puts a CTlContactsNet control behind the header-area dialog and points it at the session's
 * contact XML file, leaving the loading to the control. InitParent creates the control and has to
 * run before SetupCCList and Show, which otherwise raise ObjectNotSet. A failed load is reported
 * through the control's FailedContactListBuild event and not through a return value, so that
 * subscription carries the whole recovery path. Focus comes separately, through the dialog's
 * SetFocus event. CheckForSpecialty, InitRegion and ResetCurrentContacts do nothing harmful
 * without a control: they answer false or simply return.
 */
#include "clsContactDialogNet.h"

#include "dialogarea/CaseHeaderFiles.h"
#include "platform/forms/Control.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QWidget>
#include <optional>

namespace contacts {

using trace::Procedure;

namespace {
// The realm of the component's first contact-file root.
struct ContactRootRealm {
    // Optional, so that "no root asked for yet" stays distinct from a realm that is an empty
    // string.
    std::optional<QString> realm;
};

QString tf(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

clsContactDialogNet::clsContactDialogNet(ContactHost& host) : ContactDialogBase(host, QStringLiteral("clsContactDialogNet")) {
    // Subscribed once for the dialog's lifetime; DropControl does not touch it, since the event
    // belongs to the dialog's state object and not to the control.
    m_focusSubscription.push_back(m_objIDialogImpl.SetFocus.subscribe([this] { FocusOnShow(); }));
}

// The teardown has to start while this class is still whole, so that virtual calls reach its own
// DropControl.
clsContactDialogNet::~clsContactDialogNet() { TearDown(); }

QString clsContactDialogNet::sfnContactsFileRoot(const QString& sAppPath, const QString& sInstitution, const QString& sLocation,
                                                 const QString& sRealm) {
    Q_UNUSED(sAppPath);
    auto& first = trace::current().module<ContactRootRealm>();
    // The first realm asked for sticks for as long as the record in trace::current() lives: after
    // a call with realm "A", a call with realm "B" still gets the root for "A". The institution
    // and location are taken afresh each time.
    if (!first.realm) first.realm = sRealm;
    return dialogarea::ContactFileRoot(sInstitution, sLocation, *first.realm, false);
}

void clsContactDialogNet::InitParent(void* objParentForm) {
    Procedure proc(at("InitParent"));
    proc.inner([&] {
        forms::Control& extender = AddControl(objParentForm, QString::fromLatin1(CTlContactsNet::kClassName), QStringLiteral("ctlContactsNet"));
        m_objContactListDialog = dynamic_cast<CTlContactsNet*>(extender.widget());
        // Raised before the subscriptions are made, so a widget of the wrong class never gets
        // handlers attached.
        if (!m_objContactListDialog) rt::raise(rt::err::TypeMismatch);
        m_controlSubscriptions.push_back(m_objContactListDialog->Changed.subscribe([this](bool& bYes) { ControlChanged(bYes); }));
        m_controlSubscriptions.push_back(
            m_objContactListDialog->FailedContactListBuild.subscribe([this](QString& sMessage, bool& bAfterRepost) {
                // The handler opens its own Procedure because it runs when the control raises the
                // event, possibly long after InitParent has returned; for the same reason it
                // captures only this. The event passes the message first and the repost flag
                // second, while HandleFailedContactListBuild takes them the other way round.
                Procedure handler(at("m_objContactListDialog_FailedContactListBuild"));
                handler.logged([&] { HandleFailedContactListBuild(bAfterRepost, sMessage, false); });
            }));
        // Comes last, so a failure raised during Init already finds its handler.
        m_objContactListDialog->Init(extender);
    });
}

// True says only that the setup was run. Whether the lists loaded is not known from it, as a
// failure arrives through the FailedContactListBuild event.
bool clsContactDialogNet::SetupCCList(bool bAfterRepost) {
    SetupNetCCList(bAfterRepost);
    return true;
}

void clsContactDialogNet::SetupNetCCList(bool bAfterRepost) {
    Procedure proc(at("SetupNetCCList"));
    proc.logged([&] {
        ContactState* state = m_host.StateMain();
        // Covers both the missing session and a call before InitParent; the lines below use both
        // pointers without further tests.
        if (!state || !m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
        trace(proc.source(), QStringLiteral("before SetupDialog "));
        trace(proc.source(), QStringLiteral("statemain.DownloadPath ") + state->DownloadPath());
        trace(proc.source(), QStringLiteral("statemain.appPath ") + state->AppPath());
        const QString sRoot = sfnContactsFileRoot(state->AppPath(), state->InstitutionID(), state->LocationID(), state->Realm());
        trace(proc.source(), QStringLiteral("Contacts ") + sRoot);
        trace(proc.source(), QStringLiteral(" before m_objContactListDialog.SetupDialog(objCCList) bAfterREpost= ") + tf(bAfterRepost));
        // The control is given the file's full name, the root with ".xml" added. Its result goes
        // no further than the trace.
        const bool bResult = m_objContactListDialog->SetupDialog(sRoot + QStringLiteral(".xml"), bAfterRepost);
        trace(proc.source(), bResult ? QStringLiteral("ctlContacts.SetupForm returned TRUE.") : QStringLiteral("ctlContacts.SetupForm returned False."));
        trace(proc.source(), QStringLiteral("after SetupDialog "));
    });
}

bool clsContactDialogNet::CheckForSpecialty() {
    Procedure proc(at("CheckForSpecialty"));
    // The pointer test short-circuits, so without a control the answer is false and the control is
    // not asked.
    return proc.logged([&] { return m_objContactListDialog && m_objContactListDialog->CheckForSpecialties(); });
}

void clsContactDialogNet::InitRegion() {
    Procedure proc(at("InitRegion"));
    proc.logged([&] {
        if (m_objContactListDialog) m_objContactListDialog->InitRegion();
    });
}

void clsContactDialogNet::ResetCurrentContacts() {
    if (m_objContactListDialog) m_objContactListDialog->ResetCurrentContacts();
}

void clsContactDialogNet::Show(dialogarea::Region* objRegion, const QString& sFirstChar, bool bEnabled, qint32 eDialogType,
                               dialogarea::IInputControlImpl* objInputControlImpl) {
    Q_UNUSED(sFirstChar);
    Procedure proc(at("Show"));
    proc.inner([&] {
        if (!m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
        trace(proc.source(), QStringLiteral("Calling ctlContactsNet.Display"));
        // The text typed while the dialog opened is handed over here, in place of the unused
        // sFirstChar. clsContactDialog hands it over on focus instead, which is why FocusOnShow
        // has only the focus to set.
        m_objContactListDialog->Display(objRegion, m_host.NewDialogInsertionText(), bEnabled, objInputControlImpl);
        ListShown(bEnabled);
        SetListName(objRegion);
        // Set once Display has returned, so an error raised there leaves the status bar's text as
        // it was.
        m_host.SetToolTip(QStringLiteral("Alt+C: Toggles Contact Dialog and Word. Alt+E: Takes you to the main window.") +
                          QStringLiteral("    ") +
                          QStringLiteral("Ctrl+0 through Ctrl+8  sorts the Contacts Alt+Shift+0 through Alt+Shift+8 selects the "
                                         "search column  CTRL+Down selects the Current Contacts"));
        ResetIDialogImpl(eDialogType);
    });
}

void clsContactDialogNet::FocusOnShow() {
    Procedure proc(at("m_objIDialogImpl_SetFocus"));
    proc.ignoring([&] { trace(proc.source(), QStringLiteral("Before setting focus on contact dialog net")); });
    // The wrapper's focus is the control inside it that last had it: the name box the panel
    // gave it, so the keys typed at once search.
    proc.ignoring([&] {
        QWidget* wrapper = m_objControlExtender->widget();
        // Qt's focusWidget can be null when nothing inside has had the focus, and it can be the
        // wrapper itself, which isAncestorOf does not count as its own ancestor. In both cases the
        // wrapper takes the focus.
        QWidget* inside = wrapper->focusWidget();
        (inside && wrapper->isAncestorOf(inside) ? inside : wrapper)->setFocus();
    });
    proc.ignoring([&] { trace(proc.source(), QStringLiteral("Current selection start: %1").arg(m_host.CurrentSelectionText())); });
    proc.ignoring([&] { trace(proc.source(), QStringLiteral("After setting focus on contact dialog net")); });
}

bool clsContactDialogNet::Visible() const {
    // Asking about visibility before InitParent or after the control was dropped is treated as an
    // error, not as "not visible".
    if (!m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
    return m_objContactListDialog->IsVisible();
}

// The four answers come back through the reference parameters, filled by the control; when there
// is no control the error is raised before they are touched.
void clsContactDialogNet::GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs,
                                                        QString& sSaveAs, bool b_isCCList, const QString& sDescription) {
    if (!m_objContactListDialog) rt::raise(rt::err::ObjectNotSet);
    m_objContactListDialog->GetCorrespondingContactFields(sSearchVal, sDisplayLongAs, sDisplayAs, sSaveAs, b_isCCList, sDescription);
}

std::vector<ChildControl> clsContactDialogNet::ChildControls() const {
    // An empty list stands for no control, so a caller can loop over the result without a test of
    // its own.
    return m_objContactListDialog ? m_objContactListDialog->Controls() : std::vector<ChildControl>{};
}

void clsContactDialogNet::DropControl() {
    // Disconnects the handlers before the pointer is cleared; they capture this dialog and use its
    // state.
    m_controlSubscriptions.clear();
    m_objContactListDialog = nullptr;
}

}  // namespace contacts
