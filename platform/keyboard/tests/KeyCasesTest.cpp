// Every row of the keyboard rule's table is walked: real windows meet the key the row speaks
// of, and that row, no other, decides it, and the key does what the row says.
#include "KeyCaseWalk.h"

#include <QFile>
#include <QTextEdit>

namespace {

using namespace keycasewalk;

void offeredAgainToAParent(Walk& w) {
    const testsupport::EventCounter pressesInTheWindow(w.window, QEvent::KeyPress);
    QTest::keyClick(w.text, Qt::Key_F5);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *w.text), KeyCase::Taken);
    EXPECT_EQ(w.decided(QEvent::KeyPress, w.window), KeyCase::OfferedAgainToAParent);
    EXPECT_EQ(pressesInTheWindow.count(), 1) << "the key its text left never reached the window";
}

void programsOwnKey(Walk& w) {
    w.reportsAre(forms::ReportWindow::Report::None);  // that would keep her own key
    QKeyEvent made(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(w.text, &made);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *w.text), KeyCase::ProgramsOwnKey);
    EXPECT_EQ(w.text->text().toStdString(), "a");
}

// Its command only posts its work, which opens nothing: the keys read behind the key before
// that work has run wait for it, then go in their order where it left the keyboard in the
// window: where they were sent, or the control it gave the keyboard to (a panel's toggle
// giving it back to the field she had left for the panel).
void heldBehindItsCommand(Walk& w) {
    for (QLineEdit* keyboardAfter : {w.text, w.panel}) {
        SCOPED_TRACE(keyboardAfter == w.text ? "the work leaves the keyboard" : "the work moves the keyboard");
        w.text->setFocus();
        w.text->clear();
        int worked = 0;
        const testsupport::PostedCommand command(w.window, QKeySequence(Qt::ALT | Qt::Key_Q), [&] {
            ++worked;
            keyboardAfter->setFocus();
        });
        QTest::keyClick(w.text, Qt::Key_Q, Qt::AltModifier);
        w.cases.clear();
        w.typeOn(w.text, QStringLiteral("ab"));
        EXPECT_EQ(w.decided(QEvent::KeyPress, *w.text), KeyCase::HeldBehindItsCommand);
        EXPECT_EQ(w.text->text().toStdString(), "") << "given before the command's work ran";
        EXPECT_TRUE(QTest::qWaitFor([&] { return keyboardAfter->text() == QStringLiteral("ab"); }, 2000))
            << "the held keys never came, or not in their order: " << keyboardAfter->text().toStdString();
        EXPECT_EQ(worked, 1);
        if (keyboardAfter != w.text) { EXPECT_EQ(w.text->text().toStdString(), "") << "given where they were sent"; }
        keyboardAfter->clear();
    }
    w.text->setFocus();
}

void textKeptForTheReport(Walk& w, forms::ReportWindow::Report report, KeyCase expected, const QString& why) {
    w.reportsAre(report);
    QTest::keyClick(w.text, Qt::Key_A);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *w.text), expected);
    EXPECT_EQ(w.text->text(), QString());
    EXPECT_EQ(forms::keysNotTaken().notice().toStdString(), QStringLiteral("Not taken (typed %1): \"a\"").arg(why).toStdString());
}
void textWhileNoReportOpen(Walk& w) {
    textKeptForTheReport(w, forms::ReportWindow::Report::None, KeyCase::TextWhileNoReportOpen, QStringLiteral("while no dictation was open"));
}
void textWhileReportReplaced(Walk& w) {
    textKeptForTheReport(w, forms::ReportWindow::Report::Replacing, KeyCase::TextWhileReportReplaced,
                         QStringLiteral("while a dictation was closing or loading"));
}

