// The place every top-level window gets before it is mapped, so that a window manager that
// places by hand never waits for a click.
#include "platform/forms/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, AWindowNobodyPlacedGoesOverItsOwnerAndADialogIsTransientForIt) {
    forms::installWindowPlacement();
    QWidget owner;
    owner.setGeometry(100, 120, 600, 400);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    QWidget plain;   // a top-level window that sets no place of its own (a help window)
    plain.resize(200, 100);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_TRUE(plain.testAttribute(Qt::WA_Moved));
    EXPECT_LE((plain.geometry().center() - owner.geometry().center()).manhattanLength(), 8);

    QWidget placed;   // one its code placed keeps its place
    placed.setGeometry(10, 20, 150, 80);
    placed.show();
    EXPECT_EQ(placed.geometry().topLeft(), QPoint(10, 20));

    QDialog dialog;   // a dialog made without an owner
    dialog.resize(120, 60);
    dialog.show();
    ASSERT_TRUE(dialog.windowHandle());
    EXPECT_TRUE(dialog.windowHandle()->transientParent());
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_Moved));

    // Larger than the room beside the owner, it stays on the screen.
    QWidget wide;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    wide.resize(room.width() - 10, 100);
    owner.move(room.right() - 300, room.top());
    owner.activateWindow();
    wide.show();
    EXPECT_GE(wide.x(), room.left());
    EXPECT_LE(wide.x() + wide.width(), room.right() + 1);
}

}  // namespace
