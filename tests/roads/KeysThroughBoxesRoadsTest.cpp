// A typist types on through the upload's boxes and the boxes the program raises unasked, fast,
// the pointer resting over the page under focus-follows-pointer, and no road puts the X focus
// anywhere: no key of a burst typed on from before a box mapped answers it, however long she
// types, the keys typed before it mapped stay where she typed them, and what the box kept out
// is named on screen; after boxes one after another the keyboard is back in the
// document, where her next key goes. Each is read at the servlet.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The notice of keys not taken: how many and how they start, or all of them.
struct NotTaken {
    qsizetype count = 0;
    QString start;
};

class KeysThroughBoxesRoads : public Road {
protected:
    // What the status bar says was not taken while the upload's box was up (or `why`, a
    // pattern); none when it says nothing within `ms`.
    std::optional<NotTaken> notTaken(int ms = 10000, const QString& why = QStringLiteral("\"[^\"]*\" was up")) const {
        const QRegularExpression told(
            QStringLiteral("^Not taken \\(typed while %1\\): (?:(\\d+) keys, from \"(.*)\\.\\.\\.\"|\"(.*)\")$").arg(why));
        const QRegularExpressionMatch match = told.match(notTakenNotice(ms));
        if (!match.hasMatch()) return std::nullopt;
        if (match.capturedLength(1)) return NotTaken{match.captured(1).toInt(), match.captured(2)};
        return NotTaken{match.captured(3).size(), match.captured(3)};
    }
    // The last keys of `typed` were named as not taken.
    static void expectTheEndNamed(const QString& typed, const NotTaken& told) {
        ASSERT_GT(told.count, 0);
        ASSERT_LE(told.count, typed.size());
        EXPECT_TRUE(typed.mid(typed.size() - told.count).startsWith(told.start))
            << told.count << " keys, from \"" << told.start.toStdString() << "\"";
    }
    // Every key of `typed` is in the report before the box or named as not taken: the report
    // holds its start between `before` and `then`, the notice the rest.
    static void expectEveryKeyInTheReportOrNamed(const QString& stored, const QString& before, const QString& then,
                                                 const QString& typed, const NotTaken& told) {
        const qsizetype from = stored.indexOf(before), to = stored.indexOf(then);
        ASSERT_TRUE(from >= 0 && to >= from) << stored.right(400).toStdString();
        const QString landed = stored.mid(from + before.size(), to - from - before.size());
        EXPECT_TRUE(typed.startsWith(landed)) << "the report holds " << landed.toStdString();
        EXPECT_EQ(told.count, typed.size() - landed.size()) << "landed: " << landed.toStdString();
        expectTheEndNamed(typed, told);
    }
    // The text a header field shows, by its object name (a pattern).
    QString fieldValue(const QString& field) const {
        const QRegularExpression name(field);
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("QLineEdit") && name.match(widget.name).hasMatch()) return widget.caption;
        return {};
    }
    // The typist types on: the text three times over, some 3 s of keys with no pause.
    static QString typedOn(const QString& sentence) { return sentence + sentence + sentence; }
    // The key and the text typed on from it in one movement of her hands, the first character
    // as soon after the key as the next ones come.
    bool keyAndTypeOn(const QString& key, const QString& text) const {
        QProcess xdotool;
        xdotool.setProcessEnvironment(x->environment(QProcessEnvironment::systemEnvironment()));
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key, QStringLiteral("type"), QStringLiteral("--delay"),
                                                   QStringLiteral("20"), text});
        return xdotool.waitForFinished(60000) && xdotool.exitCode() == 0;
    }
};

