/*
 * Builds the contact control's widgets and runs its picking cycle. SetupDialog must come first: it
 * takes the shared contact list, sorts the names and fills the list box. Display then ties the
 * control to a region, or to none for inline insertion, and loads that region's stored entries. A
 * picked row is resolved to a position in the contact arrays, and AddEntry sends its texts either
 * to the three chosen-entry lists or straight into the document. Changes to the chosen entries are
 * announced through Changed. The views borrow their arrays from m_objCCList, so teardown detaches
 * them before that pointer is dropped.
 */
#include "ctlContacts.h"
#include "shared/editorutil/HelpWindow.h"
#include "ContactLayout.h"
#include "ContactNames.h"
#include "CTlContactsNet.h"
#include "ctlCurrentCCList.h"

#include "components/ArrayUtils/modQSort.h"
#include "components/CopyListKeeper/clsCCList.h"
#include "components/TextListKit/clsStringList.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "listbox/SuperListBox.h"
#include "platform/forms/Control.h"
#include "platform/forms/ControlTypes.h"
#include "platform/forms/Twips.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace contacts {

using trace::Procedure;

namespace {
// The colour is packed with red in the lowest byte and blue in the third, so 0xC00000 unpacks in
// frame() to red 0, green 0, blue 192. Writing it in the usual RRGGBB order would turn the
// captions red.
constexpr qint64 kBlue = 0xC00000;
// The first two are style flags passed to MsgBox; kYes is the answer compared with its return
// value.
constexpr qint32 kSystemModal = 4096, kYesNo = 4, kYes = 6;


void trace(const QString& source, const QString& message) { modAppTrace::GlobalTrace(source, message); }

QFont fontOf(const char* family, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QGroupBox* frame(QWidget* parent, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setFont(fontOf("MS Sans Serif", true));
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, QColor(int(kBlue & 0xFF), int((kBlue >> 8) & 0xFF), int((kBlue >> 16) & 0xFF)));
    box->setPalette(palette);
    return box;
}

// The entry's key: its save value up to the first "|".
QString entryKey(const QString& sSaveValue) { return sSaveValue.section(QLatin1Char('|'), 0, 0); }

// The view shares the builder's array instead of copying the strings, so sorting through it
// reorders the builder's own data, and it must be detached before the builder goes.
modArrayUtils::ArrayView<QString> viewOf(clsCCList& list, eContactListType type) {
    return modArrayUtils::CopyOfStringArrayDescriptor1D(list.ppArrayDescriptor(type));
}

// Init comes before the array is assigned, so the list has its log paths and trace level from the
// start. A trace level of 0 or less is replaced by 2; a level of 3 is passed on as 3.
std::unique_ptr<clsStringList> boundList(const modArrayUtils::ArrayVar<QString>& array) {
    const auto& logs = trace::current().appTrace();
    auto list = std::make_unique<clsStringList>();
    list->Init(logs.detailLogPath, logs.summaryLogPath, logs.logFolder,
               TRACE_LEVEL(logs.traceLevel > 0 ? logs.traceLevel : 2));
    list->AssignStringList(array);
    return list;
}
}  // namespace

ctlContacts::ctlContacts(ContactHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    // Shown in the header's place, it is one of her windows.
    forms::isAPanel(*this);
    BuildControls();
}

ctlContacts::~ctlContacts() {
    Procedure proc(ctlAt("UserControl_Terminate"));
    trace(proc.source(), QStringLiteral("Entering sub"));
    // Subscriptions go first, so that clearing the list box in FreeObjects cannot call back into a
    // handler of a half-dismantled control.
    m_subscriptions.clear();
    FreeObjects();
}

