// The combo-list control with a scripted shared list box and pick list.
#include "InputFakes.h"
#include "dialogarea/inputcontrols/PickListLinks.h"
#include "dialogarea/inputcontrols/clsICEComboListbox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace inputtest {
namespace {

// A list box held in plain fields, which the tests read and set directly. An index of -1 means
// that nothing is selected. Calls that place, refresh or focus the list are ignored, since no test
// looks at their effect.
struct FakeListBox : SuperListBox {
    qint16 ListIndex() const override { return index; }
    void setListIndex(qint16 n) override { index = n; }
    qint32 ListCount() const override { return qint32(entries.size()); }
    qint32 TopIndex() const override { return top; }
    void setTopIndex(qint32 n) override { top = n; }
    // An index outside the list, such as -1, gives an empty string.
    QString List(qint32 n) const override { return entries.value(n); }
    void Refresh() override {}
    void SetFocus() override {}
    bool IsActiveControl() const override { return active; }
    bool Visible() const override { return visible; }
    void setVisible(bool b) override { visible = b; }
    void setTop(float) override {}
    void setLeft(float) override {}
    void setWidth(float) override {}
    QStringList entries{"alpha", "beta", "gamma", "gamma ray", "omega"};
    qint16 index = -1;
    qint32 top = 0;
    bool visible = false, active = false;
};

struct FakePickList : PickList {
    SuperListBox& ListBox() override { return box; }
    // The first entry that begins with the text wins, otherwise the last one that sorts before it.
    // "ga" gives 2 (gamma, ahead of gamma ray), "gz" begins no entry and gives 3, and an empty
    // text begins every entry and gives 0. A caller must therefore check whether the entry it gets
    // really matches.
    qint32 DescriptionIndex(const QString& s) override {
        qint32 before = 0;
        for (qint32 i = 0; i < box.entries.size(); ++i) {
            if (box.entries[i].startsWith(s, Qt::CaseInsensitive)) return i;
            if (box.entries[i].compare(s, Qt::CaseInsensitive) < 0) before = i;
        }
        return before;
    }
    void ShowListBox() override { box.visible = true; }
    void HideAllListBoxes() override { box.visible = false; }
    FakeListBox box;
};

// Holds one region, screen and pick list for the combos of a test. The combos are locals of the
// tests and only borrow these members, so they are gone before the fixture is.
class ComboTest : public InputTest {
protected:
    void make(clsICEComboListbox& c, bool grid = false) {
        c.Init(region, screen, unowned(list), grid);
        // Listening comes after Init, and from here on the hub's events are written to calls in
        // the order they are fired.
        owner.listen(*c.Implementation(), calls);
    }
    forms::ComboBox& box(clsICEComboListbox& c) { return *c.ComboBox()->as<forms::ComboBox>(); }
    // Puts the whole text in the box and then sends one key pair for A, whatever the text is: the
    // control searches by what the box holds, not by the key.
    void type(clsICEComboListbox& c, const QString& text) {
        box(c).setText(text);
        c.m_ComboBox_KeyDown(65, 0);
        c.m_ComboBox_KeyUp(65, 0);
    }
    // Keeps only the events about the value and about leaving, so that the expected lists stay
    // free of the others.
    QStringList heard() const { return calls.list.filter(QRegularExpression("^(ValueChanged|LostFocus|Reset)")); }