void heldWhileReportReplaced(Walk& w) {
    const testsupport::EventCounter pressesInTheText(*w.text, QEvent::KeyPress);
    w.reportsAre(forms::ReportWindow::Report::Replacing);
    QTest::keyClick(w.text, Qt::Key_F5);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *w.text), KeyCase::HeldWhileReportReplaced);
    EXPECT_EQ(pressesInTheText.count(), 0) << "given before the next report was in";
    w.reports.now = forms::ReportWindow::Report::Open;  // the next event lets them go
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressesInTheText.count() == 1; }, 2000)) << "the held key never came";
}

// A modeless window mapped amid her burst in the text, its button with the keyboard.
QPushButton* mappedAmidABurst(Walk& w, QDialog& notice) {
    QTest::keyClicks(w.text, QStringLiteral("seven"));
    auto* yes = new QPushButton(QStringLiteral("Yes"), &notice);
    notice.show();
    [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &notice; }, 2000)); }();
    yes->setFocus();
    w.cases.clear();
    return yes;
}

void releaseOfAKeptPress(Walk& w) {
    QDialog notice(&w.window);
    QPushButton* yes = mappedAmidABurst(w, notice);
    const testsupport::EventCounter releasesAtYes(*yes, QEvent::KeyRelease);
    QTest::keyPress(yes, Qt::Key_Space);
    w.cases.clear();
    QTest::keyRelease(yes, Qt::Key_Space);
    EXPECT_EQ(w.decided(QEvent::KeyRelease, *yes), KeyCase::ReleaseOfAKeptPress);
    EXPECT_EQ(releasesAtYes.count(), 0);
}

void releaseWhereItsPressWentIsGone(Walk& w) {
    const OnKey leavesByEscape(*w.panel, QEvent::KeyPress, Qt::Key_Escape, [&] {
        w.panel->hide();
        forms::giveKeyboardBack(*w.text);
    });
    const testsupport::EventCounter releasesInTheText(*w.text, QEvent::KeyRelease);
    w.panel->setFocus();
    QTest::keyPress(w.panel, Qt::Key_Escape);
    ASSERT_TRUE(w.keyboardInTheText());
    w.cases.clear();
    QTest::keyRelease(w.text, Qt::Key_Escape);  // the window system sends it where the keyboard is now
    EXPECT_EQ(w.decided(QEvent::KeyRelease, *w.text), KeyCase::ReleaseWhereItsPressWentIsGone);
    EXPECT_EQ(releasesInTheText.count(), 0);
}

void releaseToWhereItsPressWent(Walk& w) {
    const testsupport::EventCounter releasesInTheText(*w.text, QEvent::KeyRelease);
    // In the same window: an Escape at the report that gave the keyboard back to a field (the
    // header's summary left) is not the field's Escape, which would take her edit back.
    const OnKey leavesByEscape(*w.panel, QEvent::KeyPress, Qt::Key_Escape, [&] { w.text->setFocus(); });
    const testsupport::EventCounter releasesInThePanel(*w.panel, QEvent::KeyRelease);
    w.panel->setFocus();
    QTest::keyPress(w.panel, Qt::Key_Escape);
    ASSERT_TRUE(w.keyboardInTheText());
    w.cases.clear();
    QTest::keyRelease(w.text, Qt::Key_Escape);
    EXPECT_EQ(w.decided(QEvent::KeyRelease, *w.text), KeyCase::ReleaseToWhereItsPressWent);
    EXPECT_EQ(releasesInThePanel.count(), 1);
    EXPECT_EQ(releasesInTheText.count(), 0);
    QTest::keyPress(w.text, Qt::Key_A);
    QDialog find(&w.window);
    auto* what = new QLineEdit(&find);
    ASSERT_NO_FATAL_FAILURE(w.showActive(find));
    const testsupport::EventCounter releasesInFind(*what, QEvent::KeyRelease);
    w.cases.clear();
    QTest::keyRelease(what, Qt::Key_A);
    EXPECT_EQ(w.decided(QEvent::KeyRelease, *what), KeyCase::ReleaseToWhereItsPressWent);
    EXPECT_EQ(releasesInTheText.count(), 1);
    EXPECT_EQ(releasesInFind.count(), 0);
}

