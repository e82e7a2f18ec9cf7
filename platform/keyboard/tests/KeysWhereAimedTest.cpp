// Keys go where the person aimed them: text typed on through a window's mapping presses none
// of its buttons, a window that came by itself takes no typed key, a key's release goes where
// its press went, the last of several windows gives the keyboard back to the control that had
// it before the first, and keys kept out of the text are told on screen.
#include "platform/keyboard/KeysNotTaken.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/keyboard/Bell.h"
#include "platform/forms/StatusBar.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "PostedCommand.h"
#include "tests/support/EventCounter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A window whose text box has the keyboard, on a clock the test moves; its status bar shows
// the keys not taken.
class KeysWhereAimed : public ::testing::Test {
protected:
    void SetUp() override {
        forms::installKeysWhereAimed();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(text);
        layout->addWidget(bar);
        bar->setFixedHeight(20);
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
    // Runs `act` on the modal window once it is up and has the keyboard and she has seen it
    // for `seenMs` (the program waits in it meanwhile).
    void whenModalUp(std::function<void(QWidget&)> act, int seenMs = forms::kSeeingMs) {
        QTimer::singleShot(0, [this, act, seenMs] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000)) return;
            later(seenMs);
            act(*box);
        });
    }
    static QAbstractButton* buttonOf(QWidget& box, const QString& caption) {
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
            if (button->text().remove(QLatin1Char('&')) == caption) return button;
        return nullptr;
    }
    static qint32 askYesNo() {
        return prompt::service().messageBox(QStringLiteral("Do you want to confirm these values now?"), prompt::style::YesNo,
                                            QStringLiteral("Quillon MT"));
    }
    // Typed as a typist types on, a key every 80 ms.
    void typeOn(QWidget* at, const QString& keys) {
        for (const QChar key : keys) {
            later(80);
            QTest::keyClick(at, key.toLatin1());
        }
    }
    QString notice() const { return bar->findChild<QLabel*>(QStringLiteral("lblNotTaken"))->text(); }
    bool noticeShown() const { return bar->findChild<QLabel*>(QStringLiteral("lblNotTaken"))->isVisible(); }
    void later(int ms) { at = at.addMSecs(ms); }

    QDateTime at = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    rt::ClockOverride clock{[this] { return at; }};
    QWidget window;
    QLineEdit* other = new QLineEdit;
    QLineEdit* text = new QLineEdit;
    forms::StatusBar* bar = new forms::StatusBar;
};

