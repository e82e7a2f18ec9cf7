// The shortcut table of a header form, as keys pressed with Alt or Ctrl reach it.
#include "HeaderFormSupport.h"

using namespace headertest;

namespace {

constexpr qint16 kAlt = 4, kShift = 1, kCtrl = 2;

struct HeaderShortcuts : HeaderFormFixture {
    HeaderShortcuts() {
        load("21", "");
        taken();
    }
    QStringList press(qint16 key, qint16 shift) {
        form().HandleShortCut(key, shift);
        return taken();
    }
    FakeShortcuts& shortcuts() { return host.session.shortcuts; }
};

TEST_F(HeaderShortcuts, KeysReachTheirShortcutsWhateverTheCaseOrKeypad) {
    shortcuts().currentDialog = 1;
    EXPECT_EQ(press('E', kAlt), QStringList{"ShowDialogFromShortCut 1 displaying the header dialog 1"});
    shortcuts().currentDialog = 3;
    EXPECT_EQ(press('E', kAlt), QStringList{"ShowDialog 1 1"});
    host.session.mode = 2;
    EXPECT_EQ(press('E', kAlt), QStringList{"ShowDialog 1 0"});
    host.session.mode = 0;

    // Ctrl+Shift+. on the QA header: the full stop's key code, "Shift-Ctrl-." in the table.
    shortcuts().currentDialog = 10;
    EXPECT_EQ(press(190, kCtrl | kShift), (QStringList{"FocusOnDoc", "NextQARevision"}));
    EXPECT_EQ(form().ShortCutID('E', kAlt | kShift), -5);

    // The keypad's 1 is the main keyboard's 1; the four audio keys post one command.
    for (qint16 key : {qint16('1'), qint16(97), qint16('2'), qint16('4')})
        EXPECT_EQ(press(key, kAlt), QStringList{"PostCommand 38"}) << key;
    EXPECT_EQ(press('5', kAlt), QStringList{"PostCommand 39"});

    EXPECT_EQ(press('K', kAlt), QStringList());
    EXPECT_TRUE(folder.trace().contains("No shortcut associated with Alt-k"));
}

TEST_F(HeaderShortcuts, ASecondRegistrationKeepsTheFirstAndALoneShiftIsNoShortcut) {
    form().AddShortCut(nullptr, "E", kAlt, 99);
    EXPECT_TRUE(folder.errors().contains("Mask = 4. Key = E. MaskString = Alt-"));
    EXPECT_EQ(form().ShortCutID('E', kAlt), -1);
    form().AddShortCut(nullptr, "K", 0, -50);
    EXPECT_TRUE(folder.trace().contains("K did not have a mask key. ID = -50"));
    EXPECT_EQ(form().ShortCutID('K', kShift), 0);
    EXPECT_EQ(form().ShortCutID('E', kShift), 0);
}

// A field's key is the form's Alt key for it, which takes the keyboard to the field; E stays
// the header dialog's and makes none. A key the form's own shortcuts hold stays theirs: the
// second registration is logged and the field's label marks no letter.
TEST_F(HeaderShortcuts, AFieldsKeyTakesTheKeyboardToItUnlessTheFormHoldsTheKeyAlready) {
    EXPECT_EQ(form().ShortCutID('W', kAlt), 30);
    EXPECT_EQ(press('W', kAlt), QStringList());
    EXPECT_EQ(hub(30).focused, 1);
    EXPECT_EQ(form().ShortCutID('E', kAlt), -1);
    EXPECT_EQ(region(42).Label(), "Priority");

    clsXMLDocument doc;
    doc.LoadXMLFromMemory(QString::fromUtf8(
        "<header><institutionHeaderID>9</institutionHeaderID><searchTypeID>1</searchTypeID><frame><layoutTypeID>0</layoutTypeID>" +
        formRegion("13", "Location:", "<shortcutKey>l</shortcutKey>") + formRegion("14", "Copy To:", "<shortcutKey>c</shortcutKey>") +
        "</frame></header>"));
    clsHeaderInstance other(dialog, host.session);
    other.Init(doc.RetrieveNode("header"));
    const auto label = [&](qint16 id) { return other.regions().Item(QString::number(id))->Label(); };
    EXPECT_EQ(other.ShortCutID('L', kAlt), 13);
    EXPECT_EQ(label(13), "&Location:");
    EXPECT_EQ(other.ShortCutID('C', kAlt), -2) << "Alt+C stays the contact dialog's";
    EXPECT_EQ(label(14), "Copy To:");
    EXPECT_TRUE(folder.errors().contains("Mask = 4. Key = c. MaskString = Alt-")) << folder.errors().toStdString();
    other.TearDown();
}

TEST_F(HeaderShortcuts, TwentyFiveVisibleColumnsGetTwentySortAndTenFocusShortcuts) {
    header::AddColumnShortCuts(form(), 25);
    EXPECT_EQ(form().ShortCutID('1', kCtrl), 10000);
    EXPECT_EQ(form().ShortCutID('0', kCtrl), 10009);
    EXPECT_EQ(form().ShortCutID('1', kCtrl | kShift), 10010);
    EXPECT_EQ(form().ShortCutID('0', kCtrl | kShift), 10019);
    EXPECT_EQ(form().ShortCutID('1', kAlt | kShift), 11000);
    EXPECT_EQ(form().ShortCutID('0', kAlt | kShift), 11009);
    EXPECT_EQ(press('3', kCtrl | kShift), QStringList{"Sort 12"});
    EXPECT_EQ(press('2', kAlt | kShift), QStringList{"FocusColumn 1"});
}

TEST_F(HeaderShortcuts, ConditionsOfTheSpecialShortcuts) {
    // QA review only while reviewing.
    EXPECT_EQ(press('Q', kAlt | kShift), QStringList());
    host.session.mode = 4;
    EXPECT_EQ(press('Q', kAlt | kShift), (QStringList{"DisplayMTReviewGrid", "SetActiveGrid 0", "ShowDialog 10 1"}));
    host.session.mode = 0;
    // The contact dialog: shown for the CC list, or the focus back to the document.
    EXPECT_EQ(press('C', kAlt), QStringList{"ShowDialogForRegion 8 1 50"});
    shortcuts().currentDialog = 8;
    shortcuts().containerHasFocus = false;
    EXPECT_EQ(press('C', kAlt), QStringList{"FocusOnDoc"});
    // Alt-V only from the header dialog.
    EXPECT_EQ(press('V', kAlt), QStringList());
    shortcuts().currentDialog = 1;
    EXPECT_EQ(press('V', kAlt), QStringList{"GridFocus"});
    host.session.grid->tempVisitRow = true;
    EXPECT_EQ(press('T', kCtrl), QStringList{"SelectTemporaryVisitRow"});
    // A shortcut while a shortcut's dialog switch runs is dropped.
    shortcuts().inShowDialog = true;
    EXPECT_EQ(press('N', kAlt), QStringList());
    EXPECT_TRUE(folder.trace().contains("InShowDialogFromShortCut.  Exiting sub"));
    shortcuts().inShowDialog = false;
    EXPECT_EQ(press('N', kAlt), QStringList{"PostCommand 1"});
}

TEST_F(HeaderShortcuts, ButtonsPassShortcutsOnAndHelpTakesEnterAndSpace) {
    EXPECT_FALSE(form().IsShortCut('E', 0));
    EXPECT_FALSE(form().IsShortCut(18, kAlt));
    EXPECT_TRUE(form().IsShortCut('K', kCtrl));
    EXPECT_FALSE(form().IsShortCut('E', kShift));
    form().ButtonKeyDown('N', kAlt);
    EXPECT_EQ(taken(), QStringList{"PostCommand 1"});
    form().ButtonKeyDown('N', 0);
    EXPECT_EQ(taken(), QStringList());
    // The page its control finds in the help set.
    form().SetHelpContext([] { return 2; });
    for (qint16 key : {13, 32}) {
        EXPECT_TRUE(form().HelpKeyDown(key, 0));
        EXPECT_EQ(taken(), QStringList{"Help 2"});
    }
    EXPECT_FALSE(form().HelpKeyDown(9, kShift));
    // A click opens the header form's page too, not the editor's.
    form().HelpClick();
    EXPECT_EQ(taken(), QStringList{"Help 2"});
}

TEST_F(HeaderShortcuts, TheDialogStateEnablesTheFormOnlyWhenItDiffers) {
    const qint32 before = control(0, kControl).sets;
    form().DialogEnabled(true);
    EXPECT_EQ(control(0, kControl).sets, before);
    form().DialogEnabled(false);
    EXPECT_FALSE(form().Enabled());
    EXPECT_TRUE(folder.trace().contains("Changing header instance enabled state to: False"));
}

}  // namespace
