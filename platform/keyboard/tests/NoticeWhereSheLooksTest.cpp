// The notice of keys not taken stands where she looks: in a full window with no status bar
// of its own, along its foot, until she has acted after reading it; a window with a bar shows
// it there alone.
#include "platform/keyboard/KeysNotTaken.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/forms/StatusBar.h"
#include "platform/runtime/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QLabel* noticeIn(const QWidget& window) {
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblNotTaken"));
    return label && label->isVisible() ? label : nullptr;
}

TEST(NoticeWhereSheLooks, AWindowWithoutAStatusBarShowsTheNoticeAlongItsFootUntilSheActs) {
    forms::installKeysWhereAimed();
    QDateTime at(QDate(2026, 3, 2), QTime(9, 0));
    rt::ClockOverride clock{[&] { return at; }};
    QWidget queue;
    queue.resize(400, 300);
    auto* hiddenBar = new forms::StatusBar(&queue);
    hiddenBar->hide();  // its legend stands in its place
    queue.show();
    queue.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&queue));
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    forms::keysNotTaken().keep(key, QStringLiteral("while \"Queue\" was up"));
    const QLabel* foot = noticeIn(queue);
    ASSERT_NE(foot, nullptr) << "the notice is nowhere in the window she is in";
    EXPECT_TRUE(foot->text().startsWith(QStringLiteral("Not taken (typed while \"Queue\" was up): \"a\""))) << foot->text().toStdString();
    EXPECT_EQ(foot->geometry().bottom(), queue.height() - 1);
    queue.resize(500, 320);
    EXPECT_EQ(foot->geometry(), QRect(0, 320 - foot->height(), 500, foot->height()));

    QWidget main;
    auto* bar = new forms::StatusBar(&main);
    bar->setGeometry(0, 280, 400, 20);
    main.resize(400, 300);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(noticeIn(main), bar->findChild<QLabel*>(QStringLiteral("lblNotTaken"))) << "a second notice beside the bar's";
    EXPECT_EQ(noticeIn(queue), nullptr) << "the notice stayed in the window she left";

    queue.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&queue));
    ASSERT_NE(noticeIn(queue), nullptr);
    at = at.addSecs(3);
    forms::keysNotTaken().actedOn();
    EXPECT_EQ(noticeIn(queue), nullptr);
}

}  // namespace
