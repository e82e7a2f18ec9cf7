#include "platform/win/Input.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

using namespace win;

namespace {

TEST(Input, QtKeysMapToVirtualKeyCodesAndBack) {
    const struct {
        int qt;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_7, Qt::NoModifier, '7'},
        {Qt::Key_7, Qt::KeypadModifier, vk::NUMPAD0 + 7},
        {Qt::Key_Plus, Qt::KeypadModifier, vk::ADD},
        {Qt::Key_Plus, Qt::NoModifier, vk::OEM_PLUS},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
        {Qt::Key_F12, Qt::NoModifier, vk::F1 + 11},
        {Qt::Key_Return, Qt::NoModifier, vk::RETURN},
        {Qt::Key_Enter, Qt::KeypadModifier, vk::RETURN},
        {Qt::Key_Delete, Qt::NoModifier, vk::DELETE_},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, vk::OEM_7},
        {Qt::Key_Dead_Acute, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(virtualKeyFromQtKey(c.qt, c.modifiers), c.code) << c.qt;
    EXPECT_EQ(qtKeyFromVirtualKey('Q'), int(Qt::Key_Q));
    EXPECT_EQ(qtKeyFromVirtualKey(vk::NUMPAD0 + 3), int(Qt::Key_3));
    EXPECT_EQ(qtKeyFromVirtualKey(vk::OEM_1), int(Qt::Key_Semicolon));
    EXPECT_EQ(qtKeyFromVirtualKey(0xFF), int(Qt::Key_unknown));
    EXPECT_EQ(shiftMaskFromModifiers(Qt::ShiftModifier | Qt::AltModifier), SHIFT_MASK | ALT_MASK);
    EXPECT_EQ(shiftMaskFromModifiers(Qt::ControlModifier | Qt::KeypadModifier), CTRL_MASK);
}

TEST(Input, TheKeyStateFollowsTheKeysTheApplicationSees) {
    QObject target;
    GetKeyState(vk::CAPITAL);  // starts watching
    const bool capsBefore = GetKeyState(vk::CAPITAL) & 1;
    QKeyEvent capsDown(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    QKeyEvent capsUp(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &capsDown);
    QCoreApplication::sendEvent(&target, &capsUp);
    EXPECT_EQ(bool(GetKeyState(vk::CAPITAL) & 1), !capsBefore);
    EXPECT_GE(GetKeyState(vk::CAPITAL), 0);  // not held down

    QKeyEvent aDown(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &aDown);
    EXPECT_LT(GetKeyState('A'), 0);
    QKeyEvent aUp(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &aUp);
    EXPECT_GE(GetKeyState('A'), 0);

    setKeyState(vk::NUMLOCK, false, true);
    EXPECT_EQ(GetKeyState(vk::NUMLOCK), 1);
    setKeyState(vk::NUMLOCK, false, false);
}

// A chord's keys come in the same millisecond, each event in the same place as the one
// before it: every release still counts, and a modifier let go while the keyboard was
// elsewhere is up at the next key seen.
TEST(Input, EveryKeyOfAChordIsLetGoAndTheNextKeyCarriesTheModifiers) {
    QObject target;
    GetKeyState(vk::SHIFT);  // starts watching
    std::optional<QKeyEvent> slot;
    const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        slot.emplace(type, key, modifiers);
        slot->setTimestamp(4242);
        QCoreApplication::sendEvent(&target, &*slot);
        slot.reset();
    };
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    send(QEvent::KeyPress, Qt::Key_Shift, {});
    send(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier);
    send(QEvent::KeyPress, Qt::Key_Right, both);
    EXPECT_LT(GetKeyState(vk::CONTROL), 0);
    EXPECT_LT(GetKeyState(vk::SHIFT), 0);
    send(QEvent::KeyRelease, Qt::Key_Right, both);
    send(QEvent::KeyRelease, Qt::Key_Control, both);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_GE(GetKeyState(vk::CONTROL), 0);
    EXPECT_GE(GetKeyState(vk::SHIFT), 0);
    EXPECT_GE(GetKeyState(vk::RIGHT), 0);

    send(QEvent::KeyPress, Qt::Key_Control, {});
    EXPECT_LT(GetAsyncKeyState(vk::CONTROL), 0);
    send(QEvent::KeyPress, Qt::Key_Delete, {});   // Ctrl's release went to another window
    EXPECT_GE(GetAsyncKeyState(vk::CONTROL), 0);
    send(QEvent::KeyRelease, Qt::Key_Delete, {});
}

// Counts the mouse presses that reach it.
class Receiver : public QObject {
public:
    int presses = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) ++presses;
        return QObject::event(e);
    }
};

