// A part of a window keeps the keys it claims from the window's shortcuts, and only those.
#include "platform/forms/KeyClaim.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window has shortcuts on both Alt+N and Alt+Q while the part claims Alt+N alone; the spies
// and the key filter on the field show which side got each press.
TEST(KeyClaim, AClaimedKeyReachesTheFocusedWidgetInsideThePartAndOtherKeysRunTheWindowsShortcuts) {
    QWidget window;
    auto* part = new QWidget(&window);
    auto* field = new QLineEdit(part);
    auto* outside = new QLineEdit(&window);
    const auto shortcut = [&](QKeyCombination key) {
        auto* action = new QAction(&window);
        // A QAction's shortcut is window-wide by default, so it would fire with the focus in
        // either field.
        action->setShortcut(QKeySequence(key));
        window.addAction(action);
        return action;
    };
    QSignalSpy ownKey(shortcut(Qt::ALT | Qt::Key_N), &QAction::triggered);
    QSignalSpy otherKey(shortcut(Qt::ALT | Qt::Key_Q), &QAction::triggered);
    std::vector<std::pair<qint32, qint32>> asked;
    QObject* claim = forms::claimKeys(*part, [&](qint32 code, qint32 shift) {
        asked.emplace_back(code, shift);
        // Alt+N arrives as ('N', 4) and is claimed; Alt+Q arrives as ('Q', 4) and is left to the
        // window.
        return code == 'N' && shift == 4;
    });
    QList<int> reached;
    struct Keys : QObject {
        QList<int>& reached;
        explicit Keys(QList<int>& r) : reached(r) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // Qt sends a ShortcutOverride before it matches shortcuts, so only KeyPress proves
            // that the key was delivered.
            if (event->type() == QEvent::KeyPress) reached << static_cast<QKeyEvent*>(event)->key();
            return false;
        }
    } keys(reached);
    field->installEventFilter(&keys);
    window.show();
    window.activateWindow();
    field->setFocus();
    // Window shortcuts fire only in the active window, so the counts below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(ownKey.count(), 0);
    EXPECT_TRUE(reached.contains(Qt::Key_N)) << "the field gets the claimed key";
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(otherKey.count(), 1);
    EXPECT_FALSE(reached.contains(Qt::Key_Q));
    EXPECT_EQ(asked.back(), (std::pair<qint32, qint32>{'Q', 4}));
    QTest::keyClick(outside, Qt::Key_N, Qt::AltModifier);
    // The claimed press left the count at 0, so this 1 comes from the outside field.
    EXPECT_EQ(ownKey.count(), 1) << "outside the part the window's shortcut runs";
    delete claim;
    QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(ownKey.count(), 2) << "the claim ends when deleted";
}

}  // namespace
