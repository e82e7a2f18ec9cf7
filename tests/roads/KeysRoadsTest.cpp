// Keys go where the typist aimed them, by hand: she types fast with the pointer resting over
// the page, where the window manager gives the keyboard to the window under the pointer,
// while the program maps its windows and she closes its dialogs; every letter reaches the
// document she typed it into, checked at the servlet's stored upload.
#include "ProgramRoadFixture.h"
#include "tests/support/BesideTheTests.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace roads;

class KeysRoads : public Road {
protected:
    // Sample dictations of another set besides the run's own, made before the run starts.
    void addSamples(const QString& set) {
        QProcess make;
        make.start(QStringLiteral("python3"), {testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/scripts/make-sample-dictations")),
                                               QStringLiteral("--data"), data(), QStringLiteral("--set"), set,
                                               QStringLiteral("--transcriptionist"), QStringLiteral("demo")});
        ASSERT_TRUE(make.waitForFinished(120000));
        ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    }
    // 101 opened by Get Next, the urgent 108 of the "states" set still to come: the servlet is
    // slow, each next dictation's number comes late, so 108 arrives a few seconds later.
    void open101BeforeTheUrgent108() {
        ASSERT_NO_FATAL_FAILURE(addSamples(QStringLiteral("states")));
        ASSERT_NO_FATAL_FAILURE(startTheProgram());
        ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=200&kind=none&delay=3000&times=-1")));
        ASSERT_EQ(getNext(), QStringLiteral("101"));
    }
    // The dialog of that title, opened by `key` in the document and closed by Escape, with
    // the pointer left where it was; then `typed` typed at once.
    void closeByEscapeAndType(const QString& title, const QString& typed) {
        ASSERT_FALSE(x->waitForWindow(title, 20000, {window}).isEmpty()) << "no " << title.toStdString() << ": " << whatShows();
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(closed(title)) << "Escape left " << title.toStdString() << " open";
        ASSERT_TRUE(x->type(typed));
    }

    // The foot pedal, a USB one of the input layer: a pipe stands for its event device, named
    // to the program by QUILLON_PEDAL_DEVICE and chosen as the input device in the local
    // options of a first run. Held open until the program has gone, as a pedal left plugged in.
    ~KeysRoads() override {
        if (pedal >= 0) ::close(pedal);
        qunsetenv("QUILLON_PEDAL_DEVICE");
    }
    void plugInThePedal() {
        ASSERT_NO_FATAL_FAILURE(startTheProgram());
        ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
        const QString optionsFile = appFolder() + QStringLiteral("/LocalOptions.xml");
        QString options = QString::fromUtf8(readAll(optionsFile));
        const QRegularExpression device(QStringLiteral("(<name>Input Device</name>(?:(?!</option>)[\\s\\S])*?)(<value>[^<]*</value>|<value/>)"));
        ASSERT_TRUE(device.match(options).hasMatch()) << "no input device among the local options";
        options.replace(device, QStringLiteral("\\1<value>USB PORT</value>"));
        QFile stored(optionsFile);
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stored.write(options.toUtf8());
        stored.close();
        pedalDevice = folder.file(QStringLiteral("pedal-event"));
        ASSERT_EQ(::mkfifo(pedalDevice.toLocal8Bit().constData(), 0600), 0);
        qputenv("QUILLON_PEDAL_DEVICE", pedalDevice.toLocal8Bit());
        ASSERT_NO_FATAL_FAILURE(startTheProgram());
    }
    // Once a document has connected the pedal: the centre pedal pressed (true) or released.
    void centrePedal(bool down) {
        if (pedal < 0) {
            ASSERT_TRUE(waitFor([&] { return (pedal = ::open(pedalDevice.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, 20000))
                << "the program never opened the pedal";
        }
        const input_event events[] = {{.time = {}, .type = EV_KEY, .code = BTN_1, .value = down ? 1 : 0}, {}};
        ASSERT_EQ(::write(pedal, events, sizeof events), ssize_t(sizeof events));
    }
    QString pedalDevice;
    int pedal = -1;
};

// 101's word alignment damaged on the servlet: its load stops at the box that says so, and
// the cache brings the urgent 108 while the box is up. Answered, the box lets the load end at
// once, with no wait for the prompt left above it, the higher-priority prompt comes, and
// Alt+Y opens 108.
TEST_F(KeysRoads, AnUrgentDictationArrivingWhileALoadsBoxIsUpIsOfferedOnceTheBoxIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(addSamples(QStringLiteral("states")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    expectDamagedAlignment();
    QFile wal(queueFile(QStringLiteral("101"), QStringLiteral("Local_101.wal")));
    ASSERT_TRUE(wal.open(QIODevice::Append));
    wal.write(QByteArray(4000, 'x'));
    wal.close();
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    const QString alignment = QStringLiteral("^The word alignment of this dictation \\(Local_101\\.wal\\)");
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), alignment).isEmpty()) << whatShows();
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("108")) == "CheckedOut"; }, 90000)) << "108 never came";
    QThread::msleep(2000);  // its coming handled while the box is up
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), alignment, QStringLiteral("alt+o")));
    const QString prompt = QStringLiteral("^Quillon MT - Higher Priority$");
    EXPECT_FALSE(x->waitForWindow(prompt, 20000, {window}).isEmpty()) << "no higher-priority prompt after the box: " << whatShows();
    EXPECT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_101.doc")); }, 5000))
        << "101's load did not end: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    EXPECT_TRUE(waitFor([&] { return idInCaption() == QLatin1String("108"); }, 30000)) << "Alt+Y did not open 108: " << whatShows();
}

