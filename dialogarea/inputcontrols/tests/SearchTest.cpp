// The search control: typed keys become the search's type-ahead text and open the search.
#include "InputFakes.h"
#include "dialogarea/inputcontrols/clsICESearch.h"
#include "platform/forms/Control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace inputtest {
namespace {

class SearchTest : public KeyOpensDialogTest<clsICESearch> {
protected:
    // Each case runs on the shared key-dialog fixture with its two starting values, 0 and "Smith";
    // the tests expect "Smith" to survive typed keys.
    SearchTest() : KeyOpensDialogTest(0, "Smith") {}
    QLineEdit& box() { return *control.TextBox()->as<QLineEdit>(); }
};

TEST_F(SearchTest, KeysBecomeTheTypeAheadText) {
    make(false);
    EXPECT_EQ(control.TextBox()->Name(), "txtField12");
    EXPECT_TRUE(control.TextBox()->Locked());
    EXPECT_EQ(control.TextBox()->BackColor(), 0xC0FFFF);
    struct Case {
        qint16 key, shift;
        QString typed;  // empty: no search
    };
    // Letter case follows Shift: 65 with 0 types "a", 65 with 1 types "A". Keys 116 and 13 open
    // the search with a single blank, while Alt (mask 4), Tab, Shift, Ctrl, Escape and F3 must
    // leave both the text and the search alone.
    const Case cases[] = {{65, 0, "a"}, {65, 1, "A"}, {116, 0, " "}, {13, 0, " "}, {65, 4, ""}, {9, 0, ""},
                          {16, 1, ""},  {17, 2, ""},  {27, 0, ""},   {114, 0, ""}};
    for (const Case& c : cases) {
        // Both records are emptied for each case, so a search opened by an earlier key cannot
        // satisfy a later one.
        screen.typeAheadWrites.clear();
        calls.list.clear();
        control.m_InputTextBox_KeyDown(c.key, c.shift);
        hub->Fire_AppliedInputToSearch();  // as the header form reports a prefilled search
        EXPECT_EQ(screen.typeAheadWrites, c.typed.isEmpty() ? QStringList{} : QStringList{c.typed}) << c.key << "/" << c.shift;
        EXPECT_EQ(calls.has("header ShowSearch"), !c.typed.isEmpty()) << c.key << "/" << c.shift << calls.list.join(",").toStdString();
    }
    EXPECT_EQ(box().text(), "Smith");
    // Nothing is pending here because the applied-input event was fired after each key.
    EXPECT_FALSE(control.TypeAheadPending());
}

TEST_F(SearchTest, CtrlVEmptiesTheClipboardAndSearchesForV) {
    make(false);
    QGuiApplication::clipboard()->setText("pasted");
    control.m_InputTextBox_KeyDown(86, 2);
    EXPECT_EQ(screen.typeAheadWrites, QStringList{"v"});
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(SearchTest, WithoutAFocusedFieldTheTextStaysPending) {
    make(false);
    control.m_InputTextBox_KeyDown(65, 0);
    EXPECT_TRUE(control.TypeAheadPending());
    // Emptying the text makes the next key start afresh: 66 writes "b", not "ab". It is not
    // emptied before 67, so that key appends and the last write is "bc".
    screen.typeAhead.clear();  // the header form empties it when it opens the search
    control.m_InputTextBox_KeyDown(66, 0);
    EXPECT_EQ(screen.typeAheadWrites, (QStringList{"a", "b"}));
    control.m_InputTextBox_KeyDown(67, 0);
    EXPECT_EQ(screen.typeAheadWrites.last(), "bc");
}

TEST_F(SearchTest, EraseReportsAtOnceUnlessRequired) {
    make(false);
    setConfirm(false);
    press(114, 0);
    EXPECT_EQ(box().text(), "");
    // Comparing the whole filtered list also proves that the change is reported once, not twice.
    EXPECT_EQ(calls.list.filter("ValueChanged"), QStringList{"ValueChanged [0]"});
    EXPECT_TRUE(confirmEnabled());

    expectRequiredEraseRefused<clsICESearch>(region);
}

TEST_F(SearchTest, EscapeResetsAndLeavingAlwaysTellsTheOwner) {
    make(true);
    press(27, 0);
    EXPECT_TRUE(calls.has("Reset"));
    control.m_InputTextBox_LostFocus();
    EXPECT_EQ(calls.list.filter("LostFocus"), QStringList{"LostFocus"});
    // A request for bold must leave this control's font as it was.
    hub->ChangeFont(true, 255);
    EXPECT_FALSE(box().font().bold());
    hub->Show();
    EXPECT_EQ(control.TextBox()->Left(), 350);
    EXPECT_EQ(control.TextBox()->Width(), 1200);
    EXPECT_TRUE(box().isVisibleTo(&screen.dialog));
    hub->Hide();
    EXPECT_FALSE(box().isVisibleTo(&screen.dialog));
    const QString detail = QString::fromUtf8(readApp("Logs/detail.log"));
    // The keys pressed above must not appear in the detail log.
    EXPECT_FALSE(detail.contains("Key = "));
}

}  // namespace
}  // namespace inputtest