// However the window closes (a key, the program) and however many follow each other or open
// over each other, the last to close gives the keyboard back to the control that had it
// before the first, though another control had it meanwhile.
TEST_F(KeysWhereAimed, TheLastWindowToCloseGivesTheKeyboardBackToTheControlThatHadItBeforeTheFirst) {
    const auto escape = [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    const std::function<void()> shows[] = {
        [&] {
            whenModalUp(escape);
            askYesNo();
        },
        [this] {
            whenModalUp([](QWidget& box) { static_cast<QDialog&>(box).accept(); });
            prompt::service().askText(QStringLiteral("Reason:"), QStringLiteral("Quillon MT"), {}, false);
        },
        [&] {  // a box, then at once another: the keyboard was still on its way back
            whenModalUp(escape);
            askYesNo();
            whenModalUp(escape);
            askYesNo();
        },
        [&] {  // a box that asks again over itself
            whenModalUp([&](QWidget& box) {
                whenModalUp(escape);
                askYesNo();
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, 2000))
                    << "the box below did not get the keyboard back";
                QTest::keyClick(&box, Qt::Key_Escape);
            });
            askYesNo();
        },
        [&] {  // a box over a window that goes while it is up (a login's): back where that one took it from
            QWidget login;
            auto* name = new QLineEdit(&login);
            login.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &login; }, 2000));
            name->setFocus();
            whenModalUp([&](QWidget& box) {
                login.hide();
                QTest::keyClick(&box, Qt::Key_Escape);
            });
            askYesNo();
        },
        [this] {
            QDialog find(&window);  // a modeless dialog, left by Escape
            auto* what = new QLineEdit(&find);
            find.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &find; }, 2000))
                << "a window the user opened did not take the keyboard";
            what->setFocus();
            other->setFocus();  // the program moves the text box's window's focus meanwhile
            text->setFocus();
            QTest::keyClick(what, Qt::Key_Escape);
            EXPECT_FALSE(find.isVisible());
        },
        [&] {  // the work that runs on from the answer replaces the control (the next document's view)
            whenModalUp(escape);
            askYesNo();
            delete std::exchange(text, new QLineEdit);
            window.layout()->addWidget(text);
            text->show();
            text->setFocus();
            QCoreApplication::sendPostedEvents();  // the closing done; the window system has not answered yet
            EXPECT_EQ(QApplication::activeWindow(), &window) << "not active once the closing was done";
        },
    };
    for (const auto& show : shows) {
        later(5000);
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

// A box mapped while the typist types on: no text key presses a button, Space, Return or the
// letter of a button, however long the burst goes on and though she pauses; what it kept is
// told in the status bar, once. Its Alt key answers it at once, Escape or a click after a pause.
TEST_F(KeysWhereAimed, TextTypedOnThroughABoxsMappingPressesNoneOfItsButtons) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> answer;
        qint32 expected;
    } cases[] = {
        {"Alt+N amid the burst", [](QWidget& box) { QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier); }, prompt::answer::No},
        {"Space and N after a pause kept, Escape",
         [this](QWidget& box) {
             later(forms::kTypistsPauseMs + 50);
             QTest::keyClick(box.focusWidget(), Qt::Key_Space);
             QTest::keyClick(box.focusWidget(), Qt::Key_N);
             EXPECT_TRUE(box.isVisible()) << "a text key after a pause answered a box that came amid the burst";
             later(forms::kTypistsPauseMs + 50);
             QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
         },
         prompt::answer::No},
        {"Return after a pause kept, a click",
         [this](QWidget& box) {
             later(forms::kTypistsPauseMs + 50);
             QTest::keyClick(box.focusWidget(), Qt::Key_Return);
             EXPECT_TRUE(box.isVisible()) << "a text key after a pause answered a box that came amid the burst";
             QTest::mouseClick(buttonOf(box, QStringLiteral("Yes")), Qt::LeftButton);
         },
         prompt::answer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        later(5000);
        text->clear();
        typeOn(text, QStringLiteral("Second "));
        bool upThroughTheBurst = false;
        QString told;
        whenModalUp([&](QWidget& box) {
            // 4 s of typing on, Return and the box's letters among it.
            for (int i = 0; i < 5; ++i) {
                typeOn(box.focusWidget(), QStringLiteral("sentence no "));
                later(80);
                QTest::keyClick(box.focusWidget(), Qt::Key_Return);
            }
            upThroughTheBurst = box.isVisible();
            told = notice();
            c.answer(box);
        });
        EXPECT_EQ(askYesNo(), c.expected);
        EXPECT_TRUE(upThroughTheBurst) << "a key typed on answered the box";
        EXPECT_EQ(told, QStringLiteral("Not taken (typed while \"Quillon MT\" was up): 65 keys, from \"sentence no [Return]sentence n...\""));
        EXPECT_TRUE(keyboardInTheText());
        EXPECT_EQ(text->text(), QStringLiteral("Second "));
    }
    EXPECT_TRUE(noticeShown());
}

// A button's Alt key presses it at once, before any timer of the toolkit runs: the typist
// who answers a box by its key waits for nothing.
TEST_F(KeysWhereAimed, AButtonsAltKeyPressesItAtOnce) {
    QDialog box(&window);
    auto* layout = new QVBoxLayout(&box);
    auto* yes = new QPushButton(QStringLiteral("&Yes"));
    auto* keep = new QCheckBox(QStringLiteral("&Keep"));
    layout->addWidget(yes);
    layout->addWidget(keep);
    int clicks = 0;
    QObject::connect(yes, &QPushButton::clicked, [&] { ++clicks; });
    box.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, 2000));
    later(forms::kTypistsPauseMs + 50);
    QTest::keyClick(&box, Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), yes);
    QTest::keyClick(&box, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(keep->isChecked());
}

// A modeless window mapped amid a burst has the keyboard, and the burst's keys go into none of
// it nor into the text behind it: kept and told; after a pause its own keys are its own. One
// the typist opened to type into (a search) takes the burst from its first character on,
// Return included.
TEST_F(KeysWhereAimed, AWindowMappedAmidABurstKeepsItsKeysUnlessItsTextBoxTookThem) {
    QTest::keyClicks(text, QStringLiteral("seven"));
    QDialog notice(&window);
    auto* yes = new QPushButton(QStringLiteral("Yes"), &notice);
    int pressed = 0;
    QObject::connect(yes, &QPushButton::clicked, [&] { ++pressed; });
    notice.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &notice; }, 2000));
    yes->setFocus();
    typeOn(yes, QStringLiteral(" ty"));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(text->text(), QStringLiteral("seven"));
    EXPECT_EQ(forms::keysNotTaken().notice(), QStringLiteral("Not taken (typed while \"\" was up): \" ty\""));
    later(forms::kTypistsPauseMs + 50);
    QTest::keyClick(yes, Qt::Key_Space);
    EXPECT_EQ(pressed, 1);
    notice.hide();
    ASSERT_TRUE(keyboardInTheText());

    QDialog search(&window);
    auto* what = new QLineEdit(&search);
    int found = 0;
    QObject::connect(what, &QLineEdit::returnPressed, [&] { ++found; });
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    search.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &search; }, 2000));
    typeOn(what, QStringLiteral("word"));
    QTest::keyClick(what, Qt::Key_Return);
    EXPECT_EQ(what->text(), QStringLiteral("word"));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(text->text(), QStringLiteral("seven"));
    search.hide();
    ASSERT_TRUE(keyboardInTheText());

    // A date box is not opened to type words into: the burst goes into neither.
    QDialog range(&window);
    auto* date = new QDateEdit(QDate(2026, 3, 2), &range);
    const QString dateShown = date->text();
    QTest::keyClick(text, Qt::Key_F2);  // the key that opens it
    range.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &range; }, 2000));
    date->setFocus();
    typeOn(QApplication::focusWidget(), QStringLiteral(" yes"));
    EXPECT_EQ(date->text(), dateShown);
    EXPECT_EQ(text->text(), QStringLiteral("seven"));
}

