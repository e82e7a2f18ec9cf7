#pragma once
// The contact dialogs on the scripted header area: a recording state object, a host that
// records what the dialogs ask of the editor, header fields with values, and contact lists
// built by the real builder from small contact files in the application folder.
#include "components/CopyListKeeper/clsCCList.h"
#include "components/CopyListKeeper/tests/ContactFiles.h"
#include "dialogarea/contacts/clsContactDialog.h"
#include "dialogarea/tests/DialogFakes.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "listbox/SuperListBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <map>

namespace contacttest {

using namespace dialogtest;
using namespace contacts;

// The state object: its contact members recorded, its options scripted.
class RecordingState : public FakeState, public ContactState {
public:
    explicit RecordingState(Calls& calls) : FakeState(calls), calls(calls) {}
    // True unless a test clears pend, so new contacts become hold notes by default.
    bool PendDocumentsWithNewContact() const override { return pend; }
    xml::Node InstitutionPrinterList() const override { return printers; }
    QString InstitutionID() const override { return institution; }
    QString LocationID() const override { return location; }
    QString Realm() const override { return realm; }
    QString AppPath() const override { return appPath; }
    QString DownloadPath() const override { return appPath + "/Download"; }
    void RepostContactListRequest() override { calls.add("RepostContactListRequest"); }
    // The bar keeps the two texts apart in the record: id 42, xml <a/> and text A give
    // "AddNewContactHoldNote 42 <a/> | A".
    void AddNewContactHoldNote(const QString& id, const QString& xml, const QString& text) override {
        calls.add("AddNewContactHoldNote " + id + " " + xml + " | " + text);
    }
    void RemoveNewContactHoldNote(const QString& id, const QString& xml, const QString& text) override {
        calls.add("RemoveNewContactHoldNote " + id + " " + xml + " | " + text);
    }
    void AddNorvanistNote(const QString& id, const QString& note) override { calls.add("AddNorvanistNote " + id + " " + note); }
    void setRefreshContactList(bool b) override { calls.add("RefreshContactList " + tf(b)); }

    // The same list that FakeState is given, so the records share one order.
    Calls& calls;
    bool pend = true;
    QString appPath;
    xml::Node printers;
};

// Getters answer from public members that a test sets beforehand, and commands turn into records.
// The references to calls and state are not owned, so both have to outlive the host.
class RecordingHost : public ContactHost {
public:
    RecordingHost(Calls& calls, RecordingState& state) : calls(calls), state(state) { reload(); }
    // Fills the settings from the state again. After changing pend, mode or the console options,
    // call this before exercising a dialog, or the settings still come from the earlier values.
    void reload() { settings.InitSessionSettings(state); }
    ContactState* StateMain() override { return hasState ? &state : nullptr; }
    const clsSessionSettings& SessionSettings() const override { return settings.SessionSettings(); }
    // A fixed id, which is why 42 turns up in the expected hold-note records.
    QString CurrentUtteranceID() override { return "42"; }
    QString OriginalHoldNote() override { return holdNote; }
    bool HasDialogController() const override { return hasController; }
    void Fire_InlineContactInsert(const QString& s) override { calls.add("InlineInsert " + s); }
    void ShowDialog(qint32 type, bool enabled, const QString& first) override {
        // The two strings go in with one arg call, so a percent sequence inside first is not taken
        // for a marker. The brackets make an empty string visible: type 5, enabled, no text gives
        // "ShowDialog 5 true []".
        calls.add(QStringLiteral("ShowDialog %1 %2 [%3]").arg(type).arg(tf(enabled), first));
    }
    qint32 PreviousDialogType() const override { return previous; }
    void ShowDialogManager(qint32 type, bool enabled, bool hide, const QString& first, Region* region) override {
        // A null region is recorded as -1. Type 3, enabled, hidden, no text and field 50 give
        // "Show 3 true true [] 50".
        calls.add(QStringLiteral("Show %1 %2 %3 [%4] %5").arg(type).arg(tf(enabled), tf(hide), first).arg(region ? region->fieldTypeID() : -1));
    }
    Region* CCListRegion() override { return ccRegion; }
    bool ContainerHasFocus() override { return containerFocus; }
    void SetFocusOnDoc() override { calls.add("SetFocusOnDoc"); }
    void SetToolTip(const QString& s) override { calls.add("SetToolTip " + s); }
    void ResetV9CCListDisplayed(bool b) override { calls.add("V9CCListDisplayed " + tf(b)); }
    void setInteropCCListCtrl(bridge::IInteropCCList* control) override { interop = control; }
    void ShowHelp(qint32 context) override { calls.add(QStringLiteral("ShowHelp %1").arg(context)); }
    qint32 CurrentSelectionText() override { return 7; }
    // Hands the text out once and leaves the member empty, so a second display gets nothing to
    // insert unless the test sets it again.
    QString NewDialogInsertionText() override { return std::exchange(insertion, QString()); }
    void PreserveInsertionText(qint16 key, qint16 shift) override {
        calls.add(QStringLiteral("PreserveInsertionText %1 %2").arg(key).arg(shift));
    }
    // The bit test binds tighter than the or: a shift value with bit 4 set is a shortcut whatever
    // the key, and otherwise the key has to equal shortcutKey.
    bool isShortCut(qint16 key, qint16 shift) override { return shift & 4 || key == shortcutKey; }
    // Shift has to be exactly 2, so 2 combined with another bit is refused; the digits 0 and 9 are
    // refused too.
    bool IsControlDigit(qint16 key, qint16 shift) override { return shift == 2 && key >= '1' && key <= '8'; }
    void HandleShortCut(qint16 key, qint16 shift) override { calls.add(QStringLiteral("HandleShortCut %1 %2").arg(key).arg(shift)); }
    void ShowDialogFromShortCut(qint32 type, const QString& action, bool enabled) override {
        calls.add(QStringLiteral("ShowDialogFromShortCut %1 %2 %3").arg(type).arg(action).arg(enabled));
    }

