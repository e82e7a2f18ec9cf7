// The place every top-level window gets before it is mapped, so that a window manager that
// places by hand never waits for a click.
#include "platform/forms/WindowPlacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QStyle>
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

    // Taller than the screen (a settings window on a small screen), its title bar stays on it.
    QWidget tall;
    tall.resize(300, room.height() + 80);
    tall.show();
    EXPECT_GE(tall.y(), room.top() + tall.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &tall));
}

// A window carries its place from the moment its native window is made, before any show: a
// window manager that takes up a map request for it then (one sent for a window of the same
// number in a program just ended) finds the place, and a splash is placed like any other.
TEST(WindowPlacement, AWindowHasItsPlaceAsItsNativeWindowIsMadeASplashToo) {
    forms::installWindowPlacement();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Qt::WindowType type : {Qt::Window, Qt::Dialog, Qt::SplashScreen}) {
        SCOPED_TRACE(int(type));
        QWidget window(nullptr, type);
        window.resize(200, 100);
        window.winId();
        ASSERT_TRUE(window.windowHandle());
        EXPECT_LE((window.windowHandle()->geometry().center() - room.center()).manhattanLength(), 8);
        // Grown before it shows, it is placed again at its size then.
        window.resize(400, 300);
        window.show();
        EXPECT_LE((window.geometry().center() - room.center()).manhattanLength(), 8);
    }
    // One its code placed after it was made keeps that place.
    QWidget placed;
    placed.resize(150, 80);
    placed.winId();
    placed.setGeometry(10, 20, 150, 80);
    placed.show();
    EXPECT_EQ(placed.geometry().topLeft(), QPoint(10, 20));
}

// A box's list opens below it, not over it with the chosen entry on the box (where the
// pointer that opened it lies), whichever entry is chosen.
TEST(WindowPlacement, ADropDownListOpensBelowItsBox) {
    forms::installWindowPlacement();
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    auto* box = new QComboBox(&window);
    box->addItems({QStringLiteral("qa1"), QStringLiteral("qa2"), QStringLiteral("qa3")});
    box->setCurrentIndex(2);
    box->setGeometry(10, 10, 150, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    QWidget* list = box->view()->window();
    ASSERT_TRUE(list->isVisible());
    EXPECT_GE(list->geometry().top(), box->mapToGlobal(QPoint(0, box->height())).y() - 1);
    box->hidePopup();
}

}  // namespace
