// The panel's key dispatch: its own keys, bound keys as posts or focus actions, and the
// keys it passes on through the send-keys timer.
#include "PanelFixture.h"
#include "editor/panels/ctlAudioProgress.h"
#include "platform/win/Timers.h"

#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QSignalSpy>
#include <QTest>

using editor::panels::ctlAudioProgress;
using namespace paneltest;

namespace {

// Bits of the shift argument, combined with |: Ctrl and Shift together are 3, all three are 7.
constexpr qint16 Shift = 1, Ctrl = 2, Alt = 4;

// The file's contents from (key, message, focus, add-in) entries, without a Command element. The
// key goes in before the other values, so a "%" in it must not be followed by a digit: "Alt+%"
// works because "<" comes next.
QByteArray bindings(const QList<std::tuple<QString, qint32, bool, bool>>& list) {
    QByteArray text = "<KeyBindings>";
    for (const auto& [key, message, focus, addin] : list)
        text += QStringLiteral("<Binding><ShortCut>%1</ShortCut><Message>%2</Message><SetFocusOnWord>%3</SetFocusOnWord>"
                               "<AddinMessage>%4</AddinMessage></Binding>")
                    .arg(key)
                    .arg(message)
                    .arg(focus ? "True" : "False", addin ? "True" : "False")
                    .toUtf8();
    return text + "</KeyBindings>";
}

// The clock is declared first, so that it is in place before the panel exists and is still there
// when the panel goes. Tests move the time on with advance() and do not wait. The host likewise
// precedes the panel that is built on it.
class KeyDispatch : public ::testing::Test {
protected:
    // The panel looks at the file only in Init, so writing and loading belong together.
    void load(const QByteArray& content) {
        folder.write("KeyBindings.xml", content);
        panel.Init();
    }
    // Setup may itself call the session and the host, so both records are cleared afterwards and
    // hold only what the tested keys cause.
    void setup(qint16 speed = 100, qint16 volume = 100) {
        session->speed = speed;
        session->volume = volume;
        panel.Setup(session, 0);
        session->calls.clear();
        host.calls.clear();
    }