// A window that comes by itself keeps none of the text's keys, typed or not before it came
// up and however long it has been up, though the window manager gives it the keyboard; its
// Alt key answers it from the text, and a click gives it its keys.
TEST_F(KeysWhereAimed, AWindowThatComesByItselfTakesNoTypedKeyButItsAltKeys) {
    QWidget offer;
    offer.setWindowFlag(Qt::Dialog);
    forms::comesByItself(offer);
    auto* yes = new QPushButton(QStringLiteral("&Yes"), &offer);
    auto* no = new QPushButton(QStringLiteral("&No"), &offer);
    no->move(0, 40);
    EXPECT_EQ(forms::altKeysOf(offer), QStringLiteral("Alt+Y Yes, Alt+N No"));
    int yeses = 0, noes = 0;
    QObject::connect(yes, &QPushButton::clicked, [&] { ++yeses; });
    QObject::connect(no, &QPushButton::clicked, [&] { ++noes; });
    offer.show();
    EXPECT_TRUE(keyboardInTheText()) << "it took the keyboard";

    later(10000);
    offer.activateWindow();  // the window manager, the pointer resting where it mapped
    EXPECT_TRUE(keyboardInTheText());
    yes->setFocus();
    QTest::keyClicks(yes, QStringLiteral("The "));
    EXPECT_EQ(yeses, 0);
    EXPECT_EQ(text->text(), QStringLiteral("The "));

    QTest::keyClick(text, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(noes, 1);
    EXPECT_EQ(text->text(), QStringLiteral("The "));

    QTest::mouseClick(yes, Qt::LeftButton);
    EXPECT_EQ(yeses, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &offer; }, 2000));
    QTest::keyClick(yes, Qt::Key_Space);
    EXPECT_EQ(yeses, 2);
    EXPECT_EQ(text->text(), QStringLiteral("The "));
}

// Each run of keys not taken rings one bell and is told whole; a run for another reason, or
// after a while, is a new notice.
TEST_F(KeysWhereAimed, KeysNotTakenAreToldRunByRun) {
    auto& told = forms::keysNotTaken();
    const auto keep = [&](const QString& keys, const QString& why) {
        for (const QChar key : keys) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(key));
            told.keep(press, why);
        }
    };
    const forms::BeepRecorder bells;
    later(10000);
    keep(QStringLiteral("Next "), QStringLiteral("while the dictation loaded"));
    keep(QStringLiteral("patient"), QStringLiteral("while the dictation loaded"));
    EXPECT_EQ(notice(), QStringLiteral("Not taken (typed while the dictation loaded): \"Next patient\""));
    // Too soon to have been read: the new run is told first, the unread one after it, not
    // in its place.
    later(200);
    keep(QStringLiteral("is"), QStringLiteral("while \"Quillon MT\" was up"));
    EXPECT_EQ(told.notice(), QStringLiteral("Not taken (typed while \"Quillon MT\" was up): \"is\"; "
                                            "Not taken (typed while the dictation loaded): \"Next patient\""));
    later(forms::KeysNotTaken::kSameRunMs + 1);
    keep(QStringLiteral("here"), QStringLiteral("while \"Quillon MT\" was up"));
    EXPECT_EQ(told.notice(), QStringLiteral("Not taken (typed while \"Quillon MT\" was up): \"here\""));
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(bells.count(), 3) << "one bell a run";
}

