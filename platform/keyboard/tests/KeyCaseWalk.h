// The walk of the keyboard rule's table: a window whose text box has the keyboard, on a clock
// the walk moves, that writes down every case the rule decides by.
#pragma once
#include "platform/keyboard/KeyCases.h"
#include "platform/keyboard/KeysNotTaken.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Clock.h"
#include "CaseClock.h"
#include "PostedCommand.h"
#include "tests/support/EventCounter.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <vector>

namespace forms {
inline void PrintTo(KeyCase decided, std::ostream* out) { *out << rowOf(decided).name; }
inline void PrintTo(const KeyCaseRow& row, std::ostream* out) { *out << row.name; }
}  // namespace forms

namespace keycasewalk {

using forms::KeyCase;

// What the window that shows reports says of its report, as the walk sets it.
struct ReportShown final : forms::ReportWindow {
    Report now = Report::Open;
    Report report() const override { return now; }
};

// A control that leaves a key to its window.
struct LeavesF5 : QLineEdit {
    void keyPressEvent(QKeyEvent* key) override {
        if (key->key() == Qt::Key_F5)
            key->ignore();
        else
            QLineEdit::keyPressEvent(key);
    }
};

// Runs `act` when the watched control meets the event of `type` with `key`.
struct OnKey : QObject {
    OnKey(QObject& watched, QEvent::Type type, int key, std::function<void()> act) : type(type), key(key), act(std::move(act)) {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type && static_cast<QKeyEvent*>(event)->key() == key) act();
        return false;
    }
    QEvent::Type type;
    int key;
    std::function<void()> act;
};

// A window whose text box has the keyboard, on a clock the walk moves; every case the rule
// decides by is written down.
struct Walk : ::testing::TestWithParam<forms::KeyCaseRow> {
    void SetUp() override {
        forms::installKeysWhereAimed();
        later(24 * 3600 * 1000);  // past the bursts and notices of the walks before
        forms::keysNotTaken().actedOn();
        forms::watchKeyCases([this](KeyCase decided, const QEvent& event, const QWidget& receiver) {
            if (modifierAlone(event)) return;
            cases.push_back({decided, event.type(), &receiver});
            everDecided.push_back(decided);
        });
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        layout->addWidget(text);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        text->setFocus();
        later(forms::kTypistsPauseMs + 50);
    }
    void TearDown() override {
        forms::watchKeyCases({});
        if (HasFailure())
            for (const Decided& one : cases)
                std::cout << "decided " << forms::rowOf(one.decided).name << " for event " << one.type << " at "
                          << one.receiver->metaObject()->className() << '\n';
        forms::showsReports(window, nullptr);
    }

    struct Decided {
        KeyCase decided;
        QEvent::Type type;
        const QWidget* receiver;
    };
    // The case that decided the first event of `type` at `receiver` since the walk last looked.
    KeyCase decided(QEvent::Type type, const QWidget& receiver) const {
        for (const Decided& one : cases)
            if (one.type == type && one.receiver == &receiver) return one.decided;
        ADD_FAILURE() << "no key of this type was decided there";
        return KeyCase::Taken;
    }

    // Shift, Ctrl or Alt pressed before the key they go with.
    static bool modifierAlone(const QEvent& event) {
        if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease && event.type() != QEvent::ShortcutOverride)
            return false;
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
    }
    void later(int ms) { at = at.addMSecs(ms); }
    // Typed as a typist types on, a key every 80 ms.
    void typeOn(QWidget* into, const QString& keys) {
        for (const QChar key : keys) {
            later(80);
            QTest::keyClick(into, key.toLatin1());
        }
    }
    static void showActive(QWidget& shown) {
        shown.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown; }, 2000));
    }
    bool keyboardInTheText() {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window && QApplication::focusWidget() == text; }, 2000);
    }
    void reportsAre(forms::ReportWindow::Report now) {
        reports.now = now;
        forms::showsReports(window, &reports);
    }

    inline static QDateTime& at = keyboardtest::caseClock;
    rt::ClockOverride clock{[] { return at; }};
    std::vector<Decided> cases;
    std::vector<KeyCase> everDecided;  // every case of the walk, kept when it looks again
    ReportShown reports;
    QWidget window;
    QLineEdit* panel = new LeavesF5;
    QLineEdit* text = new LeavesF5;
};

}  // namespace keycasewalk
