// Our interop contact-list control over a small contact file.
#include "platform/forms/bridge/InteropCCList.h"

#include "platform/com/Factory.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class InteropCCListTest : public ::testing::Test {
protected:
    // Registration comes first, as the control is then created by its identifier. The subscription
    // is kept in a member so that it lasts through the test.
    InteropCCListTest() {
        bridge::registerInteropCCList();
        control = com::create<bridge::IInteropCCList>(bridge::IInteropCCList::progId);
        failure = control->FailedContactListBuild.subscribe([this](QString& message, bool& after) {
            // Ten characters are enough to tell the messages apart: "Unable to " keeps its
            // trailing space, which the expected strings repeat.
            failures << (after ? "after " : "before ") + message.left(10);
        });
    }
    // The name carries Init's first three arguments in reverse: "R1", "12", "7" give
    // ContactList_7_12_R1.xml. A test that skips this call has no contact file.
    void writeList() {
        folder.write("ContactList_7_12_R1.xml",
                     "<InfoResponse><Row><contactID>5</contactID><lastName>Lee</lastName><firstName>Ann</firstName>"
                     "<specialty>x</specialty></Row><Row><contactID>9</contactID><lastName>Ames</lastName>"
                     "<firstName>Bo</firstName><specialty/></Row></InfoResponse>");
    }
    testsupport::TempFolder folder;
    std::shared_ptr<bridge::IInteropCCList> control;
    com::Subscription failure;
    QStringList failures;
};

// The long display is last name first, the short one first name first, and the insert text puts
// the ID and a bar before the short one. An unknown name gives -1.
TEST_F(InteropCCListTest, ContactsAreFoundByIdAndLongDisplay) {
    writeList();
    control->Init("R1", "12", "7", folder.path());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(control->ContactIDOf("Lee, Ann"), "5");
    EXPECT_EQ(control->ContactIDOf("Nobody, X").toInt(), -1);
    EXPECT_EQ(control->ShortDisplay("9"), "Bo Ames");
    EXPECT_EQ(control->InsertText("9"), "9|Bo Ames");
    control->LoadColumnInfo("R1", "12", "7", folder.path());
    EXPECT_TRUE(control->HasSpecialtyColumn());
    EXPECT_TRUE(control->ColumnExists(folder.file("ContactList_7_12_R1.xml"), "Row", "specialty"));
    EXPECT_FALSE(control->ColumnExists(folder.file("ContactList_7_12_R1.xml"), "Row", "fax"));
}

// No list is written here, so the builds fail. The ID with a slash gets a different message, again
// marked as before.
TEST_F(InteropCCListTest, AFailedBuildIsReportedBeforeAndAfterTheRepost) {
    control->Init("R1", "12", "7", folder.path());
    control->Init("R1", "12", "7", folder.path());
    control->Init("R1", "1/2", "7", folder.path());
    EXPECT_EQ(failures, QStringList({"before Unable to ", "after Unable to ", "before The contac"}));
}

TEST_F(InteropCCListTest, TheCurrentListFillsColumnByColumn) {
    writeList();
    control->Init("R1", "12", "7", folder.path());
    control->SetCurrentRowBound(1);
    // Columns 2, 3 and 4 come back as the display, save and long display lists. Each value differs
    // by column, so a mix-up would show.
    for (const auto& [column, values] : std::vector<std::pair<qint32, QStringList>>{
             {2, {"A", "B"}}, {3, {"1|A", "2|B"}}, {4, {"a", "b"}}}) {
        // The row is set back to 0 for each column only; between cells the test sets none, yet
        // both values must land.
        control->SetCurrentRow(0);
        for (const QString& value : values) control->SetCurrentCell(value, column);
        control->EndCurrentColumn();
    }
    EXPECT_EQ(control->SelectedDisplayAs(), QStringList({"A", "B"}));
    EXPECT_EQ(control->SelectedSaveAs(), QStringList({"1|A", "2|B"}));
    EXPECT_EQ(control->SelectedDisplayLongAs(), QStringList({"a", "b"}));
    // The name in the expected "5|Ann Lee" comes from the contact file, not from the arguments, so
    // the list must be loaded first.
    control->AddToCurrentContacts("5", "Y");
    EXPECT_EQ(control->SelectedSaveAs().last(), "5|Ann Lee");
    control->ClearDisplayValues();
    EXPECT_TRUE(control->SelectedSaveAs().isEmpty());
}

}  // namespace
