// The contact-list control: set-up from the builder's lists, entries, type-ahead, OK and
// the contact fields of a stored value.
#include "ContactFakes.h"

#include "components/CopyListKeeper/clsContact.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace contacttest;
using contactfiles::Row;

namespace {

// Out of order by id and by name, with one last name in lower case. In the control the rows become
// adams 0, Baker 1, Cole 2 and Smith 3, and these are the row numbers that the tests pick.
const std::vector<Row> kContacts = {
    {"30", "Baker", "Ann"}, {"10", "adams", "Bob"}, {"20", "Smith", "Carl"}, {"40", "Cole", "Dan"},
};

class ContactListTest : public ContactTest {
protected:
    // Writes the files before building the list from them, then loads the list into a new control.
    // The reference stays usable because the form holds the control.
    ctlContacts& setUpControl(const std::vector<Row>& rows = kContacts) {
        writeContacts(rows);
        ctlContacts& control = newControl();
        EXPECT_FALSE(control.SetupDialog(builtList()));
        return control;
    }
    // Selects a row and presses the add button in one go. The row is a position in the sorted name
    // list, not a contact id: with the default contacts, row 3 is Smith, whose id is 20.
    void pick(ctlContacts& control, qint32 row) {
        control.lstNames().setListIndex(qint16(row));
        control.cmdAddEntry_Click();
    }
};

TEST_F(ContactListTest, AnEmptyListDisablesSelection) {
    // Both files exist but hold no rows, so the build itself succeeds and the control is set up
    // with nothing to choose from.
    writeContacts({});
    ctlContacts& control = newControl();
    EXPECT_FALSE(control.SetupDialog(builtList()));
    for (QWidget* w : std::initializer_list<QWidget*>{&control.lblEnterName(), &control.txtName(), &control.lstNames(), &control.cmdAddEntry()})
        EXPECT_FALSE(w->isEnabled());
    // Adding a new contact needs no existing names, so this button stays usable while the four
    // selection widgets are off.
    EXPECT_TRUE(control.cmdNewEntry().isEnabled());
    EXPECT_FALSE(control.HasStringLists());
    // With no contacts, row 0 has no id, and -1 says so.
    EXPECT_EQ(control.CurrentLongnameContactID(0), -1);
}

// The file is in id order (adams, Smith, Baker, Cole) and the name list is in alphabetical order
// (adams, Baker, Cole, Smith). Row 1 must therefore give Baker with id 30; using the row as a file
// position would give Smith.
TEST_F(ContactListTest, NamesSortWithoutCaseAndRowsFindTheirContacts) {
    ctlContacts& control = setUpControl();
    EXPECT_EQ(names(control.lstNames()), QStringList({"adams, Bob", "Baker, Ann", "Cole, Dan", "Smith, Carl"}));
    ContactRegion cc(50, "CC:", 14);
    control.Display(&cc, {}, true, nullptr);
    pick(control, 1);
    pick(control, 3);
    // The three lists run in parallel, one row per chosen contact: the key with the last name, the
    // sorted form and the reading form. Row 0 in all of them is Baker.
    EXPECT_EQ(rows(control.lstCurrentContacts()), QStringList({"30|Baker", "20|Smith"}));
    EXPECT_EQ(rows(control.lstDisplayedCurrentContacts()), QStringList({"Baker, Ann", "Smith, Carl"}));
    EXPECT_EQ(rows(control.lstShortDisplay()), QStringList({"Ann Baker", "Carl Smith"}));
    EXPECT_TRUE(control.ConfirmEnabled());
    EXPECT_TRUE(control.cmdDeleteEntry().isEnabled());
    EXPECT_TRUE(calls.has("Changed true"));
}

TEST_F(ContactListTest, ASecondSetUpStartsFromAnEmptyList) {
    ctlContacts& control = setUpControl();
    // Neither id nor name overlaps with the first set, so a leftover row would show at once. Xu
    // sorts first although its id 6 is the higher one, and row 1 then has to lead to Young with id
    // 5.
    writeContacts({{"5", "Young", "Eve"}, {"6", "Xu", "Fay"}});
    EXPECT_FALSE(control.SetupDialog(builtList()));
    EXPECT_EQ(names(control.lstNames()), QStringList({"Xu, Fay", "Young, Eve"}));
    ContactRegion cc(50, "CC:", 14);
    control.Display(&cc, {}, true, nullptr);
    pick(control, 1);
    EXPECT_EQ(rows(control.lstCurrentContacts()), QStringList({"5|Young"}));
}

TEST_F(ContactListTest, APickedContactIsTakenOnce) {
    ctlContacts& control = setUpControl();
    ContactRegion cc(50, "CC:", 14);
    control.Display(&cc, {}, true, nullptr);
    pick(control, 0);
    pick(control, 0);
    // Stops the test if there is no prompt, because the next lines index the first one.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "The following entry has already been selected: \r\n\r\nadams, Bob");
    // Masks out one bit, so the other parts of the style may vary.
    EXPECT_EQ(prompts.shown()[0].style & 4096, 4096);
    EXPECT_EQ(rows(control.lstCurrentContacts()), QStringList({"10|adams"}));
}

// The picked contact's entry is keyed 12. "12|a" and "12" have the same key in spite of the
// different or absent name, so the pick is refused and one entry remains. "12 " keeps its blank
// and so differs, while "|12" and the empty string have an empty key.
TEST_F(ContactListTest, EntriesAreTheSameContactByTheKeyBeforeTheBar) {
    const struct {
        const char* stored;
        bool duplicate;
    } cases[] = {{"12|a", true}, {"12", true}, {"12 ", false}, {"|12", false}, {"", false}};
    for (const auto& c : cases) {
        prompts.clear();
        ctlContacts& control = setUpControl({{"12", "b", "Al"}});
        ContactRegion cc(50, "CC:", 14);
        // The display text x is the same in all cases, so even an empty stored key counts as one
        // entry, and an accepted pick makes two.
        cc.setValue("x", c.stored, "x");
        control.Display(&cc, {}, true, nullptr);
        pick(control, 0);
        EXPECT_EQ(prompts.shown().size(), c.duplicate ? 1u : 0u) << c.stored;
        EXPECT_EQ(control.NumEntries(), c.duplicate ? 1 : 2) << c.stored;
    }
}

// The kGuiContact type limits the field to one contact, so a second pick asks first. Answer 7
// leaves Baker in place and answer 6 puts Smith there. The prompt's wording comes from the label
// "Physicians:" with the colon and the final s taken off.
TEST_F(ContactListTest, ASingleContactFieldAsksBeforeReplacing) {
    ctlContacts& control = setUpControl();
    ContactRegion physician(20, "Physicians:", kGuiContact);
    physician.setValue("Ann Baker", "30|Baker", "Baker, Ann");
    for (const qint32 answer : {7, 6}) {
        prompts.clear();
        prompts.answer(answer);
        // Showing the field again reloads its stored value, so the second answer also starts from
        // Baker and not from the outcome of the first.
        control.Display(&physician, {}, true, nullptr);
        pick(control, 3);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, "You may only select one Physician.  Do you want to replace the current Physician with "
                                           "the one you have just selected?");
        EXPECT_EQ(rows(control.lstCurrentContacts()), QStringList({answer == 6 ? "20|Smith" : "30|Baker"}));
    }
}

