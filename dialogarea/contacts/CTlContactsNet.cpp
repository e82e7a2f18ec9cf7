/*
 * Wraps a hosted contact-list control in a panel, so that the user can pick contacts for a header
 * field or for the document text. Init creates the control and must come before the calls that use
 * it. Display then ties the panel to a region, or to none, and loads the region's current values.
 * OK hands the chosen values to the region's input control, or inserts a contact inline when there
 * is no region; OK on a field and Cancel both end in Hide, which returns the area to a header
 * dialog. Contacts added or removed in the list also become hold notes on the current dictation.
 */
#include "CTlContactsNet.h"

#include "ContactLayout.h"
#include "ContactNames.h"
#include "dialogarea/header/clsFieldValStrings.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "platform/com/Factory.h"
#include "platform/forms/Control.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/bridge/InteropCCList.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/win/Input.h"
#include "shared/editorutil/HelpWindow.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QKeyEvent>

namespace contacts {

using trace::Procedure;

namespace {
// 4100 is 4096 for a system-modal box plus 4 for Yes and No buttons; 6 and 7 are the answers the
// Windows message box gives for Yes and No.
constexpr qint32 kSystemModalYesNo = 4100, kNo = 7, kYes = 6;

QString at(const char* procedure) { return QStringLiteral("CTlContactsNet.") + QLatin1String(procedure); }
void trace(const QString& source, const QString& message) { modAppTrace::GlobalTrace(source, message); }
// Removes only whole carriage-return and line-feed pairs; a line feed standing alone stays in the
// text.
QString withoutLineBreaks(QString text) { return text.remove(QStringLiteral("\r\n")); }

// Zero means that the value kind has no column in the list, and SplitDisplayValues then writes no
// cells.
qint32 columnOf(FieldValueType eType) {
    switch (eType) {
    case FieldValueType::displayAs: return 2;
    case FieldValueType::SaveAs: return 3;
    case FieldValueType::DisplayLongAs: return 4;
    default: return 0;
    }
}
}  // namespace

CTlContactsNet::CTlContactsNet(ContactHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    // Shown in the header's place, it is one of her windows.
    forms::isAPanel(*this);
    place(this, 0, 0, 14745, 3570);
}

CTlContactsNet::~CTlContactsNet() {
    // The handlers capture this panel and belong to the control's events, so they are dropped
    // before the control itself goes.
    m_subscriptions.clear();
    m_interopCClistEvents.reset();
}

// Gives the other methods one place where a call before Init ends in an ObjectNotSet error instead
// of a null dereference.
bridge::IInteropCCList& CTlContactsNet::InteropControl() const {
    if (!m_interopCClistEvents) rt::raise(rt::err::ObjectNotSet);
    return *m_interopCClistEvents;
}

void CTlContactsNet::Init(forms::Control& objExtender) {
    Procedure proc(at("Init"));
    proc.inner([&] {
        m_objExtender = &objExtender;
        m_interopCClistEvents = com::create<bridge::IInteropCCList>(QString::fromLatin1(bridge::IInteropCCList::progId));
        QWidget* hosted = m_interopCClistEvents->widget();
        hosted->setParent(this);
        place(hosted, 120, 120, 14415, 3495);
        hosted->setVisible(true);
        bridge::IInteropCCList& control = *m_interopCClistEvents;
        // Each handler opens its own logged procedure, because the event arrives from the control
        // and not from within a method of this panel.
        m_subscriptions.push_back(control.FailedContactListBuild.subscribe([this](QString& sMessage, bool& bAfterRepost) {
            Procedure handler(at("m_interopCClistEvents_FailedContactListBuild"));
            handler.logged([&] { FailedContactListBuild.fire(sMessage, bAfterRepost); });
        }));
        m_subscriptions.push_back(control.HelpClick.subscribe([this] {
            Procedure handler(at("m_interopCClistEvents_HelpClick"));
            handler.logged([&] { m_host.ShowHelp(modHelpFile::HelpContextOf(*this)); });
        }));
        m_subscriptions.push_back(control.InsertContact.subscribe([this](QString& sContactID, bool& bUseComma) {
            Procedure handler(at("m_interopCClistEvents_InsertContact"));
            handler.logged([&] { HandleContactInsert(sContactID, bUseComma); });
        }));
        m_subscriptions.push_back(control.OKClick.subscribe([this](QString& sContactID, bool& bUseComma) {
            Procedure handler(at("m_interopCClistEvents_OKClick"));
            handler.logged([&] { HandleOKClick(sContactID, bUseComma); });
        }));
        m_subscriptions.push_back(control.CancelClick.subscribe([this] {
            Procedure handler(at("m_interopCClistEvents_CancelClick"));
            handler.logged([&] { HandleCancelClick(); });
        }));
        // The panel sees every key before the hosted control.
        hosted->installEventFilter(this);
        // Qt offers a key press first to the widget that has the focus, which may be a control
        // deep inside the hosted one, so the filter goes on each descendant present now as well.
        for (QWidget* child : hosted->findChildren<QWidget*>()) child->installEventFilter(this);
        m_host.ResetV9CCListDisplayed(false);
        // The host receives a plain pointer while the panel stays the owner, so the pointer is
        // good only as long as this panel lives.
        m_host.setInteropCCListCtrl(m_interopCClistEvents.get());
    });
}

// The file and the repost flag play no part: the control is started from the session's realm,
// location and institution and the application path. The result is false whether or not the start
// succeeded.
bool CTlContactsNet::SetupDialog(const QString& sContactsFile, bool bAfterRepost) {
    Q_UNUSED(sContactsFile);
    Q_UNUSED(bAfterRepost);
    Procedure proc(at("SetupDialog"));
    proc.logged([&] {
        ContactState* state = m_host.StateMain();
        if (!state) rt::raise(rt::err::ObjectNotSet);
        InteropControl().Init(state->Realm(), state->LocationID(), state->InstitutionID(), state->AppPath());
    });
    return false;
}

// True means that the list has no specialty column and that a refresh of the contact list has been
// requested from the state object; false means that nothing needs to be done. The column
// information is loaded first because the answer is read from it.
bool CTlContactsNet::CheckForSpecialties() {
    Procedure proc(at("CheckForSpecialties"));
    return proc.logged([&] {
        ContactState* state = m_host.StateMain();
        if (!state) rt::raise(rt::err::ObjectNotSet);
        InteropControl().LoadColumnInfo(state->Realm(), state->LocationID(), state->InstitutionID(), state->AppPath());
        if (InteropControl().HasSpecialtyColumn()) return false;
        state->setRefreshContactList(true);
        return true;
    });
}

// Compares field types, not region objects: with type 12 remembered, another region of type 12
// counts as unchanged and one of type 13 as changed. With nothing remembered, or with no region,
// the answer is true, so Display reloads.
bool CTlContactsNet::RegionChanged(const dialogarea::Region* objRegion) const {
    if (m_rememberedFieldType && objRegion) return *m_rememberedFieldType != objRegion->fieldTypeID();
    return true;
}

QString CTlContactsNet::PhysicianType() const {
    Procedure proc(at("PhysicianType"));
    return proc.logged([&] { return PhysicianTypeOf(m_objRegion); });
}

// Inserting into the document, where there is no region, is limited to one entry just like a
// contact field.
bool CTlContactsNet::RestrictToOneEntry() const { return !m_objRegion || m_objRegion->GuiType() == kGuiContact; }

void CTlContactsNet::Display(dialogarea::Region* objRegion, const QString& sInsertedText, bool bEnabled,
                             dialogarea::IInputControlImpl* objInputControlImpl) {
    Procedure proc(at("Display"));
    proc.inner([&] {
        // Must be asked before the remembered type is overwritten two lines below; afterwards the
        // comparison would find the new type equal to itself.
        const bool bReload = RegionChanged(objRegion);
        m_objRegion = objRegion;
        m_rememberedFieldType = objRegion ? std::optional<qint16>(objRegion->fieldTypeID()) : std::nullopt;
        // The caller's input control wins, then the region's own, then none. The cast also gives
        // null for a control of another kind, and HandleOKClick raises an error when it has to
        // pass values to a null one.
        dialogarea::IInputControlImpl* hub = objInputControlImpl ? objInputControlImpl
                                             : objRegion          ? objRegion->InputControlImpl()
                                                                  : nullptr;
        m_objInputControlImpl = dynamic_cast<inputcontrols::IInputControlImpl*>(hub);
        bridge::IInteropCCList& control = InteropControl();
        control.setShowCurrentContacts(objRegion != nullptr);
        // Needs m_objRegion to be set already, since PhysicianType reads it. The text is kept
        // because the question about an empty choice names it too.
        m_sValueKind = PhysicianType();
        control.setFieldCaption(m_sValueKind);
        // The control is told 2 for no region, 0 for a CC list and 1 for any other field.
        control.setFieldKind(!objRegion ? 2 : objRegion->IsCCList() ? 0 : 1);
        control.setSingleEntry(RestrictToOneEntry());
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(bEnabled);
        if (m_objExtender) m_objExtender->widget()->setVisible(true);
        // Opening the same field type again only refreshes the display; the full reload would
        // clear the shown values and set the search back.
        if (bReload)
            InitCurrentDisplayValues();
        else
            control.RefreshCurrentDisplay();
        // Follows the reload because that resets the search, and the text the user brought along
        // is meant to be applied on top of it.
        if (!sInsertedText.isEmpty()) control.SetLastName(sInsertedText);
        control.SetFocusOnCell(QStringLiteral("lastName"));
        m_host.ResetV9CCListDisplayed(true);
    });
}

// The search and the old values are cleared even without a region, so nothing from the last field
// remains. The displayAs text goes first since it is the one that sets the row bound for the
// columns after it.
void CTlContactsNet::InitCurrentDisplayValues() {
    InteropControl().ResetSearch(QStringLiteral("%"));
    InteropControl().ClearDisplayValues();
    if (!m_objRegion) return;
    AddCurrentDisplay(FieldValueType::displayAs, true);
    AddCurrentDisplay(FieldValueType::SaveAs, false);
    AddCurrentDisplay(FieldValueType::DisplayLongAs, false);
}

void CTlContactsNet::AddCurrentDisplay(FieldValueType eType, bool bFirst) {
    const QString sValue = m_objRegion->SpecifiedValue(qint32(eType));
    // Splitting an empty text would still give one empty line, and so a blank row; the check
    // prevents that.
    if (!sValue.isEmpty()) SplitDisplayValues(sValue, eType, bFirst);
}

// Spreads a stored text over one column, a line for each contact. For a displayAs text of
// "A\nB\nC" the list has 3 lines, the row bound becomes 2 and the lines go to column 2. Each
// column starts again at row 0, and as the loop passes no row, moving down is left to the control.
void CTlContactsNet::SplitDisplayValues(const QString& sValue, FieldValueType eType, bool bFirst) {
    Procedure proc(at("SplitDisplayValues"));
    proc.logged([&] {
        const QStringList lines = sValue.split(QLatin1Char('\n'));
        bridge::IInteropCCList& control = InteropControl();
        if (bFirst) control.SetCurrentRowBound(qint32(lines.size()) - 1);
        control.SetCurrentRow(0);
        if (const qint32 column = columnOf(eType))
            for (const QString& line : lines) control.SetCurrentCell(line, column);
        control.EndCurrentColumn();
    });
}

void CTlContactsNet::HandleOKClick(const QString& sContactID, bool bUseComma) {
    Procedure proc(at("HandleOKClick"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError restore;
        // Hold notes are settled before the choice is looked at, so they are processed for an
        // inline insert too, and also when the user answers No to the empty-choice question and
        // stays in the list.
        AddNewContactHoldNotes();
        RemoveNewContactHoldNotes();
        if (!m_objRegion) {
            HandleContactInsert(sContactID, bUseComma);
            return;
        }
        const std::unique_ptr<clsFieldValStrings> values = SelectedFieldValues();
        if (AbortBecauseNoSelectedValues(values->Count())) return;
        // Set only after the question has been answered, so the user does not face the message box
        // with a busy pointer.
        forms::setBusyPointer();
        const bool bIsCCList = m_objRegion->IsCCList();
        if (!m_objInputControlImpl) rt::raise(rt::err::ObjectNotSet);
        // An empty choice for a single field shows an empty text.
        if (!bIsCCList)
            m_objInputControlImpl->InitValue(qint32(FieldValueType::displayAs),
                                             values->Count() ? withoutLineBreaks(values->item(QStringLiteral("1"))->Value()) : QString());
        m_objInputControlImpl->Fire_ValueChanged(*values, !bIsCCList);
        // Hide clears m_objInputControlImpl, so the values have to be handed over before this
        // call.
        Hide();
        bool bNo = false;
        Changed.fire(bNo);
        forms::restoreDefaultPointer();
    });
}

// The save-as text decides: if it is empty the result stays empty, whatever the display texts
// hold, and its count of 0 leads to the question in AbortBecauseNoSelectedValues.
std::unique_ptr<clsFieldValStrings> CTlContactsNet::SelectedFieldValues() const {
    auto values = std::make_unique<clsFieldValStrings>();
    bridge::IInteropCCList& control = InteropControl();
    if (control.SelectedSaveAs().isEmpty()) return values;
    values->Add(JoinFieldValues(control.SelectedSaveAs()), FieldValueType::SaveAs);
    values->Add(JoinFieldValues(control.SelectedDisplayLongAs()), FieldValueType::DisplayLongAs);
    values->Add(JoinFieldValues(control.SelectedDisplayAs()), FieldValueType::displayAs);
    return values;
}

// True only when nothing was chosen and the user answers No. Yes lets HandleOKClick go on, which
// is how a field is emptied on purpose.
bool CTlContactsNet::AbortBecauseNoSelectedValues(qint32 lCount) const {
    if (lCount != 0) return false;
    return modAppTrace::MsgBox(QStringLiteral("You have not chosen any ") + m_sValueKind +
                                   QStringLiteral(" values.  Are you sure this is what you want to do?"),
                               kSystemModalYesNo, QStringLiteral("Quillon MT"), 3) == kNo;
}

void CTlContactsNet::HandleContactInsert(const QString& sContactID, bool) {
    bridge::IInteropCCList& control = InteropControl();
    // Commas are taken out as well as line breaks, so "Last, First" is inserted as "Last First".
    // The longer insert text below goes to the trace, while the short form is what AddEntry sends
    // on.
    const QString sShortDisplay = withoutLineBreaks(control.ShortDisplay(sContactID)).remove(QLatin1Char(','));
    const QString sInsert = withoutLineBreaks(control.InsertText(sContactID));
    trace(at("HandleContactInsert"), QStringLiteral("Insert text: ") + sInsert);
    AddEntry(sShortDisplay, sInsert);
}

// The second argument is not used. The text is sent before the previous dialog comes back, and the
// focus moves to the document last, after the dialog switch and the search reset are done. Without
// a dialog controller nothing is inserted and the list stays as it is.
void CTlContactsNet::AddEntry(const QString& sShortDisplay, const QString&) {
    if (!m_host.HasDialogController()) {
        trace(at("AddEntry"), QStringLiteral("DialogController is nothing"));
        return;
    }
    m_host.Fire_InlineContactInsert(withoutLineBreaks(sShortDisplay));
    m_host.ShowDialog(dtPreviousDialog, true, QString());
    InteropControl().ResetSearch(QStringLiteral("%"));
    m_host.SetFocusOnDoc();
}

// Passes no values on and runs neither hold-note step. Changed is raised with false, as it is
// after OK.
void CTlContactsNet::HandleCancelClick() {
    bool bNo = false;
    Changed.fire(bNo);
    Hide();
}

// Does not hide the widget itself but has the host show another dialog in its place: the header
// summary if that was shown before, and the header for every other previous type. The search goes
// back to "%" so that the next opening does not start from an old filter.
void CTlContactsNet::Hide() {
    Procedure proc(at("Hide"));
    proc.inner([&] {
        m_objInputControlImpl = nullptr;
        InteropControl().ResetSearch(QStringLiteral("%"));
        // The area gives the keyboard back to the control that had it when the list came.
        m_host.ShowDialog(m_host.PreviousDialogType() == dtHeaderSummary ? dtHeaderSummary : dtHeader, true, QString());
        m_host.ResetV9CCListDisplayed(false);
    });
}

// Null is the normal answer when the session does not pend documents for new contacts, and the
// callers then leave quietly. A missing state object while the setting is on is an error instead.
ContactState* CTlContactsNet::HoldNoteState() const {
    if (!m_host.SessionSettings().PendDocumentsWithNewContact()) {
        modAppTrace::GlobalSummaryLog(at("AddNewContactHoldNotes"), QStringLiteral("PendDocuments setting is FALSE, so we won't add "
                                                                                   "a pending note message for new contacts"));
        return nullptr;
    }
    ContactState* state = m_host.StateMain();
    if (!state) rt::raise(rt::err::ObjectNotSet);
    return state;
}

void CTlContactsNet::AddNewContactHoldNotes() {
    Procedure proc(at("AddNewContactHoldNotes"));
    proc.topLevel([&] {
        ContactState* state = HoldNoteState();
        if (!state) return;
        bridge::IInteropCCList& control = InteropControl();
        const QStringList xml = control.NewContactXML(), texts = control.NewContactTexts();
        // The control's count drives the loop and the two lists are read in step. value(i) gives
        // an empty string past a list's end, so a shorter list does not stop the run.
        for (qint32 i = 0; i < control.NewContactCount(); ++i)
            state->AddNewContactHoldNote(m_host.CurrentUtteranceID(), xml.value(i), texts.value(i));
        // Cleared once the notes are handed over, so the next OK does not report the same contacts
        // again.
        control.ClearNewContacts();
    });
}

// Mirrors the add step and runs after it, so for a contact found in both lists the note is added
// first and then withdrawn.
void CTlContactsNet::RemoveNewContactHoldNotes() {
    Procedure proc(at("RemoveNewContactHoldNotes"));
    proc.topLevel([&] {
        ContactState* state = HoldNoteState();
        if (!state) return;
        bridge::IInteropCCList& control = InteropControl();
        const QStringList xml = control.RemovedContactXML(), texts = control.RemovedContactTexts();
        for (qint32 i = 0; i < control.RemovedContactCount(); ++i)
            state->RemoveNewContactHoldNote(m_host.CurrentUtteranceID(), xml.value(i), texts.value(i));
        control.ClearRemovedContacts();
    });
}

// Adds a note for a contact already stored with the dictation, unless the original hold note
// mentions it. Two wordings are looked for: for first name A and last name B these are "New
// contact added: A B" and "Pend on New Contacts: FirstName: A; LastName: B;". XML without a
// contactInfo element ends the call without a note.
void CTlContactsNet::AddHoldNoteExistingContact(const QString& sSaveAs) {
    Procedure proc(at("AddHoldNoteExistingContact"));
    proc.topLevel([&] {
        QString sText, sXML;
        InteropControl().ExistingContactNote(sSaveAs, sText, sXML);
        clsXMLDocument objXML;
        objXML.LoadXMLFromMemory(sXML);
        const xml::Node contact = objXML.RetrieveNode(QStringLiteral("//contactInfo"));
        if (contact.isNull()) return;
        const QString sFirst = objXML.ChildNodeValue(contact, QStringLiteral("firstName"));
        const QString sLast = objXML.ChildNodeValue(contact, QStringLiteral("lastName"));
        const QString sHoldNote = m_host.OriginalHoldNote();
        if (sHoldNote.contains(QStringLiteral("New contact added: ") + sFirst + QLatin1Char(' ') + sLast) ||
            sHoldNote.contains(QStringLiteral("Pend on New Contacts: FirstName: ") + sFirst + QStringLiteral("; LastName: ") + sLast +
                               QLatin1Char(';')))
            return;
        ContactState* state = m_host.StateMain();
        if (!state) rt::raise(rt::err::ObjectNotSet);
        state->AddNewContactHoldNote(m_host.CurrentUtteranceID(), sXML, sText);
    });
}

// Turns a stored value into three texts that run in step, where line i of each belongs to line i
// of sSearchVal. A line that holds a stored pair is split directly; any other line is looked up in
// the contact list by its text. An empty search value still counts as one line.
void CTlContactsNet::GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs,
                                                   QString& sSaveAs, bool, const QString& sDescription) {
    Procedure proc(at("GetCorrespondingContactFields"));
    proc.inner([&] {
        bridge::IInteropCCList& control = InteropControl();
        const QStringList lines = sSearchVal.split(QLatin1Char('\n'));
        for (qint32 i = 0; i < lines.size(); ++i) {
            const QString& sLine = lines[i];
            QString sCurDisplayAs, sCurDisplayLongAs, sCurSaveAs;
            if (SplitStoredPair(sLine, sCurDisplayAs, sCurSaveAs)) {
                sCurDisplayLongAs = sCurDisplayAs;
                const auto mode = m_host.SessionSettings().WorkQueueMode();
                // Existing contacts are noted only in the two modes in which the header can be
                // edited, and only if the session pends documents for new contacts.
                if (m_host.SessionSettings().PendDocumentsWithNewContact() &&
                    (mode == WorkQueueModeType::Normal || mode == WorkQueueModeType::PendingListReview))
                    AddHoldNoteExistingContact(sCurSaveAs);
            } else {
                sCurDisplayLongAs = sLine;
                const QString sID = control.ContactIDOf(sLine);
                // A negative ID marks a contact that is not on this machine. "-1" leads to the
                // question, "57" to the lookup below; text that is not a number converts to 0 and
                // so also takes the lookup.
                if (sID.toLongLong() < 0) {
                    const QString question =
                        sLine + QStringLiteral(" is associated with this dictation as a ") + sDescription +
                        QStringLiteral(" but is not downloaded to your machine.\r\n\r\nIf you don't edit the ") + sDescription +
                        QStringLiteral(" field, it will keep the existing value (even though it will look blank to you). ") +
                        QStringLiteral("If you do edit this field, you will need to add the contact back or it will be lost. "
                                       "Logging in again should cause the contact to be downloaded, fixing this problem. Would "
                                       "you like Quillon to redownload ALL contacts, the next time you login just to be safe?");
                    // Yes removes the flag file, which is how the download offered for the next
                    // login is requested. Whatever the answer, the line's display and save texts
                    // stay empty.
                    if (modAppTrace::MsgBox(question, kSystemModalYesNo, QStringLiteral("Quillon MT"), 3) == kYes)
                        QFile::remove(modAppTrace::AppPath() + QStringLiteral("/V9ContactsRetrieved.flg"));
                } else {
                    sCurDisplayAs = control.ShortDisplay(sID);
                    sCurSaveAs = control.InsertText(sID);
                }
            }
            // A contact that was not found would otherwise keep its raw search line as the long
            // text; clearing it makes all three texts blank for that line.
            if (sCurDisplayAs.isEmpty() && sCurSaveAs.isEmpty()) sCurDisplayLongAs.clear();
            // Blank results are passed on too, with their index, so that the three texts do not
            // fall out of step.
            AppendLine(sDisplayLongAs, sCurDisplayLongAs, i);
            AppendLine(sDisplayAs, sCurDisplayAs, i);
            AppendLine(sSaveAs, sCurSaveAs, i);
        }
    });
}