// 101: the MRN typed over and confirmed by a click, the servlet slow to refuse the change;
// she goes on to Patient Name and types a name over it at a typist's pace. The box that says
// the change was not sent comes amid her letters, unasked: those typed before it mapped are
// in Patient Name, in her order, none in the box and none lost; the rest are named on screen,
// every one, and no letter answers the box. Alt+O does, after a pause, and the keyboard is
// back in Patient Name at the end of her letters, where her next ones go on. Twice, as a
// day repeats it; the servlet keeps neither number.
TEST_F(KeysThroughBoxesRoads, LettersTypedBeforeABoxSheDidNotAskForMappedStayInTheFieldSheTypedThemIn) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    expectError(2, QStringLiteral("^An error occurred while attempting to update header information for dictation 101\\.\\.  "
                                  "The header could not be stored\\."));
    const QString unsent = QStringLiteral("^The header changes of dictation 101 were not sent to the server\\.");
    for (const QString& mrn : {QStringLiteral("M99999"), QStringLiteral("M88888")}) {
        SCOPED_TRACE(mrn.toStdString());
        ASSERT_NO_FATAL_FAILURE(
            planFault(QStringLiteral("request=222&kind=status&status=500&message=The header could not be stored.&delay=200&times=1")));
        ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(x->type(mrn));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^C&onfirm$"), QStringLiteral("QPushButton")));
        ASSERT_NO_FATAL_FAILURE(clickOn(kPatientNameField));
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
        // Some 2.5 s of letters; the box comes within a second, before the field's 80
        // characters are full.
        const QString typed = typedOn(QStringLiteral("abcdefghijklmnpqrstuvwxyzabcdefghijklmn"));
        ASSERT_TRUE(x->type(typed, 40));
        ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), unsent).isEmpty()) << "a typed letter answered the box";
        const std::optional<NotTaken> told = notTaken();
        ASSERT_TRUE(told) << "the box came after her last letter, or the letters it kept were not named: " << whatShows();
        const QString landed = fieldValue(kPatientNameField);
        EXPECT_FALSE(landed.isEmpty()) << "the box came before her first letter";
        EXPECT_TRUE(typed.startsWith(landed)) << "Patient Name holds " << landed.toStdString();
        EXPECT_EQ(told->count, typed.size() - landed.size()) << "landed: \"" << landed.toStdString() << "\", told from \""
                                                             << told->start.toStdString() << "\"";
        ASSERT_NO_FATAL_FAILURE(expectTheEndNamed(typed, *told));

        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), unsent, QStringLiteral("alt+o")));
        ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "Alt+O left the box up";
        x->readBeforeHerNextKey();  // she reads the notice and her field again before she types on
        ASSERT_TRUE(x->type(QStringLiteral("Jr")));
        EXPECT_TRUE(waitFor([&] { return fieldValue(kPatientNameField) == landed + QStringLiteral("Jr"); }, 5000))
            << "Patient Name holds " << fieldValue(kPatientNameField).toStdString() << ", not \"" << landed.toStdString() << "Jr\"";
        EXPECT_FALSE(readAll(queueFile(QStringLiteral("101"), QStringLiteral("header.xml"))).contains(mrn.toUtf8()))
            << "the refused update was kept";
    }
}

// 101: Alt+U, typed on at once. The question of a dictation not heard maps amid the burst and
// stays up through it; nothing goes into the next report. Answered No after a pause, the upload
// stops; the keyboard is back in 101, where the next words and the upload go.
TEST_F(KeysThroughBoxesRoads, TextTypedOnThroughAltUAnswersNotTheUploadsQuestion) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" She is well.")));
    const QString typed = typedOn(QStringLiteral(" Next dictation begins here with some words."));
    ASSERT_TRUE(x->key({QStringLiteral("alt+u")}));
    ASSERT_TRUE(x->type(typed));
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), kNotHeardQuestion).isEmpty()) << "a typed key answered the question";
    EXPECT_TRUE(x->windowName(window).contains(QStringLiteral("Local_101.doc"))) << x->windowName(window).toStdString();
    const std::optional<NotTaken> told = notTaken();
    ASSERT_TRUE(told) << "the keys the question kept were not named";
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+n")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$")));
    EXPECT_EQ(lockOf(QStringLiteral("101")), QStringLiteral("demo"));
    EXPECT_TRUE(uploadedRtf(QStringLiteral("101")).isEmpty()) << "No uploaded";

    ASSERT_TRUE(x->activate(window)) << "the keyboard did not come back to the document";
    ASSERT_TRUE(x->type(QStringLiteral(" After the box.")));
    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(QStringLiteral("101"));
    EXPECT_TRUE(stored.contains(QStringLiteral(" After the box."))) << stored.right(400).toStdString();
    ASSERT_NO_FATAL_FAILURE(expectEveryKeyInTheReportOrNamed(stored, QStringLiteral("She is well."), QStringLiteral(" After the box."), typed, *told));
    EXPECT_TRUE(uploadedRtf(QStringLiteral("107")).isEmpty()) << "107 went up";
}