// A long run is told in the status bar's line by its count and its start; the notice's tip and
// the box a click on it opens hold every key as typed, and the box's text is selected for her
// to copy. The notice waits for that click past her answer to the box that kept the keys.
TEST_F(KeysWhereAimed, ALongRunOfKeptKeysIsReadWholeFromItsNotice) {
    later(24 * 3600 * 1000);  // past the notices of the cases before
    const QString typed = QStringLiteral("The patient is a 54-year-old man with  chest pain <3 days & no fever.");
    for (const QChar key : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(key));
        forms::keysNotTaken().keep(press, QStringLiteral("while \"Quillon MT\" was up"));
    }
    const QString whole = QStringLiteral("Not taken (typed while \"Quillon MT\" was up): \"%1\"").arg(typed);
    EXPECT_EQ(notice(), QStringLiteral("Not taken (typed while \"Quillon MT\" was up): %1 keys, from \"%2...\"")
                            .arg(typed.size())
                            .arg(typed.left(30)));
    EXPECT_EQ(forms::keysNotTaken().whole(), whole);
    auto* label = bar->findChild<QLabel*>(QStringLiteral("lblNotTaken"));
    QTextDocument tip;
    tip.setHtml(label->toolTip());
    EXPECT_EQ(tip.toPlainText(), whole);

    // Her answer to the box that kept them leaves the notice for her to read once it has gone.
    later(forms::KeysNotTaken::kReadingMs);
    QDialog kept(&window);
    kept.setModal(true);
    kept.show();
    forms::keysNotTaken().actedOn();
    kept.hide();
    EXPECT_TRUE(noticeShown()) << "the answer to the box took the notice away";

    // Clicked through its window, as the window system hands the click over: the press takes
    // the notice away before it reaches it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, label->mapTo(&window, label->rect().center()));
    QDialog* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = window.findChild<QDialog*>(QStringLiteral("dlgNotTaken"))) != nullptr; }, 2000))
        << "a click on the notice showed nothing";
    const auto* keys = box->findChild<QPlainTextEdit*>();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isReadOnly());
    EXPECT_EQ(keys->toPlainText(), whole);
    EXPECT_EQ(keys->textCursor().selectedText(), whole);
    box->reject();
}

// The notice of kept keys stands until she acts once it could be read: the keys typed on
// straight after them do not take it away, a key after a pause or a click does.
TEST_F(KeysWhereAimed, TheNoticeOfKeptKeysStaysUntilSheActs) {
    const struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"a key after a pause", [this] { QTest::keyClick(text, Qt::Key_B); }},
        {"a click", [this] { QTest::mouseClick(text, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        later(24 * 3600 * 1000);
        QKeyEvent kept(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        forms::keysNotTaken().keep(kept, QStringLiteral("while \"Quillon MT\" was up"));
        typeOn(text, QStringLiteral("on and on and on and on and on"));  // past the reading time
        EXPECT_EQ(notice(), QStringLiteral("Not taken (typed while \"Quillon MT\" was up): \"x\""))
            << "keys typed on without a pause took the notice away";
        later(forms::kTypistsPauseMs);
        c.act();
        EXPECT_TRUE(QTest::qWaitFor([&] { return notice().isEmpty(); }, 1000)) << notice().toStdString();  // once the click is done
    }
}

// A key sooner after a box mapped than a person sees it, typed after a pause, answers it not:
// Return and Escape are kept and told; once she has seen it, Return presses its default button.
TEST_F(KeysWhereAimed, AKeySoonerAfterABoxMappedThanAPersonSeesItAnswersItNot) {
    later(24 * 3600 * 1000);  // past the notices of the cases before
    bool upAfterTheKeys = false;
    whenModalUp([&](QWidget& box) {
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
        QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
        upAfterTheKeys = box.isVisible();
        later(forms::kSeeingMs);
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    }, 50);
    EXPECT_EQ(askYesNo(), prompt::answer::Yes);
    EXPECT_TRUE(upAfterTheKeys) << "a key 50 ms after the box mapped answered it";
    EXPECT_EQ(notice(), QStringLiteral("Not taken (typed while \"Quillon MT\" was up): \"[Return][Esc]\""));
    EXPECT_TRUE(keyboardInTheText());
}

// A box her command key opened came at her asking: her Return once she has seen it answers
// it, though within a typist's pause of the command; words typed straight on from the command
// press nothing of it, however long she types.
TEST_F(KeysWhereAimed, ABoxHerCommandKeyOpenedTakesHerReturnOnceSeenButNotTheWordsTypedOn) {
    const struct Case {
        const char* name;
        QString typedOn;  // from the command on, a key every 80 ms
        qint32 expected;
    } cases[] = {
        {"Return alone, 0.35 s after it mapped", QString(), prompt::answer::Yes},
        {"words typed straight on, then Return, then Escape after a pause", QStringLiteral("denies any pain"),
         prompt::answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        later(24 * 3600 * 1000);  // past the notices of the cases before
        bool upAfterTheWords = false;
        qint32 answered = -1;
        QShortcut command(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), &window);
        QObject::connect(&command, &QShortcut::activated, &window, [&] {
            later(50);
            whenModalUp([&](QWidget& box) {
                typeOn(box.focusWidget(), c.typedOn);
                if (!c.typedOn.isEmpty()) later(80);
                QTest::keyClick(box.focusWidget(), Qt::Key_Return);
                upAfterTheWords = box.isVisible();
                if (!box.isVisible()) return;
                later(forms::kTypistsPauseMs + 50);
                QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
            }, c.typedOn.isEmpty() ? 350 : 0);
            answered = askYesNo();
        });
        typeOn(text, QStringLiteral("pain"));
        later(80);
        QTest::keyClick(text, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(answered, c.expected);
        if (!c.typedOn.isEmpty()) { EXPECT_TRUE(upAfterTheWords) << "a word typed on from the command answered the box"; }
        EXPECT_TRUE(keyboardInTheText());
    }
}

// Letters typed straight on after her command key opened a window, read before that window
// has the keyboard (a program at work reads its keys late, and until then the window system
// sends them to the window she left): they reach neither window, and are told.
TEST_F(KeysWhereAimed, LettersTypedOnPastTheWindowHerCommandKeyOpenedReachNotTheFieldSheLeft) {
    later(24 * 3600 * 1000);  // past the notices of the cases before
    QWidget queue;
    queue.setWindowTitle(QStringLiteral("Dictations in the Queue"));
    auto* filter = new QLineEdit(&queue);
    QShortcut command(QKeySequence(Qt::ALT | Qt::Key_Q), &window);
    QObject::connect(&command, &QShortcut::activated, &queue, [&] { queue.show(); });
    text->setText(QStringLiteral("Pruett, Lena"));
    text->setCursorPosition(9);
    later(80);
    QTest::keyClick(text, Qt::Key_Q, Qt::AltModifier);
    ASSERT_TRUE(queue.isVisible());
    ASSERT_NE(QApplication::activeWindow(), &queue) << "the window had the keyboard at once: the keys would not reach the field";
    typeOn(text, QStringLiteral("hmrwb"));
    EXPECT_EQ(text->text().toStdString(), "Pruett, Lena");
    EXPECT_EQ(filter->text().toStdString(), "");
    EXPECT_EQ(notice().toStdString(), "Not taken (typed while \"Dictations in the Queue\" was up): \"hmrwb\"");
}

// A box that opens in answer to her key (a login's Return, which closed the login form) came
// at her asking, not while she was typing, though it maps within a typist's pause of that key:
// her Return, once she has seen it, answers it.
TEST_F(KeysWhereAimed, ABoxThatCameInAnswerToTheKeyThatClosedAWindowTakesHerReturn) {
    later(24 * 3600 * 1000);  // past the notices of the cases before
    QWidget login;
    auto* password = new QLineEdit(&login);
    login.show();
    forms::giveKeyboardTo(*password);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == password; }, 2000));
    qint32 answered = -1;
    QObject::connect(password, &QLineEdit::returnPressed, &login, [&] {
        login.hide();
        later(150);
        whenModalUp([&](QWidget& box) {
            QTest::keyClick(box.focusWidget(), Qt::Key_Return);
            if (box.isVisible()) QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
        }, 800);
        answered = askYesNo();
    });
    typeOn(password, QStringLiteral("secret"));
    later(80);
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(answered, prompt::answer::Yes) << "her Return 0.8 s after the box she asked for mapped did not answer it";
}