TEST_F(ContactListTest, AFieldValueOfLinesGivesOneEntryPerLine) {
    ctlContacts& control = setUpControl();
    ContactRegion cc(50, "CC:", 14);
    // The three forms are split at line breaks and matched by position: A, 1 and a describe the
    // first contact.
    cc.setValue("A\nB\nC", "1\n2\n3", "a\nb\nc");
    // The third argument switches editing off: the entries are still loaded, but OK and the name
    // list are disabled.
    control.Display(&cc, {}, false, nullptr);
    EXPECT_EQ(rows(control.lstShortDisplay()), QStringList({"A", "B", "C"}));
    EXPECT_EQ(rows(control.lstCurrentContacts()), QStringList({"1", "2", "3"}));
    EXPECT_EQ(control.NumEntries(), 3);
    EXPECT_FALSE(control.cmdOK().isEnabled());
    EXPECT_FALSE(control.lstNames().isEnabled());
    // The same field id with no value at all. It has to yield zero entries, not one blank entry,
    // and must clear the three left by the field before.
    ContactRegion empty(50, "CC:", 14);
    control.Display(&empty, {}, true, nullptr);
    EXPECT_EQ(control.NumEntries(), 0);
    EXPECT_TRUE(control.cmdOK().isEnabled());
}

TEST_F(ContactListTest, NavigationKeysStayInsideTheList) {
    std::vector<Row> many;
    // The number is padded to two digits so that alphabetical order equals numeric order: N02
    // stays ahead of N10, and row i is contact i.
    for (int i = 0; i < 12; ++i) many.push_back({QString::number(100 + i), QStringLiteral("N%1").arg(i, 2, 10, QChar('0')), "F"});
    ctlContacts& control = setUpControl(many);
    const struct {
        qint16 from, key, to;
    } cases[] = {{11, 40, 11}, {3, 40, 4}, {0, 38, 0}, {5, 38, 4}, {5, 34, 11}, {2, 34, 10}, {6, 33, 0}, {10, 33, 2}};
    for (const auto& c : cases) {
        control.lstNames().setListIndex(c.from);
        control.txtName_KeyDown(c.key, 0);
        // A real key press ends with a release, which must not move the row a second time or
        // search for the text again.
        control.txtName_KeyUp(c.key, 0);
        EXPECT_EQ(control.lstNames().ListIndex(), c.to) << c.from << " " << c.key;
        EXPECT_EQ(control.txtName().text(), control.lstNames().List(c.to));
        // The whole name is selected, so the next typed character replaces it and starts a new
        // search.
        EXPECT_EQ(control.txtName().selectedText(), control.txtName().text());
    }
}