void ctlContacts::BuildControls() {
    const QFont plain = fontOf("MS Sans Serif"), courier = fontOf("Courier New");
    place(this, 0, 0, 14070, 2985);
    m_fraContactList = place(frame(this, QStringLiteral("Select Contact List Entries")), 60, 0, 6960, 2895);
    m_lblEnterName = place(new QLabel(QStringLiteral("Enter name:"), m_fraContactList), 120, 270, 1000, 255);
    m_lblEnterName->setFont(fontOf("MS Sans Serif", true));
    m_txtName = place(new QLineEdit(m_fraContactList), 1140, 240, 5700, 285);
    m_txtName->setFont(plain);
    // The label, grown to its text at this font, keeps clear of the name box, which gives way.
    const int clear = m_lblEnterName->geometry().right() + 4;
    // Only the left edge moves. With the label ending at x = 80, clear is 84; a box starting at 76
    // is moved by 8 to start at 84, its right edge stays put and it becomes 8 pixels narrower.
    if (m_txtName->x() < clear) m_txtName->setGeometry(m_txtName->geometry().adjusted(clear - m_txtName->x(), 0, 0, 0));
    m_lstNames = place(new RichListBox::SuperListBox(m_fraContactList), 120, 600, 6720, 1755);
    m_lstNames->setFont(plain);
    m_cmdAddEntry = place(new QPushButton(QStringLiteral("&Add Selected Entry"), m_fraContactList), 120, 2430, 2000, 375);
    m_cmdNewEntry = place(new QPushButton(QStringLiteral("C&reate New Entry"), m_fraContactList), 2220, 2430, 2000, 375);
    m_fraCurrentlySelected = place(frame(this, QStringLiteral("Currently Selected Contacts:")), 7080, 0, 5640, 2895);
    m_lstDisplayedCurrentContacts = place(new QListWidget(m_fraCurrentlySelected), 120, 240, 5400, 2115);
    // Takes the same rectangle as the displayed list but is hidden below: the user sees the long
    // names, while this list holds the save value of the same row.
    m_lstCurrentContacts = place(new QListWidget(m_fraCurrentlySelected), 120, 240, 5400, 2115);
    m_lstShortDisplay = new QListWidget(this);
    for (QListWidget* list : {m_lstDisplayedCurrentContacts, m_lstCurrentContacts, m_lstShortDisplay}) list->setFont(courier);
    m_lstCurrentContacts->setVisible(false);
    m_lstShortDisplay->setVisible(false);
    m_cmdDeleteEntry = place(new QPushButton(QStringLiteral("&Delete Selected Entry"), m_fraCurrentlySelected), 120, 2430, 2200, 375);
    // Nothing is chosen yet. AddEntryToList and InitDisplayLists enable the button once there is
    // an entry to delete.
    m_cmdDeleteEntry->setEnabled(false);
    m_cmdOK = place(new QPushButton(QStringLiteral("&OK"), this), 12840, 1620, 1110, 375);
    m_cmdCancel = place(new QPushButton(QStringLiteral("Cance&l"), this), 12840, 2040, 1110, 375);
    m_cmdHelp = place(new QPushButton(QStringLiteral("&Help"), this), 12840, 2460, 1110, 375);

    connect(m_cmdAddEntry, &QPushButton::clicked, this, [this] { cmdAddEntry_Click(); });
    connect(m_cmdNewEntry, &QPushButton::clicked, this, [this] { cmdNewEntry_Click(); });
    connect(m_cmdDeleteEntry, &QPushButton::clicked, this, [this] { cmdDeleteEntry_Click(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    modHelpFile::BindHelpKey(*this, [this] { cmdHelp_Click(); });
    m_subscriptions.push_back(m_lstNames->Click.subscribe([this] { lstNames_Click(); }));
    m_subscriptions.push_back(m_lstNames->DblClick.subscribe([this] { lstNames_DblClick(); }));
    // The names list is not among the widgets watched by the event filter, so its mouse presses
    // are logged through its own event.
    m_subscriptions.push_back(m_lstNames->MouseDown.subscribe([this](qint16&, qint16&, float&, float&) { MouseDown(QStringLiteral("lstNames")); }));
    // A list's clicks land on its viewport.
    for (QWidget* watched : std::initializer_list<QWidget*>{m_txtName, m_cmdHelp, m_lstDisplayedCurrentContacts,
                                                           m_lstDisplayedCurrentContacts->viewport(), m_cmdAddEntry, m_cmdNewEntry,
                                                           m_cmdDeleteEntry, m_cmdOK, m_cmdCancel})
        watched->installEventFilter(this);
}

// The extender is kept as a plain pointer and not owned. Until this call it is null, Display
// leaves visibility alone and IsVisible answers false.
void ctlContacts::Init(forms::Control& objExtender) { m_objExtender = &objExtender; }

bool ctlContacts::SetupDialog(std::shared_ptr<clsCCList> objCCList) {
    Procedure proc(ctlAt("SetupDialog"));
    bool bResult = true;
    proc.topLevel([&] {
        trace(proc.source(), QStringLiteral("Entering function."));
        QElapsedTimer t0;
        t0.start();
        // A second set-up starts from an empty list, so rows and ids stay parallel.
        ReleaseLists();
        // The control shares ownership from here on, which keeps the arrays behind its views
        // alive. The pointer is used on the next line, so a null list is not accepted.
        m_objCCList = std::move(objCCList);
        qint32 lNumContacts = m_objCCList->NumContacts();
        // An empty list must not reach SetupFromLists, which takes the address of element 0 of the
        // arrays.
        if (lNumContacts < 1) {
            DisableSelectCapabilities();
        } else {
            SetupFromLists(lNumContacts);
            trace(proc.source(), QStringLiteral("Exiting function.  Milliseconds to set up: %1").arg(t0.elapsed()));
        }
        // Reached only when the whole body ran; an error thrown earlier skips it and leaves the
        // result at true, which means failure.
        bResult = false;
    });
    return bResult;
}

// Runs under SetupDialog's name in the trace, as a part of that method. Needs m_objCCList set and
// at least one contact, and writes the count it used back to lNumContacts.
void ctlContacts::SetupFromLists(qint32& lNumContacts) {
    Procedure proc(ctlAt("SetupDialog"));
    proc.inner([&] {
        QElapsedTimer t1;
        t1.start();
        proc.step();
        // Three arrays share one order: contact IDs, insertion strings and document inserts. The
        // ID list serves as the index into the other two, so those must not be sorted on their
        // own.
        m_objContactIDList = boundList(m_objCCList->ppArrayDescriptor(eContactListType::cltContactIDs));
        m_asInsertionStrings = viewOf(*m_objCCList, eContactListType::cltInsertionStrings);
        m_asDocInserts = viewOf(*m_objCCList, eContactListType::cltDocInserts);
        m_asContactIDsByFullName = viewOf(*m_objCCList, eContactListType::cltContactIDListSortedByFullName);
        modArrayUtils::ArrayView<QString> fullNames = viewOf(*m_objCCList, eContactListType::cltFullNames);
        lNumContacts = m_objCCList->NumContacts();
        trace(proc.source(), QStringLiteral("Millisecs to assign objCClist arrays to local vars: %1").arg(t1.elapsed()));
        proc.step();
        // The sort moves each ID along with its name. Names "Smith", "adams" with IDs "7", "9"
        // become "adams", "Smith" with "9", "7", as the comparison ignores case. Without the
        // parallel array, a row would lead to another person's ID.
        modQSort::SetParallelArray(&m_asContactIDsByFullName[0]);
        modQSort::QuickSort(&fullNames[0], lNumContacts, qint32(sizeof(QString)), modArrayUtils::lfnCompareLowerCasedAt);
        // The parallel array is a setting of the sort module, not of one call; left in place, the
        // next sort elsewhere would shuffle these IDs as well.
        modQSort::SetParallelArray(nullptr);
        trace(proc.source(), QStringLiteral("Millisecs to sort names and ids: %1").arg(t1.elapsed()));
        QElapsedTimer t2;
        t2.start();
        // Read once before the loop, because the ID lookup for every row is worth its cost only at
        // trace levels above 3.
        const bool bRowTrace = trace::current().appTrace().traceLevel > 3;
        for (qint32 r = 0; r < lNumContacts; ++r) {
            m_lstNames->AddItem(fullNames[r]);
            if (bRowTrace) {
                QString sID = m_asContactIDsByFullName[r];
                const qint32 p = m_objContactIDList->lfnMatch(sID, true);
                // An ID without a match gives a negative position; the row is then traced with an
                // empty insertion string instead of indexing the view with it.
                trace(proc.source(), QStringLiteral("AddItem%1: %2\tInsert<<%3>>\t%4")
                                         .arg(r)
                                         .arg(sID, p >= 0 ? m_asInsertionStrings[p] : QString(), fullNames[r]));
            }
        }
        m_lstNames->Refresh();
        trace(proc.source(), QStringLiteral("Milliseconds to fill listbox of %1 items: %2").arg(lNumContacts).arg(t2.elapsed()));
        trace(proc.source(), QStringLiteral("Milliseconds to load listbox: %1").arg(t2.elapsed()));
        QElapsedTimer t3;
        t3.start();
        proc.step();
        // Bound after the sort, so a position in this list is also the row number in the list box.
        m_objStringList = boundList(fullNames.array());
        trace(proc.source(), QStringLiteral("Msecs to create objStringList and assign array: %1").arg(t3.elapsed()));
        // The local view lets go of the borrowed array before it leaves scope; the names stay
        // reachable through m_objStringList.
        modArrayUtils::PrepareArrayForRelease(fullNames);
        m_lstNames->setToolTip(m_lstNames->List(m_lstNames->TopIndex()));
    });
}

void ctlContacts::DisableSelectCapabilities() {
    for (QWidget* widget : std::initializer_list<QWidget*>{m_lblEnterName, m_txtName, m_lstNames, m_cmdAddEntry})
        widget->setEnabled(false);
}

// Returns a position in the insertion-string and document-insert arrays, not the contact ID
// itself. A negative lRow means the highlighted row. Row 0 holding ID "9" gives 1 when "9" is the
// second entry of the ID list. The result is -1 when no row is highlighted, the lists are not set
// up or the row lies past the end.
qint32 ctlContacts::CurrentLongnameContactID(qint32 lRow) const {
    Procedure proc(ctlAt("CurrentLongnameContactID"));
    return proc.inner([&] {
        const qint32 r = lRow < 0 ? m_lstNames->ListIndex() : lRow;
        if (r < 0 || !m_objContactIDList || r >= m_asContactIDsByFullName.count()) return -1;
        QString sID = m_asContactIDsByFullName[r];
        return m_objContactIDList->lfnMatch(sID, true);
    });
}

// The outputs feed AddEntry as short display and save value. With a region, or with bBoth, they
// are the document insert and the insertion string. Otherwise only sSecond is set, to the document
// insert, because that is the text to be put into the document, and sFirst keeps what the caller
// had in it. p is not checked here and must be a valid position.
void ctlContacts::GetDisplayText(QString& sFirst, QString& sSecond, qint32 p, bool bBoth) const {
    Procedure proc(ctlAt("GetDisplayText"));
    proc.inner([&] {
        if (m_objRegion || bBoth) {
            sFirst = m_asDocInserts[p];
            sSecond = m_asInsertionStrings[p];
        } else {
            sSecond = m_asDocInserts[p];
        }
    });
}

void ctlContacts::AddEntryAndResetTextBox() {
    Procedure proc(ctlAt("AddEntryAndResetTextBox"));
    proc.topLevel([&] {
        const qint32 p = CurrentLongnameContactID(-1);
        // Raising here ends the body, so nothing is added and the typed name stays in the box.
        if (p < 0) rt::raise(-1, QStringLiteral("Unable to find contactID for ") + highlightedRow());
        QString sFirst, sSecond;
        GetDisplayText(sFirst, sSecond, p, false);
        AddEntry(sFirst, sSecond);
        ResetTextBox();
    });
}

void ctlContacts::AddEntry(const QString& sShortDisplay, const QString& sSaveValue) {
    Procedure proc(ctlAt("AddEntry"));
    proc.inner([&] {
        // A region means that a field is being edited, so the entry is collected and waits for OK.
        // Without one, the text goes into the document at once and no list is touched.
        if (m_objRegion) {
            AddEntryToList(sSaveValue, highlightedRow(), sShortDisplay);
            return;
        }
        const QString source = ctlAt("AddEntryToList");
        // Without a dialog controller the insertion is dropped and only traced.
        if (!m_host.HasDialogController()) {
            trace(source, QStringLiteral("DialogController is nothing"));
            return;
        }
        trace(source, QStringLiteral("Firing InlineContactInsert"));
        m_host.Fire_InlineContactInsert(sSaveValue);
        // The text is handed over first, then the earlier dialog returns, and the document gets
        // the focus last so that the dialog change does not keep it.
        m_host.ShowDialog(dtPreviousDialog, true, QString());
        m_host.SetFocusOnDoc();
    });
}

void ctlContacts::AddEntryToList(const QString& sSaveValue, const QString& sLongDisplay, const QString& sShortDisplay) {
    Procedure proc(ctlAt("AddEntryToList"));
    proc.inner([&] {
        // Checked before the one-entry question, so picking the current contact again gives the
        // duplicate message rather than an offer to replace it with itself.
        if (bfnEntryAlreadyInList(sSaveValue)) {
            modAppTrace::MsgBox(QStringLiteral("The following entry has already been selected: \r\n\r\n") + sLongDisplay,
                                kSystemModal);
            return;
        }
        if (RestrictToOneEntry() && m_lstCurrentContacts->count() > 0) {
            const QString kind = PhysicianType();
            const QString question = QStringLiteral("You may only select one ") + kind +
                                     QStringLiteral(".  Do you want to replace the current ") + kind +
                                     QStringLiteral(" with the one you have just selected?");
            // Any answer but Yes leaves the current entry and all three lists as they were.
            if (modAppTrace::MsgBox(question, kYesNo) != kYes) return;
            RemoveEntry(0);
        }
        // All three lists grow together: row i must describe the same contact in each, since
        // RemoveEntry deletes by row number alone.
        m_lstCurrentContacts->addItem(sSaveValue);
        m_lstDisplayedCurrentContacts->addItem(sLongDisplay);
        m_lstShortDisplay->addItem(sShortDisplay);
        m_cmdDeleteEntry->setEnabled(true);
        // Also raises Changed. When an entry was replaced, RemoveEntry has already raised it once,
        // so listeners hear true twice for one pick.
        setConfirmEnabled(true);
    });
}

// Entries are equal when the text before the first "|" is equal, case included: "12|Smith" and
// "12|Smith, J." count as the same, while "12" and "123" do not. A value without "|" is compared
// whole.
bool ctlContacts::bfnEntryAlreadyInList(const QString& sSaveValue) const {
    const QString key = entryKey(sSaveValue);
    // Entries with an empty key cannot be told apart by it, so they are never treated as
    // duplicates.
    if (key.isEmpty()) return false;
    for (qint32 i = 0; i < m_lstCurrentContacts->count(); ++i)
        if (entryKey(m_lstCurrentContacts->item(i)->text()) == key) return true;
    return false;
}

// i must be an existing row of the save-value list, whose text is read for the trace before the
// item is destroyed.
void ctlContacts::RemoveEntry(qint32 i) {
    Procedure proc(ctlAt("RemoveEntry"));
    proc.inner([&] {
        trace(proc.source(), QStringLiteral("Removing ") + m_lstCurrentContacts->item(i)->text());
        // takeItem hands the item over to the caller, so it has to be deleted here. Where a list
        // has no row i it returns null, and the delete does nothing.
        for (QListWidget* list : {m_lstCurrentContacts, m_lstDisplayedCurrentContacts, m_lstShortDisplay}) delete list->takeItem(i);
        // OK is enabled even when the last entry has gone, so that emptying the field can be
        // confirmed too.
        setConfirmEnabled(true);
    });
}

void ctlContacts::cmdDeleteEntry_Click() {
    Procedure proc(ctlAt("cmdDeleteEntry_Click"));
    proc.topLevel([&] {
        const qint32 i = m_lstDisplayedCurrentContacts->currentRow();
        // A Qt list can have a current row that is not selected, so both are checked; otherwise an
        // entry that is not highlighted could be deleted.
        if (i >= 0 && m_lstDisplayedCurrentContacts->item(i)->isSelected()) RemoveEntry(i);
        if (m_lstDisplayedCurrentContacts->count() == 0) m_cmdDeleteEntry->setEnabled(false);
    });
}

// Inline insertion, where there is no region, counts as restricted to one entry, as does a region
// of the contact type.
bool ctlContacts::RestrictToOneEntry() const { return !m_objRegion || m_objRegion->GuiType() == kGuiContact; }

bool ctlContacts::ConfirmEnabled() const { return m_cmdOK->isEnabled(); }

// The button is set before the event fires, so a listener that asks ConfirmEnabled gets the new
// state. Listeners receive the flag by reference, but a change they make to it is not read back.
void ctlContacts::setConfirmEnabled(bool bEnabled) {
    m_cmdOK->setEnabled(bEnabled);
    Changed.fire(bEnabled);
}

QString ctlContacts::PhysicianType() const {
    Procedure proc(ctlAt("PhysicianType"));
    return proc.logged([&] { return PhysicianTypeOf(m_objRegion); });
}

// A box the panel no longer shows cannot take the focus (the Windows rule), so the focus
// an inline insertion gave the document stays there.
void ctlContacts::ResetTextBox() {
    m_txtName->clear();
    if (m_txtName->isVisible()) m_txtName->setFocus();
}

void ctlContacts::Display(dialogarea::Region* objRegion, const QString& sInsertedText, bool bEnabled,
                          dialogarea::IInputControlImpl* objInputControlImpl) {
    Procedure proc(ctlAt("Display"));
    proc.inner([&] {
        trace(proc.source(), QStringLiteral("Entering sub. ContainerHasFocus = ") +
                                 (m_host.ContainerHasFocus() ? QStringLiteral("True") : QStringLiteral("False")));
        // Must be set before InitDisplayLists, which reads the stored entries from it.
        m_objRegion = objRegion;
        dialogarea::IInputControlImpl* hub = objInputControlImpl ? objInputControlImpl
                                             : objRegion          ? objRegion->InputControlImpl()
                                                                  : nullptr;
        // The caller's input control wins over the region's own. The cast yields null when the
        // object is of another kind, so the member may be null even though a hub was passed.
        m_objInputControlImpl = dynamic_cast<inputcontrols::IInputControlImpl*>(hub);
        InitDisplayLists();
        m_lstNames->setListIndex(0);
        for (QWidget* child : findChildren<QWidget*>()) child->setEnabled(bEnabled);
        if (m_objExtender) m_objExtender->widget()->setVisible(true);
        if (!sInsertedText.isEmpty()) {
            // The passed text goes in front of what the box already holds: "a" before "dams" gives
            // "adams". The caret moves to the end so that typing carries on from there.
            m_txtName->setText(sInsertedText + m_txtName->text());
            m_txtName->setCursorPosition(m_txtName->text().size());
        }
    });
}

void ctlContacts::InitDisplayLists() {
    Procedure proc(ctlAt("InitDisplayLists"));
    proc.inner([&] {
        // New contacts belong to one showing of the dialog and are not carried over to the next
        // region.
        m_audtNewContacts.clear();
        ClearDisplayLists();
        // Inline insertion has no stored value, so the lists stay empty.
        if (!m_objRegion) return;
        const std::pair<FieldValueType, QListWidget*> forms[] = {{FieldValueType::displayAs, m_lstShortDisplay},
                                                                 {FieldValueType::SaveAs, m_lstCurrentContacts},
                                                                 {FieldValueType::DisplayLongAs, m_lstDisplayedCurrentContacts}};
        for (const auto& [form, list] : forms) {
            // Each form is one string with a line per contact: "A\nB" fills rows 0 and 1. The rows
            // match across the lists only if the region's three values hold their contacts in the
            // same order and number.
            const QString sValue = m_objRegion->SpecifiedValue(qint32(form));
            // Splitting an empty string would still give one part and so add a blank row.
            if (sValue.isEmpty()) continue;
            m_cmdDeleteEntry->setEnabled(true);
            Procedure split(ctlAt("InitDisplayLists"));
            split.logged([&] {
                for (const QString& part : sValue.split(QLatin1Char('\n'))) list->addItem(part);
            });
        }
    });
}

void ctlContacts::ClearDisplayLists() {
    for (QListWidget* list : {m_lstCurrentContacts, m_lstDisplayedCurrentContacts, m_lstShortDisplay}) list->clear();
}

// Does not hide the widget itself: asking the host for another dialog is what replaces it. The
// region pointer is kept, while the input control is dropped.
void ctlContacts::Hide() {
    Procedure proc(ctlAt("Hide"));
    proc.inner([&] {
        m_objInputControlImpl = nullptr;
        // The area gives the keyboard back to the control that had it when the list came.
        m_host.ShowDialog(m_host.PreviousDialogType() == dtHeaderSummary ? dtHeaderSummary : dtHeader, true, QString());
    });
}

// Asks the extender's widget, the same one Display makes visible.
bool ctlContacts::IsVisible() const { return m_objExtender && m_objExtender->widget()->isVisible(); }

void ctlContacts::cmdAddEntry_Click() { AddEntryAndResetTextBox(); }

void ctlContacts::cmdCancel_Click() {
    Procedure proc(ctlAt("cmdCancel_Click"));
    proc.topLevel([&] {
        bool bNo = false;
        // False tells listeners that the editing is over. The chosen entries are not written to
        // the region here, and the next Display reloads the lists from it, which discards the
        // cancelled changes.
        Changed.fire(bNo);
        m_txtName->clear();
        Hide();
    });
}

void ctlContacts::cmdHelp_Click() {
    Procedure proc(ctlAt("cmdHelp_Click"));
    proc.logged([&] { m_host.ShowHelp(modHelpFile::HelpContextOf(*this)); });
}

void ctlContacts::txtName_GotFocus() {
    m_host.SetToolTip(QStringLiteral("Find names by typing.  <ENTER> selects name.  Alt-o confirms selections.  Alt-l "
                                     "cancels.  Alt-c toggles to Word."));
    trace(ctlAt("txtName_GotFocus"), QStringLiteral("Contact list inputbox has focus."));
}

void ctlContacts::lstDisplayedCurrentContacts_GotFocus() {
    m_host.SetToolTip(QStringLiteral("Press Alt-d to delete selected contacts."));
}

void ctlContacts::MouseDown(const QString& sControl) {
    Procedure proc(ctlAt("MouseDown"));
    proc.logged([&] {
        // These names must match the ones passed by eventFilter and by the names list's
        // subscription; any other name is logged as a button click.
        const bool bField = sControl == QLatin1String("lstDisplayedCurrentContacts") || sControl == QLatin1String("lstNames") ||
                            sControl == QLatin1String("Name");
        modAppTrace::LogProductivityEvent(
            bField ? LOG_ENTRY_TYPE::letContactDialogFieldClick : LOG_ENTRY_TYPE::letContactDialogButtonClick, sControl);
    });
}

std::vector<ChildControl> ctlContacts::Controls() const {
    std::vector<ChildControl> controls;
    const QList<QWidget*> chain = findChildren<QWidget*>();
    // The index is the position in findChildren's result, not Qt's own focus order. That result
    // also holds labels, group boxes and the inner widgets of the lists.
    for (qint32 i = 0; i < chain.size(); ++i) controls.push_back({chain[i], i});
    return controls;
}

// Views and bound lists are let go before m_objCCList, whose arrays they use. Dropping that
// pointer first could free the strings under them when this control is the last owner.
void ctlContacts::ReleaseLists() {
    PrepareArraysForRelease();
    m_lstNames->Clear();
    m_objStringList.reset();
    m_objContactIDList.reset();
    m_objCCList.reset();
}

void ctlContacts::PrepareArraysForRelease() {
    modArrayUtils::PrepareArrayForRelease(m_asContactIDsByFullName);
    modArrayUtils::PrepareArrayForRelease(m_asInsertionStrings);
    modArrayUtils::PrepareArrayForRelease(m_asDocInserts);
}

// The destructor's teardown, traced step by step so that the log shows how far it came. The views
// are detached before the list that owns their arrays is released.
void ctlContacts::FreeObjects() {
    Procedure proc(ctlAt("FreeObjects"));
    proc.topLevel([&] {
        trace(proc.source(), QStringLiteral("Entering sub."));
        PrepareArraysForRelease();
        trace(proc.source(), QStringLiteral("After PrepareArraysForRelease."));
        m_lstNames->Clear();
        m_objStringList.reset();
        trace(proc.source(), QStringLiteral("After setting m_objStringList to nothing."));
        m_objCCList.reset();
        trace(proc.source(), QStringLiteral("After setting m_objCCList to nothing."));
    });
}

// The rows are the contacts' full names, which is why AddEntry can use this text as the long
// display.
QString ctlContacts::highlightedRow() const { return m_lstNames->List(m_lstNames->ListIndex()); }

bool ctlContacts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on a watched widget that is not named here, such as the list outside its
        // viewport, gives an empty name and is not logged.
        const QString name = watched == m_txtName                        ? QStringLiteral("Name")
                             : watched == m_lstDisplayedCurrentContacts->viewport() ? QStringLiteral("lstDisplayedCurrentContacts")
                             : watched == m_cmdAddEntry                  ? QStringLiteral("AddEntry")
                             : watched == m_cmdCancel                    ? QStringLiteral("Cancel")
                             : watched == m_cmdDeleteEntry               ? QStringLiteral("DeleteEntry")
                             : watched == m_cmdHelp                      ? QStringLiteral("Help")
                             : watched == m_cmdNewEntry                  ? QStringLiteral("NewEntry")
                             : watched == m_cmdOK                        ? QStringLiteral("OK")
                                                                         : QString();
        if (!name.isEmpty()) MouseDown(name);
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == m_txtName) txtName_GotFocus();
        // The focus arrives at the list itself while clicks arrive at its viewport, so both are
        // watched and each branch tests its own object.
        if (watched == m_lstDisplayedCurrentContacts) lstDisplayedCurrentContacts_GotFocus();
    }
    // The mouse and focus branches only observe; an event is stopped here only when forwardKeys or
    // the base class reports it as handled.
    return forwardKeys(watched, event) || QWidget::eventFilter(watched, event);
}

// The factories capture the host by reference, so it must outlive every later creation of these
// controls. Each new control is given the parent widget, which owns it from then on.
void registerContactControls(ContactHost& host) {
    forms::registerControlType(QString::fromLatin1(ctlContacts::kClassName),
                               [&host](QWidget* parent) { return new ctlContacts(host, parent); });
    forms::registerControlType(QString::fromLatin1(CTlContactsNet::kClassName),
                               [&host](QWidget* parent) { return new CTlContactsNet(host, parent); });
    forms::registerControlType(QString::fromLatin1(ctlCurrentCCList::kClassName),
                               [&host](QWidget* parent) { return new ctlCurrentCCList(host, parent); });
}

}  // namespace contacts