// The keyboard given back after boxes one after another comes with the caret and the selection
// the control had before the first, though the control selects its whole value whenever it gets
// the keyboard: her next word goes where the caret was.
// A box of the header selects its whole value whenever it gets the keyboard.
struct SelectsAllOnFocus : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) static_cast<QLineEdit*>(watched)->selectAll();
        return false;
    }
};

// A caret or a selection put in a line before the keyboard leaves it: from its anchor to its
// position.
struct CaretCase {
    const char* name;
    int anchor, position;
};
void placeCaret(QLineEdit& line, const QString& value, const CaretCase& c) {
    line.setText(value);
    line.setSelection(c.anchor, c.position - c.anchor);
    if (c.anchor == c.position) line.setCursorPosition(c.position);
}
// The keyboard back, the caret and the selection are as placed, and a letter typed goes there.
void expectCaretAsPlaced(QLineEdit& line, const QString& value, const CaretCase& c) {
    const int from = std::min(c.anchor, c.position), to = std::max(c.anchor, c.position);
    EXPECT_EQ(line.cursorPosition(), c.position);
    EXPECT_EQ(line.selectedText(), value.mid(from, to - from));
    QTest::keyClick(&line, Qt::Key_Z);
    EXPECT_EQ(line.text(), value.left(from) + QLatin1Char('z') + value.mid(to));
}

TEST_F(KeysWhereAimed, TheKeyboardComesBackWithTheCaretAndTheSelectionItHad) {
    SelectsAllOnFocus selectsAll;
    const auto escape = [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    const CaretCase cases[] = {{"the caret at the end", 6, 6}, {"the caret inside", 2, 2}, {"a part selected", 1, 4}};
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        later(5000);
        placeCaret(*text, QStringLiteral("M55501"), c);
        text->installEventFilter(&selectsAll);
        whenModalUp(escape);
        askYesNo();
        whenModalUp(escape);
        askYesNo();
        ASSERT_TRUE(keyboardInTheText());
        QTest::qWait(50);
        text->removeEventFilter(&selectsAll);
        expectCaretAsPlaced(*text, QStringLiteral("M55501"), c);
    }
}

