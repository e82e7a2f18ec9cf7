// Keys that would edit the text while one dictation closes and the next loads reach no report:
// they are told on screen as not taken, the run of them at once, not rung one bell a key.
#include "editor/mainwindow/KeysHeldWhileBusy.h"
#include "platform/forms/KeysNotTaken.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(KeysHeldWhileBusy, TextTypedWhileADictationLoadsIsToldAsNotTaken) {
    QWidget window;
    auto* text = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(text);
    bool busy = true;
    new editor::KeysHeldWhileBusy(window, [&] { return busy; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    text->setFocus();

    QTest::keyClicks(text, QStringLiteral("w01 w02"));
    EXPECT_EQ(text->text(), QString());
    EXPECT_EQ(forms::keysNotTaken().notice(),
              QStringLiteral("Not taken (typed while a dictation was closing or loading): \"w01 w02\""));

    busy = false;
    QTest::keyClicks(text, QStringLiteral("in"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->text() == QLatin1String("in"); }, 2000)) << text->text().toStdString();
}

}  // namespace
