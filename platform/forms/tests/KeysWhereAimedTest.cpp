// Keys go where the person aimed them: a window mapped while she types takes none of the
// text's keys, a key's release goes where its press went, and a window that closes gives the
// keyboard back to the control that had it.
#include "platform/forms/KeysWhereAimed.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "tests/support/EventCounter.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window whose text box has the keyboard, on a clock the test moves.
class KeysWhereAimed : public ::testing::Test {
protected:
    void SetUp() override {
        forms::installKeysWhereAimed();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(text);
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
    // Runs `act` on the modal window once it is up and has the keyboard (the program waits
    // in it meanwhile).
    static void whenModalUp(std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, [act] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000)) act(*box);
        });
    }
    void later(int ms) { at = at.addMSecs(ms); }

    QDateTime at = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    rt::ClockOverride clock{[this] { return at; }};
    QWidget window;
    QLineEdit* other = new QLineEdit;
    QLineEdit* text = new QLineEdit;
};

// Closed by a key, a click or the program, a box or a modeless dialog gives the keyboard
// back to the control that had it when it opened, though another control had it meanwhile.
TEST_F(KeysWhereAimed, AClosedWindowGivesTheKeyboardBackToTheControlThatHadIt) {
    const std::function<void()> shows[] = {
        [] {
            whenModalUp([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
            prompt::service().messageBox(QStringLiteral("Do you want to confirm these values now?"), prompt::style::YesNo,
                                         QStringLiteral("Quillon MT"));
        },
        [] {
            whenModalUp([](QWidget& box) { static_cast<QDialog&>(box).accept(); });
            prompt::service().askText(QStringLiteral("Reason:"), QStringLiteral("Quillon MT"), {}, false);
        },
        [this] {
            QDialog find(&window);  // a modeless dialog, left by Escape
            auto* what = new QLineEdit(&find);
            find.show();
            find.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &find; }, 2000));
            what->setFocus();
            other->setFocus();  // the program moves the text box's window's focus meanwhile
            text->setFocus();
            QTest::keyClick(what, Qt::Key_Escape);
            EXPECT_FALSE(find.isVisible());
        },
    };
    for (const auto& show : shows) {
        show();
        EXPECT_TRUE(keyboardInTheText());
    }
}

// The Escape that answers a box does not also reach the field below it when the key comes
// up: the field's own Escape (put the old value back) never acts.
TEST_F(KeysWhereAimed, AKeysReleaseGoesWhereItsPressWent) {
    const testsupport::EventCounter releasesInTheText(*text, QEvent::KeyRelease);
    text->setText(QStringLiteral("M10443"));

    whenModalUp([](QWidget& box) { QTest::keyPress(&box, Qt::Key_Escape); });
    const qint32 answer = prompt::service().messageBox(QStringLiteral("Do you want to confirm these values now?"),
                                                       prompt::style::YesNo | prompt::style::DefaultButton2,
                                                       QStringLiteral("Quillon MT"));
    EXPECT_EQ(answer, prompt::answer::No);
    ASSERT_TRUE(keyboardInTheText());
    QTest::keyRelease(text, Qt::Key_Escape);  // the window system sends it to the window with the keyboard now
    EXPECT_EQ(releasesInTheText.count(), 0);

    // A key pressed and released in the text reaches it both ways.
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(releasesInTheText.count(), 1);
    EXPECT_EQ(text->text(), QStringLiteral("M10443"));
}

