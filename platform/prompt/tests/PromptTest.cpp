#include "platform/prompt/Prompt.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

using namespace prompt;

namespace {

// Acts on the box the service puts up, once it is up.
template <class Box>
void whenUp(std::function<void(Box&)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) act(*box);
    });
}

}  // namespace

TEST(Prompt, TheDefaultButtonIsWhatABoxNobodyAnswersGives) {
    const struct {
        qint32 style;
        qint32 answer;
    } cases[] = {
        {style::YesNo, answer::Yes},
        {style::YesNo | style::DefaultButton2, answer::No},
        {style::YesNo | style::DefaultButton2 | style::SystemModal | style::Question, answer::No},
        {style::OKCancel | style::DefaultButton2, answer::Cancel},
        {style::YesNoCancel | style::DefaultButton3, answer::Cancel},
        {style::OKOnly | style::DefaultButton3, answer::OK},
    };
    for (const auto& c : cases) EXPECT_EQ(defaultAnswer(c.style), c.answer) << c.style;
}

TEST(Prompt, AYesNoBoxWithNoAsDefaultAnswersNoToEnterAndStaysOnTopWhenSystemModal) {
    bool onTop = false;
    whenUp<QMessageBox>([&](QMessageBox& box) {
        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box.defaultButton()->click();  // Enter presses the default button
    });
    EXPECT_EQ(service().messageBox(QStringLiteral("Install the new release now?"),
                                   style::YesNo | style::DefaultButton2 | style::SystemModal, QStringLiteral("Quillon MT")),
              answer::No);
    EXPECT_TRUE(onTop);
}

// Alt and the first letter of each button's caption answer the box, whichever button it is.
TEST(Prompt, EachButtonOfABoxAnswersToAltAndALetterOfItsCaption) {
    const struct {
        qint32 style;
        Qt::Key letter;
        qint32 answer;
    } cases[] = {
        {style::OKOnly, Qt::Key_O, answer::OK},
        {style::OKCancel, Qt::Key_C, answer::Cancel},
        {style::YesNoCancel, Qt::Key_N, answer::No},
        {style::RetryCancel, Qt::Key_R, answer::Retry},
    };
    for (const auto& c : cases) {
        bool closedByTheKey = false;
        whenUp<QMessageBox>([&](QMessageBox& box) {
            box.activateWindow();
            if (QTest::qWaitForWindowActive(&box)) QTest::keyClick(&box, c.letter, Qt::AltModifier);
            closedByTheKey = QTest::qWaitFor([&] { return !box.isVisible(); }, 2000);
            if (!closedByTheKey) box.reject();
        });
        EXPECT_EQ(service().messageBox(QStringLiteral("Quillon MT has encountered communications problems."), c.style,
                                       QStringLiteral("Quillon MT Communications Warning")),
                  c.answer)
            << c.style;
        EXPECT_TRUE(closedByTheKey) << c.style;
    }
}

// A box's last line names the keys that answer it; its plain letter answers it at once, before
// any timer of the toolkit runs, so that a key typed on after it reaches it no more.
TEST(Prompt, ABoxNamesItsKeysAndItsPlainLetterAnswersItAtOnce) {
    const struct {
        qint32 style;
        const char* keys;
        char letter;
        qint32 answer;
    } cases[] = {
        {style::YesNo, "(Alt+Y Yes, Alt+N No)", 'n', answer::No},
        {style::OKCancel, "(Alt+O OK, Alt+C Cancel)", 'c', answer::Cancel},
    };
    for (const auto& c : cases) {
        QString named;
        bool goneAtOnce = false;
        whenUp<QMessageBox>([&](QMessageBox& box) {
            named = box.informativeText();
            QTest::keyClick(&box, c.letter);
            goneAtOnce = !box.isVisible();
            if (!goneAtOnce) box.reject();
        });
        EXPECT_EQ(service().messageBox(QStringLiteral("Do you want to confirm these values now?"), c.style, QStringLiteral("Quillon MT")),
                  c.answer)
            << c.keys;
        EXPECT_EQ(named, QLatin1String(c.keys));
        EXPECT_TRUE(goneAtOnce) << c.keys << ": the box waited out a pressed look";
    }
}