TEST_F(ContactListTest, TypingFindsTheFirstNameBeginningWithIt) {
    ctlContacts& control = setUpControl();
    ContactRegion cc(50, "CC:", 14);
    control.Display(&cc, {}, true, nullptr);
    // Setting the text by code finds nothing yet; the search runs on the key release that follows.
    control.txtName().setText("sm");
    control.txtName_KeyUp('M', 0);
    EXPECT_EQ(control.lstNames().List(control.lstNames().ListIndex()), "Smith, Carl");
    // The match is also scrolled to the top of the visible rows, not merely selected.
    EXPECT_EQ(control.lstNames().TopIndex(), control.lstNames().ListIndex());
    // Key 13 takes the highlighted name as an entry and empties the box for the next one.
    control.txtName_KeyDown(13, 0);
    EXPECT_EQ(rows(control.lstCurrentContacts()), QStringList({"20|Smith"}));
    EXPECT_EQ(control.txtName().text(), QString());
    // The release of the same key finds an empty box, which puts the selection back on the first
    // row.
    control.txtName_KeyUp(13, 0);
    EXPECT_EQ(control.lstNames().ListIndex(), 0);
}

TEST_F(ContactListTest, OKHandsTheFieldThreeStrings) {
    ctlContacts& control = setUpControl();
    for (const bool bCCList : {true, false}) {
        // Cleared on each pass, so that a value of true at the end can only have been set by this
        // OK.
        headerDialog->form.confirmEnabled = false;
        ContactRegion region(bCCList ? 50 : 20, bCCList ? "CC:" : "Attending:", 14);
        QStringList handed;
        // The handler writes to handed, which is declared before the subscription and so outlives
        // it within the pass.
        auto sub = region.hub.ValueChanged.subscribe([&](const clsFieldValStrings& values) {
            // The items are counted from 1, hence the loop up to and including Count().
            for (qint32 i = 1; i <= values.Count(); ++i) handed << QStringLiteral("%1=[%2]").arg(qint32(values.item(i)->ValueType())).arg(values.item(i)->Value());
        });
        control.Display(&region, {}, true, nullptr);
        control.cmdOK_Click();
        // With no contact chosen the field still receives all its forms, as empty strings, in the
        // order save, long display, display.
        EXPECT_EQ(handed, QStringList({"3=[]", "2=[]", "1=[]"}));
        // OK on the copy-to field leaves the header's own confirm button alone, while another
        // contact field enables it.
        EXPECT_EQ(headerDialog->form.confirmEnabled, !bCCList);
        EXPECT_EQ(calls.list.last(), "Changed false");
    }
}