// 107: the header changed, Alt+U, Alt+Y on the confirm box and typed on: the question of a
// dictation not heard maps amid the burst, and no Space or letter of it answers it however
// long she types; 107 is not pended until she answers it, after a pause, by Alt+Y (nothing of
// its audio heard), and the key's Get Next then finds the queue empty. The servlet is slow to
// say so: the box that tells it maps well after her last key, and a Return 50 ms after it maps
// answers it not (nobody sees a box so soon); once she has read it, Return does.
TEST_F(KeysThroughBoxesRoads, TextTypedOnAfterTheConfirmBoxAnswersNotTheQuestionThatFollows) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("101")) == QStringLiteral("Pending"); }, 60000));
    ASSERT_EQ(getNext(), QStringLiteral("107"));
    ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("M20107")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"),
                                   QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.  MRN "),
                                   QStringLiteral("alt+y")));
    const QString typed = typedOn(QStringLiteral("Second sentence goes here for the next one. "));
    ASSERT_TRUE(x->type(typed));
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), kNotHeardQuestion).isEmpty()) << "a typed key answered the question";
    EXPECT_NE(status(QStringLiteral("107")), QStringLiteral("Pending")) << "107 pended before she answered";
    const std::optional<NotTaken> told = notTaken();
    ASSERT_TRUE(told) << "the keys the question kept were not named";
    ASSERT_NO_FATAL_FAILURE(expectTheEndNamed(typed, *told));

    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=200&kind=none&delay=2000&times=-1")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    const QString empty = x->keyAfterMapping(QStringLiteral("^QuillonClient$"), 50, {QStringLiteral("Return")}, 90000);
    ASSERT_FALSE(empty.isEmpty()) << "no box told the empty queue: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(expectAnUploadNotHeardToItsEnd(QStringLiteral("107"), "any"));
    QThread::msleep(XSession::kReadingMs);
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^QuillonClient$"), 0).isEmpty()) << "a Return 50 ms after the box mapped answered it";
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^QuillonClient$"),
                                   QStringLiteral("^There currently are no dictations in the DevInstitution workqueue for transcriptionist: demo$"),
                                   QStringLiteral("Return")));
    EXPECT_TRUE(closed(QStringLiteral("^QuillonClient$"))) << "Return after she read the box left it up";
}

// 101: Alt+Shift+U and typed on through the question of a dictation not heard, a pause of
// 0.8 s mid-sentence (a typist listens), and on, the next words begun with a Space: the box
// came while she typed, and no text key answers it however long she paused. 101 is neither
// pended nor uploaded, and every key is in the report before the box or named on screen.
TEST_F(KeysThroughBoxesRoads, APauseInTheBurstTypedOnThroughTheQuestionAnswersItNot) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" She is well.")));
    const QString before = QStringLiteral(" The patient reports"), after = QStringLiteral(" denies any pain.");
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_TRUE(x->type(before));
    QThread::msleep(800);
    ASSERT_TRUE(x->type(after));
    QThread::msleep(XSession::kReadingMs);
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), kNotHeardQuestion).isEmpty()) << "a key after the pause answered the question";
    EXPECT_NE(status(QStringLiteral("101")), QStringLiteral("Pending")) << "101 pended by a typed key";
    const std::optional<NotTaken> told = notTaken();
    ASSERT_TRUE(told) << "the keys the question kept were not named";
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+n")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$")));
    EXPECT_TRUE(uploadedRtf(QStringLiteral("101")).isEmpty()) << "No uploaded";

    ASSERT_TRUE(x->activate(window)) << "the keyboard did not come back to the document";
    ASSERT_TRUE(x->type(QStringLiteral(" After the box.")));
    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(
        expectEveryKeyInTheReportOrNamed(stored, QStringLiteral("She is well."), QStringLiteral(" After the box."), before + after, *told));
}

