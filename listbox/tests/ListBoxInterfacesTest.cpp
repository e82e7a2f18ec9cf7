#include "ListBoxFixture.h"

#include "listbox/SuperListBoxDirect.h"

namespace {

// Records what the control asks of its owner.
class RecordingOwner : public RichListBox::ISuperListBoxEvent {
public:
    QString GetItem(qint32 Index, qint32 ID) override {
        asked << qMakePair(Index, ID);
        return Index == 1 ? QString() : QStringLiteral("o%1").arg(Index);
    }
    QList<QPair<qint32, qint32>> asked;
};

}  // namespace

TEST_F(ListBoxFixture, TheDirectObjectIsOneAndActsOnTheSameList) {
    auto direct = box.ObjectDirect();
    EXPECT_EQ(direct, box.ObjectDirect());
    QString a = "a", b = "b";
    direct->AddItem(a);
    box.AddItem(b, 0);
    EXPECT_EQ(box.ListCount(), 2);
    EXPECT_EQ(box.List(1), "a");
    const qint32 index = 0;
    direct->RemoveItem(index);
    EXPECT_EQ(box.List(0), "a");

    RichListBox::ISuperListBoxFast& fast = box;
    QString c = "c";
    fast.AddItem(c);
    fast.RemoveItem(qint16(0));
    EXPECT_EQ(box.List(0), "c");
}

TEST_F(ListBoxFixture, AnOwnerSuppliesTheVirtualRowsAndSurvivesClear) {
    auto owner = std::make_shared<RecordingOwner>();
    box.SetOwner(owner, 7);
    box.setListCount(3);
    EXPECT_EQ(owner->asked, (QList<QPair<qint32, qint32>>{{0, 7}, {1, 7}, {2, 7}}));
    EXPECT_EQ(shownRows(), (QStringList{"o0", "", "o2"}));
    owner->asked.clear();
    box.Refresh();
    EXPECT_TRUE(owner->asked.isEmpty());  // not asked again until a rebuild

    box.Clear();
    QString held = "held";
    box.AddItem(held);
    box.Refresh();
    EXPECT_EQ(shownRows(), QStringList{"held"});
    box.setListCount(2);
    EXPECT_EQ(shownRows(), (QStringList{"o0", ""}));
}

TEST_F(ListBoxFixture, AVirtualCountBeyondTheHeldItemsIsNeverWritten) {
    box.setListCount(500);
    debug.clear();
    QString item = "x";
    box.AddItem(item);
    EXPECT_TRUE(reported());
    EXPECT_EQ(box.ListCount(), 500);
    box.RemoveItem(400);
    EXPECT_EQ(box.ListCount(), 500);
}

TEST(ListBoxInterfaces, MadeDirectlyTheyDoNothing) {
    RichListBox::ISuperListBoxEvent owner;
    EXPECT_EQ(owner.GetItem(3, 1), QString());
    RichListBox::ISuperListBoxFast fast;
    QString item = "x";
    fast.AddItem(item);
    fast.RemoveItem(0);
    win::DebugOutputCapture debug;
    RichListBox::SuperListBoxDirect unbound;
    unbound.AddItem(item);
    ASSERT_EQ(debug.lines().size(), 1);
    EXPECT_TRUE(debug.lines()[0].contains("in RichListBox.SuperListBoxDirect.AddItem."));
}
