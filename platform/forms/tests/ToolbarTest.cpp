/*
 * Checks a toolbar made of tools, which the bar creates and finds by id or name, and bands, in
 * which the tools are placed. A plain band shows as a QToolBar and a drop-down band as a QMenu,
 * with a QAction standing for a tool in them. Triggering an action ends in ToolClick, or, for a
 * tool with a sub-band, in BandOpen, whose listener may cancel the opening. Tools are placed
 * before the checks that look for their buttons, because a button exists through its band.
 */
#include "platform/forms/Toolbar.h"
#include "platform/runtime/tests/ErrorOf.h"
#include "tests/support/EventCounter.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(Toolbar, ToolsByIdOrNameInBandsAndTheirClicks) {
    forms::Toolbar bar;
    forms::Band& strip = bar.AddBand("qnToolbar", "Quillon", false);
    forms::Band& templates = bar.AddBand("bndTemplates", "Templates", true);
    forms::Tool& play = bar.AddTool(9, "Play", "Play");
    forms::Tool& silence = bar.AddTool(10, "PlaySilence", "Play silence");
    forms::Tool& opener = bar.AddTool(127, "Tool127", "Templates");
    forms::Tool& normal = bar.AddTool(201, "tplNormal", "Normal");
    play.Tag = "p";
    strip.Place(play);
    strip.Place(silence);
    strip.Place(opener);
    templates.Place(normal);
    templates.Place(play);  // one tool in two bands
    opener.setSubBand(&templates);

    EXPECT_EQ(bar.BandCount(), 2);
    EXPECT_EQ(bar.Bands(0).Name(), "qnToolbar");
    EXPECT_EQ(bar.Bands(1).ToolCount(), 2);
    // The second band holds the same tool object, not a copy, so a change to play counts in both
    // bands.
    EXPECT_EQ(&bar.Bands(1).ToolAt(1), &play);
    EXPECT_TRUE(bar.Bands(1).isDropDown());
    // The string is matched against the id as well as the name, and the next line shows that the
    // name's case does not matter.
    EXPECT_EQ(&bar.Tools("10"), &silence);
    EXPECT_EQ(&bar.Tools("playsilence"), &silence);
    EXPECT_EQ(bar.Tools("9").Tag, "p");
    EXPECT_EQ(errorOf([&] { bar.Tools("37"); }), 35601);
    // The name is new but id 9 is taken, and that alone is refused.
    EXPECT_EQ(errorOf([&] { bar.AddTool(9, "Other"); }), 35602);
    // Bands and the tools in them count from 0, so with two bands the index 2 is already out of
    // range.
    EXPECT_EQ(errorOf([&] { bar.Bands(2); }), 35600);
    EXPECT_EQ(errorOf([&] { strip.ToolAt(-1); }), 35600);

    // Qt reports a child as visible once its parents are shown too, so the bar must be up before
    // the buttons are checked.
    bar.show();
    auto* shownStrip = bar.findChild<QToolBar*>();
    ASSERT_NE(shownStrip, nullptr);
    silence.setVisible(false);
    bar.RecalcLayout();
    EXPECT_FALSE(bar.Tools("10").Visible());
    EXPECT_FALSE(shownStrip->widgetForAction(silence.action())->isVisible());
    EXPECT_TRUE(shownStrip->widgetForAction(play.action())->isVisible());
    play.setEnabled(false);
    EXPECT_FALSE(play.Enabled());
    EXPECT_TRUE(silence.Enabled()) << "hidden, not disabled";
    // Hiding and showing must not lift an earlier disabling: play was disabled just above and has
    // to come back disabled.
    play.setVisible(false);
    play.setVisible(true);
    EXPECT_FALSE(play.action()->isEnabled()) << "shown again, still disabled";

    std::vector<qint32> clicks;
    QObject::connect(&bar, &forms::Toolbar::ToolClick, [&](forms::Tool& tool) { clicks.push_back(tool.ID()); });
    bool refuse = true;
    std::vector<QString> opened;
    // The cancel flag is passed by reference. While refuse is true the band is announced but its
    // menu stays closed; the later trigger, with refuse false, opens it.
    QObject::connect(&bar, &forms::Toolbar::BandOpen, [&](forms::Band& band, bool& cancel) {
        opened.push_back(band.Name());
        cancel = refuse;
    });
    silence.setVisible(true);
    silence.action()->trigger();
    normal.action()->trigger();
    opener.action()->trigger();  // opens its band instead of a click
    EXPECT_EQ(clicks, (std::vector<qint32>{10, 201}));
    EXPECT_EQ(opened, (std::vector<QString>{"bndTemplates"}));
    auto* menu = bar.findChild<QMenu*>();
    EXPECT_FALSE(menu->isVisible());
    refuse = false;
    opener.action()->trigger();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

}  // namespace

