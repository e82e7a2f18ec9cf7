// Where the keys go on the real main window with a dictation loaded: each key belongs to the
// widget with the focus, and only the keys the document binds reach it from elsewhere. A unit
// test of the joint between the keys and the command window: the keys the captions and the
// status bar name run their commands from the document, read as the command window's message
// numbers no person sees.
#include "MainWindowRoad.h"
#include "editor/session/modQuillonMT.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/forms/Label.h"
#include "platform/forms/Toolbar.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"

#include <QApplication>
#include <QLineEdit>
#include <QSlider>

namespace {

class KeyRouting : public roadtest::MainWindowRoad {
protected:
    // The windows go with the fixture's base, after this part: the spy leaves them first.
    ~KeyRouting() override {
        if (win::IsWindow(command)) win::SetWindowProc(command, commandProc);
        if (win::IsWindow(addin)) win::SetWindowProc(addin, addinProc);
    }
    // The commands the command window and the add-in's window receive, in order.
    void spy() {
        command = container->CommandWindow();
        commandProc = win::SetWindowProc(command, [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
            if (m == 0 || (m >= win::WM_USER && m < win::WM_USER + 100)) commands << QStringLiteral("+%1").arg(m ? m - win::WM_USER : 0);
            return win::CallWindowProc(commandProc, h, m, w, l);
        });
        addin = win::HWND(modQuillonMT::AddinMessageHwnd());
        addinProc = win::SetWindowProc(addin, [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
            if (m >= 1100 && m < 1130) commands << QString::number(m);
            return win::CallWindowProc(addinProc, h, m, w, l);
        });
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }
    QString documentText() { return document().CurrentDoc()->Range()->Text(); }
    ::cQuillon& session() {
        return dynamic_cast<transcription::AddinSession&>(*document().WordAppObject()->Addin()->CurrentQNMTTranscriptionObject())
            .session();
    }

    win::HWND command = 0, addin = 0;
    win::WNDPROC commandProc, addinProc;
    QStringList commands;
};

// The speed box takes the focus on a click; Ctrl+A, a rate and Return set the speed, and
// nothing typed there reaches the draft, also after the panel's send-keys time. The panel's
// Alt keys still work in the box, and on the speed slider Alt+1 is slower, not the window's
// Show Audio Progress. The volume box takes no typing.
TEST_F(KeyRouting, TypingInTheSpeedBoxChangesTheSpeedAndNotTheDocument) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    editor::panels::ctlAudioProgress& panel = container->AudioProgressControl();
    const QString draft = documentText();
    QTest::mouseClick(panel.txtSpeed(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), panel.txtSpeed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(documentText(), draft);
    EXPECT_EQ(panel.txtSpeed()->text(), "50%");
    EXPECT_EQ(panel.sldAudioSpeed()->value(), -200);
    EXPECT_EQ(session().AudioSpeed(), 200);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(session().AudioSpeed(), 199) << "Alt+2 is faster";
    EXPECT_EQ(QApplication::focusWidget(), panel.sldAudioSpeed());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(session().AudioSpeed(), 200) << "Alt+1 on the speed slider is slower";

    const QString volume = panel.txtVolume()->text();
    QTest::mouseClick(panel.txtVolume(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), panel.txtVolume());
    QTest::keyClicks(QApplication::focusWidget(), "9x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(panel.txtVolume()->text(), volume);
    EXPECT_EQ(documentText(), draft);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    endSession();
}

// With the document focused, each key the captions and the status bar name runs its command
// (the review's revision keys are refused in transcription mode by the document itself), and
// Alt+S plays the silent parts instead of pressing the header's Search.
using KeyRoutingJoint = KeyRouting;
TEST_F(KeyRoutingJoint, TheKeysTheCaptionsAndTheStatusBarNameRunTheirCommandsFromTheDocument) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    spy();
    constexpr auto Alt = Qt::AltModifier, Shift = Qt::ShiftModifier, Ctrl = Qt::ControlModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString command;  // "+n" to the command window, or the add-in's message
    } keys[] = {
        {Qt::Key_Colon, Alt | Shift, "1110"}, {Qt::Key_Greater, Alt | Shift, "+9"}, {Qt::Key_Exclam, Alt | Shift, "+26"},
        {Qt::Key_Greater, Ctrl | Shift, "+63"}, {Qt::Key_Less, Ctrl | Shift, "+64"}, {Qt::Key_Question, Ctrl | Shift, "+65"},
        {Qt::Key_E, Alt, "+20"}, {Qt::Key_C, Alt, "+19"}, {Qt::Key_E, Alt | Shift, "+24"}, {Qt::Key_S, Alt, "1117"},
        {Qt::Key_6, Alt | Shift, "+3"}, {Qt::Key_1, Alt, "+38"}, {Qt::Key_Z, Alt, "+40"},
    };
    for (const auto& k : keys) {
        ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
        settle();
        commands.clear();
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        settle();
        EXPECT_EQ(commands.value(0), k.command) << QKeySequence(k.key | k.modifiers).toString().toStdString() << " "
                                                << commands.join(' ').toStdString();
        if (k.key == Qt::Key_S) {
            EXPECT_EQ(commands, QStringList{"1117"});
            EXPECT_EQ(QApplication::focusWidget(), &documentView()) << "the header's Search is not pressed";
        }
    }
    for (const char* refused : {"'Highlight Next Revision' is not available in Transcription Mode.",
                                   "'Undo Selected Revision' is not available in Transcription Mode."})
        EXPECT_TRUE(boxTexts().contains(QLatin1String(refused))) << boxTexts().join("\n").toStdString();
    endSession();
}