TEST(Input, MouseHooksRunNewestFirstAndCanSwallowTheEvent) {
    testsupport::TempFolder folder;
    Receiver edit;
    const HWND hwnd = CreateWindowEx(0, QStringLiteral("EditWindow"), QString(), 0, {}, 0, {});
    AttachObject(hwnd, &edit);
    QList<QString> calls;
    bool swallow = false;
    HHOOK older = 0, newer = 0;
    older = SetWindowsHookEx(WH_MOUSE, [&](int code, WPARAM message, LPARAM lParam) -> LRESULT {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        calls << QStringLiteral("older %1 %2").arg(message).arg(info->hwnd == hwnd);
        return swallow ? 1 : CallNextHookEx(older, code, message, lParam);
    }, 0, GetCurrentThreadId());
    newer = SetWindowsHookEx(WH_MOUSE, [&](int code, WPARAM message, LPARAM lParam) -> LRESULT {
        calls << QStringLiteral("newer %1").arg(message);
        return CallNextHookEx(newer, code, message, lParam);
    }, 0, 0);
    ASSERT_NE(older, 0u);
    ASSERT_NE(newer, 0u);
    EXPECT_EQ(SetWindowsHookEx(WH_MOUSE, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, 0, 12345), 0u);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(105, 205), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &press);
    EXPECT_EQ(calls, (QList<QString>{QStringLiteral("newer 513"), QStringLiteral("older 513 1")}));
    EXPECT_EQ(edit.presses, 1);

    swallow = true;
    QMouseEvent second(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(105, 205), Qt::RightButton, Qt::RightButton,
                       Qt::NoModifier);
    second.setTimestamp(1);
    QCoreApplication::sendEvent(&edit, &second);
    EXPECT_EQ(calls.last(), QStringLiteral("older 516 1"));
    EXPECT_EQ(edit.presses, 1);  // swallowed

    EXPECT_TRUE(UnhookWindowsHookEx(newer));
    EXPECT_TRUE(UnhookWindowsHookEx(older));
    EXPECT_FALSE(UnhookWindowsHookEx(older));
    calls.clear();
    QMouseEvent third(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(105, 205), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    third.setTimestamp(2);
    QCoreApplication::sendEvent(&edit, &third);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(edit.presses, 2);
    DestroyWindow(hwnd);
}

TEST(Input, AKeyboardHookSeesTheCodeAndTheTransition) {
    QObject target;
    QList<std::pair<WPARAM, bool>> seen;
    HHOOK hook = 0;
    hook = SetWindowsHookEx(WH_KEYBOARD, [&](int code, WPARAM key, LPARAM flags) -> LRESULT {
        seen.append({key, (flags >> 31) & 1});
        return CallNextHookEx(hook, code, key, flags);
    }, 0, 0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &down);
    QCoreApplication::sendEvent(&target, &up);
    EXPECT_EQ(seen, (QList<std::pair<WPARAM, bool>>{{vk::F1 + 4, false}, {vk::F1 + 4, true}}));
    UnhookWindowsHookEx(hook);
}

// At an Alt's release the hook reads each side as the keys it has seen left it: the side let
// go is up, the other one held is down, whatever keys the window system has had since.
TEST(Input, AtAKeysReleaseTheHookReadsEachSideAsTheKeysLeftIt) {
    QObject target;
    QList<std::pair<bool, bool>> sidesAtAltUp;
    HHOOK hook = 0;
    hook = SetWindowsHookEx(WH_KEYBOARD, [&](int code, WPARAM key, LPARAM flags) -> LRESULT {
        if (key == vk::MENU && (flags >> 31) & 1)
            sidesAtAltUp.append({GetAsyncKeyState(vk::LMENU) < 0, GetAsyncKeyState(vk::RMENU) < 0});
        return CallNextHookEx(hook, code, key, flags);
    }, 0, 0);
    constexpr quint32 kAltL = 0xffe9, kAltR = 0xffea;
    quint64 time = 0;
    const auto key = [&](QEvent::Type type, quint32 side, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, Qt::Key_Alt, modifiers, 0, side, 0);
        event.setTimestamp(++time);  // each its own key, as the window system dates them
        QCoreApplication::sendEvent(&target, &event);
    };
    key(QEvent::KeyPress, kAltL, Qt::AltModifier);
    key(QEvent::KeyRelease, kAltL, Qt::NoModifier);
    key(QEvent::KeyPress, kAltL, Qt::AltModifier);
    key(QEvent::KeyPress, kAltR, Qt::AltModifier);
    key(QEvent::KeyRelease, kAltR, Qt::AltModifier);
    key(QEvent::KeyRelease, kAltL, Qt::NoModifier);
    EXPECT_EQ(sidesAtAltUp, (QList<std::pair<bool, bool>>{{false, false}, {true, false}, {false, false}}));
    UnhookWindowsHookEx(hook);
}

}  // namespace