    win::TimerOverride clock;
    PanelFolder folder;
    RecordingHost host;
    std::shared_ptr<RecordingSession> session = std::make_shared<RecordingSession>();
    ctlAudioProgress panel{host};
};

TEST_F(KeyDispatch, KeyStringsNameTheModifiersThenTheShiftedCharacter) {
    struct Case {
        const char* keyString;
        // Modifiers are named in the order Alt, Ctrl, Shift... with the key's character behind
        // them. Code 53, the 5 key, gives "%" even without Shift. Code 116, F5, has no character,
        // so only the modifiers remain, or an empty string that can still be bound.
        qint16 code, shift;
    } cases[] = {{"Ctrl+Shift+P", 80, Ctrl | Shift}, {"Alt+Ctrl+K", 75, Alt | Ctrl}, {"Alt+%", 53, Alt},
                 {"Ctrl+", 116, Ctrl}, {"", 116, 0}};
    QList<std::tuple<QString, qint32, bool, bool>> list;
    qint32 message = 1100;
    for (const auto& c : cases) list.append({QString::fromLatin1(c.keyString), message++, false, false});
    load(bindings(list));
    // The second pass counts from 1100 again, in step with the list, so the Ctrl+ case has to
    // deliver 1103.
    message = 1100;
    for (const auto& c : cases) {
        panel.UserControl_KeyDown(c.code, c.shift);
        // value(0) gives an empty string when nothing was posted, so a missing post fails the
        // comparison and does not stop the run.
        EXPECT_EQ(host.commands.delivered().value(0), QStringLiteral("%1 0 0").arg(message++)) << c.keyString;
        host.commands.messages.clear();
    }
    // Alt+5 was among the keys, but its binding was used and the panel was not hidden, as it is by
    // that key when unbound.
    EXPECT_TRUE(host.calls.isEmpty()) << "the focus stays on the panel";
}

TEST_F(KeyDispatch, UnboundKeysAreSentAgainWithTheirModifiersAfter10ms) {
    load(bindings({}));
    // Tells the panel that the user came from the document, so the keys are sent back there.
    panel.setContainerHadFocus(true);
    panel.UserControl_KeyDown(65, Ctrl | Shift);
    clock.advance(9);
    EXPECT_TRUE(host.calls.isEmpty());
    clock.advance(1);
    // In the send-keys notation "^" is Ctrl, "+" is Shift and "%" is Alt. The text is handed over
    // before the focus moves to the document.
    EXPECT_EQ(host.calls, QStringList({"SetSendKeys ^+a", "SetFocusAction 8", "SetFocusOnDoc"}));
    host.calls.clear();
    panel.UserControl_KeyDown(116, Alt | Shift | Ctrl);
    clock.advance(10);
    EXPECT_EQ(host.calls.value(0), "SetSendKeys ^+%{F5}");
    host.calls.clear();
    panel.UserControl_KeyDown(118, 0);  // F7
    clock.advance(10);
    EXPECT_EQ(host.calls, QStringList({"SetSendKeys {F7}", "SetFocusAction 8", "SetFocusOnDoc"}));
    // The timer has to switch itself off after sending, or it would fire again every 10 ms.
    EXPECT_FALSE(panel.tmrSendKeys().Enabled());
}

TEST_F(KeyDispatch, KeysPressedWithin10msAreAllSentInOrder) {
    load(bindings({}));
    panel.setContainerHadFocus(true);
    panel.UserControl_KeyDown(65, 0);
    clock.advance(4);
    // The second and third keys arrive at 4 ms, while the first is still waiting, and are added to
    // its text. The "+" applies to the "b" alone, so "a+bc" keeps both the order and the
    // modifiers.
    panel.UserControl_KeyDown(66, Shift);
    panel.UserControl_KeyDown(67, 0);
    clock.advance(10);
    EXPECT_EQ(host.calls.value(0), "SetSendKeys a+bc");
    clock.advance(50);
    // One text, one focus action and one focus change: with another 50 ms gone by, nothing has
    // been sent twice.
    EXPECT_EQ(host.calls.size(), 3) << "sent once";
}

TEST_F(KeyDispatch, AKeyWithoutSendKeysTextIsNotSent) {
    folder.setTraceLevel(4);
    load(bindings({}));
    panel.setContainerHadFocus(true);
    // Code 12 has no text in the send-keys notation, so the timer must not even start.
    panel.UserControl_KeyDown(12, 0);
    EXPECT_FALSE(panel.tmrSendKeys().Enabled());
    clock.advance(20);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(folder.trace().contains("Keycode = 12. Not sent"));
}

TEST_F(KeyDispatch, KeyTracesNameTheKeyOnlyAtTheHeavyDebugLevel) {
    load(bindings({}));
    panel.setContainerHadFocus(true);
    // This key is pressed at level 2 and must leave no hint of what was typed. The trace is only
    // added to, so this half has to run before the level is raised.
    panel.UserControl_KeyDown(81, 0);
    clock.advance(10);
    for (const char* text : {"  m_sSentKeys ", " *** Char = ", "sKeyString   ", "Keycode: "})
        EXPECT_FALSE(folder.trace().contains(QString::fromLatin1(text))) << text;
    folder.setTraceLevel(4);
    panel.UserControl_KeyDown(81, 0);
    clock.advance(10);
    for (const char* text : {"  m_sSentKeys q", " *** Char = q", "sKeyString   Q", "Keycode: 81"})
        EXPECT_TRUE(folder.trace().contains(QString::fromLatin1(text))) << text;
}

TEST_F(KeyDispatch, UnboundKeysGoToTheFocusedWindowOrTheCurrentDialog) {
    load(bindings({}));
    panel.setContainerHadFocus(false);
    // The document was not the last to have the focus. If it has the focus by the time the timer
    // fires, the host is not called at all; otherwise the current dialog is given the focus first.
    host.containerHasFocus = true;
    panel.UserControl_KeyDown(65, 0);
    clock.advance(10);
    EXPECT_TRUE(host.calls.isEmpty()) << "sent where the focus is";
    host.containerHasFocus = false;
    panel.UserControl_KeyDown(65, 0);
    clock.advance(10);
    EXPECT_EQ(host.calls, QStringList({"SetFocusOnCurrentDialog"}));
}

TEST_F(KeyDispatch, SpeedAndVolumeKeysStepWithinTheSliderRanges) {
    load(bindings({}));
    // The speed slider runs the other way round from the speed value: 50 is shown as -50, so that
    // moving up means faster.
    setup(50, 500);  // fastest speed, loudest volume
    // hasFocus() is true only in an active window.
    panel.show();
    panel.activateWindow();
    QCoreApplication::processEvents();
    // Alt with the codes 50 and 52, the keys 2 and 4, means faster and louder. Both sliders are at
    // their ends, so the focus moves but the session is not called.
    panel.UserControl_KeyDown(50, Alt);
    EXPECT_TRUE(panel.sldAudioSpeed()->hasFocus()) << "the focus moves also at the maximum";
    panel.UserControl_KeyDown(52, Alt);
    EXPECT_TRUE(panel.sldVolume()->hasFocus());
    EXPECT_EQ(panel.sldAudioSpeed()->value(), -50);
    EXPECT_EQ(panel.sldVolume()->value(), 500);
    EXPECT_TRUE(session->calls.isEmpty());
    // The keys 1 and 3 go the other way by one step each: speed 50 becomes 51 and volume 500
    // becomes 499.
    panel.UserControl_KeyDown(49, Alt);
    panel.UserControl_KeyDown(51, Alt);
    EXPECT_EQ(session->calls, QStringList({"Speed 51", "Volume 499"}));
    session->calls.clear();
    setup(100, 100);
    // Alt+Z, back to normal. The value is passed to the session even though the slider does not
    // move.
    panel.UserControl_KeyDown(90, Alt);
    EXPECT_EQ(panel.sldAudioSpeed()->value(), -100);
    EXPECT_EQ(session->calls, QStringList({"Speed 100"})) << "also when already at normal";
}

TEST_F(KeyDispatch, TheHideKeysHideThePanelAndReturnToWhereTheUserCameFrom) {
    load(bindings({}));
    // Alt+Shift+3, and Alt+5, which the panel's hint names
    const std::pair<qint16, qint16> hideKeys[] = {{51, Alt | Shift}, {53, Alt}};
    for (const auto& [code, shift] : hideKeys) {
        host.calls.clear();
        // Where the focus goes after hiding depends on this flag alone: to the current dialog when
        // false, to the document when true.
        panel.setContainerHadFocus(false);
        panel.UserControl_KeyDown(code, shift);
        EXPECT_EQ(host.calls, QStringList({"HideAudioProgressControl", "SetFocusOnCurrentDialog"})) << code;
        host.calls.clear();
        panel.setContainerHadFocus(true);
        panel.UserControl_KeyDown(code, shift);
        EXPECT_EQ(host.calls, QStringList({"HideAudioProgressControl", "SetFocusOnDoc"})) << code;
    }
}

TEST_F(KeyDispatch, EscapeHidesThePanelButAltEscapeIsAnOrdinaryKey) {
    load(bindings({{"Alt+", 1060, false, false}}));
    panel.show();
    QSignalSpy hidden(&panel, &ctlAudioProgress::Hide);
    // Escape has no character for a key string, so with Alt it is looked up as "Alt+", just as a
    // function key would be. Only Escape without modifiers hides the panel.
    panel.UserControl_KeyDown(27, Alt);
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(host.commands.delivered(), QStringList({"1060 0 0"})) << "looked up as the key string Alt+";
    panel.UserControl_KeyDown(27, 0);
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(KeyDispatch, ArrowsMoveThePositionSliderButCtrlArrowsPassOn) {
    load(bindings({}));
    setup();
    panel.setContainerHadFocus(true);
    // Code 39 is the right arrow. The audio is paused as soon as the slider starts to move.
    panel.sldAudioProgress_KeyDown(39, 0);
    EXPECT_EQ(panel.sldAudioProgress()->value(), 1);
    EXPECT_EQ(session->calls, QStringList({"Pause"}));
    // With Ctrl the slider must stay at 1, and the key takes the way of any unbound key, through
    // the timer.
    panel.sldAudioProgress_KeyDown(39, Ctrl);
    EXPECT_EQ(panel.sldAudioProgress()->value(), 1);
    clock.advance(10);
    EXPECT_EQ(host.calls.value(0), "SetSendKeys ^{RIGHT}");
}

TEST_F(KeyDispatch, AltEAlwaysOnlyMovesTheFocusToTheDocument) {
    // The key is bound on purpose: its own meaning comes before the file, so 1040 must not be
    // posted.
    load(bindings({{"Alt+E", 1040, false, false}}));
    panel.UserControl_KeyDown(69, Alt);
    EXPECT_EQ(host.calls, QStringList({"SetFocusOnDoc"}));
    EXPECT_TRUE(host.commands.delivered().isEmpty());
}

TEST_F(KeyDispatch, BoundKeysRunTheirFocusActionOrPostTheirMessage) {
    // The focus flag is looked at first: Alt+K is marked as an add-in message as well, yet it runs
    // a focus action and posts nothing. Of the others, the add-in flag picks the window that gets
    // the message.
    load(bindings({{"Alt+K", 1041, true, true}, {"Alt+P", 1025, false, false}, {"Alt+S", 1117, false, true},
                   {"Alt+M", 1050, false, true}}));
    panel.UserControl_KeyDown(75, Alt);
    EXPECT_EQ(host.calls, QStringList({"SetFocusAction 4", "SetFocusOnDoc"}));
    EXPECT_TRUE(host.addin.delivered().isEmpty());
    EXPECT_TRUE(host.commands.delivered().isEmpty());
    host.calls.clear();

    // A key pressed on a slider goes through the same bindings. A command message leaves the focus
    // where it is.
    panel.sldVolume_KeyDown(80, Alt);
    EXPECT_EQ(host.commands.delivered(), QStringList({"1025 0 0"}));
    EXPECT_TRUE(host.calls.isEmpty());

    // Add-in messages first give the document the focus. 1117 also sets the play buttons, which
    // 1050 below does not.
    panel.UserControl_KeyDown(83, Alt);
    EXPECT_EQ(host.calls, QStringList({"SetFocusOnDoc", "SetPlaySilenceButtons 9 1"}));
    host.calls.clear();
    panel.UserControl_KeyDown(77, Alt);
    EXPECT_EQ(host.calls, QStringList({"SetFocusOnDoc"}));
    EXPECT_EQ(host.addin.delivered(), QStringList({"1117 0 0", "1050 0 0"}));
}

TEST_F(KeyDispatch, AKeyOnASliderIsDispatchedOnce) {
    load(bindings({{"Alt+P", 1025, false, false}}));
    setup();
    // A real key event can reach both the slider and the panel around it. 101 and not 102 shows
    // that just one of them acted on it.
    QTest::keyClick(panel.sldVolume(), Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(panel.sldVolume()->value(), 101);
    QTest::keyClick(panel.sldAudioSpeed(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(host.commands.delivered(), QStringList({"1025 0 0"}));
    // keyClick sends a press and a release. The press moves the slider, and the release moves the
    // audio to the new place.
    QTest::keyClick(panel.sldAudioProgress(), Qt::Key_Right);
    EXPECT_EQ(panel.sldAudioProgress()->value(), 1);
    EXPECT_TRUE(session->wal->calls.size() >= 1) << "the release moves the audio";
}

// A shortcut of the window on one of the panel's own keys leaves the key to the slider.
TEST_F(KeyDispatch, ASlidersKeyComesBeforeTheWindowsShortcutOnIt) {
    folder.write("KeyBindings.xml", bindings({}));
    QWidget window;
    // This panel belongs to the window and is deleted with it. The fixture's own panel plays no
    // part here.
    auto* inWindow = new ctlAudioProgress(host, &window);
    QAction showAudio(&window);
    showAudio.setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    window.addAction(&showAudio);
    QSignalSpy shown(&showAudio, &QAction::triggered);
    window.show();
    window.activateWindow();
    // Qt runs a window's shortcut only while that window is active; without this the count of 0
    // below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    inWindow->Init();
    inWindow->Setup(session, 0);
    inWindow->sldAudioSpeed()->setFocus();
    QTest::keyClick(inWindow->sldAudioSpeed(), Qt::Key_1, Qt::AltModifier);
    // From 100 to 101, shown negated. The shortcut on the same key must not run as well.
    EXPECT_EQ(inWindow->sldAudioSpeed()->value(), -101) << "Alt+1 is slower";
    EXPECT_EQ(shown.count(), 0);
}

// The bound keys of the file, in the word processor's notation, from the other widgets of
// the panel's window: a header field here.
TEST_F(KeyDispatch, ABoundKeyPressedElsewhereInTheWindowIsDispatchedUnlessTheDocumentHasTheFocus) {
    // F4 is bound by its name here. For keys pressed in other widgets the name does count, while
    // UserControl_KeyDown knows a function key only by its modifiers.
    folder.write("KeyBindings.xml", bindings({{"F4", 1105, false, true}, {"Ctrl+Shift+E", 1105, false, false},
                                              {"Ctrl+Shift+W", 1116, true, true}}));
    QWidget window;
    auto* inWindow = new ctlAudioProgress(host, &window);
    auto* header = new QLineEdit(&window);
    window.show();
    // It has no parent and so is a window of its own, whose keys are not the panel's business.
    QLineEdit elsewhere;   // a field of another window
    inWindow->Init();
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

    // The event goes straight to the field, so the panel has to catch keys of its window that were
    // not meant for it.
    QTest::keyClick(header, Qt::Key_F4);
    EXPECT_EQ(host.addin.delivered(), QStringList({"1105 0 0"}));
    EXPECT_EQ(host.calls, QStringList({"SetFocusOnDoc"}));
    QTest::keyClick(header, Qt::Key_E, ctrlShift);
    EXPECT_EQ(host.commands.delivered(), QStringList({"1105 0 0"}));
    host.calls.clear();
    QTest::keyClick(header, Qt::Key_W, ctrlShift);
    EXPECT_EQ(host.calls, QStringList({"SetFocusAction 4", "SetFocusOnDoc"}));
    host.calls.clear();
    // All three records are emptied, as everything from here on must leave them so.
    host.addin.messages.clear();
    host.commands.messages.clear();

    QTest::keyClicks(header, "ab");
    // Only Ctrl+Shift+E is bound, so a missing Shift has to make a difference.
    QTest::keyClick(header, Qt::Key_E, Qt::ControlModifier);   // not bound: the field's own
    QTest::keyClick(&elsewhere, Qt::Key_F4);
    host.containerHasFocus = true;   // the document answers its keys by its own bindings
    QTest::keyClick(header, Qt::Key_F4);
    // The letters have reached the field once each, and no dispatched key has left text in it.
    EXPECT_EQ(header->text(), "ab");
    EXPECT_TRUE(host.addin.delivered().isEmpty());
    EXPECT_TRUE(host.commands.delivered().isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());
}

}  // namespace