// Work that runs on from a box's closing (the editor's "activate the report" after its pending
// note) asks whether the closing gave the keyboard back to a control, which keeps it: so it is
// while the control has it, and not once she moved it or another window opened.
TEST_F(KeysWhereAimed, AClosingThatGaveTheKeyboardBackIsToldWhileTheControlHasIt) {
    const auto escape = [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    whenModalUp(escape);
    askYesNo();
    EXPECT_TRUE(forms::keyboardGivenBack());
    other->setFocus();
    EXPECT_FALSE(forms::keyboardGivenBack()) << "another control has the keyboard";
    text->setFocus();
    QTimer::singleShot(0, [] { EXPECT_FALSE(forms::keyboardGivenBack()) << "a box is up"; });
    whenModalUp(escape);
    askYesNo();
}

// A menu opened over the box with the mouse and left (by Escape, or by a pick of the window it
// opens, closed in its turn) gives the keyboard back with the caret and the selection the box had
// before the menu, though the box selects its whole value as the menu gives the keyboard back.
TEST_F(KeysWhereAimed, AMenuOpenedWithTheMouseGivesTheKeyboardBackWithTheCaretAndTheSelection) {
    SelectsAllOnFocus selectsAll;
    const auto escape = [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    QMenu menu(&window);
    QAction* about = menu.addAction(QStringLiteral("About"));
    QObject::connect(about, &QAction::triggered, [&] {
        whenModalUp(escape);
        askYesNo();
    });
    const CaretCase c{"the caret inside", 2, 2};
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "a window picked from the menu" : "the menu's Escape");
        later(5000);
        placeCaret(*text, QStringLiteral("M55501"), c);
        text->installEventFilter(&selectsAll);
        menu.popup(window.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, 2000));
        if (picked)
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(about).center());
        else
            QTest::keyClick(&menu, Qt::Key_Escape);
        ASSERT_TRUE(keyboardInTheText());
        QTest::qWait(50);
        text->removeEventFilter(&selectsAll);
        expectCaretAsPlaced(*text, QStringLiteral("M55501"), c);
    }
}

// A panel that takes the place of the text box in its window (a search) and leaves by
// Escape: the box has the keyboard back with its caret and selection, though the program
// focused another box first and the box selects all when focused, and the Escape's release
// reaches none of it.
TEST_F(KeysWhereAimed, APanelInPlaceOfAWindowGivesTheKeyboardBackWithTheCaretAndTheSelection) {
    SelectsAllOnFocus selectsAll;
    auto* panel = new QLineEdit;
    window.layout()->addWidget(panel);
    struct LeavesByEscape : QObject {
        std::function<void()> leave;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
            leave();
            return true;
        }
    } leavesByEscape;
    leavesByEscape.leave = [&] {
        panel->hide();
        text->show();
        other->setFocus();
        forms::giveKeyboardBack(*text);
    };
    panel->installEventFilter(&leavesByEscape);
    const testsupport::EventCounter releasesInTheText(*text, QEvent::KeyRelease);
    const CaretCase cases[] = {{"the caret inside", 3, 3}, {"the whole value selected", 0, 12}};
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        later(5000);
        placeCaret(*text, QStringLiteral("Pruett, Lena"), c);
        text->installEventFilter(&selectsAll);
        forms::keyboardLeaves(*text);
        text->hide();
        panel->show();
        panel->setFocus();
        QTest::keyPress(panel, Qt::Key_Escape);
        ASSERT_TRUE(keyboardInTheText());
        const int releases = releasesInTheText.count();
        QTest::keyRelease(text, Qt::Key_Escape);  // the window system sends it where the keyboard is now
        QTest::qWait(50);
        EXPECT_EQ(releasesInTheText.count(), releases);
        text->removeEventFilter(&selectsAll);
        expectCaretAsPlaced(*text, QStringLiteral("Pruett, Lena"), c);
    }
}