// A modeless window that came by itself, its Yes and No marked by Alt letters.
struct Offer {
    explicit Offer(QWidget& parent) : window(&parent, Qt::Dialog) {
        forms::comesByItself(window);
        no->move(0, 40);
        QObject::connect(yes, &QPushButton::clicked, [this] { ++yeses; });
        QObject::connect(no, &QPushButton::clicked, [this] { ++noes; });
        window.show();
    }
    QWidget window;
    QPushButton* yes = new QPushButton(QStringLiteral("&Yes"), &window);
    QPushButton* no = new QPushButton(QStringLiteral("&No"), &window);
    int yeses = 0, noes = 0;
};

void answersAWindowByItself(Walk& w) {
    Offer offer(w.window);
    ASSERT_TRUE(w.keyboardInTheText());
    w.cases.clear();
    QTest::keyClick(w.text, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *w.text), KeyCase::AnswersAWindowByItself);
    EXPECT_EQ(offer.noes, 1);
    EXPECT_EQ(w.text->text(), QString());
}

void byItselfNotClicked(Walk& w) {
    Offer offer(w.window);
    ASSERT_TRUE(w.keyboardInTheText());
    offer.window.activateWindow();  // the window manager, the pointer resting where it mapped
    ASSERT_TRUE(w.keyboardInTheText());
    offer.yes->setFocus();
    w.cases.clear();
    QTest::keyClick(offer.yes, Qt::Key_Space);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *offer.yes), KeyCase::ByItselfNotClicked);
    EXPECT_EQ(offer.yeses, 0);
    EXPECT_EQ(w.text->text(), QStringLiteral(" ")) << "not handed on to the control that had the keyboard";
}

// A list that picks on the Return offered to it and closes before the press comes.
void spentWhereItClosed(Walk& w) {
    QDialog list(&w.window);
    auto* names = new QLineEdit(&list);
    ASSERT_NO_FATAL_FAILURE(w.showActive(list));
    names->setFocus();
    const OnKey picksOnTheOffer(*names, QEvent::ShortcutOverride, Qt::Key_Return, [&] { list.hide(); });
    const testsupport::EventCounter pressesInTheText(*w.text, QEvent::KeyPress);
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(names, Qt::Key_Return);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *names), KeyCase::SpentWhereItClosed);
    EXPECT_EQ(pressesInTheText.count(), 0) << "the pick's Return reached the window below";
}

void takenByTheListItClosed(Walk& w) {
    QWidget list(&w.window, Qt::Popup);
    auto* names = new QLineEdit(&list);
    const OnKey picks(*names, QEvent::KeyPress, Qt::Key_Return, [&] { list.hide(); });
    const auto open = [&] {
        list.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &list; }, 2000));
    };
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::keyClick(names, Qt::Key_Return);  // her pick closes it
    ASSERT_TRUE(w.keyboardInTheText());
    const testsupport::EventCounter pressesInTheText(*w.text, QEvent::KeyPress);
    w.cases.clear();
    QTest::keyClick(names, Qt::Key_Escape);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *names), KeyCase::TakenByTheListItClosed);
    EXPECT_EQ(pressesInTheText.count(), 0) << "the list's Escape reached the window below";
    // Closed by itself (a name completer's, its folder entered), it took none of the keys
    // typed on: they go on where the keyboard is, Return as a letter.
    ASSERT_NO_FATAL_FAILURE(open());
    list.hide();
    ASSERT_TRUE(w.keyboardInTheText());
    w.cases.clear();
    QTest::keyClick(names, Qt::Key_F);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *names), KeyCase::StrayedToWhereTheKeyboardIs);
    EXPECT_EQ(w.text->text().toStdString(), "f") << "the letter typed on after the list went was lost";
    w.cases.clear();
    QTest::keyClick(names, Qt::Key_Return);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *names), KeyCase::StrayedToWhereTheKeyboardIs);
    EXPECT_EQ(pressesInTheText.count(), 2) << "the Return typed on after the list went was lost";
}