// The lab's crash switch on: Get Next loads 101 to its end (a box inside the load would hold
// it up), and only then the box says the switch is on. Alt+O answers it, the page has the keyboard again, and a word typed at its
// end goes up with the upload.
TEST_F(KeysRoads, TheLabsCrashSwitchBoxComesAfterTheLoadAndItsKeyGivesThePageBack) {
    ASSERT_NO_FATAL_FAILURE(writeLabTest("[QuillonClientOptions]\r\nForceCrash=True\r\n"));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(x->activate(window));
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    const QString switchBox = QStringLiteral("^ForceCrash switch is on$");
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), switchBox).isEmpty()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), switchBox, QStringLiteral("alt+o")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "Alt+O left the box up";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" switchword")));
    EXPECT_TRUE(uploadAndReadTheStoredDocument(QStringLiteral("101")).contains(QStringLiteral("switchword")));
}

// 101 is edited while the cache brings the urgent 108. The typist types word after word with
// the pointer over the page; the higher-priority prompt maps there mid-sentence, and she
// types the rest of the sentence at once. Every letter lands in 101, the prompt stays up
// unanswered; clicked, it takes its own key N for No, and 108 is neither opened nor uploaded.
TEST_F(KeysRoads, AHigherPriorityPromptComingUpMidSentenceTakesNoneOfItsKeys) {
    ASSERT_NO_FATAL_FAILURE(open101BeforeTheUrgent108());
    const QString prompt = QStringLiteral("^Quillon MT - Higher Priority$");
    // The pointer rests over the page in the middle of the screen, where the prompt comes up.
    const QRect page = shownAt(QString(), QStringLiteral("word::StoryView"));
    const QPoint middle(XSession::kScreen.width() / 2, XSession::kScreen.height() / 2);
    ASSERT_TRUE(page.contains(middle)) << "the page does not lie under the middle of the screen";
    ASSERT_TRUE(x->click(middle));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
    QString typed = QStringLiteral(" Labs were drawn");
    ASSERT_TRUE(x->type(typed));
    for (QDeadlineTimer deadline(testsupport::boundedWait(90000)); x->waitForWindow(prompt, 0, {window}).isEmpty();) {
        ASSERT_FALSE(deadline.hasExpired()) << "no higher-priority prompt: " << whatShows();
        ASSERT_TRUE(x->type(QStringLiteral(" again")));
        typed += QStringLiteral(" again");
    }
    const QString rest = QStringLiteral(" and the results will be seven days late.");
    ASSERT_TRUE(x->type(rest));
    typed += rest;

    EXPECT_FALSE(x->waitForWindow(prompt, 0, {window}).isEmpty()) << "a typed key answered the prompt";
    EXPECT_TRUE(x->windowName(window).contains(QStringLiteral("Local_101.doc"))) << x->windowName(window).toStdString();
    // A click on its question gives it the keyboard.
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^lblCaption$")));
    ASSERT_TRUE(x->key({QStringLiteral("n")}));
    ASSERT_TRUE(closed(prompt)) << "N did not answer the prompt";
    ASSERT_TRUE(x->type(QStringLiteral(" Done.")));
    typed += QStringLiteral(" Done.");
    EXPECT_TRUE(x->windowName(window).contains(QStringLiteral("Local_101.doc"))) << "No opened another dictation";

    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(QStringLiteral("101"));
    EXPECT_TRUE(stored.contains(QStringLiteral("if needed.") + typed)) << stored.right(400).toStdString();
    EXPECT_TRUE(uploadedRtf(QStringLiteral("108")).isEmpty()) << "108 went up";
    EXPECT_NE(status(QStringLiteral("108")), QStringLiteral("CheckedIn"));
}

