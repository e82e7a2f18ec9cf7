// A modal window keeps the keys the window system sends to a window it blocks, and a key sent
// to a window gone before it was read goes to the window with the keyboard now; the windows
// the modal one owns, the windows a window-modal one does not block and an open popup keep
// their own keys; a key the toolkit would hand a hidden window waits for a shown one. The rule
// is met with the key and focus events as the X connection hands them over.
#include "platform/keyboard/ModalKeyboard.h"
#include "platform/keyboard/KeysWhereAimed.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_window_t idOf(QWidget& window) { return xcb_window_t(window.winId()); }

struct NoReport final : forms::ReportWindow {
    Report report() const override { return Report::None; }
};
const NoReport kNoReport;

// A key sent to `to` as the rule sees it: held back from the toolkit, and the window it reaches.
struct Seen {
    bool held;
    xcb_window_t reaches;
};
Seen keySentTo(xcb_window_t to, uint16_t state = 0) {
    xcb_key_press_event_t key{};
    key.response_type = XCB_KEY_PRESS;
    key.event = to;
    key.state = state;
    const bool held = forms::modalKeyboard().nativeEventFilter("xcb_generic_event_t", &key, nullptr);
    return {held, key.event};
}
xcb_window_t keyReaches(xcb_window_t to) { return keySentTo(to).reaches; }
bool heldBack(xcb_window_t to, uint16_t state = 0) { return keySentTo(to, state).held; }

// The window system's focus moving in or out of a window, as the server tells it.
void focus(uint8_t type, xcb_window_t window) {
    xcb_focus_in_event_t event{};
    event.response_type = type;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.mode = XCB_NOTIFY_MODE_NORMAL;
    event.event = window;
    forms::modalKeyboard().nativeEventFilter("xcb_generic_event_t", &event, nullptr);
}

class ModalKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        main.setWindowTitle(QStringLiteral("main"));
        main.resize(300, 200);
        ASSERT_NO_FATAL_FAILURE(showActive(main));
        // Keys a case before left waiting for a shown window go to this one.
        focus(XCB_FOCUS_IN, idOf(main));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !heldBack(idOf(main)); }, 3000)) << "keys wait with the main window's keyboard";
    }
    static void showActive(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 2000));
    }
    QWidget main;
};

TEST_F(ModalKeyboard, AKeySentToAWindowTheModalOneBlocksGoesToIt) {
    QDialog box(&main);
    box.setModal(true);
    ASSERT_NO_FATAL_FAILURE(showActive(box));
    EXPECT_EQ(keyReaches(idOf(main)), idOf(box));
    EXPECT_EQ(keyReaches(idOf(box)), idOf(box));

    // A window the box owns is its own, and while it has the keyboard a key aimed past the
    // box goes to it.
    QDialog owned(&box);
    owned.setWindowTitle(QStringLiteral("owned"));
    ASSERT_NO_FATAL_FAILURE(showActive(owned));
    EXPECT_EQ(keyReaches(idOf(owned)), idOf(owned));
    EXPECT_EQ(keyReaches(idOf(main)), idOf(owned));
    owned.hide();
    ASSERT_NO_FATAL_FAILURE(showActive(box));

    // An open popup takes every key itself; one sent to the window the box blocks, which the
    // toolkit would drop, goes to it (the name completer's list of a file dialog lost the
    // first letter after a slash so, the focus under the pointer for a moment).
    QMenu menu(&box);
    menu.addAction(QStringLiteral("one"));
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, 2000));
    EXPECT_EQ(keyReaches(idOf(main)), idOf(menu));
    EXPECT_EQ(keyReaches(idOf(box)), idOf(box)) << "the box's own key is the toolkit's to hand the popup";
    menu.close();
    box.hide();
    EXPECT_EQ(keyReaches(idOf(main)), idOf(main)) << "no modal window is up";
}

TEST_F(ModalKeyboard, AWindowModalBoxKeepsOnlyTheKeysOfTheWindowsItBelongsTo) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    ASSERT_NO_FATAL_FAILURE(showActive(other));
    QDialog box(&main);
    box.setWindowModality(Qt::WindowModal);
    ASSERT_NO_FATAL_FAILURE(showActive(box));
    EXPECT_EQ(keyReaches(idOf(main)), idOf(box));
    EXPECT_EQ(keyReaches(idOf(other)), idOf(other));
}

// A box closed by the key before (its plain-letter answer) is gone when the next keys are
// read: they go to the window that has the keyboard now.
TEST_F(ModalKeyboard, AKeySentToAWindowGoneSinceGoesToTheWindowWithTheKeyboard) {
    auto box = std::make_unique<QDialog>(&main);
    box->setModal(true);
    ASSERT_NO_FATAL_FAILURE(showActive(*box));
    const xcb_window_t gone = idOf(*box);
    box.reset();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    EXPECT_EQ(keyReaches(gone), idOf(main));
}

// The keys read in one batch with a command's chord, after it, wait until the program has
// come back to its posted work, the command's own run by then: a box the command opened at
// once would block the window they were sent to, and the toolkit would drop them there.
TEST_F(ModalKeyboard, KeysReadWithACommandsChordWaitForItsWork) {
    const auto held = [&](uint16_t state) { return heldBack(idOf(main), state); };
    EXPECT_FALSE(held(0));
    EXPECT_FALSE(held(0)) << "a letter behind a letter waited";
    EXPECT_FALSE(held(XCB_MOD_MASK_1)) << "the chord itself waited";
    EXPECT_TRUE(held(0)) << "a letter read with the chord went on before its command had run";
    QCoreApplication::processEvents();
    EXPECT_FALSE(held(0)) << "a letter read after the command's work waited";
}