// Letters typed straight on after a command key whose command only posts its work (the
// queue's key, from a header field that selects its value whenever it gets the keyboard),
// read with the key before that work has run and opened its window: they reach neither the
// field nor the window, and are told; the field keeps its value and its caret, and has them
// back when the window goes.
TEST_F(KeysWhereAimed, LettersReadWithACommandKeyWhoseWorkIsPostedReachNotTheFieldSheLeft) {
    later(24 * 3600 * 1000);  // past the notices of the cases before
    QWidget queue;
    queue.setWindowTitle(QStringLiteral("Dictations in the Queue"));
    auto* filter = new QLineEdit(&queue);
    const testsupport::PostedCommand command(window, QKeySequence(Qt::ALT | Qt::Key_Q), [&] { queue.show(); });
    SelectsAllOnFocus selectsAll;
    const CaretCase inside{"the caret inside", 9, 9};
    placeCaret(*text, QStringLiteral("Pruett, Lena"), inside);
    text->installEventFilter(&selectsAll);
    later(80);
    // In one batch: no event is read between the keys.
    QTest::keyClick(text, Qt::Key_Q, Qt::AltModifier);
    typeOn(text, QStringLiteral("hmrwb"));
    ASSERT_FALSE(queue.isVisible()) << "the command's work ran before the letters were read";
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue.isVisible() && !notice().isEmpty(); }, 2000)) << "no window, or no notice";
    EXPECT_EQ(text->text().toStdString(), "Pruett, Lena");
    EXPECT_EQ(text->cursorPosition(), 9);
    EXPECT_EQ(filter->text().toStdString(), "");
    EXPECT_EQ(notice().toStdString(), "Not taken (typed while \"Dictations in the Queue\" was up): \"hmrwb\"");
    later(forms::kTypistsPauseMs + 50);
    queue.hide();
    ASSERT_TRUE(keyboardInTheText());
    QTest::qWait(50);
    text->removeEventFilter(&selectsAll);
    expectCaretAsPlaced(*text, QStringLiteral("Pruett, Lena"), inside);
}

// Escape in a box's open list closes the list alone: the box stays, its list's choice as it
// was, and the next Escape is the box's.
TEST_F(KeysWhereAimed, EscapeInAnOpenListClosesTheListAlone) {
    QDialog box;
    auto* list = new QComboBox(&box);
    list->addItems({QStringLiteral("mtreview"), QStringLiteral("qa")});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    list->setFocus();
    list->showPopup();
    QWidget* popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }, 2000));
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }, 2000)) << "the list stayed open";
    EXPECT_TRUE(box.isVisible()) << "the list's Escape closed the box";
    EXPECT_EQ(list->currentText(), QStringLiteral("mtreview"));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible()) << "the box's own Escape left it up";
}

// A window of its own over the test's, as help is, left by Escape.
struct HelpLike : QWidget {
    explicit HelpLike(QWidget& owner) : QWidget(&owner, Qt::Window) {}
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) close();
    }
};
// The offscreen platform activates no window of its own: it is activated as the window
// system would.
bool helpHasTheKeyboard(HelpLike& help) {
    help.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &help; }, 2000);
}

// A pop-up she types into (a picker), with a window she opens from it (help), twice: the
// pop-up is not closed under the window and, the window left by Escape, stands again with the
// keyboard in its line, its text, caret and selection as they were. A click elsewhere while
// the window is up closes it.
TEST_F(KeysWhereAimed, APopUpSheTypesIntoStandsAgainWhenTheWindowSheOpenedFromItCloses) {
    QWidget popup(nullptr, Qt::Popup);
    forms::standsUnderWindows(popup);
    auto* line = new QLineEdit(&popup);
    popup.resize(200, 24);
    const testsupport::EventCounter closes(popup, QEvent::Close);
    const CaretCase cases[] = {{"the caret inside", 1, 1}, {"a part selected", 2, 0}};
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        popup.show();
        line->setFocus(Qt::PopupFocusReason);
        placeCaret(*line, QStringLiteral("xyz"), c);
        HelpLike help(window);
        help.show();
        EXPECT_FALSE(popup.isVisible()) << "the pop-up holds the keys of the window over it";
        EXPECT_EQ(closes.count(), 0) << "the window closed the pop-up";
        ASSERT_TRUE(helpHasTheKeyboard(help));
        QTest::keyClick(&help, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup.isVisible() && QApplication::focusWidget() == line; }, 2000))
            << "the pop-up did not stand again with the keyboard";
        QTest::qWait(50);
        EXPECT_EQ(line->text(), QStringLiteral("xyz"));
        expectCaretAsPlaced(*line, QStringLiteral("xyz"), c);
    }
    HelpLike help(window);
    help.show();
    ASSERT_TRUE(helpHasTheKeyboard(help));
    QTest::mouseClick(text, Qt::LeftButton);
    help.close();
    QTest::qWait(50);
    EXPECT_FALSE(popup.isVisible()) << "a click elsewhere left the pop-up to stand again";
    EXPECT_EQ(closes.count(), 1);
}

}  // namespace