    Calls& calls;
    RecordingState& state;
    SessionSettingsHolder settings;
    bool hasState = true, hasController = true, containerFocus = false;
    qint32 previous = 1;
    qint16 shortcutKey = -1;
    QString insertion, holdNote;
    // Not owned; it stays null until a test points it at a field of its own.
    Region* ccRegion = nullptr;
    bridge::IInteropCCList* interop = nullptr;
};

// A header field with its value in the three forms and its input control's hub.
class ContactRegion : public Region {
public:
    ContactRegion(qint16 id, QString label, qint32 guiType) : id(id), label(std::move(label)), guiType(guiType) {}
    qint16 fieldTypeID() const override { return id; }
    QString Label() const override { return label; }
    qint32 GuiType() const override { return guiType; }
    // A form that was not set gives a null string, so a field without setValue() reads as empty in
    // all its forms.
    QString SpecifiedValue(qint32 type) const override {
        const auto it = values.find(type);
        return it == values.end() ? QString() : it->second;
    }
    dialogarea::IInputControlImpl* InputControlImpl() const override { return &hub; }
    // The argument order differs from the key order: display is stored under 1, save under 3 and
    // the long display under 2. With ("Ann Baker", "30|Baker", "Baker, Ann"), SpecifiedValue(2)
    // gives "Baker, Ann". Earlier values are replaced as a whole.
    void setValue(const QString& display, const QString& save, const QString& displayLong) {
        values = {{1, display}, {3, save}, {2, displayLong}};
    }

    qint16 id;
    QString label;
    qint32 guiType;
    std::map<qint32, QString> values;
    // Mutable because the const accessor above gives out a pointer through which the hub can be
    // changed. Tests subscribe to its events to see what a dialog hands back.
    mutable inputcontrols::IInputControlImpl hub;
};

// The header area with the contact controls registered, and the builder's files of ids in
// the application folder.
class ContactTest : public AreaTest {
protected:
    ContactTest() : recording(calls), host(calls, recording) {
        recording.appPath = appPath();
        recording.institution = "7";
        recording.location = "12";
        recording.realm = "east";
        // The host read the state once while it was being constructed, before the ids above were
        // set, so it has to read it again.
        host.reload();
        start();
        // newControl() adds its control by class name, which relies on this registration having
        // been done.
        registerContactControls(host);
    }
    // Contacts (id, last name, first name); names sort by "last, first".
    // The server sends the master file in contact-ID order.
    void writeContacts(std::vector<contactfiles::Row> rows, const QString& suffix = "7_12_east") {
        // Compares ids as numbers, so 5 comes before 10, which a text comparison would reverse.
        // The rows are taken by value, so the caller's own order is left alone.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.contactID.toInt() < b.contactID.toInt(); });
        writeApp("ContactList_" + suffix + ".xml", contactfiles::master(rows));
        // A delta file without rows is written as well, so the built list holds just the master
        // rows.
        writeApp("ContactDeltas_" + suffix + ".xml", contactfiles::delta({}));
    }
    // Needs writeContacts() first. The ids 7 and 12 and the realm east given to the builder match
    // the default file suffix 7_12_east; a test that writes under another suffix would not have
    // its files read here. A build error is reported as a failed expectation, but the list is
    // still returned.
    std::shared_ptr<clsCCList> builtList() {
        auto list = std::make_shared<clsCCList>();
        list->Init({}, {}, appFile("Logs"), appPath(), "7", "12", TRACE_LEVEL::tlNORMALLOG, "east");
        const QString error = list->BuildContactLists(true);
        EXPECT_EQ(error, QString());
        return list;
    }
    ctlContacts& newControl() {
        // The running number gives names such as ctl1 and ctl2, so one test can put several
        // controls on the same form.
        forms::Control& extender = form.Add(ctlContacts::kClassName, QStringLiteral("ctl%1").arg(++controls));
        auto* control = dynamic_cast<ctlContacts*>(extender.widget());
        control->Init(extender);
        // The subscription is stored in the fixture, so the recording of Changed lasts beyond this
        // method.
        changes.push_back(control->Changed.subscribe([this](bool& b) { calls.add("Changed " + tf(b)); }));
        return *control;
    }
    static QStringList rows(const QListWidget& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
        return out;
    }
    static QStringList names(RichListBox::SuperListBox& list) {
        QStringList out;
        for (qint16 i = 0; i < list.ListCount(); ++i) out << list.List(i);
        return out;
    }
    QStringList since(qsizetype from) const { return calls.list.mid(from); }

    RecordingState recording;
    // Built from recording, so it must stay declared after it; members are constructed in the
    // order of declaration.
    RecordingHost host;
    std::vector<com::Subscription> changes;
    int controls = 0;
};

}  // namespace contacttest
