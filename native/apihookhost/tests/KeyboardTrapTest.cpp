#include "native/apihookhost/HookList.h"
#include "native/apihookhost/KeyboardTrap.h"
#include "platform/win/Input.h"
#include "platform/win/Machine.h"
#include "platform/win/Processes.h"
#include "platform/win/SendInput.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

using namespace ApiHookHost;

namespace {

// The word processor's document view as the hook sees it: a text field with a window of
// the edit window's class. (When the word-processor stand-in lands, its edit window
// takes this one's place.)
class EditView : public QLineEdit {
public:
    QList<int> keyDowns;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        keyDowns << e->key();
        QLineEdit::keyPressEvent(e);
    }
};

using Posted = std::tuple<win::UINT, win::WPARAM, win::LPARAM>;

class KeyboardTrapping : public ::testing::Test {
protected:
    KeyboardTrapping() {
        edit = win::CreateWindowEx(0, QStringLiteral("_WwG"), QString(), win::WS_VISIBLE, {}, 0, {});
        win::AttachObject(edit, &view);
        caller = win::CreateWindowEx(0, QStringLiteral("Static"), QStringLiteral("hidden"), 0, {}, 0,
                                     [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                         if (m >= 2024 && m <= 2030) posted.emplace_back(m, w, l);
                                         return win::DefWindowProc(h, m, w, l);
                                     });
        view.show();
        view.activateWindow();
        view.setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        properties->setDetailLogFile(detailLog);
        properties->setLogFile(productivityLog);
    }
    ~KeyboardTrapping() override {
        list.DeleteHook(HookID::TrapWordDeletes);
        win::DestroyWindow(caller);
        win::DestroyWindow(edit);
    }
    std::shared_ptr<Hook> install(bool trapDeletes = true, bool postKeyStrokeCodes = false) {
        hook = list.AddHook(HookID::TrapWordDeletes, win::GetCurrentThreadId(), 0);
        hook->setHWndCaller(caller);
        properties->setTrapDeletes(trapDeletes);
        properties->setPostKeyStrokeCodes(postKeyStrokeCodes);
        hook->SetQuillonHook(*properties);
        return hook;
    }
    void send(const QList<std::pair<int, bool>>& keys) {
        QList<win::KEYBDINPUT> inputs;
        for (const auto& [key, down] : keys) {
            win::KEYBDINPUT input;
            input.wVk = win::WORD(key);
            input.dwFlags = down ? 0 : win::KEYEVENTF_KEYUP;
            inputs << input;
        }
        ASSERT_EQ(win::SendInput(inputs), win::UINT(inputs.size()));
        settle();
    }
    void type(const QString& keys) {
        win::SendKeys(keys);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    QString detail() const { return QString::fromUtf8(temp.read("detail.log")); }

    testsupport::TempFolder temp;
    QString detailLog = temp.file("detail.log");
    QString productivityLog = temp.file("Mar07_1405_88.log");
    EditView view;
    win::HWND edit = 0;
    win::HWND caller = 0;
    std::vector<Posted> posted;
    HookList list;
    std::shared_ptr<Hook> hook;
    std::shared_ptr<QuillonProperties> properties = std::make_shared<QuillonProperties>();
};

TEST_F(KeyboardTrapping, CtrlDeleteIsReportedAndNeverReachesTheView) {
    EXPECT_EQ(properties->KeyStrokesInSegment(), 0);  // nothing confirmed yet
    install();
    EXPECT_TRUE(detail().contains("\tApiHookHost.Dll.TrapwordDeletes.ConfirmKeyboardHook\tTrapWordDelete: Keyboard hook confirmed.\n"));
    type("^{DEL}");
    EXPECT_EQ(posted, (std::vector<Posted>{{2030, 46, 2}, {2024, 1, 0}}));
    EXPECT_FALSE(view.keyDowns.contains(Qt::Key_Delete));
    posted.clear();
    type("{BS}");
    EXPECT_EQ(posted, (std::vector<Posted>{{2025, 0, 0}}));
}

TEST_F(KeyboardTrapping, WithoutTrappingDeleteReachesTheView) {
    install(false);
    view.setText("ab");
    view.setCursorPosition(0);
    type("{DEL}");
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(view.text(), "b");
}

TEST_F(KeyboardTrapping, ShortcutsAreReportedAndTyped) {
    install();
    type("+a");
    EXPECT_EQ(posted, (std::vector<Posted>{{2030, 65, 4}}));
    EXPECT_EQ(view.text(), "A");
    // Shift's own release and press count as keystrokes too.
    EXPECT_EQ(properties->KeyStrokesInSegment(), 2);
    properties->StartKeyStrokeSegment();
    EXPECT_EQ(properties->KeyStrokesInSegment(), 0);
}

TEST_F(KeyboardTrapping, ALoneAltIsCancelledWithAnEscapeButNotWithCtrl) {
    install();
    send({{win::vk::MENU, true}, {win::vk::MENU, false}});
    EXPECT_TRUE(view.keyDowns.contains(Qt::Key_Escape));
    EXPECT_TRUE(detail().contains("Received Alt key.  Before sending Escape key."));
    EXPECT_TRUE(detail().contains("Received Escape key after Alt key."));

    view.keyDowns.clear();
    send({{win::vk::CONTROL, true}, {win::vk::MENU, true}, {win::vk::MENU, false}, {win::vk::CONTROL, false}});
    EXPECT_FALSE(view.keyDowns.contains(Qt::Key_Escape));

    // A Tab while Alt is held: no menu to cancel.
    send({{win::vk::MENU, true}, {win::vk::TAB, true}, {win::vk::TAB, false}, {win::vk::MENU, false}});
    EXPECT_FALSE(view.keyDowns.contains(Qt::Key_Escape));
}

// A key that is a shortcut never arrives as a key press: the trap still sees it, so the Alt
// of Alt+Shift+A is no lone Alt (its Escape would close the window the shortcut opens), and
// a key the trap swallows fires no shortcut.
TEST_F(KeyboardTrapping, AShortcutsKeyIsSeenBeforeTheShortcutTakesIt) {
    install();
    int fired = 0;
    QShortcut shortcut(QKeySequence(QStringLiteral("Alt+Shift+A")), &view);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++fired; });
    send({{win::vk::SHIFT, true}, {win::vk::MENU, true}, {'A', true}, {'A', false}, {win::vk::SHIFT, false},
          {win::vk::MENU, false}});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(view.keyDowns.contains(Qt::Key_Escape));
    EXPECT_FALSE(detail().contains("Before sending Escape key."));
    EXPECT_EQ(posted, (std::vector<Posted>{{2030, 65, 5}}));

    hook->setStopKeyboardInput(true);
    send({{win::vk::MENU, true}, {win::vk::SHIFT, true}, {'A', true}, {'A', false}, {win::vk::SHIFT, false},
          {win::vk::MENU, false}});
    EXPECT_EQ(fired, 1);
}