void strayedToWhereTheKeyboardIs(Walk& w) {
    QWidget box(&w.window, Qt::Window);
    auto* itsText = new QLineEdit(&box);
    box.show();
    box.hide();
    ASSERT_TRUE(w.keyboardInTheText());
    w.cases.clear();
    QTest::keyClick(itsText, Qt::Key_O);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *itsText), KeyCase::StrayedToWhereTheKeyboardIs);
    EXPECT_EQ(w.text->text(), QStringLiteral("o"));
    EXPECT_EQ(itsText->text(), QString());
}

void typedOnPastItsMapping(Walk& w) {
    QDialog notice(&w.window);
    QPushButton* yes = mappedAmidABurst(w, notice);
    int pressed = 0;
    QObject::connect(yes, &QPushButton::clicked, [&] { ++pressed; });
    w.typeOn(yes, QStringLiteral(" "));
    EXPECT_EQ(w.decided(QEvent::KeyPress, *yes), KeyCase::TypedOnPastItsMapping);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(w.text->text(), QStringLiteral("seven"));
    EXPECT_EQ(forms::keysNotTaken().notice().toStdString(), "Not taken (typed while \"\" was up): \" \"");
}

// A box that holds the program's other windows, with a Yes that has the keyboard.
struct Box {
    explicit Box(QWidget& parent) : window(&parent) {
        window.setWindowTitle(QStringLiteral("Quillon MT"));
        window.setModal(true);
        QObject::connect(yes, &QPushButton::clicked, [this] { ++yeses; });
    }
    QDialog window;
    QPushButton* yes = new QPushButton(QStringLiteral("Yes"), &window);
    int yeses = 0;
};

void boxCameWhileTyping(Walk& w) {
    Box box(w.window);
    w.typeOn(w.text, QStringLiteral("Second "));
    ASSERT_NO_FATAL_FAILURE(w.showActive(box.window));
    box.yes->setFocus();
    w.later(forms::kTypistsPauseMs + 50);  // she paused: no key of that burst
    w.cases.clear();
    QTest::keyClick(box.yes, Qt::Key_Space);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *box.yes), KeyCase::BoxCameWhileTyping);
    EXPECT_EQ(box.yeses, 0);
    EXPECT_TRUE(box.window.isVisible());
}

void soonerThanSeeing(Walk& w) {
    Box box(w.window);
    ASSERT_NO_FATAL_FAILURE(w.showActive(box.window));
    w.later(50);
    w.cases.clear();
    QTest::keyClick(box.yes, Qt::Key_Escape);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *box.yes), KeyCase::SoonerThanSeeing);
    EXPECT_TRUE(box.window.isVisible()) << "an Escape 50 ms after the box mapped answered it";
    EXPECT_EQ(forms::keysNotTaken().notice().toStdString(), "Not taken (typed while \"Quillon MT\" was up): \"[Esc]\"");
}