// The MRN typed over, Alt+Shift+U from the field, the confirm box answered Alt+Y and the
// question of a dictation not heard Alt+N: the keyboard is back in the MRN with the caret where
// it was, at the end, and no value selected, so her next characters go on after the number.
// Uploaded then, the servlet keeps the number with them, not them alone.
TEST_F(KeysThroughBoxesRoads, AfterTheHeaderChangesBoxesTheNextKeysGoOnAfterTheMrn) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("M55501")));
    const QString confirm = QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.  MRN ");
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"), confirm, QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+n")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$")));
    ASSERT_TRUE(x->activate(window)) << "the keyboard did not come back: " << whatShows();
    ASSERT_TRUE(x->type(QStringLiteral("7")));

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"), confirm, QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(QStringLiteral("101")).isEmpty(); }, 60000)) << "nothing uploaded";
    EXPECT_EQ(readAll(queueFile(QStringLiteral("101"), QStringLiteral("headerUpdate.xml"))),
              "<dictation><fieldValuePair><value>M555017</value><fieldTypeID>11</fieldTypeID></fieldValuePair></dictation>");
}

// The MRN changed, Alt+Shift+U, Alt+Y on the confirm box, Alt+Y on the question of a dictation
// not heard, the pointer resting on the page: after the two boxes the keyboard is back in the
// main window, and Alt+N opens the next dictation without a click.
TEST_F(KeysThroughBoxesRoads, AfterTwoBoxesInARowAltNGetsTheNextDictation) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("M10443")));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"),
                                   QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.  MRN "),
                                   QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("101")) == QStringLiteral("Pending"); }, 60000))
        << "101 not checked in: " << status(QStringLiteral("101")).toStdString();
    ASSERT_TRUE(x->activate(window)) << "no window has the keyboard after the two boxes: " << whatShows();
    EXPECT_EQ(getNext(), QStringLiteral("107"));
    EXPECT_EQ(lockOf(QStringLiteral("107")), QStringLiteral("demo"));
}

// The institution checks the spelling before an upload. 101: a misspelt word, Alt+Shift+U and
// typed on at once, the check mapping amid the burst: every key is in the report before the
// check came or named on screen, the notice beginning where the report ends, none lost in the
// moment between the check's coming and its taking the keyboard. Escape ends the check, Yes
// uploads, and the servlet holds the report so.
TEST_F(KeysThroughBoxesRoads, TextTypedOnIntoTheSpellingCheckIsInTheReportOrNamedEveryKey) {
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("Batch Spell Check Before Upload"), QStringLiteral("FALSE"), QStringLiteral("TRUE")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" He recieved it.")));
    const QString typed = typedOn(QStringLiteral(" X14 was drawn and the results came back normal."));
    ASSERT_TRUE(keyAndTypeOn(QStringLiteral("alt+shift+u"), typed));
    const QString check = QStringLiteral("^Spelling and Grammar$");
    ASSERT_FALSE(boxReading(check, QStringLiteral("^He recieved it\\.")).isEmpty()) << "a typed key answered the check";
    const std::optional<NotTaken> told = notTaken();
    ASSERT_TRUE(told) << "the keys the check kept were not named";
    ASSERT_NO_FATAL_FAILURE(answer(check, QStringLiteral("^He recieved it\\."), QStringLiteral("Escape")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    QString stored = storedDocument(QStringLiteral("101"));
    while (stored.endsWith(QLatin1Char('\n')) || stored.endsWith(QLatin1Char('\r'))) stored.chop(1);
    const QString before = QStringLiteral("He recieved it.");
    const qsizetype from = stored.indexOf(before);
    ASSERT_GE(from, 0) << stored.right(400).toStdString();
    const QString landed = stored.mid(from + before.size());
    EXPECT_TRUE(typed.startsWith(landed)) << "the report holds " << landed.toStdString();
    EXPECT_EQ(told->count, typed.size() - landed.size()) << "landed: \"" << landed.toStdString() << "\", told from \""
                                                         << told->start.toStdString() << "\"";
    ASSERT_NO_FATAL_FAILURE(expectTheEndNamed(typed, *told));
}

// 107's word alignment damaged once the cache has downloaded it (a record too long to be one).
// 101 uploaded, Alt+N and typed on at once: the box that says 107's alignment cannot be read
// maps amid the burst, stays up through it and through a Return after a pause, and the burst
// is named on screen; Escape answers it. The keyboard is then in 107's report, which holds
// what she types next and none of the burst.
TEST_F(KeysThroughBoxesRoads, TextTypedOnThroughTheDamagedAlignmentsBoxReachesNoReport) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    const QString downloads = appFolder() + QStringLiteral("/Downloads/");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(downloads + QStringLiteral("Local_107.cfg")); }, 30000))
        << "107 not downloaded: " << QDir(downloads).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    expectDamagedAlignment();
    QFile wal(downloads + QStringLiteral("Local_107.wal"));
    ASSERT_TRUE(wal.open(QIODevice::Append));
    wal.write(QByteArray(4000, 'x'));
    wal.close();
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_TRUE(x->activate(window));
    const QString typed = typedOn(QStringLiteral(" typed on through the alignment box"));
    ASSERT_TRUE(keyAndTypeOn(QStringLiteral("alt+n"), typed));
    const QString box = boxReading(QStringLiteral("^Quillon MT$"), QStringLiteral("^The word alignment of this dictation"));
    ASSERT_FALSE(box.isEmpty()) << "no box told of the damaged alignment: " << whatShows();
    EXPECT_FALSE(notTakenNotice().isEmpty()) << "the burst was not named: " << whatShows();
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_FALSE(closed(QStringLiteral("^Quillon MT$"), 1000)) << "a Return after a pause answered a box that came amid the burst";
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "Escape left the box up: " << whatShows();
    ASSERT_TRUE(waitFor([&] { return idInCaption() == QLatin1String("107"); }, 30000)) << whatShows();
    ASSERT_TRUE(x->activate(window));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Typed after the box.")));
    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(QStringLiteral("107"));
    EXPECT_TRUE(stored.contains(QStringLiteral("Typed after the box."))) << stored.left(400).toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("alignment box"))) << stored.left(400).toStdString();
}

// 101 uploaded, the page left blank: the sentence typed there goes into no page and is named
// on screen at once, every character; Alt+N then opens 107, and none of it is in 107's report.
TEST_F(KeysThroughBoxesRoads, TextTypedOnTheBlankPageAfterAnUploadIsNamedAndReachesNoReport) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(QStringLiteral("101")).isEmpty(); }, 60000)) << "nothing uploaded";
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_TRUE(x->activate(window)) << "the keyboard is not in the main window: " << whatShows();
    const QString typed = QStringLiteral("Typed on the blank page, 12 words and more.");
    ASSERT_TRUE(x->type(typed));
    const std::optional<NotTaken> told = notTaken(10000, QStringLiteral("no dictation was open"));
    ASSERT_TRUE(told) << "nothing named the keys typed on the blank page: " << whatShows();
    EXPECT_EQ(told->start, typed);

    EXPECT_EQ(getNext(), QStringLiteral("107"));
    ASSERT_TRUE(x->activate(window));
    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(QStringLiteral("107"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("blank page"))) << stored.left(400).toStdString();
}

// 101: the header's Search, "Nakamura" (107's patient) and Return: the Search Results her
// Return brought takes her keys once she has seen it, the pointer resting where it was. Space
// picks the first row and Alt+O takes it into the header, with no box asking about a pick not
// made; the upload, its change confirmed, sends the row's visit and its patient.
TEST_F(KeysThroughBoxesRoads, SpaceAndAltOInTheSearchResultsTakeTheRowIntoTheHeader) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^&?Search$"), QStringLiteral("QPushButton")));
    ASSERT_FALSE(shownAt(QStringLiteral("^&?Patient Name$")).isNull()) << "no search criteria: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("Nakamura")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    const QString results = x->waitForWindow(QStringLiteral("^Search Results$"), 30000, {window});
    ASSERT_FALSE(results.isEmpty()) << "no search results: " << whatShows();
    ASSERT_TRUE(x->activate(results)) << "the results did not take the keyboard: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("space")}));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(QStringLiteral("^Search Results$"))) << "Alt+O left the results up: " << whatShows();

    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon[_ ]MT$"),
                                   QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\."),
                                   QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    const QString update = queueFile(QStringLiteral("101"), QStringLiteral("headerUpdate.xml"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(update); }, 60000)) << "no header update";
    // The row's visit replaces the one the dictation had, and its patient goes up with it.
    std::map<int, std::string> sent = updatedFields(readAll(update));
    EXPECT_TRUE(sent[12].starts_with("V107")) << readAll(update).toStdString();
    EXPECT_EQ(sent[10], "Nakamura, Eve");
    EXPECT_EQ(sent[11], "M71342");
}

}  // namespace
