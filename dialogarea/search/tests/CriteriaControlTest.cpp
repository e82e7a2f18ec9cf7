// The criteria control: frames by search type, the query, refusals, the age check, the
// prefill from the header and the keys.
#include "SearchFakes.h"

#include "dialogarea/search/ctlSearchCriteria.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace searchtest {
namespace {

// Puts the control on the fakes of SearchTest and calls InitControl once, before a test picks a
// search type with Initialize. Each query the control emits is collected in queries, so a test can
// check both its text and how many were posted.
class CriteriaControlTest : public SearchTest {
protected:
    CriteriaControlTest() : control(state, header, host, &form) {
        control.InitControl();
        QObject::connect(&control, &search::ctlSearchCriteria::SearchParameters,
                         [this](QString& query) { queries << query; });
    }
    // A new opening, so no earlier search is awaited.
    QString search() {
        control.Show();
        control.cmdSearch()->click();
        // After a refused search this is still the previous query, or empty if there was none;
        // tests of a refusal therefore look at queries itself.
        return queries.isEmpty() ? QString() : queries.last();
    }
    search::ctlSearchCriteria control;
    QStringList queries;
};

TEST_F(CriteriaControlTest, EachSearchTypeShowsItsFrameAndPlacesTheButtons) {
    struct Case {
        qint16 type;
        int frame;
        double top, left, height;
    };
    // Frame 0 means that none of frames 2 to 4 shows. The height is the buttons' top plus their
    // own 645, as in 1875 + 645 = 2520; type 5 has no criteria frame above the buttons, which
    // leaves 645 alone.
    for (const Case& c : {Case{1, 0, 1500, 0, 2145}, Case{4, 2, 1875, 0, 2520}, Case{6, 3, 2715, 3120, 3360},
                          Case{11, 4, 3075, 3120, 3720}, Case{5, 0, 0, 0, 645}}) {
        control.Initialize(c.type);
        for (int f = 2; f <= 4; ++f) EXPECT_EQ(!control.frame(f)->isHidden(), f == c.frame) << c.type << " " << f;
        EXPECT_EQ(control.ButtonsTop(), c.top) << c.type;
        EXPECT_EQ(control.ButtonsLeft(), c.left) << c.type;
        EXPECT_EQ(control.HeightTwips(), c.height) << c.type;
    }
    // Five openings times five date pickers, hidden ones included.
    EXPECT_EQ(state.formatted.size(), 25);  // every picker gets the date format at each opening
}

TEST_F(CriteriaControlTest, TheQueryEncodesEachValueAndListsOnlyTheActiveFields) {
    control.Initialize(1);
    control.txtPatientName()->setText("DOE, JANE");
    // An active field left empty still sends its key with an empty value, while keys of frames not
    // shown, such as visitCode, are absent.
    EXPECT_EQ(search(), "useNewHeaders=Y&medicalRecordNumber=&age=&patientLastName=DOE%2C%20JANE&birthDate=");

    // Initialize also empties the fields: the name typed for type 1 is gone from the next query.
    control.Initialize(3);
    control.txtOrderItemCode(3)->setText("A17");
    EXPECT_EQ(search(), "useNewHeaders=Y&medicalRecordNumber=&age=&patientLastName=&orderItemCode=A17&includeAll=0&"
                        "startDate=&endDate=&birthDate=");

    // A typed "&" or "=" stays inside its value; blanks alone are a criterion.
    control.Initialize(7);
    control.txtMRN()->setText("1&age=99");
    control.txtVisitCode(4)->setText("  ");
    control.chkIncludeAll(4)->setChecked(true);
    // The time is there to be dropped: only 01/05/2008 is sent, with its slashes encoded as %2F.
    control.dtStartDate(4)->setValue(QDateTime(QDate(2008, 1, 5), QTime(13, 30)));
    EXPECT_EQ(search(), "useNewHeaders=Y&medicalRecordNumber=1%26age%3D99&age=&patientLastName=&visitCode=%20%20&"
                        "orderItemCode=&includeAll=1&startDate=01%2F05%2F2008&endDate=&birthDate=");
    // One query for each search() above, so none was posted twice or refused.
    EXPECT_EQ(queries.size(), 3);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(CriteriaControlTest, ASearchWithoutCriteriaIsRefusedAndTwoQuickClicksPostOnce) {
    control.Initialize(3);
    // A ticked box alone does not count as a criterion, though it would be sent as includeAll=1
    // beside one.
    control.chkIncludeAll(3)->setChecked(true);
    search();
    EXPECT_TRUE(queries.isEmpty());
    EXPECT_FALSE(control.WaitingOnSearchResults());
    EXPECT_EQ(boxTexts(),
              QStringList{"You have not specified enough search criteria.  Please add some more criteria."});

    control.txtMRN()->setText("M1");
    // Clicked directly and not through search(), whose Show() would end the wait and let the
    // second click post as well.
    control.cmdSearch()->click();
    control.cmdSearch()->click();
    EXPECT_EQ(queries.size(), 1);
    EXPECT_TRUE(control.WaitingOnSearchResults());
    // Cancel ends the wait, so the next click posts again without a new opening.
    control.cmdCancel_Click();
    EXPECT_FALSE(control.WaitingOnSearchResults());
    control.cmdSearch()->click();
    EXPECT_EQ(queries.size(), 2);
}

TEST_F(CriteriaControlTest, AgesMustBeWholeNumbersWrittenPlainly) {
    control.Initialize(1);
    // Leading zero, sign, fraction, letters, a number too large and a leading blank: each is
    // refused with the same message, and the text stays for the user to correct.
    for (const char* age : {"007", "-1", "7.5", "abc", "40000", " 7"}) {
        // Drops the boxes of the pass before, so each age is judged by its own message.
        prompts.clear();
        control.txtAge()->setText(age);
        control.txtAge_Validate();
        EXPECT_EQ(boxTexts(), QStringList{"Invalid age.  Please enter a number"}) << age;
        EXPECT_EQ(control.txtAge()->text(), age);
    }
    // Empty is accepted because age is optional, and a single 0 is not a leading zero.
    for (const char* age : {"", "0", "42"}) {
        prompts.clear();
        control.txtAge()->setText(age);
        control.txtAge_Validate();
        EXPECT_TRUE(boxTexts().isEmpty()) << age;
    }
    control.txtAge()->setText("007");
    EXPECT_TRUE(search().contains("&age=007&"));  // sent as typed
}

TEST_F(CriteriaControlTest, PrefillsFollowTheFieldType) {
    // Field 94 supplies the part before the comma and 93 the part after it.
    header.fields = {{94, "DOE"}, {93, "JANE"}};
    control.Initialize(1);
    // With no field to take it, the value is not placed: its id stays readable in CurrentPrefillID
    // and no field is marked for the focus.
    control.prefillCriteriaField(12, "V1", true, false);  // no account number for this type
    EXPECT_EQ(control.CurrentPrefillID(), 12);
    EXPECT_EQ(control.FocusField(), nullptr);

    // With bSelectText set, the header's name is used in place of the value passed in; the two
    // calls after it clear the flag and their own text goes in, first replacing and then appended.
    control.prefillCriteriaField(93, "ignored", true, false);
    EXPECT_EQ(control.txtPatientName()->text(), "DOE, JANE");
    EXPECT_EQ(control.txtPatientName()->selectedText(), "DOE, JANE");
    control.prefillCriteriaField(93, "Smi", false, false);
    EXPECT_EQ(control.txtPatientName()->text(), "Smi");
    control.prefillCriteriaField(93, "th", false, true);
    EXPECT_EQ(control.txtPatientName()->text(), "Smith");
    // -1 shows that the last value found its field, unlike the 12 left above.
    EXPECT_EQ(control.CurrentPrefillID(), -1);
    control.prefillCriteriaField(11, "", false, true);  // an empty append changes nothing
    EXPECT_EQ(control.CurrentPrefillID(), -1);

    header.fields.remove(93);
    // With 93 missing from the header the name is 94 alone, without a trailing comma.
    control.prefillCriteriaField(7, "x", true, false);
    EXPECT_EQ(control.txtPatientName()->text(), "DOE");

    control.prefillCriteriaField(15, "01/05/2008", false, true);  // never appended
    EXPECT_FALSE(control.dtBirthDate()->Value());
    // Only the date part of a text with a time is kept.
    control.prefillCriteriaField(15, "01/05/2008 10:11:12.0", true, false);
    ASSERT_TRUE(control.dtBirthDate()->Value());
    EXPECT_EQ(control.dtBirthDate()->Value()->date(), QDate(2008, 1, 5));
    EXPECT_EQ(control.FocusField(), control.dtBirthDate());
    // Text that is no date clears the picker; the date set just before does not survive it.
    control.prefillCriteriaField(15, "no date", true, false);
    EXPECT_FALSE(control.dtBirthDate()->Value());
}

TEST_F(CriteriaControlTest, EnterOrInsertInAFieldSearchesOnceAndPressesAreLogged) {
    // The form must be on screen for the fields to take the focus and real key and mouse events.
    form.show();
    control.Initialize(2);
    control.Show();
    control.txtVisitCode(2)->setText("V9");
    control.txtVisitCode(2)->setFocus();
    QTest::keyClick(control.txtVisitCode(2), Qt::Key_Return);
    EXPECT_EQ(queries.size(), 1);
    // Stands for the answer having arrived; while a search is awaited, Insert would post nothing.
    control.setWaitingOnSearchResults(false);
    QTest::keyClick(control.txtVisitCode(2), Qt::Key_Insert);
    EXPECT_EQ(queries.size(), 2);
    QTest::mouseClick(control.txtMRN(), Qt::LeftButton);
    // The press lands on the picker's inner editor, yet the log must name the field it belongs to.
    QTest::mouseClick(control.dtBirthDate()->editor(), Qt::LeftButton);
    const QString log = productivity();
    EXPECT_TRUE(log.contains("MRN")) << log.toStdString();
    EXPECT_TRUE(log.contains("BirthDate")) << log.toStdString();
}

// Escape leaves the search as its Cancel does, from a text box or a button; in a date being
// typed it first undoes the typing, and only the next Escape leaves.
TEST_F(CriteriaControlTest, EscapeCancelsUnlessADateBeingTypedTakesIt) {
    int cancels = 0;
    QObject::connect(&control, &search::ctlSearchCriteria::Cancel, [&] { ++cancels; });
    form.show();
    control.Initialize(2);
    control.Show();
    // The search button is among them to show that Escape there cancels and does not press it;
    // queries stays empty.
    for (QWidget* field : std::initializer_list<QWidget*>{control.txtVisitCode(2), control.txtPatientName(), control.cmdSearch()}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
    }
    EXPECT_EQ(cancels, 3);
    EXPECT_TRUE(queries.isEmpty());
    QWidget* date = control.dtBirthDate()->editor();
    date->setFocus();
    // One digit is enough to start an edit, so the first Escape is used up undoing it and the
    // count stays at 3; the second finds nothing to undo and makes it 4.
    QTest::keyClicks(date, "3");
    QTest::keyClick(date, Qt::Key_Escape);
    EXPECT_EQ(cancels, 3) << "the Escape that undid the date's typing also left the search";
    QTest::keyClick(date, Qt::Key_Escape);
    EXPECT_EQ(cancels, 4);
}

}  // namespace
}  // namespace searchtest
