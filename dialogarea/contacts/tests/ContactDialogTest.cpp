// The contact dialog (building the lists, recovering from a failed build, the confirm
// warning, focus) and the new-contact form.
#include "ContactFakes.h"

#include "components/CopyListKeeper/clsContact.h"
#include "dialogarea/contacts/frmNewContact.h"
#include "tests/support/CaptionCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <algorithm>

using namespace contacttest;

namespace {

// GoogleTest makes a new fixture for each test, and the dialog gets its parent in the constructor,
// so a test can use control() from its first line.
class ContactDialogTest : public ContactTest {
protected:
    ContactDialogTest() { dialog.InitParent(&form); }
    ctlContacts& control() { return *dialog.Control(); }
    clsContactDialog dialog{host};
};

// The expected names show how the label is turned into a list name: the colon goes, and "Referring
// Physician" gains an "s" while "Consults" and "CONSULTS" stay as they are. Field 50 is called
// "contacts" whatever its label "CC:" says.
TEST_F(ContactDialogTest, TheListNameFollowsTheFieldInTheWarning) {
    const struct {
        qint16 id;
        const char *label, *name;
    } cases[] = {{20, "Referring Physician:", "Referring Physicians"}, {21, "Consults:", "Consults"}, {22, "CONSULTS", "CONSULTS"},
                 {50, "CC:", "contacts"}};
    for (const auto& c : cases) {
        ContactRegion region(c.id, c.label, 14);
        dialog.Show(&region, {}, true, 3, nullptr);
        // Showing a region is not yet a change; the dialog begins to wait for a confirmation when
        // the Confirm button is enabled.
        EXPECT_FALSE(dialog.DialogState().WaitingForConfirm());
        control().setConfirmEnabled(true);
        EXPECT_TRUE(dialog.DialogState().WaitingForConfirm());
        EXPECT_EQ(dialog.DialogState().WaitingForConfirmWarning(),
                  QStringLiteral("You have made changes to the list of %1 for this dictation.\r\nYou must either confirm or "
                                 "cancel these changes before <action>")
                      .arg(c.name));
        // Cancelling must clear both the waiting flag and the warning, which also gives the next
        // case a fresh start.
        control().cmdCancel_Click();
        EXPECT_FALSE(dialog.DialogState().WaitingForConfirm());
        EXPECT_EQ(dialog.DialogState().WaitingForConfirmWarning(), QString());
    }
    // Without a region the list name falls back to "contacts".
    dialog.Show(nullptr, {}, true, 3, nullptr);
    EXPECT_EQ(dialog.ListName(), "contacts");
    EXPECT_EQ(dialog.DialogState().ControlExtender()->widget(), &control());
}

// With no stored list present, the names come from the downloaded contacts in the form "Last,
// First", and the build leaves a stored list behind. Its file name carries the 7, 12 and east that
// the test of the ids below varies.
TEST_F(ContactDialogTest, TheListsAreBuiltFromTheDownloadedFilesWithoutAStoredList) {
    writeContacts({{"1", "Ames", "Al"}, {"2", "Bell", "Bo"}});
    EXPECT_TRUE(dialog.SetupCCList(false));
    EXPECT_EQ(names(control().lstNames()), QStringList({"Ames, Al", "Bell, Bo"}));
    EXPECT_TRUE(QFileInfo::exists(appFile("ContactList_7_12_east.lst")));
    // A build that succeeds neither requests a repost nor shows a message.
    EXPECT_FALSE(calls.has("RepostContactListRequest"));
    EXPECT_TRUE(prompts.shown().empty());
}

// The two calls differ in their argument. With false, the failure leads to one repost request, no
// message and a usable list; with true, the user is told and the list and name box are disabled.
TEST_F(ContactDialogTest, AFailedBuildAsksOneRepostSilentlyThenTellsTheUser) {
    // A stored list makes the builder read it instead of the downloaded files; it is broken.
    writeContacts({{"1", "Ames", "Al"}});
    writeApp("ContactList_7_12_east.lst", "broken");
    EXPECT_FALSE(dialog.SetupCCList(false));
    EXPECT_EQ(calls.count("RepostContactListRequest"), 1);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(control().lstNames().isEnabled());

    EXPECT_FALSE(dialog.SetupCCList(true));
    // The count is still 1, so the second failure made no further request.
    EXPECT_EQ(calls.count("RepostContactListRequest"), 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Quillon MT encountered errors while building your contact lists.  You will "
                                                   "be able to transcribe dictations but  you will be unable to select"));
    EXPECT_TRUE(prompts.shown()[0].text.contains("Kestrel | Norvane support.  The error was: \r\n\r\n"));
    // Tests this one bit of the style, so the other bits can change without failing the test.
    EXPECT_EQ(prompts.shown()[0].style & 4096, 4096);
    EXPECT_FALSE(control().lstNames().isEnabled());
    EXPECT_FALSE(control().txtName().isEnabled());
    // New contacts can still be entered by hand when the lists could not be built.
    EXPECT_TRUE(control().cmdNewEntry().isEnabled());
}