// A tool without a caption keeps its neighbours apart as a separator, so the menu of the
// tools that do not fit shows no empty item; given a caption it is a tool again.
TEST(Toolbar, AToolWithoutACaptionIsASeparator) {
    forms::Toolbar bar;
    forms::Band& strip = bar.AddBand("qnToolbar", "Quillon", false);
    forms::Tool& gap = bar.AddTool(135, "RecordMacroSeparator", "");
    forms::Tool& record = bar.AddTool(57, "Record Macro", "Rec");
    strip.Place(gap);
    strip.Place(record);
    EXPECT_TRUE(gap.action()->isSeparator());
    EXPECT_FALSE(record.action()->isSeparator());
    // The tool is already placed, so the new caption has to change the action that the band is
    // showing.
    gap.setCaption("Later");
    EXPECT_FALSE(gap.action()->isSeparator());
}

// A drop-down button runs its own command when clicked, and its arrow offers its band's
// entries, each its own click.
TEST(Toolbar, ADropDownButtonKeepsItsClickAndOpensItsBandFromItsArrow) {
    forms::Toolbar bar;
    forms::Band& strip = bar.AddBand("Toolbar1", {}, false);
    forms::Band& entries = bar.AddBand("WorklistMenu", {}, true);
    forms::Tool& worklist = bar.AddTool(1, "Worklist", "Worklist");
    forms::Tool& all = bar.AddTool(101, "ViewAll", "View Locked and Unlocked Dictations");
    strip.Place(worklist);
    entries.Place(all);
    // The tool must be placed first, since its button in the band is what receives the menu; the
    // unplaced tool at the end is refused with 35601 although the bar knows it.
    bar.setDropDownButton(worklist, entries);
    bar.show();
    std::vector<QString> clicks;
    QObject::connect(&bar, &forms::Toolbar::ToolClick, [&](forms::Tool& tool) { clicks.push_back(tool.Name()); });
    auto* button = qobject_cast<QToolButton*>(bar.findChild<QToolBar*>()->widgetForAction(worklist.action()));
    ASSERT_NE(button, nullptr);
    // Clicks 4 pixels from the left edge, away from the arrow part, so the tool's own command
    // runs.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    EXPECT_EQ(clicks, std::vector<QString>{"Worklist"}) << "the click opened the band";
    // In this mode Qt keeps the arrow apart from the button, unlike a tool given a sub-band, whose
    // own trigger opens the band.
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(button->menu(), nullptr);
    ASSERT_EQ(button->menu()->actions().size(), 1);
    button->menu()->actions()[0]->trigger();
    EXPECT_EQ(clicks, (std::vector<QString>{"Worklist", "ViewAll"}));
    forms::Tool& unplaced = bar.AddTool(2, "Unplaced", "Unplaced");
    EXPECT_EQ(errorOf([&] { bar.setDropDownButton(unplaced, entries); }), 35601);
}

// A drop-down band is measured when it opens, not whenever some other part of its window
// is painted at once; open, it is as large as its entries.
TEST(Toolbar, ADropDownBandIsMeasuredWhenItOpens) {
    QWidget window;
    auto* bar = new forms::Toolbar(&window);
    auto* line = new QWidget(&window);
    line->setGeometry(0, 40, 200, 20);
    forms::Band& strip = bar->AddBand("Toolbar1", {}, false);
    forms::Band& templates = bar->AddBand("bndTemplates", "Templates", true);
    forms::Tool& opener = bar->AddTool(1, "Templates", "Templates");
    opener.setSubBand(&templates);
    strip.Place(opener);
    for (qint32 id = 100; id < 110; ++id) templates.Place(bar->AddTool(id, QString::number(id), QStringLiteral("Template number %1").arg(id)));
    auto* menu = bar->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // Counts from before the window is shown, so a resize caused by showing it would fail the zero
    // check as well.
    const testsupport::EventCounter resizes(*menu, QEvent::Resize);
    window.show();
    QPixmap picture(line->size());
    // Renders the line widget alone, a sibling of the bar, standing for a paint of another part of
    // the window.
    line->render(&picture);
    EXPECT_EQ(resizes.count(), 0) << "measured for a paint of its window";
    opener.action()->trigger();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_GE(resizes.count(), 1);
    EXPECT_GE(menu->width(), menu->sizeHint().width());
    EXPECT_GE(menu->height(), menu->sizeHint().height());
    // A menu sized before its entries were measured would leave some of the ten outside its
    // rectangle.
    for (QAction* entry : menu->actions()) EXPECT_TRUE(menu->rect().contains(menu->actionGeometry(entry))) << entry->text().toStdString();
    menu->hide();
}