// Only watches: the event goes on to the base class, whose filter does not stop it, so a key
// handled as a shortcut still reaches the hosted control.
bool CTlContactsNet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        UserControl_KeyDown(qint16(win::virtualKeyFromQtKey(key->key(), key->modifiers())), shiftState(key->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}

// False before Init. Qt counts a widget as visible only if its parents are too, so a hidden panel
// also gives false.
bool CTlContactsNet::IsVisible() const { return m_interopCClistEvents && m_interopCClistEvents->widget()->isVisible(); }

// Lists descendants at every depth, numbered by their place in this search, so a number can change
// when child widgets are added or removed. The pointers stay owned by Qt's widget tree.
std::vector<ChildControl> CTlContactsNet::Controls() const {
    std::vector<ChildControl> controls;
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (qint32 i = 0; i < children.size(); ++i) controls.push_back({children[i], i});
    return controls;
}

// Forgetting the field type along with the region makes RegionChanged answer true, so the next
// Display reloads the values.
void CTlContactsNet::InitRegion() {
    m_objRegion = nullptr;
    m_rememberedFieldType.reset();
}

void CTlContactsNet::ResetCurrentContacts() {
    Procedure proc(at("ResetCurrentContacts"));
    proc.logged([&] {
        InteropControl().ClearDisplayValues();
        InitRegion();
    });
}

bool CTlContactsNet::HasSpecialty() {
    Procedure proc(at("HasSpecialty"));
    return proc.logged([&] { return InteropControl().HasSpecialtyColumn(); });
}

bool CTlContactsNet::CCListColumnExists(const QString& sFilePath, const QString& sColumnName) {
    Procedure proc(at("CCListColumnExists"));
    return proc.logged([&] { return InteropControl().ColumnExists(sFilePath, QStringLiteral("Row"), sColumnName); });
}

void CTlContactsNet::AddToDisplayLists(const QString& sContactID) {
    Procedure proc(at("AddToDisplayLists"));
    proc.logged([&] { InteropControl().AddToCurrentContacts(sContactID, QStringLiteral("Y")); });
}

void CTlContactsNet::UserControl_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at("UserControl_KeyDown"));
    proc.logged([&] {
        // Control with a digit is left alone here even if it would count as a shortcut, because
        // that test comes first.
        if (m_host.IsControlDigit(nKeyCode, nShift) || !m_host.isShortCut(nKeyCode, nShift)) return;
        // The key code is shown as a character, so 65 appears as "A" in the trace.
        trace(proc.source(), QStringLiteral("Handling shortcut: ") + QChar(nKeyCode));
        m_host.HandleShortCut(nKeyCode, nShift);
    });
}

}  // namespace contacts