// Each case spoils one of the three ids and leaves the other two usable: a slash with dots in the
// institution, a space in the location, a parent folder in the realm. So each id is shown to be
// checked by itself.
TEST_F(ContactDialogTest, IdsThatWouldLeaveTheApplicationFolderMakeNoFileName) {
    for (const auto& [institution, location, realm] :
         std::vector<std::tuple<QString, QString, QString>>{{"7/..", "12", "east"}, {"7", "1 2", "east"}, {"7", "12", "../up"}}) {
        recording.institution = institution;
        recording.location = location;
        recording.realm = realm;
        try {
            dialog.SetupCCList(false);
            // Reached only if no error was raised; the message names the ids that got through.
            ADD_FAILURE() << institution.toStdString() << " " << location.toStdString() << " " << realm.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
    // The ids are refused before a repost is requested, unlike a list that merely fails to build.
    EXPECT_FALSE(calls.has("RepostContactListRequest"));
}

// The text given to Show does not reach the name box; the box is filled from the host's insertion
// text when the focus arrives. "sm" then selects "Smith, Bo", so the search ignores case.
TEST_F(ContactDialogTest, TheFocusCarriesTheTypedTextIntoTheNameBox) {
    writeContacts({{"1", "Ames", "Al"}, {"2", "Smith", "Bo"}});
    ASSERT_TRUE(dialog.SetupCCList(false));
    ContactRegion cc(50, "CC:", 14);
    dialog.Show(&cc, "s", true, 3, nullptr);
    EXPECT_EQ(control().txtName().text(), QString());
    host.insertion = "sm";
    dialog.DialogState().Fire_SetFocus();
    EXPECT_EQ(control().txtName().text(), "sm");
    EXPECT_EQ(control().lstNames().List(control().lstNames().ListIndex()), "Smith, Bo");
    // A second focus must leave "sm" as it is, not add the text again and give "smsm".
    dialog.DialogState().Fire_SetFocus();
    EXPECT_EQ(control().txtName().text(), "sm");
    // Selecting a row in the list of names does not yet count as an entry of the field.
    EXPECT_EQ(dialog.NumEntriesOnExit(), 0);
    EXPECT_EQ(dialog.CurrentContactType(), "50");
}

// "Enter name:" and the buttons show whole, the label clear of the name box beside it.
TEST_F(ContactDialogTest, EveryCaptionOfTheShownDialogIsWhole) {
    form.show();
    ContactRegion cc(50, "CC:", 14);
    dialog.Show(&cc, {}, true, 3, nullptr);
    // Lets the pending show and layout events run, so that the positions measured below are the
    // final ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::captionsCut(control()), QStringList{});
    const QList<QLabel*> labels = control().findChildren<QLabel*>();
    const auto enterName = std::find_if(labels.begin(), labels.end(), [](const QLabel* l) { return l->text() == "Enter name:"; });
    // Stops the test if the label is missing, since the end iterator must not be dereferenced
    // below.
    ASSERT_NE(enterName, labels.end());
    EXPECT_FALSE((*enterName)->geometry().intersects(control().txtName().geometry()));
}

TEST_F(ContactDialogTest, TabOnHelpWrapsToTheNameBox) {
    form.show();
    // A widget has the focus only in the active window, so without this the hasFocus checks could
    // fail for a reason unrelated to the key.
    form.activateWindow();
    ContactRegion cc(50, "CC:", 14);
    dialog.Show(&cc, {}, true, 3, nullptr);
    QCoreApplication::processEvents();
    control().cmdHelp().setFocus();
    // The case that must not wrap comes first. Once Tab has moved the focus to the name box, a
    // following Shift+Tab case would find it there and fail.
    for (const auto& [shift, wraps] : std::vector<std::pair<qint16, bool>>{{1, false}, {0, true}}) {
        control().cmdHelp_KeyDown(9, shift);
        EXPECT_EQ(control().txtName().hasFocus(), wraps) << shift;
    }
}

// The new-contact form.
class NewContactTest : public ContactTest {
protected:
    // The callback records what the form hands over. The lists it fills are declared after
    // contactForm and do not exist yet while the form is constructed, so the form may store the
    // callback there but not call it.
    NewContactTest()
        : contactForm(host, [this](const clsContact& c, const QString& xml, const QString& text) {
              taken << c.FirstName() + " " + c.LastName();
              xmls << xml;
              texts << text;
          }) {}
    // Goes through Box, so a misspelled control name raises an error instead of leaving the field
    // silently empty.
    void type(const QString& box, const QString& text) { contactForm.Box(box).setText(text); }
    frmNewContact contactForm;
    QStringList taken, xmls, texts;
};

TEST_F(NewContactTest, EveryCaptionOfTheFormIsWhole) {
    contactForm.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::captionsCut(contactForm), QStringList{});
    // An empty list of cut captions would also result if nothing had been measured; this shows
    // that the captions named below were really looked at.
    const QStringList measured = testsupport::captionsMeasured(contactForm);
    for (const char* caption : {"Prefix:", "First Name:", "Last Name:", "Suffix:", "City:", "Zip Code:", "Phone:"})
        EXPECT_TRUE(measured.contains(QLatin1String(caption))) << caption << " in " << measured.join('|').toStdString();
}

// Covers a missing last name, a missing first name and a last name of spaces only, which counts as
// missing too.
TEST_F(NewContactTest, BothNamesAreNeeded) {
    for (const auto& [first, last] : std::vector<std::pair<QString, QString>>{{"Ann", ""}, {"", "Lee"}, {"Ann", "   "}}) {
        // Each round expects exactly one message, so those of the round before have to go.
        prompts.clear();
        contactForm.show();
        type("txtFirstName", first);
        type("txtLastName", last);
        type("txtCity", "Boston");
        contactForm.txtHoldNote().setPlainText("call back");
        contactForm.cmdOK_Click();
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, "You must specify a first and last name for the new contact.");
        EXPECT_TRUE(contactForm.isVisible());
        EXPECT_EQ(contactForm.Box("txtCity").text(), "Boston");
        EXPECT_TRUE(taken.isEmpty());
        // The note was filled in, so its absence here shows that the check on the names comes
        // before the note is written.
        EXPECT_FALSE(calls.has("AddNorvanistNote 42 call back"));
    }
}