// A check of words: a list of suggestions and a default Change, greyed while there is none.
void nothingToTypeInto(Walk& w) {
    QDialog check(&w.window);
    check.setWindowTitle(QStringLiteral("Spelling and Grammar"));
    check.setModal(true);
    auto* suggestions = new QListWidget(&check);
    suggestions->addItems({QStringLiteral("received"), QStringLiteral("relieved")});
    suggestions->setCurrentRow(0);
    auto* change = new QPushButton(QStringLiteral("&Change"), &check);
    change->setDefault(true);
    change->setEnabled(false);
    int changes = 0;
    QObject::connect(change, &QPushButton::clicked, [&] {
        ++changes;
        forms::asksAnew(check);  // the next word, in place
    });
    forms::nothingToTypeInto(check);
    ASSERT_NO_FATAL_FAILURE(w.showActive(check));
    suggestions->setFocus();
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(suggestions, Qt::Key_R);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *suggestions), KeyCase::NothingToTypeInto);
    EXPECT_EQ(suggestions->currentRow(), 0) << "the letter moved among the suggestions";
    EXPECT_EQ(forms::keysNotTaken().notice().toStdString(), "Not taken (typed while \"Spelling and Grammar\" was up): \"r\"");
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(suggestions, Qt::Key_Return);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *suggestions), KeyCase::NothingToTypeInto) << "Return with Change greyed";
    // With a suggestion, Return changes the word; the next word it then shows takes no
    // Return sooner than she sees it.
    change->setEnabled(true);
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(suggestions, Qt::Key_Return);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *suggestions), KeyCase::Taken);
    EXPECT_EQ(changes, 1);
    w.later(100);
    w.cases.clear();
    QTest::keyClick(suggestions, Qt::Key_Return);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *suggestions), KeyCase::SoonerThanSeeing);
    EXPECT_EQ(changes, 1) << "a Return typed on past her answer changed the next word";
    // Escape still closes it.
    w.later(forms::kTypistsPauseMs + 50);
    QTest::keyClick(suggestions, Qt::Key_Escape);
    EXPECT_FALSE(check.isVisible());

    // A window that only shows a text (a template's page, her answer No to its question):
    // a letter there is kept out and told, not refused by a box of its own for each.
    QDialog page(&w.window);
    page.setWindowTitle(QStringLiteral("Select a Template"));
    auto* shownText = new QTextEdit(&page);
    shownText->setPlainText(QStringLiteral("CHIEF COMPLAINT:"));
    shownText->setReadOnly(true);
    ASSERT_NO_FATAL_FAILURE(w.showActive(page));
    shownText->setFocus();
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(shownText, Qt::Key_B);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *shownText), KeyCase::NothingToTypeInto);
    EXPECT_EQ(forms::keysNotTaken().notice().toStdString(), "Not taken (typed while \"Select a Template\" was up): \"b\"");

    // A notice with its OK alone: a letter its OK does not mark goes nowhere, told; Return
    // still answers it.
    QMessageBox notice(QMessageBox::NoIcon, QStringLiteral("Quillon MT"), QStringLiteral("No high priority dictations are currently available"),
                       QMessageBox::Ok, &w.window);
    notice.setModal(true);
    w.later(forms::kTypistsPauseMs + 50);
    ASSERT_NO_FATAL_FAILURE(w.showActive(notice));
    QWidget* ok = notice.button(QMessageBox::Ok);
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(ok, Qt::Key_K);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *ok), KeyCase::NothingToTypeInto);
    EXPECT_TRUE(forms::keysNotTaken().notice().startsWith(QStringLiteral("Not taken (typed while \"Quillon MT\" was up): \"k\"")))
        << forms::keysNotTaken().notice().toStdString();
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *ok), KeyCase::Taken);
    EXPECT_FALSE(notice.isVisible()) << "Return did not answer it";
}

void typedIntoItsWordBox(Walk& w) {
    QDialog search(&w.window);
    auto* what = new QLineEdit(&search);
    QTest::keyClick(w.text, Qt::Key_F, Qt::ControlModifier);  // the key that opens it
    ASSERT_NO_FATAL_FAILURE(w.showActive(search));
    w.cases.clear();
    w.typeOn(what, QStringLiteral("w"));
    EXPECT_EQ(w.decided(QEvent::KeyPress, *what), KeyCase::TypedIntoItsWordBox);
    w.typeOn(what, QStringLiteral("ord"));
    EXPECT_EQ(what->text(), QStringLiteral("word"));
}

