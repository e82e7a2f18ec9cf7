/*
 * These tests check that a menu bar takes its height from the top of a form without the controls
 * noticing. Controls keep their positions in twips, measured from the client area, while their
 * widgets are moved down by the bar's height. Entries are found by name, answer to the mouse and
 * to their access key, and report through one Click signal that carries the name. When the bar is
 * destroyed the form gets the space back.
 */
#include "platform/forms/Form.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The controls keep their twips; their windows sit below the bar, inside a frame they
// keep their place in it, and a control placed once the bar is up goes below it too.
TEST(MenuBar, KeepsItsHeightAboveTheClientArea) {
    forms::Form form;
    form.setWidth(6000);
    form.setHeight(4000);
    forms::Control& label = form.Add("Label", "Label1");
    label.setGeometry(0, 0, 1200, 300);
    forms::Control& frame = form.Add("Frame", "Frame1");
    frame.setGeometry(0, 600, 3000, 1500);
    forms::Control& inner = form.Add("Label", "Label2", &frame);
    inner.setGeometry(0, 0, 900, 300);
    // The place without a bar, to compare with the shift below.
    EXPECT_EQ(label.widget()->y(), 0);

    // The controls are already placed here, so adding the bar and its entry has to move their
    // widgets.
    forms::MenuBar bar(form);
    bar.AddEntry("mnuHelp", "&Help");
    const int reserved = bar.height();
    ASSERT_GT(reserved, 0);
    EXPECT_EQ(forms::clientTop(&form), reserved);
    EXPECT_EQ(bar.y(), 0);
    EXPECT_EQ(bar.width(), form.width());
    EXPECT_EQ(label.widget()->y(), reserved);
    // The widget has moved but Top still says 0. The frame shows the sum: 600 twips are 40 pixels
    // at 15 to the pixel, plus the height of the bar.
    EXPECT_EQ(label.Top(), 0);
    EXPECT_EQ(frame.widget()->y(), forms::toPixels(600) + reserved);
    EXPECT_EQ(inner.widget()->y(), 0) << "a frame's own controls do not move in it";

    forms::Control& later = form.Add("CommandButton", "cmdLater");
    later.setGeometry(120, 120, 1000, 300);
    EXPECT_EQ(later.widget()->y(), forms::toPixels(120) + reserved);
    // A later move has to add the offset again, or the label would slide under the bar.
    label.setTop(300);
    EXPECT_EQ(label.widget()->y(), forms::toPixels(300) + reserved);

    form.show();
    // The bar has to follow the form's width when it changes after showing.
    form.setWidth(9000);
    EXPECT_EQ(bar.width(), form.width());
    EXPECT_EQ(form.frameGeometry().height(), forms::toPixels(4000)) << "the form's height counts the bar";
}

TEST(MenuBar, EntriesClickByMouseOrAccessKeyAndAreFoundByName) {
    forms::Form form;
    form.setWidth(6000);
    form.setHeight(3000);
    forms::MenuBar bar(form);
    QAction& help = bar.AddEntry("mnuHelp", "&Help");
    QStringList clicked;
    QObject::connect(&bar, &forms::MenuBar::Click, [&](const QString& name) { clicked << name; });

    // Names match without regard to case. That holds for duplicates too, so "mnuhelp" is refused
    // with 727, and an unknown name gives 730.
    EXPECT_EQ(&bar.Entry("MNUHELP"), &help);
    EXPECT_EQ(errorOf([&] { bar.Entry("mnuFile"); }), 730);
    EXPECT_EQ(errorOf([&] { bar.AddEntry("mnuhelp", "Help again"); }), 727);

    help.trigger();
    EXPECT_EQ(clicked, QStringList{"mnuHelp"});

    form.show();
    // Alt+H comes from the "&" in "&Help" and works as a shortcut, which needs an active window,
    // so the test waits for that before sending the key.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 2000));
    QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(clicked, (QStringList{"mnuHelp", "mnuHelp"}));
}

TEST(MenuBar, AFormWithoutOneKeepsItsClientAreaAtTheTop) {
    forms::Form form;
    forms::Control& label = form.Add("Label", "Label1");
    label.setGeometry(0, 240, 1200, 300);
    EXPECT_EQ(forms::clientTop(&form), 0);
    EXPECT_EQ(label.widget()->y(), forms::toPixels(240));
    {
        forms::MenuBar bar(form);
        bar.AddEntry("mnuHelp", "&Help");
    }
    EXPECT_EQ(forms::clientTop(&form), 0) << "a bar that goes gives its height back";
}

}  // namespace