// The prompt comes up in a pause, the caret placed and nothing typed yet, and maps under the
// pointer resting over the page, where the window manager gives it the keyboard. However
// long it has been up, the sentence typed then goes into 101 whole; its text names the Alt
// keys that answer it, and Alt+N does, without a click.
TEST_F(KeysRoads, AHigherPriorityPromptUpBeforeTheTypistTypesTakesNoneOfHerKeys) {
    ASSERT_NO_FATAL_FAILURE(open101BeforeTheUrgent108());
    const QString prompt = QStringLiteral("^Quillon MT - Higher Priority$");
    const QPoint middle(XSession::kScreen.width() / 2, XSession::kScreen.height() / 2);
    ASSERT_TRUE(x->click(middle));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
    ASSERT_FALSE(x->waitForWindow(prompt, testsupport::boundedWait(90000), {window}).isEmpty())
        << "no higher-priority prompt: " << whatShows();
    const QString typed = QStringLiteral(" Labs were drawn and she will call next week.");
    ASSERT_TRUE(x->type(typed));
    EXPECT_FALSE(x->waitForWindow(prompt, 0, {window}).isEmpty()) << "a typed key answered the prompt";
    EXPECT_TRUE(x->windowName(window).contains(QStringLiteral("Local_101.doc"))) << x->windowName(window).toStdString();

    EXPECT_FALSE(shownAt(QStringLiteral("\\(Alt\\+Y Yes, Alt\\+N No\\)$"), {}, 0).isNull()) << "the prompt names no Alt keys: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_TRUE(closed(prompt)) << "Alt+N did not answer the prompt";
    EXPECT_TRUE(x->windowName(window).contains(QStringLiteral("Local_101.doc"))) << "No opened another dictation";
    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(QStringLiteral("101"));
    EXPECT_TRUE(stored.contains(QStringLiteral("if needed.") + typed)) << stored.right(400).toStdString();
    EXPECT_TRUE(uploadedRtf(QStringLiteral("108")).isEmpty()) << "108 went up";
}

