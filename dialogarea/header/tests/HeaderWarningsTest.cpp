// The waiting-for-confirm warning of a header form, as the dialog manager shows it before
// a dialog switch or an upload.
#include "HeaderFormSupport.h"

#include <functional>

using namespace headertest;

namespace {

using HeaderWarnings = HeaderFormFixture;

const QString kBefore = "You must either confirm or reset the following before <action>\r\n";
const QByteArray kSelectedRow = "<searchResults><resultRow><isSelected>Y</isSelected></resultRow></searchResults>";

TEST_F(HeaderWarnings, TheWarningListsChangedAndMissingFieldsWithItsQuestion) {
    struct Case {
        const char* name;
        QByteArray pairs, rows;
        std::function<void(HeaderWarnings&)> edit;
        bool checking, holdNote;
        QString warning;
        bool askConfirm, askUpload;
    };
    auto change = [](qint16 id, const char* value) {
        return [id, value](HeaderWarnings& t) { t.region(id).UpdateValue(value, FieldValueType::Default); };
    };
    auto requireSelection = [](HeaderWarnings& t) { t.host.session.grid->selectionRequired = true; };
    const QByteArray smith = pair("10", "Smith") + pair("11", "M1") + pair("50", "Dr A") + pair("81", "O1");
    const std::vector<Case> cases{
        {"nothing", smith, {}, [](HeaderWarnings&) {}, false, false, "", false, false},
        {"changed only", smith, {}, change(11, "M2"), false, false,
         kBefore + "\r\nMRN\r\n\r\nDo you want to confirm these values now?", true, false},
        {"required, checking, pending note", pair("11", "M1"), {}, [](HeaderWarnings&) {}, true, true,
         "The following fields are required and have not been filled in:\r\n\r\nPatient Name\r\n\r\n"
         "Do you want to upload the dictation anyway?", false, true},
        {"required, checking, no note", pair("11", "M1"), {}, [](HeaderWarnings&) {}, true, false,
         "You must either supply values for the following fields and confirm them or pend this dictation:\r\n\r\n"
         "Patient Name", false, false},
        {"required, outside the check", pair("11", "M1"), {}, [](HeaderWarnings&) {}, false, true,
         "The following fields are required and have not been filled in:\r\n\r\nPatient Name", false, false},
        {"grid selection, outside the check", smith, {}, requireSelection, false, false, "", false, false},
        {"grid selection, checking", smith, {}, requireSelection, true, false,
         "If you do not fill in the following fields, this dictation may be pended after you upload it:\r\n\r\n"
         "Visit (select row from grid)\r\n\r\nDo you want to upload the dictation anyway?", false, true},
        {"both", pair("11", "M1"), {}, change(11, "M2"), true, false,
         kBefore + "\r\nMRN\r\n\r\n\r\nIn addition, you must either supply values for the following fields and confirm "
                   "them or pend this dictation:\r\n\r\nPatient Name", false, false},
        {"CC list", smith, {}, change(50, "Dr B"), false, false, "", false, false},
        {"grid-filled field, selected row", smith, kSelectedRow, change(81, "O2"), false, false,
         kBefore + "\r\nThe Visit currently selected in the grid.\r\n\r\nDo you want to confirm these values now?", true,
         false},
        {"grid-filled field, deselected row", smith, {}, change(81, "O2"), false, false,
         kBefore + "The grid row which you deselected.\r\n\r\nDo you want to confirm these values now?", true, false},
    };
    for (const Case& c : cases) {
        host.session.checkingUploadStatus = c.checking;
        host.session.holdNote = c.holdNote;
        clsHeaderInstance& form = load("21", c.pairs, c.rows);
        host.session.grid->selectionRequired = false;
        c.edit(*this);
        form.ReconstructConfirmWarning();
        EXPECT_EQ(form.ConfirmWarning(), c.warning) << c.name;
        EXPECT_EQ(form.WaitingForConfirm(), !c.warning.isEmpty()) << c.name;
        EXPECT_EQ(host.session.askWhetherToConfirm, c.askConfirm) << c.name;
        EXPECT_EQ(host.session.askWhetherToUpload, c.askUpload) << c.name;
    }
}

TEST_F(HeaderWarnings, OnlyTheFirstInstructionInterfaceMarksAnInstructionFieldChanged) {
    for (qint32 version : {1, 2}) {
        host.session.mtInstructionInterface = version;
        clsHeaderInstance& form = load("21", pair("30", "C1"));
        region(30).UpdateValue("C2", FieldValueType::Default);
        form.ReconstructConfirmWarning();
        EXPECT_EQ(form.MTInstructionFieldChanged(), version == 1);
    }
}

TEST_F(HeaderWarnings, ShowingTheFormRebuildsItsWarning) {
    clsHeaderInstance& form = load("21", pair("10", "Smith") + pair("11", "M1"));
    region(11).UpdateValue("M2", FieldValueType::Default);
    form.Show(true);
    EXPECT_TRUE(form.ConfirmEnabled());
    EXPECT_TRUE(form.WaitingForConfirm());
    EXPECT_TRUE(form.ConfirmWarning().startsWith(kBefore));
}

TEST_F(HeaderWarnings, TheFieldsInputControlsAreShownOnceAfterEachInitialisation) {
    clsHeaderInstance& form = load("21", "");
    form.Show(true);
    form.Show(true);
    EXPECT_EQ(hub(10).shown, 1);
    EXPECT_EQ(hub(81).shown, 0);
    load("22", "");
    form.Show(true);
    EXPECT_EQ(hub(10).shown, 2);
}

}  // namespace