TEST_F(ContactListTest, OKWritesTheNewContactsAsHoldNotesWhenTheSettingAsks) {
    for (const bool bPend : {true, false}) {
        recording.pend = bPend;
        // The option is read through the session settings, so the host has to take it over before
        // the control is made and used.
        host.reload();
        ctlContacts& control = setUpControl();
        ContactRegion cc(50, "CC:", 14);
        control.Display(&cc, {}, true, nullptr);
        for (const char* last : {"Nash", "Ode"}) {
            clsContact contact;
            contact.setFirstName("Ed");
            contact.setLastName(last);
            control.AddNewContact(contact, QStringLiteral("<x>%1</x>").arg(last), QStringLiteral("New Contact: %1").arg(last));
        }
        // Both new contacts count as entries whatever the setting; the setting decides solely
        // about the notes.
        EXPECT_EQ(control.NumEntries(), 2);
        // Drops the records of the set-up, so what follows was caused by OK.
        calls.list.clear();
        control.cmdOK_Click();
        // Filtering keeps the order of the calls, so the notes are also checked to follow the
        // order in which the contacts were added.
        const QStringList notes = calls.list.filter("AddNewContactHoldNote");
        if (bPend)
            EXPECT_EQ(notes, QStringList({"AddNewContactHoldNote 42 <x>Nash</x> | New Contact: Nash",
                                          "AddNewContactHoldNote 42 <x>Ode</x> | New Contact: Ode"}));
        else
            EXPECT_TRUE(notes.isEmpty());
    }
}

// A double bar marks a name stored with its own number, which is split without a look-up: "Dr.
// A||123" gives the name and the key "|123", with nothing before the bar. Other text is looked up
// without regard to case and may be the start of a name, so "Bak" finds Baker. The long form keeps
// the text as stored, while the other two come from the contact. Several lines are converted one
// by one and joined again in the same order.
TEST_F(ContactListTest, AStoredValueTurnsIntoItsContactFields) {
    ctlContacts& control = setUpControl();
    const struct {
        const char* stored;
        const char *longAs, *displayAs, *saveAs;
    } cases[] = {
        {"Dr. A||123", "Dr. A", "Dr. A", "|123"},
        {"smith, carl", "smith, carl", "Carl Smith", "20|Smith"},
        {"Bak", "Bak", "Ann Baker", "30|Baker"},
        // No name begins with it: not the neighbour the prefix search lands on.
        {"Bz", "", "", ""},
        {"Cole, Dan\nDr. A||9", "Cole, Dan\nDr. A", "Dan Cole\nDr. A", "40|Cole\n|9"},
    };
    for (const auto& c : cases) {
        QString longAs, displayAs, saveAs;
        control.GetCorrespondingContactFields(c.stored, longAs, displayAs, saveAs);
        EXPECT_EQ(longAs, c.longAs) << c.stored;
        EXPECT_EQ(displayAs, c.displayAs) << c.stored;
        EXPECT_EQ(saveAs, c.saveAs) << c.stored;
    }
}

// A null field means that the contact is wanted in the document text. The pick is inserted at once
// in its reading form, nothing is kept as an entry, and dialog 5 is shown.
TEST_F(ContactListTest, WithoutAFieldAPickIsInsertedIntoTheDocument) {
    ctlContacts& control = setUpControl();
    control.Display(nullptr, {}, true, nullptr);
    pick(control, 2);
    EXPECT_EQ(control.NumEntries(), 0);
    EXPECT_TRUE(calls.has("InlineInsert Dan Cole"));
    EXPECT_TRUE(calls.has("ShowDialog 5 true []"));
    EXPECT_EQ(control.PhysicianType(), "name");
}

// Made by the window's form and placed by its edges, as the dialog area places it, the
// control is as high as it was laid out, and its name list fills its box once shown.
TEST_F(ContactListTest, ThePlacedControlKeepsItsHeightAndItsNameListFillsItsBox) {
    form.setWidth(15000);
    ctlContacts& control = setUpControl();
    // The collection counts from 0 and the new control was added last, so this is its extender.
    forms::Control& extender = form.controls().Item(form.controls().Count() - 1);
    extender.setTop(60);
    extender.setLeft(60);
    // The form's 15000 less a margin of 60 on both sides. The height is left unset on purpose of
    // the check below: it has to remain what the layout gave.
    extender.setWidth(14880);
    EXPECT_DOUBLE_EQ(extender.Height(), 2985);
    // The sizes below are those of a shown window, so the form has to be visible before they are
    // read.
    form.show();
    ContactRegion cc(50, "CC:", 14);
    control.Display(&cc, {}, true, nullptr);
    RichListBox::SuperListBox& names = control.lstNames();
    EXPECT_EQ(names.size(), QSize(448, 117));
    EXPECT_EQ(names.list1()->geometry(), QRect(QPoint(0, 0), names.size()));
    // A lower bound and not an exact count, since the height of a row depends on the font.
    EXPECT_GE(names.VisibleCount(), 4);
}

