// The frame that shows which side has the keyboard: around the grid that holds it, around
// none while the text has it, following a grid that folds.
#include "dialogarea/qareview/KeyboardSideFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(KeyboardSideFrameTest, TheFrameIsAroundTheGridWithTheKeyboardAndNoneForTheText) {
    QWidget window;
    window.resize(400, 300);
    auto* upper = new QTableWidget(2, 2, &window);
    upper->setGeometry(10, 10, 380, 80);
    auto* lower = new QTableWidget(2, 2, &window);
    lower->setGeometry(10, 100, 380, 80);
    auto* text = new QLineEdit(&window);
    text->setGeometry(10, 200, 380, 30);
    qareview::KeyboardSideFrame frame(window, {upper, lower});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    text->setFocus();
    EXPECT_FALSE(frame.isVisible()) << "the text has the keyboard";
    lower->setFocus();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.geometry().contains(lower->geometry()));
    EXPECT_FALSE(frame.geometry().intersects(upper->geometry()));
    upper->setFocus();
    EXPECT_TRUE(frame.geometry().contains(upper->geometry()));
    upper->resize(380, 20);  // folded to a strip
    EXPECT_EQ(frame.height(), 24);
    text->setFocus();
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace
