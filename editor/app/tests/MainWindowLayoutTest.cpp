// The main window as a person sees it, after login with a dictation and its header loaded:
// fitted to a 1280 x 800 screen, the header form, the audio panel, the document with the
// toolbar over its top edge and the status bar stacked without gaps or overlaps; the
// header's labels and buttons whole and apart; the document filling the height after a
// resize; the word being heard highlighted on the view while the dictation plays; the
// session ended from the framer's File menu by its key; and the template's play key in the
// header form from the first dictation of a fresh profile.
#include "MainWindowRoad.h"
#include "addin/QuillonConnector.h"
#include "editor/framer/DSOFramer.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "editor/panels/ctlAudioProgress.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "platform/win/Files.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "templates/shortcuts/ShortCutMacros.h"
#include "transcription/session/cQuillon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

QString where(const QWidget* widget) {
    const QRect r = widget->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(widget->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The viewport rectangle of each spoken word, found in order in the text the view shows;
// empty where a word is not shown.
std::vector<QRect> wordPlaces(const QTextEdit& view, const std::vector<enginetest::Word>& words) {
    std::vector<QRect> places;
    const QString text = view.toPlainText();
    qsizetype from = 0;
    for (const enginetest::Word& w : words) {
        const QRegularExpression pattern(QStringLiteral("\\b") + QRegularExpression::escape(w.text) + QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = w.visible() ? pattern.match(text, from) : QRegularExpressionMatch();
        if (!match.hasMatch()) {
            places.emplace_back();
            continue;
        }
        from = match.capturedEnd();
        QTextCursor cursor(view.document());
        cursor.setPosition(int(match.capturedStart()));
        const QRect start = view.cursorRect(cursor);
        cursor.setPosition(int(match.capturedEnd()));
        const QRect end = view.cursorRect(cursor);
        places.push_back(start.top() == end.top() ? QRect(start.topLeft(), QPoint(end.left(), start.bottom())) : QRect());
    }
    return places;
}

// The share of the rectangle's pixels that carry the highlight's yellow over the paper.
double highlightShare(const QImage& image, const QRect& place) {
    const QRect inside = place.intersected(image.rect());
    if (inside.isEmpty()) return 0;
    int yellow = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 200;
        }
    return double(yellow) / (inside.width() * inside.height());
}

class MainWindowLayout : public roadtest::MainWindowRoad {
protected:
    // The document reaches from under the toolbar's row down to the status bar, less the
    // 25 twips between them, whatever the window's size.
    void expectDocumentFillsTheHeight(const QString& shot) {
        const QRect framer = container->Framer().geometry();
        const QRect status = container->StatusBar1().geometry();
        EXPECT_EQ(status.bottom(), container->height() - 1) << shot.toStdString();
        EXPECT_EQ(status.width(), container->width());
        EXPECT_NEAR(framer.bottom() + 1, status.top() - forms::toPixels(25), 1) << shot.toStdString();
        EXPECT_GE(framer.width(), container->width() - 2);
        EXPECT_GE(documentView().height(), container->height() / 2) << shot.toStdString();
    }
};

TEST_F(MainWindowLayout, ThePartsStackFromTheHeaderToTheStatusBarWholeAndApartAndTheDocumentFillsTheHeightAfterAResize) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    const QString shot = grab("layout-1280x800.png");
    const QRect client = container->rect();
    // Fitted to the screen, which has no task bar here.
    EXPECT_EQ(container->geometry(), QGuiApplication::primaryScreen()->availableGeometry()) << shot.toStdString();

    // From the top: the header form, the audio panel, the document in the framer, the status bar.
    QWidget& framer = container->Framer();
    const std::vector<QWidget*> stack = {&headerControl(), &container->AudioProgressControl(), &framer,
                                         &container->StatusBar1()};
    for (size_t i = 0; i < stack.size(); ++i) {
        EXPECT_TRUE(stack[i]->isVisible()) << where(stack[i]).toStdString();
        EXPECT_TRUE(client.contains(stack[i]->geometry())) << where(stack[i]).toStdString() << " " << shot.toStdString();
        if (i > 0) {
            EXPECT_LE(stack[i - 1]->geometry().bottom(), stack[i]->geometry().top())
                << where(stack[i - 1]).toStdString() << " over " << where(stack[i]).toStdString() << " " << shot.toStdString();
        }
    }
    // The instructions panel is built with the window and hidden; the CC list's is built only
    // when the list is shown.
    const QWidget* instructions = container->findChild<QWidget*>(QStringLiteral("MTInstructionControl"));
    ASSERT_TRUE(instructions);
    EXPECT_FALSE(instructions->isVisible());
    const QWidget* ccList = container->findChild<QWidget*>(QStringLiteral("CurrentCCList"));
    EXPECT_TRUE(!ccList || !ccList->isVisible());
    EXPECT_GE(documentView().height(), client.height() / 2) << shot.toStdString();
    expectDocumentFillsTheHeight(shot);

    // The toolbar lies over the right part of the framer's top edge, beside the framer's
    // File menu and clear of the document.
    editor::QNctrl& toolbar = container->QNctrl1();
    auto* menu = framer.findChild<QMenuBar*>("framerMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(toolbar.isVisible());
    EXPECT_TRUE(client.contains(toolbar.geometry())) << where(&toolbar).toStdString();
    EXPECT_GT(toolbar.x(), menu->mapTo(container.get(), menu->actionGeometry(menu->actions().first()).topRight()).x());
    EXPECT_GE(toolbar.y(), framer.y());
    const QRect view(documentView().mapTo(container.get(), QPoint()), documentView().size());
    EXPECT_FALSE(toolbar.geometry().intersects(view)) << where(&toolbar).toStdString() << " " << shot.toStdString();
    EXPECT_EQ(toolbar.geometry().right(), client.right());

    // The header form: every label and button shows its whole text, and no two of the
    // form's parts that share a parent cover each other.
    QStringList seen;
    for (const auto& made : container->controls()) {
        QWidget* widget = made->widget();
        if (!widget || !widget->isVisible() || !headerControl().isAncestorOf(widget)) continue;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
            seen << made->Name();
            const QSize hint = widget->sizeHint();
            EXPECT_LE(hint.width(), widget->width()) << where(widget).toStdString() << " " << shot.toStdString();
            EXPECT_LE(hint.height(), widget->height()) << where(widget).toStdString() << " " << shot.toStdString();
        }
        for (const auto& other : container->controls()) {
            QWidget* sibling = other->widget();
            if (!sibling || sibling == widget || !sibling->isVisible() || sibling->parentWidget() != widget->parentWidget() ||
                made->Name() > other->Name())
                continue;
            EXPECT_FALSE(widget->geometry().intersects(sibling->geometry()))
                << where(widget).toStdString() << " and " << where(sibling).toStdString() << " " << shot.toStdString();
        }
    }
    for (const char* part : {"lblField10", "lblField11", "lblField30", "lblField20", "cmdSearchctlNonGridHeader5",
                             "cmdConfirmctlNonGridHeader5", "cmdResetctlNonGridHeader5", "cmdHelpctlNonGridHeader5"})
        EXPECT_TRUE(seen.contains(part)) << part << " in " << seen.join(", ").toStdString();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();

    // After a resize the document still fills the height down to the status bar, and a
    // layout pass after the resize keeps it so.
    const int top = container->Framer().y();
    container->resize(1000, 560);
    QCoreApplication::processEvents();
    expectDocumentFillsTheHeight(grab("layout-1000x560.png"));
    EXPECT_EQ(container->Framer().y(), top) << "a resize keeps the document's top";
    container->resize(1280, 800);
    QCoreApplication::processEvents();
    expectDocumentFillsTheHeight(grab("layout-1280x800-again.png"));
    // Escape in the audio panel hides it.
    ASSERT_TRUE(roadtest::person::click(&container->AudioProgressControl()));
    ASSERT_TRUE(roadtest::person::press(Qt::Key_Escape));
    EXPECT_FALSE(container->AudioProgressControl().isVisible());
    EXPECT_LT(container->Framer().y(), top) << "the document moves up into the audio panel's place";
    expectDocumentFillsTheHeight(grab("layout-without-audio.png"));
    endSession();
}

// F4 plays the dictation from its first word, the silences between words skipped: at the
// middle of each word heard, that word is yellow on the view and the word framed before it
// is not. The paced output hears the samples on the timer clock, which the test moves on.
TEST_F(MainWindowLayout, TheWordBeingHeardIsHighlightedOnTheViewAndTheHighlightMovesOnWithThePlay) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    auto& view = static_cast<QTextEdit&>(documentView());
    const std::vector<enginetest::Word>& words = enginetest::generatedDictation()->words;
    const std::vector<QRect> places = wordPlaces(view, words);
    {
        win::TimerOverride clock;
        qint32 heard = 0;  // bytes since the play started: 8000 mu-law samples a second
        const auto hearUpTo = [&](qint32 bytes) {
            for (; heard < bytes; heard += 80) {
                clock.advance(10);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        ASSERT_NO_FATAL_FAILURE(clickIntoDocument(QPoint(5, 5)));
        QTest::keyClick(&view, Qt::Key_F4);
        std::optional<size_t> framed;
        int checked = 0;
        qint32 before = 0;  // the bytes of the words played before this one
        for (size_t i = 0; i < words.size() && checked < 4; before += words[i].visible() ? words[i].length : 0, ++i) {
            if (!words[i].visible() || places[i].isEmpty() || words[i].length < 800) continue;
            SCOPED_TRACE(words[i].text.toStdString());
            hearUpTo(before + words[i].length / 2);
            const QString shot = grab(QStringLiteral("heard-%1.png").arg(i));
            const QImage image = view.viewport()->grab().toImage();
            EXPECT_GT(highlightShare(image, places[i]), 0.5) << shot.toStdString();
            if (framed) { EXPECT_LT(highlightShare(image, places[*framed]), 0.05) << shot.toStdString(); }
            framed = i;
            ++checked;
        }
        EXPECT_EQ(checked, 4);
        QTest::keyClick(&view, Qt::Key_F5);
        hearUpTo(heard + 800);
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    endSession();
}

// F8 fast-forwards while it is held and stops at its release, as the pedal does: the time
// the audio panel shows moves while the key is down, its repeats (a release and a press
// each, on X) do not end the motion, and after the release the time stays.
TEST_F(MainWindowLayout, FastForwardRunsWhileItsKeyIsHeldAndStopsAtItsRelease) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    QWidget& view = documentView();
    const QLabel& played = *container->AudioProgressControl().lblAudioPlayed();
    const auto seconds = [&] {
        const QStringList parts = played.text().split(QLatin1Char(':'));
        return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
    };
    {
        win::TimerOverride clock;
        const auto wait = [&](int ms) {
            for (int t = 0; t < ms; t += 10) {
                clock.advance(10);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        ASSERT_NO_FATAL_FAILURE(clickIntoDocument(QPoint(5, 5)));
        const int start = seconds();
        QTest::keyPress(&view, Qt::Key_F8);
        wait(300);
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent repeat(type, Qt::Key_F8, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&view, &repeat);
        }
        wait(300);
        const int held = seconds();
        EXPECT_GE(held, start + 2) << "the time moves while F8 is held: " << played.text().toStdString();
        QTest::keyRelease(&view, Qt::Key_F8);
        wait(200);
        const int released = seconds();
        EXPECT_LE(released, held + 2) << played.text().toStdString();
        wait(2000);
        EXPECT_EQ(seconds(), released) << "the motion ended at the release: " << played.text().toStdString();
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    endSession();
}

// Clicks on the position slider's track move the position as a drag of its knob does: the
// time the panel shows is where F4 then plays from.
TEST_F(MainWindowLayout, AClickOnThePositionTrackIsWherePlayStarts) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    QSlider& track = *container->AudioProgressControl().sldAudioProgress();
    const QLabel& played = *container->AudioProgressControl().lblAudioPlayed();
    const auto seconds = [&] {
        const QStringList parts = played.text().split(QLatin1Char(':'));
        return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
    };
    const QPoint nearTheEnd(track.width() * 9 / 10, track.height() / 3);
    // Held on the track (above its ticks), the knob pages toward the pointer.
    QTest::mousePress(&track, Qt::LeftButton, {}, nearTheEnd);
    const bool paged = QTest::qWaitFor([&] { return track.value() >= 50; }, 5000);
    QTest::mouseRelease(&track, Qt::LeftButton, {}, nearTheEnd);  // whatever the wait gave, never left held
    ASSERT_TRUE(paged) << "the knob stayed at " << track.value() << " with the pointer held near the end";
    const int shown = seconds();
    ASSERT_GT(shown, 3) << played.text().toStdString();
    {
        win::TimerOverride clock;
        QWidget& view = documentView();
        ASSERT_NO_FATAL_FAILURE(clickIntoDocument(QPoint(5, 5)));
        QTest::keyClick(&view, Qt::Key_F4);
        for (int t = 0; t < 1500; t += 10) {
            clock.advance(10);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QTest::keyClick(&view, Qt::Key_F5);
        EXPECT_GE(seconds(), shown) << "play went on from " << shown << " s: " << played.text().toStdString();
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    endSession();
}

// A click into the document goes to the dictation's productivity log beside the session's
// logs, whatever folder the program was started in.
TEST_F(MainWindowLayout, AClickInTheDocumentIsLoggedBesideTheSessionsLogsAndNotWhereTheProgramStarted) {
    const QTemporaryDir started;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    auto& view = static_cast<QTextEdit&>(documentView());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QFile log(appFile("Logs/detail_4711.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString records = QString::fromUtf8(log.readAll());
    // Button down and up, each from the word processor's thread and the edit window.
    for (const char* button : {"\t49\t0|1|", "\t51\t0|1|"}) EXPECT_TRUE(records.contains(button)) << records.toStdString();
    EXPECT_EQ(QDir(started.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    endSession();
}

// Alt+F4 chooses the framer's File > Exit: the window closes as by its close box, so with a
// dictation loaded it asks first; Yes closes the dictation and ends the session, with no
// second question where the institution would ask about leaving (File > Close closes the
// dictation alone).
TEST_F(MainWindowLayout, FileExitByItsKeyClosesTheWindowAsItsCloseBoxDoes) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    QAction* exit = container->Framer().findChild<QAction*>("framerExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), "Exit");
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));

    prompts.answer(prompt::answer::Yes);
    QTest::keyClick(&documentView(), Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return sessionsClosed == 1; }, 20000)) << boxTexts().join("\n").toStdString();
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    EXPECT_FALSE(container->isVisible());
}

// On a fresh profile the add-in writes the template's keys at the first dictation, after the
// login has read them: the play key works at once in the header form and hands the caret to
// the document, where the next keys type at the caret and the pause key pauses.
TEST_F(MainWindowLayout, OnAFreshProfileThePlayKeyWorksInTheHeaderFromTheFirstDictation) {
    ASSERT_TRUE(win::findFileIgnoringCase(appFile("KeyBindings.xml")).isEmpty());
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_FALSE(win::findFileIgnoringCase(appFile("KeyBindings.xml")).isEmpty());
    QLineEdit* name = textBox("txtField10");
    ASSERT_NE(name, nullptr);
    const QString typed = name->text();
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(container->ContainerHasFocus());
    auto& session = dynamic_cast<transcription::AddinSession&>(
                        *document().WordAppObject()->Addin()->CurrentQNMTTranscriptionObject())
                        .session();
    // The keys go where the person's keys go: to the widget with the focus.
    const auto press = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget*>(nullptr), key); };
    press(Qt::Key_F4);
    EXPECT_TRUE(waitFor([&] { return session.Playing().toBool(); }, 5000)) << detailLog().right(3000).toStdString();
    EXPECT_EQ(name->text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), &documentView());
    EXPECT_TRUE(container->ContainerHasFocus());

    word::Selection& caret = document().CurrentDoc()->Application().Selection();
    const qint32 at = caret.Start();
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "Zed ");
    EXPECT_EQ(document().CurrentDoc()->Range(at, at + 4)->Text(), "Zed ");
    EXPECT_EQ(caret.Start(), at + 4);
    press(Qt::Key_F5);
    EXPECT_TRUE(waitFor([&] { return !session.Playing().toBool(); }, 5000));
    EXPECT_EQ(name->text(), typed);
    endSession();
}

// The Audio menu's play key, Alt+A, pressed in the document: the audio plays, the Escape the
// keyboard trap sends when Alt is let go ends nothing, and what is typed next goes into the
// document at the caret.
TEST_F(MainWindowLayout, TheMenusPlayKeyPlaysAndTheWindowStaysWithTheTypingInTheDocument) {
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    auto& session = dynamic_cast<transcription::AddinSession&>(
                        *document().WordAppObject()->Addin()->CurrentQNMTTranscriptionObject())
                        .session();
    QTest::mouseClick(static_cast<QTextEdit&>(documentView()).viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), &documentView());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return session.Playing().toBool(); }, 5000)) << detailLog().right(3000).toStdString();
    QTest::qWait(300);
    EXPECT_TRUE(container->isVisible());
    // Where the focus sits on the window itself, the trap's Escape reaches the window.
    QTest::keyClick(container.get(), Qt::Key_Escape);
    EXPECT_TRUE(container->isVisible());
    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    word::Selection& caret = document().CurrentDoc()->Application().Selection();
    const qint32 at = caret.Start();
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "Zed ");
    EXPECT_EQ(document().CurrentDoc()->Range(at, at + 4)->Text(), "Zed ");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F5);
    EXPECT_TRUE(waitFor([&] { return !session.Playing().toBool(); }, 5000));
    endSession();
}

// The play key pressed while the dictation downloads and loads plays it once it is in; text
// typed meanwhile was aimed at no report and never reaches this one.
TEST_F(MainWindowLayout, ThePlayKeyPressedWhileTheDictationLoadsPlaysItAndTextTypedMeanwhileIsDropped) {
    openDictation([&] {
        ASSERT_FALSE(document().QuillonDocumentLoaded());
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "Ann ");
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F4);
    });
    if (HasFatalFailure() || IsSkipped()) return;
    auto& session = dynamic_cast<transcription::AddinSession&>(
                        *document().WordAppObject()->Addin()->CurrentQNMTTranscriptionObject())
                        .session();
    EXPECT_TRUE(waitFor([&] { return session.Playing().toBool(); }, 5000)) << detailLog().right(3000).toStdString();
    EXPECT_TRUE(document().CurrentDoc()->Range()->Text().startsWith("The patient is"))
        << document().CurrentDoc()->Range()->Text().left(60).toStdString();
    EXPECT_EQ(textBox("txtField10")->text(), "Jane Doe");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F5);
    EXPECT_TRUE(waitFor([&] { return !session.Playing().toBool(); }, 5000));
    endSession();
}

}  // namespace