// A click read while a window stands over another may close it, as a key may: the keys read
// after it in one batch wait for the work it set going, as they wait for a command's.
TEST_F(ModalKeyboard, KeysReadAfterAClickOnAWindowOverAnotherWaitForItsWork) {
    const auto clickOn = [](QWidget& window) {
        xcb_button_release_event_t click{};
        click.response_type = XCB_BUTTON_RELEASE;
        click.event = idOf(window);
        forms::modalKeyboard().nativeEventFilter("xcb_generic_event_t", &click, nullptr);
    };
    clickOn(main);
    EXPECT_FALSE(heldBack(idOf(main))) << "a letter after a click on the only window waited";
    QDialog box(&main);
    ASSERT_NO_FATAL_FAILURE(showActive(box));
    clickOn(box);
    EXPECT_TRUE(heldBack(idOf(box))) << "a letter read with the click went on before its work had run";
    QCoreApplication::processEvents();
    box.hide();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !heldBack(idOf(main)); }, 3000)) << "a letter read after the click's work waited";

    // The one window shown in the place of the window of the reports, hidden (the pause): her
    // click on it may hide it before the other shows again.
    forms::showsReports(main, &kNoReport);
    QWidget pause;
    ASSERT_NO_FATAL_FAILURE(showActive(pause));
    main.hide();
    focus(XCB_FOCUS_IN, idOf(pause));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heldBack(idOf(pause)); }, 3000)) << "a letter to the pause waited";
    clickOn(pause);
    EXPECT_TRUE(heldBack(idOf(pause))) << "a letter read with the click on the pause went on before its work had run";
    QCoreApplication::processEvents();
    pause.hide();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    focus(XCB_FOCUS_IN, idOf(main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !heldBack(idOf(main)); }, 3000)) << "a letter read after the resume waited";
    forms::showsReports(main, nullptr);
}

// A popup of the modal window (its name completer's list) is Qt's keyboard window for a
// moment after it closed, until the window system's word that the modal window has the
// keyboard again is read; the toolkit drops no key meanwhile, and none waits.
TEST_F(ModalKeyboard, KeysWaitForNoPopupThatHasTheKeyboard) {
    QDialog box(&main);
    box.setModal(true);
    ASSERT_NO_FATAL_FAILURE(showActive(box));
    QWindow list;
    list.setFlags(Qt::Popup);
    list.resize(100, 60);
    list.show();
    list.requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &list; }, 2000));
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(heldBack(idOf(box))) << "a key to the modal window waited for the popup to give the keyboard back";
    EXPECT_EQ(keyReaches(xcb_window_t(list.winId())), xcb_window_t(list.winId())) << "the popup's own key went elsewhere";
}

// Keys held back (read with a command's chord) keep their place when a popup opens before
// they are given: a key read while it is open waits behind them, not before them, or a letter
// held would come after the Return that answers the dialog.
TEST_F(ModalKeyboard, AKeyReadWhileAPopupIsOpenWaitsBehindTheKeysHeldBeforeIt) {
    QDialog box(&main);
    box.setModal(true);
    ASSERT_NO_FATAL_FAILURE(showActive(box));
    EXPECT_FALSE(heldBack(idOf(box), XCB_MOD_MASK_1));
    ASSERT_TRUE(heldBack(idOf(box))) << "a letter read with the chord went on before its command had run";
    QMenu menu(&box);
    menu.addAction(QStringLiteral("one"));
    menu.popup(QPoint(10, 10));  // open at once, the letter still held
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_TRUE(heldBack(xcb_window_t(menu.winId()))) << "a key read with the popup open went before the key held";
    QCoreApplication::processEvents();
    EXPECT_FALSE(heldBack(xcb_window_t(menu.winId()))) << "with nothing held, the popup's key waited";
    menu.close();
}

}  // namespace

namespace {

// The box her key before answered is hidden, or gone, when the keys typed on after that key
// are read: the toolkit would hand them to the box until its focus-out is read, and to the
// window each names until the next focus-in. They wait, every key after them too, until a
// shown window has the keyboard.
TEST_F(ModalKeyboard, AKeyTheToolkitWouldHandAHiddenWindowWaitsForAShownOne) {
    const auto answered = [&](QDialog& box) {
        box.setModal(true);
        ASSERT_NO_FATAL_FAILURE(showActive(box));
        focus(XCB_FOCUS_OUT, idOf(main));
        focus(XCB_FOCUS_IN, idOf(box));
        box.hide();
    };
    QDialog box(&main);
    ASSERT_NO_FATAL_FAILURE(answered(box));
    EXPECT_TRUE(heldBack(idOf(box))) << "a key went on to the box hidden";
    EXPECT_TRUE(heldBack(idOf(main))) << "the key after it went on before it";
    QTest::qWait(50);
    EXPECT_TRUE(heldBack(idOf(main))) << "the keys went on while the box hidden had the keyboard";
    focus(XCB_FOCUS_OUT, idOf(box));
    focus(XCB_FOCUS_IN, idOf(main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heldBack(idOf(main)); }, 2000)) << "the keys waited on with the main window's keyboard";

    // Gone, with no window focused since.
    auto gone = std::make_unique<QDialog>(&main);
    ASSERT_NO_FATAL_FAILURE(answered(*gone));
    const xcb_window_t id = idOf(*gone);
    gone.reset();
    focus(XCB_FOCUS_OUT, id);
    EXPECT_TRUE(heldBack(id)) << "a key went on to no window";
    focus(XCB_FOCUS_IN, idOf(main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heldBack(idOf(main)); }, 2000)) << "the keys waited on with the main window's keyboard";
}

}  // namespace