namespace {

// What the window that shows reports says of its report, as the test sets it.
struct ReportShown final : forms::ReportWindow {
    Report now = Report::Open;
    Report report() const override { return now; }
};

// The key presses that reach a control, by their keys, in their order.
class PressesSeen : public QObject {
public:
    explicit PressesSeen(QObject& watched) { watched.installEventFilter(this); }
    QList<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

}  // namespace

// The window that shows reports takes text only while one is in: typed while one closes or the
// next loads, or while none is open, it is told at once as not taken, never left in a page no
// report holds. Its command keys typed while a report is replaced wait for the next and come
// in their order, a key typed once it is in behind them; with none open they act at once.
TEST_F(KeysWhereAimed, TheWindowOfTheReportsTakesTextOnlyWhileOneIsIn) {
    using Report = forms::ReportWindow::Report;
    const struct Case {
        const char* name;
        Report report;
        QString told;
        QList<int> commandsAtOnce;
    } cases[] = {
        {"while a dictation is replaced", Report::Replacing, QStringLiteral("while a dictation was closing or loading"), {}},
        {"while none is open", Report::None, QStringLiteral("while no dictation was open"), {Qt::Key_F5, Qt::Key_F6}},
    };
    ReportShown reports;
    forms::showsReports(window, &reports);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        later(24 * 3600 * 1000);  // past the notices of the cases before
        reports.now = c.report;
        text->clear();
        PressesSeen seen(*text);
        QTest::keyClicks(text, QStringLiteral("w01 w02"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClick(text, Qt::Key_F5);
        QTest::keyClick(text, Qt::Key_F6);
        EXPECT_EQ(text->text(), QString());
        EXPECT_EQ(forms::keysNotTaken().notice(), QStringLiteral("Not taken (typed %1): \"w01 w02[Return]\"").arg(c.told));
        EXPECT_EQ(notice(), forms::keysNotTaken().notice()) << "not shown in the status bar";
        EXPECT_EQ(seen.keys, c.commandsAtOnce);

        reports.now = Report::Open;
        QTest::keyClick(text, Qt::Key_F7);
        QTest::keyClicks(text, QStringLiteral("in"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return text->text() == QLatin1String("in"); }, 2000)) << text->text().toStdString();
        EXPECT_EQ(seen.keys, (QList<int>{Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_I, Qt::Key_N}));
    }
    forms::showsReports(window, nullptr);
}

// A box that her Return in a one-line box brought (a search's results, while the search stays
// up) came at her asking: once she has seen it, after a pause, her Space answers it. One that
// came after a Return in a text of many lines came while she typed, and takes no text key.
TEST_F(KeysWhereAimed, ABoxHerReturnInAOneLineBoxBroughtTakesHerKeysOnceSeen) {
    const struct Case {
        const char* name;
        QWidget* typedInto;
        bool answeredBySpace;
    } cases[] = {
        {"a one-line box", new QLineEdit, true},
        {"a text of many lines", new QTextEdit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        later(24 * 3600 * 1000);  // past the notices of the cases before
        QDialog search(&window);
        (new QVBoxLayout(&search))->addWidget(c.typedInto);
        search.show();
        forms::giveKeyboardTo(*c.typedInto);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.typedInto; }, 2000));
        typeOn(c.typedInto, QStringLiteral("Duarte"));
        later(80);
        QTest::keyClick(c.typedInto, Qt::Key_Return);
        later(150);
        bool upAfterSpace = false;
        whenModalUp([&](QWidget& box) {
            QTest::keyClick(box.focusWidget(), Qt::Key_Space);
            upAfterSpace = box.isVisible();
            if (upAfterSpace) QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
        }, forms::kTypistsPauseMs + 100);
        const qint32 answer = askYesNo();
        EXPECT_EQ(!upAfterSpace, c.answeredBySpace);
        EXPECT_EQ(answer == prompt::answer::Yes, c.answeredBySpace);
        search.hide();
    }
}

// A key the rule sends on from another window is judged in the window of the reports as her
// own keys are there: read after the box it was typed at closed, or typed into a window that
// came by itself, it reaches no page while no report is in, and is told.
TEST_F(KeysWhereAimed, AKeySentOnToTheWindowOfTheReportsIsKeptWhileNoneIsIn) {
    using Report = forms::ReportWindow::Report;
    ReportShown reports;
    reports.now = Report::None;
    forms::showsReports(window, &reports);
    const struct Case {
        const char* name;
        bool byItself;
    } cases[] = {{"read after its box closed", false}, {"typed into a window that came by itself", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        later(24 * 3600 * 1000);  // past the notices of the cases before
        text->clear();
        ASSERT_TRUE(keyboardInTheText());
        QWidget other(&window, Qt::Window);
        auto* itsBox = new QLineEdit(&other);
        if (c.byItself) forms::comesByItself(other);
        other.show();
        if (!c.byItself) other.hide();
        QTest::keyClick(itsBox, Qt::Key_O);
        EXPECT_EQ(text->text(), QString()) << "the key reached the page";
        EXPECT_EQ(itsBox->text(), QString());
        EXPECT_EQ(forms::keysNotTaken().notice(), QStringLiteral("Not taken (typed while no dictation was open): \"o\""));
    }
    forms::showsReports(window, nullptr);
}
