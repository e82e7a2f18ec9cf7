// The keyboard comes back as it went: with the caret and the selection the control had, after
// boxes, a menu, a panel or a pop-up that stands under a window; and the window of the reports
// keeps the keys no report is in for.
#include "KeysWhereAimedFixture.h"

#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace {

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

// A window she leaves and opens again (a search) selects its box's words as it opens: her
// first letter replaces them, though a box over the window once gave its box the keyboard back
// with a caret of its own, whether she left the window by a click on its Close button (a button
// that opens nothing) or the window manager closed it.
TEST_F(KeysWhereAimed, AWindowOpenedAgainTakesHerFirstLetterOverItsBoxsSelection) {
    const auto escape = [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    QDialog search(&window);
    auto* words = new QLineEdit;
    auto* close = new QPushButton(QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(&search);
    layout->addWidget(words);
    layout->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, &search, &QDialog::reject);
    const auto openTheSearch = [&] {
        words->setFocus();
        search.show();
        search.activateWindow();
        words->selectAll();
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == words; }, 2000);
    };
    for (const bool byItsButton : {true, false}) {
        SCOPED_TRACE(byItsButton ? "left by a click on its Close button" : "closed by the window manager");
        later(5000);
        words->clear();
        ASSERT_TRUE(openTheSearch());
        later(forms::kSeeingMs);
        typeOn(words, QStringLiteral("sooner"));
        whenModalUp(escape);
        askYesNo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == words; }, 2000)) << "the box had no keyboard back";
        later(2000);
        if (byItsButton)
            QTest::mouseClick(search.windowHandle(), Qt::LeftButton, {}, close->mapTo(&search, close->rect().center()));
        else
            search.close();
        ASSERT_FALSE(search.isVisible());
        ASSERT_TRUE(keyboardInTheText());
        later(5000);
        ASSERT_TRUE(openTheSearch());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(words->selectedText(), QStringLiteral("sooner")) << "the box's words showed no longer selected";
        later(forms::kSeeingMs);
        QTest::keyClick(words, Qt::Key_Z);
        EXPECT_EQ(words->text(), QStringLiteral("z"));
        search.hide();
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
// opens, closed in its turn, though the pick's work put the keyboard in another control first,
// as the word processor's dialogs activate the report) gives the keyboard back with the caret and
// the selection the box had before the menu, though the box selects its whole value as the menu
// gives the keyboard back.
TEST_F(KeysWhereAimed, AMenuOpenedWithTheMouseGivesTheKeyboardBackWithTheCaretAndTheSelection) {
    SelectsAllOnFocus selectsAll;
    const auto escape = [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    QMenu menu(&window);
    QAction* about = menu.addAction(QStringLiteral("About"));
    bool movesTheKeyboardFirst = false;
    QObject::connect(about, &QAction::triggered, [&] {
        if (movesTheKeyboardFirst) other->setFocus();
        whenModalUp(escape);
        askYesNo();
    });
    const CaretCase c{"the caret inside", 2, 2};
    for (const auto& [picked, moves] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        SCOPED_TRACE(!picked ? "the menu's Escape" : moves ? "a window picked, the keyboard moved first" : "a window picked from the menu");
        movesTheKeyboardFirst = moves;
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

// Her right click on a box that had not the keyboard gives the box the keyboard and opens its
// own menu: left by Escape, the menu leaves the keyboard in that box, not in the one she had
// been typing in, and her next letter goes in at the box's caret; its Select All picked, the
// letter replaces the value, the caret not put back where the menu found it.
TEST_F(KeysWhereAimed, ABoxsOwnMenuOpenedByHerRightClickLeavesTheKeyboardInTheBox) {
    const QPoint at = other->mapTo(&window, other->rect().center());
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "Select All picked" : "left by Escape");
        text->setFocus();
        other->setText(QStringLiteral("M55501"));
        QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000))
            << "no menu of the box";
        QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, at);
        const QList<QAction*> actions = menu->actions();
        const auto selectAll = std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->text().startsWith(QLatin1String("Select All")); });
        ASSERT_NE(selectAll, actions.end());
        if (picked)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*selectAll).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000));
        QTest::qWait(50);
        ASSERT_EQ(QApplication::focusWidget(), other) << "the menu gave the keyboard to the box she was typing in";
        QTest::keyClick(other, Qt::Key_Z);
        EXPECT_EQ(other->text(), picked ? QStringLiteral("z") : QStringLiteral("M55501z"));
        EXPECT_TRUE(text->text().isEmpty());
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

