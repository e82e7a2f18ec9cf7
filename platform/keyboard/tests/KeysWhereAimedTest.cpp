// Keys go where the person aimed them: text typed on through a window's mapping presses none
// of its buttons, a window that came by itself takes no typed key, a key's release goes where
// its press went, the last of several windows gives the keyboard back to the control that had
// it before the first, and keys kept out of the text are told on screen.
#include "KeysWhereAimedFixture.h"

namespace {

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
        [&] {  // work queued just before her answer (the dictation's load, come as she answered) runs after the closing
            bool heard = false;
            whenModalUp([&](QWidget& box) {
                QMetaObject::invokeMethod(
                    qApp,
                    [&] {
                        const testsupport::EventCounter focusIns(*other, QEvent::FocusIn);
                        other->setFocus();  // the load's focus on its way, which the header logs
                        heard = focusIns.count() == 1;
                        text->setFocus();
                    },
                    Qt::QueuedConnection);
                escape(box);
            });
            askYesNo();
            QCoreApplication::sendPostedEvents();  // the window system has not answered yet
            EXPECT_TRUE(heard) << "the work ran in a window not yet active: its control never heard it had the keyboard";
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
    EXPECT_FALSE(forms::altMayAnswerAWindowByItself());
    offer.show();
    EXPECT_TRUE(keyboardInTheText()) << "it took the keyboard";
    EXPECT_TRUE(forms::altMayAnswerAWindowByItself()) << "an Alt pressed in the text may begin her answer to it";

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
    offer.hide();
    EXPECT_FALSE(forms::altMayAnswerAWindowByItself());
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

}  // namespace
