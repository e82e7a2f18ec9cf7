// The interop contact panel and its dialog, over a recording interop control.
#include "ContactFakes.h"

#include "dialogarea/contacts/clsContactDialogNet.h"
#include "platform/com/Factory.h"
#include "platform/forms/bridge/InteropCCList.h"
#include "shared/editorutil/HelpWindow.h"

#include <QFile>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>

using namespace contacttest;

namespace {

// Records every call in the area's list; answers from scripted tables.
class RecordingInterop : public bridge::IInteropCCList {
public:
    // Keeps a reference to the fixture's list, so the control's calls are interleaved with those
    // of the host and the state, and tests can check the order across all three.
    explicit RecordingInterop(Calls& calls) : calls(calls) {}
    QWidget* widget() override { return &window; }
    // Recorded in the order of the arguments, which is realm, location, institution: "Init R1 12
    // 7". The fourth argument is left out of the record.
    void Init(const QString& r, const QString& l, const QString& i, const QString&) override { calls.add("Init " + r + " " + l + " " + i); }
    void LoadColumnInfo(const QString&, const QString&, const QString&, const QString&) override { calls.add("LoadColumnInfo"); }
    bool HasSpecialtyColumn() override { return specialty; }
    // Says yes to a single pair, so a test that gets true also knows that the panel asked for the
    // row name "Row".
    bool ColumnExists(const QString&, const QString& row, const QString& column) override { return row == "Row" && column == "fax"; }
    void setShowCurrentContacts(bool b) override { calls.add("ShowCurrentContacts " + tf(b)); }
    void setFieldCaption(const QString& s) override { calls.add("FieldCaption " + s); }
    void setFieldKind(qint32 k) override { calls.add(QStringLiteral("FieldKind %1").arg(k)); }
    void setSingleEntry(bool b) override { calls.add("SingleEntry " + tf(b)); }
    void ClearDisplayValues() override { calls.add("ClearDisplayValues"); }
    void RefreshCurrentDisplay() override { calls.add("RefreshCurrentDisplay"); }
    void ResetSearch(const QString& p) override { calls.add("ResetSearch " + p); }
    void SetCurrentRowBound(qint32 n) override { calls.add(QStringLiteral("SetCurrentRowBound %1").arg(n)); }
    void SetCurrentRow(qint32 n) override { calls.add(QStringLiteral("SetCurrentRow %1").arg(n)); }
    void SetCurrentCell(const QString& v, qint32 c) override { calls.add(QStringLiteral("SetCurrentCell %1 %2").arg(v).arg(c)); }
    void EndCurrentColumn() override { calls.add("EndCurrentColumn"); }
    void SetLastName(const QString& s) override { calls.add("SetLastName " + s); }
    void SetFocusOnCell(const QString& s) override { calls.add("SetFocusOnCell " + s); }
    void AddToCurrentContacts(const QString& id, const QString& flag) override { calls.add("AddToCurrentContacts " + id + " " + flag); }
    void ResetNewContactForm() override { calls.add("ResetNewContactForm"); }
    QString ShortDisplay(const QString& id) override { return shortDisplay.value(id); }
    QString InsertText(const QString& id) override { return insertText.value(id); }
    // An unknown name gives "-1", while the two look-ups above give an empty string for an unknown
    // id.
    QString ContactIDOf(const QString& s) override { return ids.value(s, "-1"); }
    QStringList SelectedSaveAs() override { return saveAs; }
    QStringList SelectedDisplayLongAs() override { return displayLongAs; }
    QStringList SelectedDisplayAs() override { return displayAs; }
    QStringList NewContactXML() override { return newXML; }
    QStringList NewContactTexts() override { return newTexts; }
    // Counted from the xml list, so a test has to fill newTexts with as many items.
    qint32 NewContactCount() override { return qint32(newXML.size()); }
    // Records the call and leaves the scripted lists alone, so the same new contacts are on offer
    // at a second OK.
    void ClearNewContacts() override { calls.add("ClearNewContacts"); }
    QStringList RemovedContactXML() override { return {}; }
    QStringList RemovedContactTexts() override { return {}; }
    qint32 RemovedContactCount() override { return 0; }
    void ClearRemovedContacts() override { calls.add("ClearRemovedContacts"); }
    // The xml names John Smith whatever is asked for; the hold-note cases are written around that
    // name.
    void ExistingContactNote(const QString& s, QString& text, QString& xml) override {
        text = "existing " + s;
        xml = "<contactInfo><firstName>John</firstName><lastName>Smith</lastName></contactInfo>";
    }