// A panel that takes the keyboard in the window (the audio panel) and hides with it: the box it
// took it from has it back with its caret and selection, not the control after the panel; a
// click elsewhere meanwhile leaves it where she put it.
TEST_F(KeysWhereAimed, APanelThatTookTheKeyboardGivesItBackAsItHides) {
    SelectsAllOnFocus selectsAll;
    auto* panel = new QLineEdit;
    window.layout()->addWidget(panel);
    const CaretCase c{"a part selected", 1, 4};
    for (const bool clickedElsewhere : {false, true}) {
        SCOPED_TRACE(clickedElsewhere ? "a click elsewhere meanwhile" : "hidden with the keyboard");
        later(5000);
        placeCaret(*text, QStringLiteral("M55501"), c);
        text->installEventFilter(&selectsAll);
        forms::panelTakesTheKeyboard(*panel);
        panel->show();
        panel->setFocus();
        if (clickedElsewhere) other->setFocus(Qt::MouseFocusReason);
        panel->hide();
        QTest::qWait(50);
        text->removeEventFilter(&selectsAll);
        if (clickedElsewhere) {
            EXPECT_TRUE(other->hasFocus()) << "the keyboard left where she put it";
            continue;
        }
        ASSERT_TRUE(keyboardInTheText());
        expectCaretAsPlaced(*text, QStringLiteral("M55501"), c);
    }
}

// The audio panel hides by its own Escape with the keyboard, and the toolkit moves it to the
// control after the panel, a field that selects its value: the letters read in the same batch
// as that Escape go where she was, and the field keeps its value.
TEST_F(KeysWhereAimed, LettersReadWithThePanelsEscapeGoWhereSheWasNotToTheControlAfterIt) {
    struct HidesByItsEscape : QLineEdit {
        void keyPressEvent(QKeyEvent* key) override {
            if (key->key() == Qt::Key_Escape) hide();
            else QLineEdit::keyPressEvent(key);
        }
    };
    auto* panel = new HidesByItsEscape;
    window.layout()->addWidget(panel);
    QWidget::setTabOrder(panel, other);
    SelectsAllOnFocus selectsAll;
    other->setText(QStringLiteral("Harlow, Dean"));
    other->installEventFilter(&selectsAll);
    placeCaret(*text, QStringLiteral("M55501"), {"the caret inside", 3, 3});
    later(5000);
    forms::panelTakesTheKeyboard(*panel);
    panel->show();
    panel->setFocus();
    // To the window, as the window system's keys come, in one batch: no event read between.
    const auto fromTheWindowSystem = [&](QEvent::Type type, Qt::Key key, const QString& letter) {
        QKeyEvent event(type, key, Qt::NoModifier, letter);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(window.windowHandle(), &event);
    };
    fromTheWindowSystem(QEvent::KeyPress, Qt::Key_Escape, {});
    fromTheWindowSystem(QEvent::KeyRelease, Qt::Key_Escape, {});
    for (const QChar letter : QStringLiteral("hmrwb")) {
        fromTheWindowSystem(QEvent::KeyPress, Qt::Key(letter.toUpper().unicode()), letter);
        fromTheWindowSystem(QEvent::KeyRelease, Qt::Key(letter.toUpper().unicode()), letter);
    }
    QTest::qWait(50);
    other->removeEventFilter(&selectsAll);
    EXPECT_EQ(other->text().toStdString(), "Harlow, Dean");
    EXPECT_EQ(text->text().toStdString(), "M55hmrwb501");
    EXPECT_TRUE(keyboardInTheText());
}

// Letters typed straight on after a command key whose command only posts its work (the
// queue's key, from a header field that selects its value whenever it gets the keyboard),
// read with the key before that work has run and opened its window: they reach neither the
// field nor the window, and are told; the field keeps its value and its caret, and has them
// back when the window goes.
TEST_F(KeysWhereAimed, LettersReadWithACommandKeyWhoseWorkIsPostedReachNotTheFieldSheLeft) {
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