// The blank fields leave no trace in either output, while the unchecked boxes still appear,
// because "N" is a value.
TEST_F(NewContactTest, NamesOnlyGiveTheNamesAndTheThreeFlags) {
    contactForm.show();
    type("txtFirstName", "Ann");
    type("txtLastName", "Lee");
    contactForm.cmdOK_Click();
    EXPECT_FALSE(contactForm.isVisible());
    EXPECT_EQ(taken, QStringList({"Ann Lee"}));
    // Reading with value(0) gives an empty string if the callback never ran, so the test fails on
    // the comparison instead of on a bad index.
    EXPECT_EQ(xmls.value(0), "<contactInfo>\r\n<firstName>Ann</firstName>\r\n<lastName>Lee</lastName>\r\n<doEmail>N</doEmail>\r\n"
                             "<doFax>N</doFax>\r\n<doPrint>N</doPrint>\r\n</contactInfo>");
    EXPECT_EQ(texts.value(0), "New Contact: \r\nfirstName:  Ann\r\nlastName:  Lee\r\ndoEmail:  N\r\ndoFax:  N\r\ndoPrint:  N\r\n");
    EXPECT_TRUE(calls.list.filter("AddNorvanistNote").isEmpty());
}

// The note is what makes the absent state matter: cmdOK_Click asks for the state only when there
// is a note to write. The error comes before the form is hidden and before the callback, so the
// entries survive and nothing is taken.
TEST_F(NewContactTest, AFailureLeavesTheFormOpenAndFilled) {
    host.hasState = false;
    contactForm.show();
    type("txtFirstName", "Ann");
    type("txtLastName", "Lee");
    contactForm.txtHoldNote().setPlainText("call back");
    contactForm.cmdOK_Click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("frmNewContact.cmdOK_Click"));
    EXPECT_TRUE(contactForm.isVisible());
    EXPECT_EQ(contactForm.Box("txtLastName").text(), "Lee");
    EXPECT_EQ(contactForm.txtHoldNote().toPlainText(), "call back");
    EXPECT_TRUE(taken.isEmpty());
}