    Calls& calls;
    QWidget window;
    bool specialty = true;
    QMap<QString, QString> shortDisplay, insertText, ids;
    QStringList saveAs, displayLongAs, displayAs, newXML, newTexts;
};

class InteropContactTest : public ContactTest {
protected:
    InteropContactTest() {
        // Registered before InitParent(), which is what creates the control and so runs this
        // factory. The factory also keeps a plain pointer to the control for the tests, while
        // ownership passes to the caller.
        com::registerClass(bridge::IInteropCCList::progId, {}, [this] {
            auto made = std::make_shared<RecordingInterop>(calls);
            interop = made.get();
            return made;
        });
        dialog.InitParent(&form);
    }
    // The factory refers to this fixture, so it has to be withdrawn before the fixture is gone and
    // the next test registers its own.
    ~InteropContactTest() override { com::unregisterClass(bridge::IInteropCCList::progId); }
    CTlContactsNet& panel() { return *dialog.Control(); }
    // The mode reaches the dialogs through the session settings, hence the reload.
    void inMode(WorkQueueModeType mode) {
        recording.mode = mode;
        host.reload();
    }

    // Set by the factory and not owned; it is null until the control has been created.
    RecordingInterop* interop = nullptr;
    clsContactDialogNet dialog{host};
};

TEST_F(InteropContactTest, TheControlIsPublishedAndSetUpForTheSession) {
    // InitParent() in the fixture was enough to create the control and to hand it to the host.
    EXPECT_EQ(host.interop, interop);
    calls.list.clear();
    // Set on the state without a reload, and the control is still initialised with R1.
    recording.realm = "R1";
    dialog.SetupNetCCList(false);
    EXPECT_EQ(calls.list, QStringList({"Init R1 12 7"}));
    // The file root keeps the realm of the component's first root.
    EXPECT_TRUE(clsContactDialogNet::sfnContactsFileRoot(appPath(), "7", "12", "R2").endsWith("/ContactList_7_12_R1"));
}

TEST_F(InteropContactTest, AStoredValueTurnsIntoItsContactFields) {
    interop->ids = {{"Lee, Ann", "5"}};
    interop->shortDisplay = {{"5", "Ann Lee"}};
    interop->insertText = {{"5", "5|Ann Lee"}};
    // Written once for all cases, so the case that removes the file has to come last.
    writeApp("V9ContactsRetrieved.flg", "x");
    const struct {
        const char* stored;
        qint32 answer;
        const char *longAs, *displayAs, *saveAs;
        bool flagKept;
    } cases[] = {
        {"Dr. A||123", 0, "Dr. A", "Dr. A", "|123", true},
        {"Lee, Ann\nDr. A||123", 0, "Lee, Ann\nDr. A", "Ann Lee\nDr. A", "5|Ann Lee\n|123", true},
        {"Gone, Al", 7, "", "", "", true},
        {"Gone, Al", 6, "", "", "", false},
    };
    for (const auto& c : cases) {
        prompts.clear();
        // An answer of 0 marks a case in which no prompt is expected, so none is scripted.
        if (c.answer) prompts.answer(c.answer);
        QString longAs, displayAs, saveAs;
        dialog.GetCorrespondingContactFields(c.stored, longAs, displayAs, saveAs, true, "Referring Physician");
        EXPECT_EQ(longAs, c.longAs) << c.stored;
        EXPECT_EQ(displayAs, c.displayAs);
        EXPECT_EQ(saveAs, c.saveAs);
        EXPECT_EQ(prompts.shown().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            // Compares the beginning of the prompt, which carries both the name and the field
            // caption passed in.
            EXPECT_TRUE(prompts.shown()[0].text.startsWith(
                "Gone, Al is associated with this dictation as a Referring Physician but is not downloaded to your machine.\r\n\r\n"
                "If you don't edit the Referring Physician field"));
        }
        EXPECT_EQ(QFile::exists(appFile("V9ContactsRetrieved.flg")), c.flagKept);
    }
}

// The note is left out when the hold note already names the contact in one of two wordings, either
// as the full name or as separate first and last names. The match is by case: "new contact added"
// with a small n does not count, so the note is written, as it is for an empty hold note.
TEST_F(InteropContactTest, TheExistingContactNoteIsSkippedWhenTheHoldNoteNamesIt) {
    const struct {
        const char* holdNote;
        bool written;
    } cases[] = {{"New contact added: John Smith", false},
                 {"x Pend on New Contacts: FirstName: John; LastName: Smith; y", false},
                 {"new contact added: John Smith", true},
                 {"", true}};
    for (const auto& c : cases) {
        calls.list.clear();
        host.holdNote = c.holdNote;
        QString a, b, s;
        dialog.GetCorrespondingContactFields("Dr. A||123", a, b, s, false, "x");
        EXPECT_EQ(calls.list.filter("AddNewContactHoldNote").size(), c.written ? 1 : 0) << c.holdNote;
    }
    calls.list.clear();
    // The hold note is still the empty one of the last case, which led to a written note, so its
    // absence now comes from the mode.
    inMode(WorkQueueModeType::MTReviewOriginal);
    QString a, b, s;
    dialog.GetCorrespondingContactFields("Dr. A||123", a, b, s, false, "x");
    EXPECT_TRUE(calls.list.filter("AddNewContactHoldNote").isEmpty());
}

// The header's Reset puts the copy-to field back: the control forgets the names it showed,
// and the next display of the same field loads the field's own again.
TEST_F(InteropContactTest, AfterTheHeadersResetTheFieldsNamesAreLoadedAgain) {
    ContactRegion cc(50, "CC:", 14);
    cc.setValue("A\nB", "1|A\n2|B", "a\nb");
    dialog.Show(&cc, {}, true, 8, nullptr);
    // The same field object with one name fewer, as if the header had put its earlier value back.
    cc.setValue("A", "1|A", "a");
    calls.list.clear();
    dialog.ResetCurrentContacts();
    // The reset clears the shown values and does nothing else; the reload waits for the next
    // display.
    EXPECT_EQ(calls.list, QStringList{"ClearDisplayValues"});
    calls.list.clear();
    dialog.Show(&cc, {}, true, 8, nullptr);
    // Refreshing is the path for a field that counts as unchanged, and it would leave the old
    // names in place.
    EXPECT_FALSE(calls.has("RefreshCurrentDisplay"));
    EXPECT_TRUE(calls.has("SetCurrentCell A 2"));
    EXPECT_FALSE(calls.has("SetCurrentCell B 2")) << "the name the Reset took back is not shown";
}

TEST_F(InteropContactTest, KindsOfContactAndTheRegionRule) {
    const struct {
        const char* label;
        // The kind is the label without its colon and without one final small s. "Address:"
        // therefore becomes "Addres", while the capital S of "DOCTORS" stays.
        const char* kind;
    } kinds[] = {{"CC:", "CC"}, {"Address:", "Addres"}, {"Physicians", "Physician"}, {"DOCTORS", "DOCTORS"}};
    for (const auto& k : kinds) {
        ContactRegion region(20, k.label, 14);
        panel().Display(&region, {}, true, nullptr);
        EXPECT_EQ(panel().PhysicianType(), k.kind);
    }
    ContactRegion cc1(50, "CC:", 14), cc2(50, "CC:", 14), other(20, "X", kGuiContact);
    // Forgets the field shown last, after which even a null region counts as a change.
    panel().InitRegion();
    EXPECT_TRUE(panel().RegionChanged(nullptr));
    EXPECT_TRUE(panel().RegionChanged(&cc1));
    panel().Display(&cc1, {}, true, nullptr);
    // A different object that describes the same field is no change, so the comparison is not made
    // by address.
    EXPECT_FALSE(panel().RegionChanged(&cc2));
    EXPECT_TRUE(panel().RegionChanged(&other));
    EXPECT_TRUE(panel().RegionChanged(nullptr));
    EXPECT_FALSE(panel().RestrictToOneEntry());
    panel().Display(&other, {}, true, nullptr);
    // The limit to one contact follows the field's type: kGuiContact sets it, and the CC field of
    // type 14 does not.
    EXPECT_TRUE(panel().RestrictToOneEntry());
    panel().Display(nullptr, {}, true, nullptr);
    EXPECT_EQ(panel().PhysicianType(), "name");
}

TEST_F(InteropContactTest, DisplayLoadsTheFieldValueColumnByColumn) {
    ContactRegion cc(50, "CC:", 14);
    cc.setValue("A\nB", "1|A\n2|B", "a\nb");
    // The text is handed out once, so it reaches the last-name search in the first display and not
    // in the later ones.
    host.insertion = "sm";
    calls.list.clear();
    dialog.Show(&cc, {}, true, 8, nullptr);
    // The display form fills column 2, the saved form column 3 and the long form column 4,
    // starting from row 0 each time. The bound is the last row index, so two names give 1. The
    // values are cleared before they are loaded, and the waiting text is entered after them.
    EXPECT_EQ(calls.list.mid(0, 20),
              QStringList({"ShowCurrentContacts true", "FieldCaption CC", "FieldKind 0", "SingleEntry false", "ResetSearch %",
                           "ClearDisplayValues", "SetCurrentRowBound 1", "SetCurrentRow 0", "SetCurrentCell A 2", "SetCurrentCell B 2",
                           "EndCurrentColumn", "SetCurrentRow 0", "SetCurrentCell 1|A 3", "SetCurrentCell 2|B 3", "EndCurrentColumn",
                           "SetCurrentRow 0", "SetCurrentCell a 4", "SetCurrentCell b 4", "EndCurrentColumn", "SetLastName sm"}));
    EXPECT_EQ(calls.list.mid(20, 2), QStringList({"SetFocusOnCell lastName", "V9CCListDisplayed true"}));
    EXPECT_TRUE(calls.has("SetToolTip Alt+C: Toggles Contact Dialog and Word. Alt+E: Takes you to the main window.    Ctrl+0 "
                          "through Ctrl+8  sorts the Contacts Alt+Shift+0 through Alt+Shift+8 selects the search column  CTRL+Down "
                          "selects the Current Contacts"));
    calls.list.clear();
    ContactRegion again(50, "CC:", 14);
    // An empty display form beside a saved one. On the first showing the values are not read at
    // all, because the field is the same as before and is merely refreshed.
    again.setValue("", "1", "a");
    dialog.Show(&again, {}, true, 8, nullptr);
    EXPECT_TRUE(calls.has("RefreshCurrentDisplay"));
    EXPECT_FALSE(calls.has("ClearDisplayValues"));
    // Forgetting the field forces a full load, although its id has not changed.
    panel().InitRegion();
    calls.list.clear();
    dialog.Show(&again, {}, true, 8, nullptr);
    // The row bound is taken from the display form, so none is set when that is empty; the saved
    // value still goes into its column.
    EXPECT_TRUE(calls.list.filter("SetCurrentRowBound").isEmpty());
    EXPECT_TRUE(calls.has("SetCurrentCell 1 3"));
    EXPECT_EQ(dialog.NumEntriesOnExit(), 0);
    EXPECT_EQ(dialog.CurrentContactType(), QString());
}

TEST_F(InteropContactTest, InlineOKInsertsTheShortDisplayWithoutCommas) {
    // The inserted text comes from this form with the comma removed, giving "Smith John"; the
    // insert text set below does not appear among the calls.
    interop->shortDisplay = {{"5", "Smith, John"}};
    interop->insertText = {{"5", "5|Smith\r\n"}};
    interop->newXML = {"<a/>", "<b/>"};
    interop->newTexts = {"A", "B"};
    panel().Display(nullptr, {}, true, nullptr);
    calls.list.clear();
    panel().HandleOKClick("5", false);
    // The notes are written before the new contacts are cleared, since clearing first would lose
    // them. The text goes in next, and the focus returns to the document at the very end.
    EXPECT_EQ(calls.list, QStringList({"AddNewContactHoldNote 42 <a/> | A", "AddNewContactHoldNote 42 <b/> | B", "ClearNewContacts",
                                       "ClearRemovedContacts", "InlineInsert Smith John", "ShowDialog 5 true []", "ResetSearch %",
                                       "SetFocusOnDoc"}));
    recording.pend = false;
    host.reload();
    calls.list.clear();
    panel().HandleOKClick("5", false);
    // The filter matches both the writing and the clearing of new contacts, so with the setting
    // off neither happens, although the control still reports two of them.
    EXPECT_TRUE(calls.list.filter("NewContact").isEmpty());
}

TEST_F(InteropContactTest, FieldOKAsksAboutAnEmptyChoice) {
    ContactRegion cc(50, "CC:", 14);
    QStringList handed;
    // Records the number of values, so that an empty set, "0", can be told from no event at all.
    auto sub = cc.hub.ValueChanged.subscribe([&](const clsFieldValStrings& values) { handed << QString::number(values.Count()); });
    panel().Display(&cc, {}, true, nullptr);
    // Answer 7 to the question about the empty choice stops the OK, and the field receives
    // nothing.
    prompts.answer(7);
    panel().HandleOKClick({}, false);
    EXPECT_TRUE(prompts.shown().at(0).text.startsWith("You have not chosen any CC values."));
    EXPECT_TRUE(handed.isEmpty());
    // Answer 6 accepts the empty choice: the field gets a set without values, and the header's
    // confirm button stays off because this is the copy-to field.
    prompts.answer(6);
    headerDialog->form.confirmEnabled = false;
    calls.list.clear();
    panel().HandleOKClick({}, false);
    EXPECT_EQ(handed, QStringList({"0"}));
    EXPECT_FALSE(headerDialog->form.confirmEnabled);
    EXPECT_EQ(calls.list.last(), "V9CCListDisplayed false");

    ContactRegion physician(20, "Attending:", kGuiContact);
    QStringList shown;
    auto init = physician.hub.ValueInitialized.subscribe([&](qint32, const QString& s) { shown << s; });
    // The three lists run in parallel, one item per selected contact, so they need the same
    // length.
    interop->saveAs = {"5|A"};
    interop->displayLongAs = {"Lee, Ann"};
    interop->displayAs = {"Ann Lee"};
    panel().Display(&physician, {}, true, nullptr);
    panel().HandleOKClick({}, false);
    // The field is told the display form, not the saved or the long one, and with a contact chosen
    // no question has to be answered.
    EXPECT_EQ(shown, QStringList({"Ann Lee"}));
    EXPECT_TRUE(headerDialog->form.confirmEnabled);
}

// The event's flag selects the reaction: false asks for the list to be sent again and true shows
// the error. The counts are taken after both firings, so neither reaction may occur twice.
TEST_F(InteropContactTest, AFailedBuildOfTheControlAsksARepostThenShowsTheBox) {
    for (const bool bAfter : {false, true}) {
        // Named variables, because the event takes its arguments by reference.
        QString message = "missing file";
        bool after = bAfter;
        interop->FailedContactListBuild.fire(message, after);
    }
    EXPECT_EQ(calls.count("RepostContactListRequest"), 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.endsWith("The error was: \r\n\r\nmissing file"));
}

TEST_F(InteropContactTest, SpecialtiesAndShortcutKeys) {
    interop->specialty = false;
    // The result is true when the column is lacking, and the list is then marked for a refresh.
    EXPECT_TRUE(dialog.CheckForSpecialty());
    EXPECT_TRUE(calls.has("RefreshContactList true"));
    interop->specialty = true;
    EXPECT_FALSE(dialog.CheckForSpecialty());
    EXPECT_TRUE(panel().CCListColumnExists("f.xml", "fax"));
    calls.list.clear();
    // Three keys that the host sorts differently: '3' with shift 2 is a control digit, 'X' with
    // shift 4 is a shortcut, and 'Y' alone is neither. Just the second is passed on, with 88 as
    // the code of X.
    panel().UserControl_KeyDown('3', 2);
    panel().UserControl_KeyDown('X', 4);
    panel().UserControl_KeyDown('Y', 0);
    EXPECT_EQ(calls.list, QStringList({"HandleShortCut 88 4"}));
}

// The classic build's failure keeps the interop list from being set up.
TEST_F(InteropContactTest, OnlyASuccessfulClassicBuildSetsTheInteropListUp) {
    clsContactDialog classic(host);
    classic.InitParent(&form);
    calls.list.clear();
    // No contact files have been written yet, so the classic build fails, asks for the list again
    // and returns false.
    if (classic.SetupCCList(false)) dialog.SetupNetCCList(false);
    EXPECT_TRUE(calls.has("RepostContactListRequest"));
    // Anchored at the start, so that another record containing the word does not match.
    EXPECT_TRUE(calls.list.filter(QRegularExpression("^Init ")).isEmpty());
    // With the files in place the same dialog can build its list, and the interop control is then
    // initialised.
    writeContacts({{"1", "Ames", "Al"}});
    calls.list.clear();
    if (classic.SetupCCList(true)) dialog.SetupNetCCList(true);
    EXPECT_TRUE(calls.has("Init east 12 7"));
}

// F1 in the panel and the control's Help button open one page, the contact list's, which the
// help set names for the panel.
TEST_F(InteropContactTest, F1AndTheHelpButtonOpenTheContactListsPage) {
    modHelpFile::installWindowHelp();
    modHelpFile::RecordingHelpViewer viewer;
    // Sends help requests to the viewer above while in scope. It is declared after the viewer, so
    // it ends first. Its name hides the fixture's state object in this test.
    modHelpFile::HelpViewerOverride recording(viewer);
    form.show();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&interop->window, &f1);
    // Stops here if nothing was requested, since the next line reads the first request.
    ASSERT_EQ(viewer.requests().size(), 1u);
    const qint32 byKey = viewer.requests().front().context;
    const modHelpFile::HelpSet set = modHelpFile::HelpSet::read(modHelpFile::shippedHelpFile());
    // Looks the number up in the shipped help set, so the check is on the page that opens and not
    // on a fixed number.
    EXPECT_TRUE(set.pageFor(byKey).endsWith("/contacts.html")) << set.pageFor(byKey).toStdString();
    calls.list.clear();
    // Stands for a press of the control's own Help button; the host must be asked for the same
    // number that F1 produced.
    interop->HelpClick.fire();
    EXPECT_EQ(calls.list, QStringList{QStringLiteral("ShowHelp %1").arg(byKey)});
}

}  // namespace