// 101 is edited while the cache brings the urgent 108: she types in the header grid's Location
// cell of 101's visit, on through the higher-priority prompt's coming, then answers it by Alt+N
// and types on at once. The No answers the prompt, not the cell: its editor keeps her
// text and caret, and every letter she typed is in it, in order.
TEST_F(KeysRoads, AHigherPriorityPromptAnsweredNoFromAGridCellLeavesHerTextInTheCell) {
    ASSERT_NO_FATAL_FAILURE(open101BeforeTheUrgent108());
    const QString prompt = QStringLiteral("^Quillon MT - Higher Priority$");
    QRect row;
    for (const Shown& widget : shown())
        if (widget.type == QLatin1String("row") && widget.name.startsWith(QLatin1String("HeaderGrid")) && widget.caption.contains(QLatin1String("| V101 ")))
            row = widget.rect;
    ASSERT_FALSE(row.isNull()) << "the header grid shows no row of V101: " << whatShows();
    // The Location column is the grid's last shown one.
    ASSERT_TRUE(x->click(QPoint(row.right() - 12, row.center().y())));
    QString typed = QStringLiteral("Ward");
    ASSERT_TRUE(x->type(typed));
    // A letter a second while it is not up: the cell holds 80 characters.
    for (QDeadlineTimer deadline(testsupport::boundedWait(90000)); x->waitForWindow(prompt, 1000, {window}).isEmpty();) {
        ASSERT_FALSE(deadline.hasExpired()) << "no higher-priority prompt: " << whatShows();
        ASSERT_TRUE(x->type(QStringLiteral("b")));
        typed += QStringLiteral("b");
    }
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_TRUE(x->type(QStringLiteral(" two")));
    typed += QStringLiteral(" two");
    ASSERT_TRUE(closed(prompt)) << "Alt+N did not answer the prompt";
    const auto cell = [&] {
        for (const Shown& widget : shown())
            if (widget.name == QLatin1String("txtField13_Grid") && widget.type == QLatin1String("QLineEdit")) return widget.caption;
        return QString();
    };
    QString now;
    EXPECT_TRUE(waitFor([&] { return (now = cell()) == typed; }, 5000)) << "the cell's editor holds \"" << now.toStdString() << "\"";
    EXPECT_FALSE(shownAt(QStringLiteral("^txtField13_Grid$"), QStringLiteral("focus"), 0).isNull()) << "the cell's editor has not the keyboard";
    EXPECT_TRUE(x->windowName(window).contains(QStringLiteral("Local_101.doc"))) << "No opened another dictation";
}

// She uploads 101 and gets the next by Alt+U and types on at once, into the question the key
// brings up, while 101 closes and the next dictation comes, and on past its coming without a
// pause: no typed Space answers the question, and none of what she typed reaches the next
// patient's report, which the status bar says. What she types after a pause goes in.
TEST_F(KeysRoads, TextTypedOnWhileTheNextDictationComesReachesNoReport) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" She is well.")));
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=200&kind=none&delay=3000&times=-1")));
    const QDateTime uploaded = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(x->key({QStringLiteral("alt+u")}));
    // Typed on at once, into the question the key brings up: no Space of hers answers it.
    ASSERT_TRUE(x->type(QStringLiteral(" zz zz zz")));
    // Alt+Y and typed on from it at a typist's pace, while 101 closes and the next comes, up to
    // the end of its load (the dictation's log holding the initial speed), and on past it: the
    // next may be in before her first key after Alt+Y.
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion,
                                   {QStringLiteral("alt+y"), QStringLiteral("space"), QStringLiteral("z"), QStringLiteral("z")}));
    QString next;
    for (QDeadlineTimer deadline(testsupport::boundedWait(90000));
         next.isEmpty() || next == QLatin1String("101") || !dictationLogHolds(next, uploaded, "\t3\t");) {
        ASSERT_FALSE(deadline.hasExpired()) << "no next dictation came: " << whatShows();
        ASSERT_TRUE(x->type(QStringLiteral(" zz")));
        next = idInCaption();
    }
    for (int word = 0; word < 5; ++word) ASSERT_TRUE(x->type(QStringLiteral(" zz")));
    EXPECT_FALSE(shownAt(QStringLiteral("^Not taken \\(typed while a dictation was closing or loading\\): "), {}, 0).isNull())
        << "nothing says the typing was not taken";
    QThread::msleep(1500);
    ASSERT_TRUE(x->type(QStringLiteral(" Typed after a pause.")));
    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(next);
    EXPECT_FALSE(stored.contains(QStringLiteral("zz"))) << stored.left(400).toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Typed after a pause."))) << stored.left(400).toStdString();
    EXPECT_TRUE(storedDocument(QStringLiteral("101")).contains(QStringLiteral("if needed. She is well.")));
}

