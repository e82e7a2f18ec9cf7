#include "platform/forms/StatusBar.h"
#include "platform/runtime/tests/ErrorOf.h"
#include "tests/support/QStringPrinter.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(StatusBar, PanelsWithTextPictureWidthAndClicks) {
    forms::StatusBar bar;
    bar.resize(600, 20);
    forms::Panel& help = bar.panels().Add(0, "help", "Press F1 for help");
    forms::Panel& user = bar.panels().Add(0, "user", "mt01");
    forms::Panel& first = bar.panels().Add(1, "state");
    help.setWidth(4500);
    user.setWidth(1500);
    first.setWidth(300);
    EXPECT_EQ(first.Index(), 1);
    EXPECT_EQ(help.Index(), 2);
    EXPECT_EQ(&bar.panels().Item("user"), &user);
    EXPECT_EQ(help.widget()->geometry(), QRect(20, 0, 300, 20));  // after the 300-twip panel
    EXPECT_EQ(user.widget()->x(), 320);
    EXPECT_DOUBLE_EQ(help.Width(), 4500);

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    first.setPicture(picture);
    first.setToolTipText("Online");
    EXPECT_FALSE(first.Picture().isNull());
    EXPECT_EQ(first.ToolTipText(), "Online");
    help.setText("Ready");
    EXPECT_EQ(help.Text(), "Ready");

    std::vector<QString> clicked;
    QObject::connect(&bar, &forms::StatusBar::PanelClick, [&](forms::Panel& panel) { clicked.push_back(panel.Key()); });
    bar.show();
    QTest::mouseClick(help.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(user.widget()->findChildren<QLabel*>().back(), Qt::LeftButton, {}, QPoint(2, 2));  // on the text
    EXPECT_EQ(clicked, (std::vector<QString>{"help", "user"}));

    first.setVisible(false);
    EXPECT_FALSE(first.widget()->isVisible());
    EXPECT_EQ(help.widget()->x(), 0) << "a hidden panel takes no room";
    first.setVisible(true);
    EXPECT_EQ(help.widget()->x(), 20);

    EXPECT_EQ(errorOf([&] { bar.panels().Add(0, "help"); }), 35602);
    EXPECT_EQ(errorOf([&] { bar.panels().Item(4); }), 35600);
    EXPECT_EQ(errorOf([&] { bar.panels().Item("clock"); }), 35601);
    bar.panels().Remove(1);
    EXPECT_EQ(help.widget()->x(), 0);  // the others move up
    bar.panels().Clear();
    EXPECT_EQ(bar.panels().Count(), 0);
}

}  // namespace