    FakeRegion region;
    FakeHeaderScreen screen;
    FakePickList list;
    RecordingOwner owner;
};

TEST_F(ComboTest, NamesAndTypeAhead) {
    clsICEComboListbox combo, grid;
    make(combo);
    grid.Init(region, screen, unowned(list), true);
    EXPECT_EQ(combo.ComboBox()->Name(), "txtField12_H7");
    EXPECT_EQ(grid.ComboBox()->Name(), "txtField12_H7_Grid");
    type(combo, "ga");
    EXPECT_TRUE(list.box.visible);
    // Both gamma and gamma ray begin with "ga"; the first is selected, and the typed text is not
    // completed.
    EXPECT_EQ(list.box.index, 2);
    EXPECT_EQ(box(combo).Text(), "ga");
    type(combo, "");
    EXPECT_EQ(list.box.index, 0);
    combo.Implementation()->InitValue(0, "beta");
    EXPECT_EQ(box(combo).Text(), "beta");
}

TEST_F(ComboTest, LeavingWithTheListOpen) {
    clsICEComboListbox combo;
    make(combo);
    type(combo, "ga");
    // Switched off beforehand, so that the check below shows that leaving turned it on again.
    setConfirm(false);
    calls.list.clear();
    combo.m_ComboBox_LostFocus();
    // Leaving takes the selected entry, not the typed "ga". The value is handed over twice, and
    // both come before the LostFocus.
    EXPECT_EQ(heard(), (QStringList{"ValueChanged [gamma]", "ValueChanged [gamma]", "LostFocus"}));
    EXPECT_TRUE(confirmEnabled());
    EXPECT_FALSE(list.box.visible);

    // No entry begins with the text: refused once, the list stays open.
    type(combo, "gz");
    calls.list.clear();
    combo.m_ComboBox_LostFocus();
    // "gz" leads the list to gamma ray, which does not begin with it, so no value is handed over.
    EXPECT_EQ(boxTexts(), QStringList{"The text in the combobox does not match any of the entries in the Admission Date list."});
    EXPECT_EQ(heard(), QStringList{"LostFocus"});
    EXPECT_TRUE(list.box.visible);
    EXPECT_EQ(box(combo).Text(), "gz");

    // Closed: only LostFocus, the edit still pending.
    list.box.visible = false;
    calls.list.clear();
    combo.m_ComboBox_LostFocus();
    EXPECT_EQ(heard(), QStringList{"LostFocus"});
    EXPECT_TRUE(combo.Implementation()->ChangeInProcess());
}

TEST_F(ComboTest, TheRefusalIsShownOncePerLeaving) {
    clsICEComboListbox combo;
    make(combo);
    // The box takes the focus and gives it back: the focus loss this causes is not a leaving.
    struct Refocus : prompt::Scripted {
        clsICEComboListbox* c = nullptr;
        qint32 messageBox(const QString& text, qint32 style, const QString& title) override {
            // Leaves the combo again while its message box is still open. A control that did not
            // ignore this inner call would open a box from within a box without end.
            c->m_ComboBox_LostFocus();
            return Scripted::messageBox(text, style, title);
        }
    } reentering;
    reentering.c = &combo;
    prompt::ServiceOverride use(reentering);
    type(combo, "gz");
    combo.m_ComboBox_LostFocus();
    EXPECT_EQ(reentering.shown().size(), 1u);

    clsICEComboListbox gridCombo;
    FakeHeaderScreen other;
    FakePickList otherList;
    gridCombo.Init(region, other, unowned(otherList), true);
    reentering.c = &gridCombo;
    // The open list and its selection are set by hand here, without any key events.
    gridCombo.ComboBox()->setText("gz");
    otherList.box.visible = true;
    otherList.box.index = 2;
    gridCombo.m_ComboBox_LostFocus();
    // The count runs over both combos: one box from the first and one from this.
    ASSERT_EQ(reentering.shown().size(), 2u);
    // In a grid the message leaves out the name of the field.
    EXPECT_EQ(reentering.shown().back().text, "The text in the combobox does not match any of the entries in the list.");
}

TEST_F(ComboTest, ScrollKeysActOnAlternateCalls) {
    clsICEComboListbox combo;
    make(combo);
    type(combo, "a");
    EXPECT_EQ(list.box.index, 0);
    const qint16 down = 40;
    QList<qint16> seen;
    for (int i = 0; i < 4; ++i) {
        combo.m_ComboBox_KeyDown(down, 0);
        combo.m_ComboBox_KeyUp(down, 0);
        seen << list.box.index;
    }
    // From entry 0, the first Down moves to 1, the second does nothing, the third moves to 2 and
    // the fourth does nothing. The text in the box follows the selection to gamma.
    EXPECT_EQ(seen, (QList<qint16>{1, 1, 2, 2}));
    EXPECT_EQ(box(combo).Text(), "gamma");
}

TEST_F(ComboTest, ListEventsBelongToTheLastFocusedCombo) {
    clsICEComboListbox first, second;
    make(first);
    FakeRegion otherRegion;
    otherRegion.id = 13;
    second.Init(otherRegion, screen, unowned(list), false);
    RecordingOwner secondOwner;
    secondOwner.listen(*second.Implementation(), calls);
    first.m_ComboBox_GotFocus();
    second.m_ComboBox_GotFocus();
    // Both combos share one list, whose Tag carries the name of the combo that got the focus last.
    EXPECT_EQ(list.box.Tag, "txtField13_H7");
    list.box.index = 1;
    list.box.visible = true;
    calls.list.clear();
    list.box.DblClick.fire();
    // The double-click takes entry 1, beta, for the second combo alone: its text changes, the
    // first one's stays empty, and the list closes.
    EXPECT_EQ(calls.list.filter("ValueChanged"), QStringList{"ValueChanged [beta]"});
    EXPECT_EQ(second.ComboBox()->Text(), "beta");
    EXPECT_EQ(first.ComboBox()->Text(), "");
    EXPECT_FALSE(list.box.visible);
}

TEST_F(ComboTest, PullEscapeAndErase) {
    clsICEComboListbox combo;
    make(combo);
    combo.Implementation()->ApplyCurrentValue();  // nothing selected: nothing handed over
    EXPECT_TRUE(calls.list.filter("ValueChanged").isEmpty());
    type(combo, "om");
    setConfirm(false);
    combo.Implementation()->ApplyCurrentValue();
    EXPECT_EQ(calls.list.filter("ValueChanged"), QStringList{"ValueChanged [omega]"});
    // Unlike leaving the field, asking for the current value does not turn the confirm button on.
    EXPECT_FALSE(confirmEnabled());
    calls.list.clear();
    // Key 27 is Escape; it resets the value and closes the list.
    combo.m_ComboBox_KeyDown(27, 0);
    combo.m_ComboBox_KeyUp(27, 0);
    EXPECT_EQ(heard(), QStringList{"Reset"});
    EXPECT_FALSE(list.box.visible);
    combo.m_ComboBox_KeyDown(114, 0);
    combo.m_ComboBox_KeyUp(114, 0);
    // Key 114, F3, erases: the box is emptied and the owner is given 0.
    EXPECT_EQ(calls.list.filter("ValueChanged"), QStringList{"ValueChanged [0]"});
    EXPECT_EQ(box(combo).Text(), "");
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

TEST_F(ComboTest, TheArrowOpensTheListAndTheFollowingLeaveComparesNothing) {
    clsICEComboListbox combo;
    make(combo);
    // No entry begins with "zz", so a leave that compared the text would be refused with a
    // message.
    combo.ComboBox()->setText("zz");
    combo.m_ComboBox_DropDown();
    EXPECT_TRUE(list.box.visible);
    calls.list.clear();
    // The follow-up of the drop-down runs only here, in the event loop. The selection ends at 0,
    // whereas a search for "zz" would have given 4, omega, so the text was not looked up.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.box.index, 0);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(calls.list.filter("ValueChanged").isEmpty());
    // The next leave compares again.
    combo.m_ComboBox_LostFocus();
    EXPECT_EQ(boxTexts().size(), 1);
}

}  // namespace
}  // namespace inputtest