// A header field's key (Location's L, marked in its caption) takes the keyboard to the field
// from anywhere in the header, its value selected as Tab leaves it; from the document the key
// stays the Capitalize tool's.
TEST_F(KeyRouting, AHeaderFieldsKeyTakesTheKeyboardToItFromTheHeaderOnly) {
    using roadtest::field;
    definitions.replace(field("20", "Speaker:"), field("20", "Speaker:") + field("13", "Location:", "1", "<shortcutKey>L</shortcutKey>"));
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    spy();
    QLineEdit* name = textBox("txtField10");
    QLineEdit* location = textBox("txtField13");
    auto* caption = dynamic_cast<forms::Label*>(control<QLabel>("lblField13"));
    ASSERT_TRUE(name && location && caption);
    EXPECT_EQ(caption->text(), "&Location:");
    EXPECT_TRUE(caption->AccessKeyShownOnly()) << "the letter marked, its key the header's";
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        commands.clear();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    };

    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    settle();
    press(Qt::Key_L);
    EXPECT_EQ(commands, QStringList{"1113"});
    EXPECT_EQ(QApplication::focusWidget(), &documentView());

    press(Qt::Key_E);
    ASSERT_EQ(QApplication::focusWidget(), name) << QApplication::focusWidget();
    press(Qt::Key_L);
    EXPECT_EQ(QApplication::focusWidget(), location) << QApplication::focusWidget();
    EXPECT_EQ(commands, QStringList()) << "the tool's key is the header's there";
    QTest::keyClicks(QApplication::focusWidget(), "Ward 3");
    EXPECT_EQ(location->text(), "Ward 3");
    EXPECT_EQ(name->text(), "Jane Doe");

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(QApplication::focusWidget(), location);
    press(Qt::Key_L);
    ASSERT_EQ(QApplication::focusWidget(), location);
    EXPECT_EQ(location->selectedText(), "Ward 3");
    QTest::keyClicks(location, "X");
    EXPECT_EQ(location->text(), "X");
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    endSession();
}

// Alt+C from the document opens the contact panel at its name box; Alt+C there goes back to
// the document and leaves no "c" in the box.
TEST_F(KeyRouting, AltCTogglesBetweenTheDocumentAndTheContactPanelAndTypesNothing) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    settle();
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr) << QApplication::focusWidget();
    ASSERT_TRUE(container->findChild<QWidget*>("ctlContacts")->isAncestorOf(name));
    EXPECT_TRUE(roadtest::shownAsAPanel("ctlContacts")) << "the contact list is one of the windows she saw";
    QTest::keyClick(name, Qt::Key_C, Qt::AltModifier);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), &documentView());
    EXPECT_EQ(name->text(), "");
    endSession();
}

// Alt+I from the document opens the insert-contact panel at its name box; a name typed there
// and Return put the contact into the document where the caret stood, the caret after it,
// and the focus back in the document.
TEST_F(KeyRouting, InsertContactNameTypesTheChosenContactAtTheCaret) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    word::Selection& caret = document().WordAppObject()->Application()->Selection();
    ASSERT_EQ(caret.Start(), 0);
    const QString before = documentText();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    settle();
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr) << QApplication::focusWidget();
    QTest::keyClicks(name, QStringLiteral("Bra"));
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    const QString after = documentText();
    ASSERT_TRUE(after.endsWith(before)) << after.toStdString();
    const QString inserted = after.left(after.size() - before.size());
    EXPECT_TRUE(inserted.contains(QStringLiteral("Brandt"))) << inserted.toStdString();
    EXPECT_FALSE(inserted.contains(QStringLiteral("  "))) << inserted.toStdString();
    EXPECT_EQ(caret.Start(), inserted.size());
    EXPECT_EQ(caret.End(), inserted.size());
    EXPECT_EQ(QApplication::focusWidget(), &documentView());
    endSession();
}

// In transcription mode, without a review dialog for the session, neither review band is
// offered: every tool of theirs would only refuse.
TEST_F(KeyRouting, InTranscriptionModeTheToolbarOffersNoReviewBand) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    forms::Toolbar& bar = container->QNctrl1().ActiveBar31();
    EXPECT_FALSE(bar.Tools("146").Visible()) << "MT Review";
    EXPECT_FALSE(bar.Tools("132").Visible()) << "Pending Reasons";
    EXPECT_TRUE(bar.Tools("106").Visible()) << "Audio";
    endSession();
}

}  // namespace
