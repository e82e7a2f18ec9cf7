// The fixture of the keyboard rule's tests: a window whose text box has the keyboard, on a
// clock the test moves, with a status bar that shows the keys not taken.
#pragma once
#include "platform/keyboard/KeysNotTaken.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/bell/Bell.h"
#include "platform/forms/StatusBar.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "CaseClock.h"
#include "PostedCommand.h"
#include "tests/support/EventCounter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

// A window whose text box has the keyboard, on a clock the test moves; its status bar shows
// the keys not taken.
class KeysWhereAimed : public ::testing::Test {
protected:
    void SetUp() override {
        later(24 * 3600 * 1000);  // past the notices of the cases before
        forms::installKeysWhereAimed();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(text);
        layout->addWidget(bar);
        bar->setFixedHeight(20);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(text, Qt::LeftButton);  // and no key typed yet
        text->setFocus();
    }
    bool keyboardInTheText() {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window && QApplication::focusWidget() == text; },
                               2000);
    }
    // Runs `act` on the modal window once it is up and has the keyboard and she has seen it
    // for `seenMs` (the program waits in it meanwhile).
    void whenModalUp(std::function<void(QWidget&)> act, int seenMs = forms::kSeeingMs) {
        QTimer::singleShot(0, [this, act, seenMs] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000)) return;
            later(seenMs);
            act(*box);
        });
    }
    static QAbstractButton* buttonOf(QWidget& box, const QString& caption) {
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
            if (button->text().remove(QLatin1Char('&')) == caption) return button;
        return nullptr;
    }
    static qint32 askYesNo() {
        return prompt::service().messageBox(QStringLiteral("Do you want to confirm these values now?"), prompt::style::YesNo,
                                            QStringLiteral("Quillon MT"));
    }
    // Typed as a typist types on, a key every 80 ms.
    void typeOn(QWidget* at, const QString& keys) {
        for (const QChar key : keys) {
            later(80);
            QTest::keyClick(at, key.toLatin1());
        }
    }
    QString notice() const { return bar->findChild<QLabel*>(QStringLiteral("lblNotTaken"))->text(); }
    bool noticeShown() const { return bar->findChild<QLabel*>(QStringLiteral("lblNotTaken"))->isVisible(); }
    void later(int ms) { at = at.addMSecs(ms); }

    inline static QDateTime& at = keyboardtest::caseClock;
    rt::ClockOverride clock{[] { return at; }};
    QWidget window;
    QLineEdit* other = new QLineEdit;
    QLineEdit* text = new QLineEdit;
    forms::StatusBar* bar = new forms::StatusBar;
};
