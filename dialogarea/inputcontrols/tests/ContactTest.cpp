// The contact control: keys open the contact dialog, F3 blanks the contact at once.
#include "InputFakes.h"
#include "dialogarea/inputcontrols/clsICEContact.h"
#include "platform/forms/Control.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace inputtest {
namespace {

// Runs the contact control on the fixture shared by controls whose keys open a dialog; the box
// starts with the text "Dr. Who".
class ContactTest : public KeyOpensDialogTest<clsICEContact> {
protected:
    ContactTest() : KeyOpensDialogTest(1, "Dr. Who") {}
    QStringList heard() const { return calls.list.filter(QRegularExpression("^(ShowDialog|ValueChanged|Reset|HandleShortCut)")); }
};

TEST_F(ContactTest, KeysAskForTheContactDialog) {
    make(false);
    EXPECT_EQ(control.TextBox()->Name(), "txtField12");
    EXPECT_TRUE(control.TextBox()->Locked());
    EXPECT_FALSE(hub->ChangeInProcess());
    EXPECT_FALSE(confirmEnabled());
    struct Case {
        qint16 key, shift;
        QStringList owner;
    };
    // A letter is passed on in lower case even with Shift, Enter opens the dialog with no text and
    // the space bar with one blank. Tab and Shift alone do nothing, while Ctrl+V and Alt+A go to
    // the shortcuts instead of the dialog.
    const Case cases[] = {{65, 0, {"ShowDialog 3 [a]"}}, {65, 1, {"ShowDialog 3 [a]"}}, {13, 0, {"ShowDialog 3 []"}},
                          {32, 0, {"ShowDialog 3 [ ]"}}, {9, 0, {}},
                          {16, 1, {}},                   {86, 2, {"HandleShortCut 86 2"}}, {65, 4, {"HandleShortCut 65 4"}}};
    for (const Case& c : cases) {
        // One control serves all the cases, so the calls of the case before must be dropped.
        calls.list.clear();
        press(c.key, c.shift);
        EXPECT_EQ(heard(), c.owner) << c.key << "/" << c.shift;
    }
    // None of the keys above has altered the text.
    EXPECT_EQ(control.TextBox()->Text(), "Dr. Who");
}

TEST_F(ContactTest, EraseHandsOverABlankContactAtOnce) {
    make(false);
    press(114, 0);
    EXPECT_EQ(heard(), QStringList{"ValueChanged [3|1|2]"});
    EXPECT_EQ(control.TextBox()->Text(), "");
    EXPECT_TRUE(confirmEnabled());

    // A required field has to refuse the same key.
    expectRequiredEraseRefused<clsICEContact>(region);
}

TEST_F(ContactTest, EscapeFocusAndClick) {
    make(false);
    press(27, 0);
    EXPECT_EQ(heard(), (QStringList{"Reset"}));
    control.m_InputTextBox_GotFocus();
    control.m_InputTextBox_LostFocus();
    EXPECT_EQ(screen.framerFocus, (QList<bool>{true, false}));
    EXPECT_EQ(calls.list.filter(QRegularExpression("^(GotFocus|LostFocus)")), (QStringList{"GotFocus", "LostFocus"}));
    calls.list.clear();
    control.m_InputTextBox_Click();
    // A click is only reported; it opens no dialog.
    EXPECT_EQ(calls.list.filter(QRegularExpression("^(MouseClick|ShowDialog)")), QStringList{"MouseClick"});
}

TEST_F(ContactTest, GridShowOpensTheDialogOfTheCurrentInterface) {
    make(true);
    EXPECT_EQ(control.TextBox()->Name(), "txtField12_Grid");
    // Changed after the control was made, so the 8 below shows that Show reads the current
    // interface.
    state.console.ccList = 2;
    hub->Show();
    EXPECT_EQ(heard(), QStringList{"ShowDialog 8 []"});
    // In the grid the dialog comes up in place of the text box, which stays hidden.
    EXPECT_FALSE(control.TextBox()->widget()->isVisibleTo(&screen.dialog));
    hub->Hide();
    // Hide adds no call of its own.
    EXPECT_EQ(heard(), QStringList{"ShowDialog 8 []"});
    // Keys keep the kind fixed when the control was made.
    press(65, 0);
    EXPECT_EQ(heard().last(), "ShowDialog 3 [a]");
}

}  // namespace
}  // namespace inputtest
