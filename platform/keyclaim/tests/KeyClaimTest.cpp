// A part of a window keeps the keys it claims from the window's shortcuts, and only those; a
// button's mnemonic holds in its own panel and the window's shortcut elsewhere; Alt types nothing.
#include "platform/keyclaim/KeyClaim.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The key presses a widget is given.
struct KeysSeen : QObject {
    QList<QKeyCombination> reached;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) reached << static_cast<QKeyEvent*>(event)->keyCombination();
        return false;
    }
};

// The window shown and active, the keyboard focus on `focus`.
bool shownWithFocus(QWidget& window, QWidget& focus) {
    window.show();
    window.activateWindow();
    focus.setFocus();
    return QTest::qWaitForWindowActive(&window);
}

TEST(KeyClaim, AClaimedKeyReachesTheFocusedWidgetInsideThePartAndOtherKeysRunTheWindowsShortcuts) {
    QWidget window;
    auto* part = new QWidget(&window);
    auto* field = new QLineEdit(part);
    auto* outside = new QLineEdit(&window);
    const auto shortcut = [&](QKeyCombination key) {
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(key));
        window.addAction(action);
        return action;
    };
    QSignalSpy ownKey(shortcut(Qt::ALT | Qt::Key_N), &QAction::triggered);
    QSignalSpy otherKey(shortcut(Qt::ALT | Qt::Key_Q), &QAction::triggered);
    std::vector<std::pair<qint32, qint32>> asked;
    QObject* claim = forms::claimKeys(*part, [&](qint32 code, qint32 shift) {
        asked.emplace_back(code, shift);
        return code == 'N' && shift == 4;
    });
    KeysSeen keys;
    const QList<QKeyCombination>& reached = keys.reached;
    field->installEventFilter(&keys);
    ASSERT_TRUE(shownWithFocus(window, *field));

    QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(ownKey.count(), 0);
    EXPECT_TRUE(reached.contains(Qt::ALT | Qt::Key_N)) << "the field gets the claimed key";
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(otherKey.count(), 1);
    EXPECT_FALSE(reached.contains(Qt::ALT | Qt::Key_Q));
    EXPECT_EQ(asked.back(), (std::pair<qint32, qint32>{'Q', 4}));
    QTest::keyClick(outside, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(ownKey.count(), 1) << "outside the part the window's shortcut runs";
    delete claim;
    QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(ownKey.count(), 2) << "the claim ends when deleted";
}

// The header's Search button names Alt+S, and so does a tool of the window: in the button's
// panel the key is the button's, elsewhere the window's, unless the focused part claims it. A
// key with Alt reaches the focus without its text, so no box keeps its letter.
TEST(PanelMnemonics, TheFocusedPanelsButtonElsewhereTheWindowsShortcutAndAltTypesNothing) {
    QWidget window;
    auto* header = new QWidget(&window);
    auto* name = new QLineEdit(header);
    auto* search = new QPushButton(QStringLiteral("&Search"), header);
    auto* document = new QWidget(&window);
    auto* text = new QLineEdit(document);
    auto* tool = new QAction(&window);
    tool->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    window.addAction(tool);
    QSignalSpy toolRan(tool, &QAction::triggered), searched(search, &QPushButton::clicked);
    forms::claimPanelMnemonics(window);
    KeysSeen keys;
    const QList<QKeyCombination>& reached = keys.reached;
    name->installEventFilter(&keys);
    text->installEventFilter(&keys);
    ASSERT_TRUE(shownWithFocus(window, *text));

    QTest::keyClick(text, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(toolRan.count(), 1);
    EXPECT_EQ(searched.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), text);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(searched.count(), 1);
    EXPECT_EQ(toolRan.count(), 1);

    QObject* claim = forms::claimKeys(*document, [](qint32 code, qint32 shift) { return code == 'S' && shift == 4; });
    text->setFocus();
    QTest::keyClick(text, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(toolRan.count(), 1) << "the part's own claim comes first";
    EXPECT_EQ(searched.count(), 1);
    EXPECT_TRUE(reached.contains(Qt::ALT | Qt::Key_S));
    delete claim;

    name->setFocus();
    QTest::keyClick(name, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(name, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(reached.contains(Qt::ALT | Qt::Key_C)) << "the box's handlers see the key";
    QTest::keyClicks(name, "ok");
    EXPECT_EQ(name->text(), "ok");
    EXPECT_TRUE(text->text().isEmpty());
}

}  // namespace