TEST_F(ContactListTest, DeletingTheLastEntryDisablesDeleteAndEnablesOK) {
    ctlContacts& control = setUpControl();
    ContactRegion cc(50, "CC:", 14);
    cc.setValue("A", "1", "a");
    control.Display(&cc, {}, true, nullptr);
    // Switched off by hand, so that the final check proves that the deletion switched it on.
    control.setConfirmEnabled(false);
    // No row is selected yet, so this click must leave the entry where it is.
    control.cmdDeleteEntry_Click();
    EXPECT_EQ(control.NumEntries(), 1);
    control.lstDisplayedCurrentContacts().setCurrentRow(0);
    control.cmdDeleteEntry_Click();
    EXPECT_EQ(control.NumEntries(), 0);
    EXPECT_FALSE(control.cmdDeleteEntry().isEnabled());
    EXPECT_TRUE(control.ConfirmEnabled());
}

}  // namespace

namespace {

// Cancel goes back to the dialog that was open before, with one exception: dialog 5 is answered by
// showing dialog 1. Previous 6 gives "ShowDialog 6 true []" and previous 5 gives "ShowDialog 1
// true []".
TEST_F(ContactListTest, CancelReturnsToTheDialogShownBefore) {
    ctlContacts& control = setUpControl();
    ContactRegion cc(50, "CC:", 14);
    for (const auto& [previous, shown] : std::vector<std::pair<qint32, QString>>{{6, "ShowDialog 6 true []"}, {5, "ShowDialog 1 true []"}}) {
        host.previous = previous;
        control.Display(&cc, {}, true, nullptr);
        // The list is compared as a whole below, so the records of Display() have to go first.
        calls.list.clear();
        control.cmdCancel_Click();
        // The area gives the keyboard back to the control that had it: the list sends it nowhere.
        EXPECT_EQ(calls.list, QStringList({"Changed false", shown}));
    }
}

// Escape in the name box, or on a button, closes the list as Cancel does.
TEST_F(ContactListTest, EscapeClosesTheListAsCancelDoes) {
    ctlContacts& control = setUpControl();
    ContactRegion cc(50, "CC:", 14);
    host.previous = 5;
    // One widget takes text and the other does not, so the key has to be caught for both kinds.
    for (QWidget* at : std::initializer_list<QWidget*>{&control.txtName(), &control.cmdAddEntry()}) {
        control.Display(&cc, {}, true, nullptr);
        // Half-typed text, which closing the list must also clear.
        control.txtName().setText("Sm");
        calls.list.clear();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The event is delivered before the call returns, so the records can be compared straight
        // away.
        QCoreApplication::sendEvent(at, &escape);
        EXPECT_EQ(calls.list, QStringList({"Changed false", "ShowDialog 1 true []"})) << at->objectName().toStdString();
        EXPECT_EQ(control.txtName().text(), QString());
    }
}

}  // namespace

namespace {

TEST_F(ContactListTest, PressesOnFieldsAndButtonsAreCounted) {
    ctlContacts& control = setUpControl();
    // Sends a press without a release, so the button is not clicked; the count has to come from
    // the press itself.
    const auto press = [](QWidget& widget) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    };
    press(control.cmdHelp());
    press(control.txtName());
    // A list widget receives its mouse events on the viewport, so a press sent to the list itself
    // would not be like a real one.
    press(*control.lstDisplayedCurrentContacts().viewport());
    QFile log(modAppTrace::CurrentProductivityLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Tabs separate the parts of a log line. The button is logged under 62 and the two fields
    // under 61, each followed by a name; the current contacts list appears under its object name.
    EXPECT_TRUE(text.contains("\t62\tHelp")) << text.toStdString();
    EXPECT_TRUE(text.contains("\t61\tName"));
    EXPECT_TRUE(text.contains("\t61\tlstDisplayedCurrentContacts"));
}

}  // namespace