// A notice with its OK alone (a connection's "Quillon MT Online"): her Get Next's Alt+N at it
// is told, named as she pressed it, and its Alt+O still answers it.
void altKeyNoButtonMarks(Walk& w) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillon MT Online"), QStringLiteral("The connection is back."),
                    QMessageBox::NoButton, &w.window);
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setModal(true);
    ASSERT_NO_FATAL_FAILURE(w.showActive(box));
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(ok, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *ok), KeyCase::AltKeyNoButtonMarks);
    EXPECT_EQ(forms::keysNotTaken().notice().toStdString(), "Not taken (typed while \"Quillon MT Online\" was up): \"[Alt+N]\"");
    EXPECT_TRUE(box.isVisible());
    // Her upload's chord, with Shift, marks no button either.
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(ok, Qt::Key_U, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *ok), KeyCase::AltKeyNoButtonMarks);
    EXPECT_TRUE(forms::keysNotTaken().notice().contains(QStringLiteral("Alt+Shift+U"))) << forms::keysNotTaken().notice().toStdString();
    EXPECT_TRUE(box.isVisible());
    w.later(forms::kTypistsPauseMs + 50);
    QTest::keyClick(ok, Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(box.isVisible()) << "its own Alt key did not answer it";
}

// The news that the connection is back, which holds nothing up: her Get Next's Alt+N at it
// answers it by its OK and then gets the next; a chord of a command the window has not
// (Alt+Shift+U) is still told.
void noticeGivesWayToHerCommand(Walk& w) {
    int gotNext = 0;
    QAction getNext(QStringLiteral("Get Next"), &w.window);
    getNext.setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    w.window.addAction(&getNext);
    QObject::connect(&getNext, &QAction::triggered, [&] { ++gotNext; });
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillon MT Online"), QStringLiteral("The connection is back."),
                    QMessageBox::NoButton, &w.window);
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setModal(true);
    forms::givesWayToHerCommands(box);
    ASSERT_NO_FATAL_FAILURE(w.showActive(box));
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(ok, Qt::Key_U, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *ok), KeyCase::AltKeyNoButtonMarks);
    EXPECT_TRUE(box.isVisible());
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(ok, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *ok), KeyCase::NoticeGivesWayToHerCommand);
    EXPECT_FALSE(box.isVisible()) << "Alt+N left the notice up";
    EXPECT_EQ(gotNext, 0) << "ran before the notice's close gave the keyboard back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return gotNext == 1; }, 2000)) << "Get Next ran " << gotNext << " times";
    EXPECT_TRUE(w.keyboardInTheText());
}