// An input box's OK and Cancel answer to Alt+O and Alt+C, the box of words keeping the keys.
TEST(Prompt, AnInputBoxAnswersToAltOAndAltC) {
    for (const auto& [letter, outcome] : {std::pair{Qt::Key_O, InputOutcome::Entered}, std::pair{Qt::Key_C, InputOutcome::Cancelled}}) {
        bool closedByTheKey = false;
        whenUp<QInputDialog>([&, letter = letter](QInputDialog& box) {
            box.activateWindow();
            if (QTest::qWaitForWindowActive(&box)) QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
            closedByTheKey = QTest::qWaitFor([&] { return !box.isVisible(); }, 2000);
            if (!closedByTheKey) box.reject();
        });
        const InputAnswer answer =
            service().askText(QStringLiteral("Enter a reason for exiting:"), QStringLiteral("Quillon MT"), QStringLiteral("lunch"), false);
        EXPECT_TRUE(closedByTheKey) << letter;
        EXPECT_EQ(answer.outcome, outcome) << letter;
        EXPECT_EQ(answer.text, outcome == InputOutcome::Entered ? QStringLiteral("lunch") : QString());
    }
}

TEST(Prompt, AMaskedBoxHidesWhatIsTypedAndTellsACancelFromAnEntry) {
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    whenUp<QInputDialog>([&](QInputDialog& box) {
        echo = box.textEchoMode();
        box.setTextValue(QStringLiteral("pass phrase"));
        box.accept();
    });
    InputAnswer answer = service().askText(QStringLiteral("Password:"), QStringLiteral("Offline"), {}, true);
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(answer.outcome, InputOutcome::Entered);
    EXPECT_EQ(answer.text, QStringLiteral("pass phrase"));

    whenUp<QInputDialog>([](QInputDialog& box) { box.reject(); });
    answer = service().askText(QStringLiteral("Reason:"), QStringLiteral("Quillon MT"), QStringLiteral("none"), false);
    EXPECT_EQ(answer.outcome, InputOutcome::Cancelled);
    EXPECT_TRUE(answer.text.isEmpty());
}

// Whether the calling component has a visible window with the modal-frame style.
bool modalWindowUp() {
    bool found = false;
    win::EnumThreadWindows(win::GetCurrentThreadId(), [&](win::HWND window, win::LPARAM) {
        found = found || (win::IsWindowVisible(window) && (win::GetWindowLong(window, win::GWL_STYLE) & win::DS_MODALFRAME));
        return win::TRUE;
    }, 0);
    return found;
}

TEST(Prompt, ABoxIsAModalWindowOfItsThreadWhileItIsUp) {
    const std::function<void()> shows[] = {
        [] { service().messageBox(QStringLiteral("Upload failed."), style::OKOnly, QStringLiteral("Quillon MT")); },
        [] { service().askText(QStringLiteral("Reason:"), QStringLiteral("Quillon MT"), {}, false); },
    };
    for (const auto& show : shows) {
        std::optional<bool> whileUp;
        whenUp<QDialog>([&](QDialog& box) {
            whileUp = modalWindowUp();
            box.reject();
        });
        show();
        EXPECT_EQ(whileUp, true);
        EXPECT_FALSE(modalWindowUp()) << "gone with the box";
    }
}

// The caller goes on while the box is up, which is a modal window meanwhile; its answer
// comes when it closes.
TEST(Prompt, ABoxThatHoldsNoCallUpAnswersWhenItCloses) {
    std::optional<qint32> answered;
    service().showBox(QStringLiteral("ForceCrash switch is on"), style::OKOnly | style::SystemModal,
                      QStringLiteral("Quillon MT"), [&](qint32 value) { answered = value; });
    EXPECT_FALSE(answered);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("ForceCrash switch is on"));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(modalWindowUp());
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered.has_value(); }, 2000))  // a button's key presses it after a moment
        << "Alt+O left the box unanswered";
    EXPECT_EQ(answered, answer::OK);
    QCoreApplication::processEvents();
    EXPECT_FALSE(modalWindowUp()) << "gone with the box";
}

