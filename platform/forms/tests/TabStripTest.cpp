/*
 * Checks a tab strip whose tabs are reached by one-based index or by key, and the signals that
 * accompany a change of selection. BeforeClick comes first and can cancel the change; Click
 * follows once the new tab is selected. Refused calls are compared by error number: 35600 for an
 * index out of range, 35601 for an unknown key, 35602 for a key already taken.
 */
#include "platform/forms/TabStrip.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TabStrip, TabsByIndexAndKeyAndTheSelectedTab) {
    forms::TabStrip strip;
    std::vector<QString> clicks;
    QObject::connect(&strip, &forms::TabStrip::Click, [&] { clicks.push_back(strip.SelectedItem()->Caption()); });
    EXPECT_EQ(strip.SelectedItem(), nullptr);
    forms::Tab& general = strip.tabs().Add(0, "General", "General");
    strip.tabs().Add(0, "Audio", "Audio");
    // Index 0 appends and index 1 inserts in front, so General moves from 1 to 2. tabText below is
    // Qt's and counts from 0.
    forms::Tab& first = strip.tabs().Add(1, "Editor", "Editor");  // before the others
    EXPECT_EQ(first.Index(), 1);
    EXPECT_EQ(general.Index(), 2);
    EXPECT_EQ(strip.tabs().Item("Audio").Index(), 3);
    EXPECT_EQ(strip.tabText(0), "Editor");
    EXPECT_EQ(strip.SelectedItem(), &general);  // the first tab made is selected

    strip.tabs().Item(3).setSelected(true);
    EXPECT_TRUE(strip.tabs().Item("Audio").Selected());
    general.setCaption("Main");
    general.setToolTipText("Main options");
    EXPECT_EQ(strip.tabText(1), "Main");
    EXPECT_EQ(general.ToolTipText(), "Main options");
    // Adding the first tab selected it and so gave a click; inserting Editor gave none. General
    // was recorded before its caption became Main.
    EXPECT_EQ(clicks, (std::vector<QString>{"General", "Audio"}));

    EXPECT_EQ(errorOf([&] { strip.tabs().Add(0, "Audio"); }), 35602);
    EXPECT_EQ(errorOf([&] { strip.tabs().Item("Video"); }), 35601);
    EXPECT_EQ(errorOf([&] { strip.tabs().Item(4); }), 35600);
    EXPECT_EQ(errorOf([&] { general.setKey("Editor"); }), 35602);
    general.setKey("Main");
    EXPECT_EQ(&strip.tabs().Item("Main"), &general);

    strip.tabs().Remove(3);  // the selected one: another is selected and told
    EXPECT_EQ(strip.tabs().Count(), 2);
    ASSERT_NE(strip.SelectedItem(), nullptr);
    EXPECT_EQ(clicks.back(), strip.SelectedItem()->Caption());
    strip.tabs().Clear();
    EXPECT_EQ(strip.SelectedItem(), nullptr);
}

TEST(TabStrip, BeforeClickMayKeepTheSelection) {
    forms::TabStrip strip;
    strip.tabs().Add(0, "a", "A");
    strip.tabs().Add(0, "b", "B");
    bool refuse = true;
    int clicks = 0;
    // Connected after the tabs were added, so the click counter starts without the one that the
    // first Add causes.
    QObject::connect(&strip, &forms::TabStrip::BeforeClick, [&](bool& cancel) { cancel = refuse; });
    QObject::connect(&strip, &forms::TabStrip::Click, [&] { ++clicks; });
    strip.resize(300, 30);
    strip.show();
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(1).center());
    EXPECT_EQ(strip.SelectedItem()->Key(), "a");
    EXPECT_EQ(clicks, 0);
    refuse = false;
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(1).center());
    EXPECT_EQ(strip.SelectedItem()->Key(), "b");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