// A notice the program shows while the user types, mapped under the pointer where the window
// manager gives it the keyboard, hands it back at once, and a key that reaches it in its first
// second goes on to the text: the typed Space never presses its button. Later its keys are its own.
TEST_F(KeysWhereAimed, AWindowShownWhileTheUserTypesTakesNoneOfTheTextsKeys) {
    QTest::keyClicks(text, QStringLiteral("seven"));
    QWidget notice;
    notice.setWindowFlag(Qt::Dialog);
    auto* yes = new QPushButton(QStringLiteral("Yes"), &notice);
    int pressed = 0;
    QObject::connect(yes, &QPushButton::clicked, [&] { ++pressed; });
    QTimer::singleShot(0, [&] {
        notice.show();
        notice.activateWindow();  // as the window manager does, the pointer over it
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice.isVisible(); }, 2000));
    EXPECT_TRUE(keyboardInTheText());
    yes->setFocus();
    QTest::keyClick(yes, Qt::Key_Space);
    QTest::keyClicks(yes, QStringLiteral("ty"));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(text->text(), QStringLiteral("seven ty"));
    EXPECT_TRUE(keyboardInTheText());

    later(forms::kFreshWindowMs + 100);
    notice.activateWindow();  // the user gives it the keyboard
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &notice; }, 2000));
    QTest::keyClick(yes, Qt::Key_Space);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(text->text(), QStringLiteral("seven ty"));
}

// A window marked to take the keyboard only when clicked keeps none of the text's keys,
// typed or not before it came up and however long it has been up; a click gives it its keys.
TEST_F(KeysWhereAimed, AnOfferTakesTheKeyboardOnlyWhenClicked) {
    QWidget offer;
    offer.setWindowFlag(Qt::Dialog);
    forms::takesTheKeyboardOnlyWhenClicked(offer);
    auto* yes = new QPushButton(QStringLiteral("Yes"), &offer);
    int pressed = 0;
    QObject::connect(yes, &QPushButton::clicked, [&] { ++pressed; });
    QTimer::singleShot(0, [&] { offer.show(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return offer.isVisible(); }, 2000));

    later(10 * forms::kFreshWindowMs);
    offer.activateWindow();  // the window manager, the pointer resting where it mapped
    EXPECT_TRUE(keyboardInTheText());
    yes->setFocus();
    QTest::keyClicks(yes, QStringLiteral("The "));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(text->text(), QStringLiteral("The "));

    QTest::mouseClick(yes, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &offer; }, 2000));
    QTest::keyClick(yes, Qt::Key_Space);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(text->text(), QStringLiteral("The "));
}

// A box that comes up while the user types drops the keys of its first second (they were
// typed for the text, which a modal box keeps its keys from) and answers the ones after. A box
// that a typed key brings up at once (a character a field refuses) answers at once.
TEST_F(KeysWhereAimed, ABoxShownWhileTheUserTypesAnswersOnlyKeysAfterItsFirstSecond) {
    QTest::keyClicks(text, QStringLiteral("ven"));
    bool stillUpAfterTheTypedKey = false;
    QTimer::singleShot(0, [&] {
        whenModalUp([&](QWidget& box) {
            QTest::keyClick(box.focusWidget(), Qt::Key_Space);
            QTest::keyClick(&box, Qt::Key_Return);
            stillUpAfterTheTypedKey = box.isVisible();
            later(forms::kFreshWindowMs + 100);
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        EXPECT_EQ(prompt::service().messageBox(QStringLiteral("The server did not answer."), prompt::style::YesNo,
                                               QStringLiteral("Quillon MT")),
                  prompt::answer::No);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr && stillUpAfterTheTypedKey; }, 3000));
    EXPECT_TRUE(keyboardInTheText());

    // A character the field refuses at once, by a box.
    bool answeredByEscape = false;
    QObject::connect(text, &QLineEdit::textEdited, [&](const QString& now) {
        if (!now.endsWith(QLatin1Char('#'))) return;
        whenModalUp([&](QWidget& box) {
            QTest::keyClick(&box, Qt::Key_Escape);
            answeredByEscape = !box.isVisible();
            if (!answeredByEscape) static_cast<QDialog&>(box).reject();
        });
        prompt::service().messageBox(QStringLiteral("The character # is not allowed here."), prompt::style::OKOnly,
                                     QStringLiteral("Quillon MT"));
    });
    QTest::keyClick(text, '#');
    EXPECT_TRUE(answeredByEscape) << "the box the key brought did not answer its Escape";
}

}  // namespace