// A box that tells of what has ended is closed by its title, as by its default button; a
// box of another title stands.
TEST(Prompt, BoxesAreClosedByTheirTitleAlone) {
    std::optional<qint32> warning, other;
    service().showBox(QStringLiteral("Problems while checking in 101"), style::OKOnly | style::SystemModal,
                      QStringLiteral("Communications Warning"), [&](qint32 value) { warning = value; });
    service().showBox(QStringLiteral("Keep them?"), style::YesNo | style::DefaultButton2, QStringLiteral("Quillon MT"),
                      [&](qint32 value) { other = value; });
    service().closeBoxes(QStringLiteral("Communications Warning"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return warning.has_value(); }, 2000));
    EXPECT_EQ(warning, answer::OK);
    EXPECT_FALSE(other) << "a box of another title was closed";
    service().closeBoxes(QStringLiteral("Quillon MT"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.has_value(); }, 2000));
    EXPECT_EQ(other, answer::No);
    QCoreApplication::processEvents();
    EXPECT_FALSE(modalWindowUp());
}

// A box that may stand only a while is answered by its default button once that is up; one
// answered before goes with the answer given.
TEST(Prompt, ABoxThatStandsAtMostAWhileIsAnsweredByItsDefaultButtonThen) {
    const qint32 keepThem = style::YesNo | style::DefaultButton2;
    EXPECT_EQ(service().messageBoxStandingAtMost(QStringLiteral("Keep them?"), keepThem, QStringLiteral("Quillon MT"), 300), answer::No);
    EXPECT_FALSE(modalWindowUp());
    whenUp<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(service().messageBoxStandingAtMost(QStringLiteral("Keep them?"), keepThem, QStringLiteral("Quillon MT"), 60000), answer::Yes);
}

TEST(Prompt, AnUnattendedProgramShowsNoBoxAndSaysSoRatherThanCancel) {
    Scripted script;
    ServiceOverride scripted(script);
    script.input(std::nullopt);
    InputAnswer answer = service().askText(QStringLiteral("Password:"), {}, {}, true);
    EXPECT_EQ(answer.outcome, InputOutcome::Cancelled);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].masked);

    script.setUnattended(true);
    EXPECT_FALSE(service().canShowBoxes());
    answer = service().askText(QStringLiteral("Password:"), {}, {}, true);
    EXPECT_EQ(answer.outcome, InputOutcome::NotShown);
    EXPECT_EQ(service().messageBox(QStringLiteral("Quit?"), style::YesNo | style::DefaultButton2, {}), answer::No);
    EXPECT_EQ(script.shown().size(), 1u);  // nothing more was shown
}

// Offscreen nobody sees a box: its title, text and the answers it waits for go to standard
// error too, a masked box's without anything typed into it.
TEST(Prompt, ABoxNobodyCanSeeIsAlsoWrittenToStandardError) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    ::testing::internal::CaptureStderr();
    whenUp<QMessageBox>([](QMessageBox& box) { box.defaultButton()->click(); });
    service().messageBox(QStringLiteral("The dictation could not be uploaded."), style::RetryCancel, QStringLiteral("Quillon MT"));
    whenUp<QInputDialog>([](QInputDialog& box) {
        box.setTextValue(QStringLiteral("hunter2"));
        box.accept();
    });
    service().askText(QStringLiteral("Pass phrase:"), QStringLiteral("Offline work"), QString(), true);
    const std::string written = ::testing::internal::GetCapturedStderr();
    // One line each, which begins with the program's name.
    const std::string program = QCoreApplication::applicationName().toStdString();
    EXPECT_NE(written.find(program + ": [box not shown on the offscreen platform] Quillon MT: The dictation could not be uploaded. (waiting for Retry, Cancel)\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find(program + ": [box not shown on the offscreen platform] Offline work: Pass phrase: (waiting for text)\n"), std::string::npos)
        << written;
    EXPECT_EQ(written.find("hunter2"), std::string::npos);
}