// The MRN typed over, the upload's key asks to confirm the changed value; Escape on that box
// cancels the box alone: the upload's key asks again, Yes confirms, and the servlet keeps the
// typed number.
TEST_F(KeysRoads, EscapeOnTheUploadsConfirmBoxKeepsTheTypedMrn) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("M10443")));
    const QString confirm = QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.  MRN ");
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    // The box the key asked for has the keyboard, wherever the pointer is.
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon_MT$"), confirm).isEmpty());
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon_MT$"))) << "Escape left the box open";

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"), confirm, QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded";
    EXPECT_EQ(readAll(queueFile(id, QStringLiteral("headerUpdate.xml"))),
              "<dictation><fieldValuePair><value>M10443</value><fieldTypeID>11</fieldTypeID></fieldValuePair></dictation>");
}

// With the pointer resting beside where they come up, Find, Replace and File > Open are each
// closed by Escape and the sentence typed at once goes on in the document; the upload's
// question answered by its key, Get Next's key pressed at once opens the next dictation.
TEST_F(KeysRoads, KeysTypedRightAfterADialogClosesGoOnInTheDocument) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+f")}));
    ASSERT_NO_FATAL_FAILURE(closeByEscapeAndType(QStringLiteral("^Find$"), QStringLiteral(" Follow-up labs were ordered.")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+h")}));
    ASSERT_NO_FATAL_FAILURE(closeByEscapeAndType(QStringLiteral("^Replace$"), QStringLiteral(" She will call.")));
    // The document's menu bar holds File alone, at its left.
    const QRect menu = shownAt(QStringLiteral("^framerMenu$"), QStringLiteral("QMenuBar"));
    ASSERT_FALSE(menu.isNull()) << "no menu bar over the document";
    ASSERT_TRUE(x->click(QPoint(menu.left() + 15, menu.center().y())));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Open\\.\\.\\.$"), QStringLiteral("menuitem")));
    ASSERT_NO_FATAL_FAILURE(closeByEscapeAndType(QStringLiteral("^Open$"), QStringLiteral(" Seen again.")));

    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    EXPECT_TRUE(storedDocument(QStringLiteral("101")).contains(
        QStringLiteral("if needed. Follow-up labs were ordered. She will call. Seen again.")))
        << storedDocument(QStringLiteral("101")).right(300).toStdString();
    EXPECT_EQ(getNext(), QStringLiteral("107")) << "Get Next's key after the upload's box";
}

// The centre pedal plays 101 while held. Held down while a box is up (the one the track
// changes key brings on a dictation nobody edited), it plays nothing, behind the box or after
// it closes, until it is let go; pressed again with no box up, it plays again.
TEST_F(KeysRoads, APedalPressedWhileABoxIsUpPlaysNothing) {
    ASSERT_NO_FATAL_FAILURE(plugInThePedal());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    const QString wave = played + QStringLiteral(".wav");
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    const auto playsAndStops = [&] {
        const double before = playedSeconds(wave);
        ASSERT_NO_FATAL_FAILURE(centrePedal(true));
        ASSERT_TRUE(waitFor([&] { return playedSeconds(wave) > before + 0.5; }, 30000)) << "the pedal played nothing";
        ASSERT_NO_FATAL_FAILURE(centrePedal(false));
        ASSERT_TRUE(waitFor([&] { return outputStopped(); }, 10000)) << "letting go of the pedal did not stop the audio";
    };
    ASSERT_NO_FATAL_FAILURE(playsAndStops());

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+shift+e")}));
    const QString box = boxReading(QStringLiteral("^Quillon MT$"),
                                   QStringLiteral("^This dictation was never edited by the MT\\. No Track changes are available\\.$"));
    ASSERT_FALSE(box.isEmpty());
    const double beforeTheBox = playedSeconds(wave);
    ASSERT_NO_FATAL_FAILURE(centrePedal(true));
    // The editor heard the press: it dropped it, or it plays.
    ASSERT_TRUE(waitFor([&] { return traced(QStringLiteral("Pedal press dropped"), 0) || playedSeconds(wave) > beforeTheBox; }, 20000));
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$")));
    ASSERT_NO_FATAL_FAILURE(centrePedal(false));
    ASSERT_TRUE(waitFor([&] { return outputStopped(); }, 10000)) << "letting go of the pedal left the audio playing";
    EXPECT_EQ(playedSeconds(wave), beforeTheBox) << "the pedal played under the box or after it";
    ASSERT_NO_FATAL_FAILURE(playsAndStops());
}

}  // namespace