TEST_F(KeyboardTrapping, StoppedInputIsSwallowedAndNotCounted) {
    install();
    hook->setStopKeyboardInput(true);
    type("abc");
    EXPECT_EQ(view.text(), "");
    EXPECT_EQ(properties->KeyStrokesInSegment(), 0);
    hook->setStopKeyboardInput(false);
    type("abc");
    EXPECT_EQ(view.text(), "abc");
    EXPECT_EQ(properties->KeyStrokesInSegment(), 3);
}

// A box that opens over the document (a search form, whose boxes have no window of their
// own) edits its own text: the document had the keyboard before it, not now.
TEST_F(KeyboardTrapping, KeysOfAnotherWindowAreLeftAlone) {
    install();
    view.clearFocus();
    view.setFocus();
    QLineEdit other;
    other.show();
    other.activateWindow();
    other.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    type("^{DEL}abc{BS}{HOME}{DEL}");
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(other.text(), "b");
    EXPECT_EQ(properties->KeyStrokesInSegment(), 0);
}

TEST_F(KeyboardTrapping, ArrowKeysAreWrittenToTheProductivityLog) {
    install(true, true);
    type("{LEFT}^{RIGHT}");
    QFile file(productivityLog);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].section('\t', 1), "44\t37@0");
    EXPECT_EQ(lines[1].section('\t', 1), "44\t39@1");
}

}  // namespace