void buttonsAltKeyAtOnce(Walk& w) {
    QDialog box(&w.window);
    auto* yes = new QPushButton(QStringLiteral("&Yes"), &box);
    int clicks = 0;
    QObject::connect(yes, &QPushButton::clicked, [&] { ++clicks; });
    ASSERT_NO_FATAL_FAILURE(w.showActive(box));
    w.later(forms::kTypistsPauseMs + 50);
    w.cases.clear();
    QTest::keyClick(&box, Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(w.decided(QEvent::Shortcut, *yes), KeyCase::ButtonsAltKeyAtOnce);
    EXPECT_EQ(clicks, 1) << "not clicked at once";
}

void taken(Walk& w) {
    QTest::keyClick(w.text, Qt::Key_A);
    EXPECT_EQ(w.decided(QEvent::KeyPress, *w.text), KeyCase::Taken);
    EXPECT_EQ(w.text->text().toStdString(), "a");
}

// The rows only the window system's own dates of keys and of a window's mapping reach; the
// offscreen platform dates neither.
struct RowDatedByX {
    KeyCase row;
    const char* walkedBy;
};
const RowDatedByX kDatedByTheWindowSystem[] = {
    {KeyCase::TextTypedOnIntoTheReport, "the road KeysRoads.TextTypedOnWhileTheNextDictationComesReachesNoReport"},
    {KeyCase::TypedBeforeTheBoxShowed,
     "the road KeysThroughBoxesRoads.LettersTypedBeforeABoxSheDidNotAskForMappedStayInTheFieldSheTypedThemIn, where a letter "
     "typed as the box comes is read once it has the keyboard"},
};

struct RowWalk {
    KeyCase row;
    void (*walk)(Walk&);
};
const RowWalk kWalks[] = {
    {KeyCase::OfferedAgainToAParent, offeredAgainToAParent},
    {KeyCase::ProgramsOwnKey, programsOwnKey},
    {KeyCase::HeldBehindItsCommand, heldBehindItsCommand},
    {KeyCase::TextWhileNoReportOpen, textWhileNoReportOpen},
    {KeyCase::TextWhileReportReplaced, textWhileReportReplaced},
    {KeyCase::HeldWhileReportReplaced, heldWhileReportReplaced},
    {KeyCase::ReleaseOfAKeptPress, releaseOfAKeptPress},
    {KeyCase::ReleaseWhereItsPressWentIsGone, releaseWhereItsPressWentIsGone},
    {KeyCase::ReleaseToWhereItsPressWent, releaseToWhereItsPressWent},
    {KeyCase::AnswersAWindowByItself, answersAWindowByItself},
    {KeyCase::NoticeGivesWayToHerCommand, noticeGivesWayToHerCommand},
    {KeyCase::SpentWhereItClosed, spentWhereItClosed},
    {KeyCase::TakenByTheListItClosed, takenByTheListItClosed},
    {KeyCase::StrayedToWhereTheKeyboardIs, strayedToWhereTheKeyboardIs},
    {KeyCase::ByItselfNotClicked, byItselfNotClicked},
    {KeyCase::TypedOnPastItsMapping, typedOnPastItsMapping},
    {KeyCase::BoxCameWhileTyping, boxCameWhileTyping},
    {KeyCase::SoonerThanSeeing, soonerThanSeeing},
    {KeyCase::NothingToTypeInto, nothingToTypeInto},
    {KeyCase::TypedIntoItsWordBox, typedIntoItsWordBox},
    {KeyCase::AltKeyNoButtonMarks, altKeyNoButtonMarks},
    {KeyCase::ButtonsAltKeyAtOnce, buttonsAltKeyAtOnce},
    {KeyCase::Taken, taken},
};

TEST_P(Walk, ItsRowDecidesTheKey) {
    const KeyCase row = GetParam().decided;
    const auto dated = std::ranges::find(kDatedByTheWindowSystem, row, &RowDatedByX::row);
    if (dated != std::end(kDatedByTheWindowSystem)) GTEST_SKIP() << "needs the window system's dates of keys; walked by " << dated->walkedBy;
    const auto walk = std::ranges::find(kWalks, row, &RowWalk::row);
    ASSERT_TRUE(walk != std::end(kWalks)) << "no walk in kWalks (platform/keyboard/tests/KeyCasesTest.cpp) for the row " << GetParam().name;
    walk->walk(*this);
    EXPECT_TRUE(std::ranges::find(everDecided, row) != everDecided.end())
        << "the row " << GetParam().name << " decided no key of its walk: no branch of the rule names it "
        << "(platform/keyboard/WindowsTurn.cpp, or the stage before or after it)";
}

// The architecture page lists every row as the table reads, in the order the rule asks them.
TEST(KeyCases, TheArchitecturePageListsEveryRowInOrder) {
    QFile page(QStringLiteral(QUILLON_SOURCE_DIR "/docs/ARCHITECTURE.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("## A key press to the document"));
    ASSERT_GE(section, 0);
    qsizetype at = section;
    for (const forms::KeyCaseRow& row : forms::kKeyCases) {
        const QString line = QStringLiteral("| `%1` | %2 | %3 | %4 |")
                                 .arg(QLatin1String(row.name), QString::fromUtf8(row.when), QString::fromUtf8(row.what),
                                      QString::fromUtf8(row.why));
        const qsizetype listed = text.indexOf(line, at);
        EXPECT_GT(listed, at) << "not listed in docs/ARCHITECTURE.md after the row before it: " << line.toStdString();
        if (listed > at) at = listed;
    }
    EXPECT_LT(at, text.indexOf(QStringLiteral("\n## "), section + 1)) << "listed outside the section";
}

INSTANTIATE_TEST_SUITE_P(EveryRow, Walk, ::testing::ValuesIn(forms::kKeyCases),
                         [](const ::testing::TestParamInfo<forms::KeyCaseRow>& row) { return std::string(row.param.name); });

}  // namespace