// The readable text is plain text and keeps the ampersand as typed; only the XML needs it as an
// entity.
TEST_F(NewContactTest, AnAmpersandIsEscapedInTheXmlOnly) {
    clsContact contact;
    contact.setFirstName("Ann");
    contact.setLastName("Lee & Co");
    QString text;
    const QString xml = frmNewContact::sfnContactInfo(contact, text);
    EXPECT_TRUE(xml.contains("<lastName>Lee &amp; Co</lastName>"));
    EXPECT_TRUE(text.contains("lastName:  Lee & Co\r\n"));
}

// The first description holds both kinds of quotes and must still be matched as plain text. The
// third typed value would match if it were read as part of a query; compared as text it equals no
// description and gives no id.
TEST_F(NewContactTest, ThePrinterIsFoundByItsDescriptionAndTheNoteIsWritten) {
    xml::Document printers;
    printers.loadXML("<printers><institutionPrinterRow><description>Ward 'A' \"east\"</description>"
                     "<institutionPrinterID>77</institutionPrinterID></institutionPrinterRow>"
                     "<institutionPrinterRow><description>Lab</description><institutionPrinterID>78</institutionPrinterID>"
                     "</institutionPrinterRow></printers>");
    recording.printers = printers.documentElement();
    // The printers were changed after the host was set up, so it reloads before Form_Load asks for
    // the list.
    host.reload();
    contactForm.Form_Load();
    ASSERT_EQ(contactForm.cbPrinters().count(), 2);
    const struct {
        const char* typed;
        const char* id;
    } cases[] = {{"Ward 'A' \"east\"", "77"}, {"Lab", "78"}, {"Lab' or '1'='1", ""}, {"", ""}};
    for (const auto& c : cases) {
        contactForm.cbPrinters().setEditText(c.typed);
        EXPECT_EQ(contactForm.sfnPrinterID(), c.id) << c.typed;
    }
    type("txtFirstName", "Ann");
    type("txtLastName", "Lee");
    contactForm.chkPrint().setChecked(true);
    // Index 1 is the second row, "Lab", so the XML must carry its id 78 and not the description.
    contactForm.cbPrinters().setCurrentIndex(1);
    contactForm.txtHoldNote().setPlainText("call back");
    contactForm.cmdOK_Click();
    EXPECT_TRUE(calls.has("AddNorvanistNote 42 call back"));
    EXPECT_TRUE(xmls.value(0).contains("<doPrint>Y</doPrint>"));
    EXPECT_TRUE(xmls.value(0).contains("<printerName>78</printerName>"));
}

// Follows a new contact from its fields to the texts shown for it. The title of the new-contact
// form is derived from the region's label: "Attending Physicians:" loses its colon and its plural
// "s".
TEST_F(NewContactTest, ANewContactJoinsTheEntriesWithItsDisplayTexts) {
    writeContacts({{"1", "Ames", "Al"}});
    ctlContacts& control = newControl();
    control.SetupDialog(builtList());
    ContactRegion physician(20, "Attending Physicians:", 14);
    control.Display(&physician, {}, true, nullptr);
    EXPECT_EQ(control.NewContactDialogTitle(), "Create new Attending Physician entry");
    clsContact contact;
    // Pairs each setter with its value through member pointers, so that a single loop fills the
    // contact.
    for (auto [setter, value] : std::vector<std::pair<void (clsContact::*)(const QString&), const char*>>{
             {&clsContact::setPrefix, "Dr."}, {&clsContact::setFirstName, "Ann"}, {&clsContact::setMiddleInitial, "Q"},
             {&clsContact::setLastName, "Lee"}, {&clsContact::setSuffix, "MD"}, {&clsContact::setStreet1, "1 Main"},
             {&clsContact::setCity, "Boston"}, {&clsContact::setState, "MA"}, {&clsContact::setZip, "02110"}})
        (contact.*setter)(value);
    control.AddNewContact(contact, "<contactInfo/>", "New Contact: ");
    // The long text joins prefix, names, suffix and address; the short one below drops the prefix,
    // the address and the comma before the suffix.
    EXPECT_EQ(rows(control.lstDisplayedCurrentContacts()), QStringList({"Dr. Ann Q Lee, MD, 1 Main, Boston, MA 02110"}));
    EXPECT_EQ(rows(control.lstShortDisplay()), QStringList({"Ann Q Lee MD"}));
    EXPECT_EQ(control.NewContacts().size(), 1u);
    ContactRegion cc(50, "CC:", 14);
    // Displaying another region starts afresh: the contact added for the physicians must not carry
    // over into the CC list.
    control.Display(&cc, {}, true, nullptr);
    EXPECT_EQ(control.NewContactDialogTitle(), "Create new contact entry");
    EXPECT_TRUE(control.NewContacts().empty());
}

}  // namespace
