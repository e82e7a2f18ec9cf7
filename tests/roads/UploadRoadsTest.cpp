// Uploads when the server says no, by hand: scripts/run as the demo transcriptionist, a
// word typed into the dictation Get Next opened, and the servlet told by its fault control
// to refuse a step of the upload, to answer it with something that is no acknowledgement,
// or to lose the answer to the check-in. What the person is told, what stays on the
// machine and what the servlet holds are checked after each, and the next attempt too.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kId = QStringLiteral("101");

class UploadRoads : public Road {
protected:
    // Whichever way a first request 203 is refused, it was the transcript's, and the upload
    // logs that it skips the document after it.
    void expectTheTranscriptsRefusalLogged() {
        expectError(2, QStringLiteral("^Received error while uploading XRN file for 101\\. Skipping upload of RTF"));
    }
    QString download(const QString& name) const { return appFolder() + QStringLiteral("/Downloads/") + name; }
    QStringList uploadSaves() const { return QDir(appFolder() + QStringLiteral("/UploadSaves")).entryList(QDir::Files); }

    // Get Next, a word typed at the end of the dictation, what else the road does
    // `meanwhile`, the faults planned, and the upload by its key, the question of a
    // dictation not heard answered Yes. The cache's download of the other sample (whose
    // check-out a fault of request 201 must not meet) is let end first.
    void typeAndUpload(const QString& word, const QStringList& faults, const std::function<void()>& meanwhile = {}) {
        ASSERT_EQ(getNext(), kId);
        ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" ") + word));
        logged(202, QStringLiteral("107"), 1, {}, 20000);
        if (meanwhile) { ASSERT_NO_FATAL_FAILURE(meanwhile()); }
        for (const QString& fault : faults) ASSERT_NO_FATAL_FAILURE(planFault(fault));
        ASSERT_NO_FATAL_FAILURE(uploadByKey());
    }
    // No box but the main window within `ms`.
    bool noBox(int ms) const { return x->waitForWindow(QStringLiteral(".+"), ms, {window}).isEmpty(); }
    // A box of the program, by its title and the parts of its text, closed by Return.
    // The first part is waited for: the question before the upload may still be closing.
    void expectTheBox(const QStringList& textPatterns, const QString& title = QStringLiteral("^Quillon MT$")) {
        ASSERT_FALSE(shownAt(textPatterns.first(), QStringLiteral("QLabel"), 60000).isNull())
            << "no box says " << textPatterns.first().toStdString();
        for (const QString& text : textPatterns)
            EXPECT_FALSE(shownAt(text, QStringLiteral("QLabel"), 0).isNull()) << "the box does not say " << text.toStdString();
        const QString box = x->waitForWindow(title, 10000, {window});
        ASSERT_FALSE(box.isEmpty()) << "no box";
        ASSERT_TRUE(x->activate(box));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        ASSERT_TRUE(closed(title));
    }
    // The dictation went up once with the word: the servlet holds it checked in as the
    // upload of a dictation not heard, the document with the word, and nothing of it is
    // left on the machine.
    void expectUploadedOnceWith(const QString& word) {
        ASSERT_TRUE(waitFor([&] { return status(kId) == "Pending"; }, 60000)) << "not checked in: " << status(kId).toStdString();
        const QStringList stored = uploadedRtf(kId);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_TRUE(plainText(readAll(uploadsOf(kId) + QLatin1Char('/') + stored.last())).contains(word));
        EXPECT_TRUE(waitFor([&] { return !QFile::exists(download(QStringLiteral("Local_101.xrn"))); }, 20000))
            << "the upload left its files";
        EXPECT_TRUE(uploadSaves().isEmpty()) << uploadSaves().join(QLatin1Char(',')).toStdString();
    }
    // The dictation downloaded from the work queue without its lock (Alt+Shift+D), opened
    // (Alt+W), and `text` typed at its end.
    void openWithoutItsLock(const QString& text) {
        const QString queueWindow = QStringLiteral("^Quillon MT - Dictations in the Queue$");
        ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
        const QString queue = x->waitForWindow(queueWindow, 20000, {window});
        ASSERT_FALSE(queue.isEmpty()) << "no work-queue window";
        ASSERT_TRUE(x->activate(queue));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^101 \\| "), QStringLiteral("row")));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+d")}));
        ASSERT_TRUE(waitFor([&] { return QFile::exists(download(QStringLiteral("Local_101.pcm"))); }, 30000)) << "not downloaded";
        EXPECT_NE(status(kId), "CheckedOut") << "downloaded without a lock";
        ASSERT_FALSE(shownAt(QStringLiteral("^101 \\| Downloaded for "), QStringLiteral("row")).isNull());
        ASSERT_TRUE(x->key({QStringLiteral("alt+w")}));
        ASSERT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_101.doc")); }, 30000))
            << "Alt+W opened no dictation";
        ASSERT_TRUE(x->activate(window));
        ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(text));
    }
    // Alt+F4 and Yes, waited for to its end; the exit names an upload that waits to be sent
    // again in the session.
    void leaveTheProgram(bool namesAWaitingUpload) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
        const QString question = namesAWaitingUpload ? kExitQuestionNamingAWaitingUpload : kExitQuestion;
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), question + QLatin1Char('|') + kCloseDocumentQuestion,
                                       QStringLiteral("alt+y")));
        ASSERT_TRUE(run->waitForExit(60000)) << "the program did not end: " << runOutput().toStdString();
        run.reset();
        window.clear();
    }
};

// The refused upload's box comes by itself while she types on from her answer to the question
// before it: no key of the burst, nor Return after a pause, answers it; Escape does. The burst
// is named on screen and is in no report: neither in the copy kept for the next login's
// upload, nor in what that upload stores.
TEST_F(UploadRoads, TypingOnThroughTheRefusedUploadsBoxAnswersNothingAndReachesNoReport) {
    expectTheTranscriptsRefusalLogged();
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(typeAndUpload(
        QStringLiteral("refusedword"),
        {QStringLiteral("request=203&kind=status&status=200&message=Dictation%20101%20was%20not%20found.&times=1")}));
    const QString burst = QStringLiteral(" yes no okay cancel later delta echo");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(x->type(burst, 60));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    }
    const QString box =
        boxReading(QStringLiteral("^Quillon MT$"), QStringLiteral("An error has occurred while attempting to upload dictation 101"));
    ASSERT_FALSE(box.isEmpty()) << "no box told of the refused upload: " << whatShows();
    EXPECT_FALSE(notTakenNotice().isEmpty()) << "the burst was not named: " << whatShows();
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_FALSE(closed(QStringLiteral("^Quillon MT$"), 1000)) << "a Return after a pause answered a box that came amid the burst";
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "Escape left the box up: " << whatShows();

    const QString kept = plainText(readAll(download(QStringLiteral("Local_101.rtf"))));
    EXPECT_TRUE(kept.contains(QStringLiteral("refusedword")));
    EXPECT_FALSE(kept.contains(QStringLiteral("delta echo"))) << kept.toStdString();
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram(true));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(expectTheBox({QStringLiteral("were not successfully uploaded during a previous session")}));
    ASSERT_NO_FATAL_FAILURE(expectUploadedOnceWith(QStringLiteral("refusedword")));
    const QString stored = plainText(readAll(uploadsOf(kId) + QLatin1Char('/') + uploadedRtf(kId).last()));
    EXPECT_FALSE(stored.contains(QStringLiteral("delta echo"))) << stored.toStdString();
}

// The upload's answer lost: the communications warning comes by itself while she types on
// from her answer to the question, and the dictation goes up on the retry after the
// connection is back, which a second box tells. No key of the burst answers either box, none
// is left on the blank page the upload leaves (where the next Get Next would drop it untold),
// and none reaches the next dictation. The connection stays lost until the warning has
// shown: a retry that went through sooner would leave no warning to see.
TEST_F(UploadRoads, TypingOnThroughTheCommunicationsWarningLeavesNoKeyOnTheBlankPage) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(typeAndUpload(QStringLiteral("droppedword"), {QStringLiteral("request=203&kind=drop")}));
    const QString burst = QStringLiteral(" typed on through the box yes no okay");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(x->type(burst, 60));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    }
    const QString warning = QStringLiteral("^Quillon MT Communications Warning$");
    const QString warned = boxReading(warning, QStringLiteral("communications problems while"));
    ASSERT_FALSE(warned.isEmpty());
    ASSERT_NO_FATAL_FAILURE(liftTheFaults());
    // The box that says the connection is back takes the place of the warning, which no
    // longer holds, and has the keyboard.
    ASSERT_NO_FATAL_FAILURE(answer(kOnlineTitle, kReconnected, QStringLiteral("Escape")));
    ASSERT_TRUE(closed(kOnlineTitle)) << "Escape left the box up: " << whatShows();
    ASSERT_TRUE(closed(warning)) << "the warning stands after the connection came back: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(expectUploadedOnceWith(QStringLiteral("droppedword")));
    for (const Shown& widget : shown())
        if (widget.window == window && widget.type == QLatin1String("word::StoryView")) {
            EXPECT_TRUE(widget.caption.trimmed().isEmpty()) << "left on the blank page: " << widget.caption.toStdString();
        }
    ASSERT_TRUE(x->activate(window));
    ASSERT_EQ(getNext(), QStringLiteral("107"));
    for (const Shown& widget : shown())
        if (widget.type == QLatin1String("word::StoryView")) {
            EXPECT_FALSE(widget.caption.contains(QStringLiteral("through the box"))) << widget.caption.toStdString();
        }
}

// A step of the upload that fails, the faults the control plans for its requests 203 and
// the words of the box that tells of it.
struct Refusal {
    const char* name;
    QStringList faults;
    const char* told;
    bool namesNoDictation = false;  // a lost login or a locked account: the broker logs that the refusal names none
    bool waitsInTheSession = true;  // sent again in the session, and so named at the exit; a lost login's waits for the next
};

void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

class RefusedUpload : public UploadRoads, public ::testing::WithParamInterface<Refusal> {};

// The refused step stops the upload there: a box says what failed and what to do, no
// check-in is sent, the dictation stays checked out with its edits in the download folder
// (none in UploadSaves), and the program ends as usual. At the next login the upload goes
// again, once, with the word, and Get Next opens the other sample.
TEST_P(RefusedUpload, KeepsTheDictationAndSendsItAtTheNextLogin) {
    expectTheTranscriptsRefusalLogged();
    if (GetParam().namesNoDictation) expectError(2, QStringLiteral("^No utteranceID could be stripped from this error message: "));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(typeAndUpload(QStringLiteral("refusedword"), GetParam().faults));
    ASSERT_NO_FATAL_FAILURE(expectTheBox(
        {QStringLiteral("An error has occurred while attempting to upload dictation 101"), QLatin1String(GetParam().told)}));

    EXPECT_TRUE(loggedSoFar(201, kId, checkIn()).isEmpty()) << "checked in after a failed upload";
    EXPECT_EQ(status(kId), "CheckedOut");
    EXPECT_TRUE(QFile::exists(download(QStringLiteral("Local_101.xrn"))));
    EXPECT_TRUE(readAll(download(QStringLiteral("Local_101.rtf"))).contains("refusedword"));
    EXPECT_TRUE(uploadSaves().isEmpty()) << uploadSaves().join(QLatin1Char(',')).toStdString();

    ASSERT_NO_FATAL_FAILURE(leaveTheProgram(GetParam().waitsInTheSession));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(expectTheBox({QStringLiteral("were not successfully uploaded during a previous session"),
                                          QStringLiteral("attempt to upload them again")}));
    ASSERT_NO_FATAL_FAILURE(expectUploadedOnceWith(QStringLiteral("refusedword")));
    EXPECT_EQ(logged(201, kId, 1, checkIn()).size(), 1);
    ASSERT_TRUE(x->activate(window));
    EXPECT_EQ(getNext(), QStringLiteral("107")) << "the editor did not go on";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedUpload,
    ::testing::Values(Refusal{"LoginLostOnTheTranscript", {"request=203&kind=unauthorized&times=1"}, "Please log in again", true, false},
                      Refusal{"LoginLostOnTheDocument",
                              {"request=203&kind=none&times=1", "request=203&kind=unauthorized&times=1"},
                              "Please log in again",
                              true,
                              false},
                      Refusal{"AccountLockedOut", {"request=203&kind=lockedout&times=1"}, "Your account has been locked out", true},
                      Refusal{"ErrorDocumentWithASuccessStatus",
                              {"request=203&kind=status&status=200&message=Dictation%20101%20was%20not%20found.&times=1"},
                              "Dictation 101 was not found"},
                      Refusal{"EmptySuccessAnswer", {"request=203&kind=empty&status=200&times=1"},
                              "The server sent an empty answer"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The answer to the check-in lost after the servlet checked the dictation in: the client
// warns of the communications problem and, once that box is closed, sends the check-in
// again, is told the dictation is not checked out to it, asks the servlet what it holds,
// and finds it checked in. The upload ended well: a box says the connection is back and no
// other comes, checked in with the word, nothing left on the machine, and the editor goes on.
class LostCheckInAnswer : public UploadRoads, public ::testing::WithParamInterface<const char*> {};

TEST_P(LostCheckInAnswer, IsAskedAboutAndTheUploadEndsWell) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(typeAndUpload(QStringLiteral("keptword"), {QLatin1String(GetParam())}));
    ASSERT_NO_FATAL_FAILURE(
        expectTheBox({QStringLiteral("communications problems while uploading and checking in these dictations: 101")},
                     QStringLiteral("^Quillon MT Communications Warning$")));
    ASSERT_EQ(logged(201, kId, 2, checkIn(), 60000).size(), 2) << "the check-in was not sent again";
    EXPECT_FALSE(logged(421, kId).isEmpty()) << "the servlet was not asked";
    ASSERT_NO_FATAL_FAILURE(answer(kOnlineTitle, kReconnected, QStringLiteral("alt+o")));
    ASSERT_NO_FATAL_FAILURE(expectUploadedOnceWith(QStringLiteral("keptword")));
    EXPECT_TRUE(noBox(5000)) << "a box after an upload that went through";
    ASSERT_TRUE(x->activate(window));
    EXPECT_EQ(getNext(), QStringLiteral("107")) << "the editor did not go on";
}

INSTANTIATE_TEST_SUITE_P(Faults, LostCheckInAnswer,
                         ::testing::Values("request=201&kind=lost&times=1", "request=201&kind=truncate&times=1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Lost" : "CutOff");
                         });

// What someone else did to the dictation at the servlet while it was open here (the files
// the servlet keeps of it as they then read), how the servlet answers the check-in, and the
// words of the box that tells of it.
struct Taken {
    const char* name;
    const char* status;
    const char* lock;
    const char* version;
    const char* checkInFault;
    const char* told;
    bool asked;  // whether the client asks the servlet what it holds; an upload refused names the holder itself
    bool takenDuringCheckIn = false;  // taken after the upload was stored, while the check-in is held
                                      // (long enough for a loaded machine to write the files first)
};

void PrintTo(const Taken& taken, std::ostream* os) { *os << taken.name; }

class TakenDictation : public UploadRoads, public ::testing::WithParamInterface<Taken> {
protected:
    // The servlet's files of the dictation as another user's work leaves them.
    void takenBy(const QString& login) {
        const Taken& taken = GetParam();
        const auto write = [](const QString& path, const QByteArray& content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            file.write(content);
        };
        ASSERT_NO_FATAL_FAILURE(write(queueFile(kId, QStringLiteral("status.txt")), taken.status));
        ASSERT_NO_FATAL_FAILURE(write(data() + QStringLiteral("/locks/") + kId + QStringLiteral(".lock"), taken.lock));
        QByteArray record = readAll(queueFile(kId, QStringLiteral("record.xml")));
        record.replace("<documentVersion>1</documentVersion>", "<documentVersion>" + QByteArray(taken.version) +
                                                                   "</documentVersion><documentUploadLogin>" +
                                                                   login.toUtf8() + "</documentUploadLogin>");
        ASSERT_NO_FATAL_FAILURE(write(queueFile(kId, QStringLiteral("record.xml")), record));
    }
};

// Someone else checked in another version of it, or holds it, and the servlet refuses the
// upload saying so; or the check-in is answered with no acknowledgement and the servlet,
// asked, names the holder: the typist's copy is the only one, so it is kept in UploadSaves
// with the word, and the box says so and names who.
TEST_P(TakenDictation, KeepsTheCopyAndNamesTheHolder) {
    expectTheTranscriptsRefusalLogged();
    expectError(4, QStringLiteral("^Error (uploading|Checking in pending ) utterance 101\\.  (Dictation 101 is not checked out by you|The server did not acknowledge the check-in)\\."));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const auto takeOver = [&] { ASSERT_NO_FATAL_FAILURE(takenBy(QStringLiteral("mt1"))); };
    const bool duringCheckIn = GetParam().takenDuringCheckIn;
    ASSERT_NO_FATAL_FAILURE(typeAndUpload(QStringLiteral("takenword"), {QLatin1String(GetParam().checkInFault)},
                                          duringCheckIn ? std::function<void()>{} : takeOver));
    if (duringCheckIn) {
        // Both its documents up (the report, then its RTF copy) before another takes it: taken
        // between the two, the second is refused and the check-in never comes.
        const auto theRtf = [](const QUrlQuery& upload) { return upload.hasQueryItem(QStringLiteral("rtf")); };
        ASSERT_FALSE(logged(203, kId, 1, theRtf, 60000).isEmpty()) << "the document did not go up";
        ASSERT_NO_FATAL_FAILURE(takeOver());
    }
    ASSERT_NO_FATAL_FAILURE(expectTheBox({QStringLiteral("was not uploaded because it was not checked out to you"),
                                          QLatin1String(GetParam().told), QStringLiteral("UploadSaves")}));
    if (GetParam().asked) {
        EXPECT_FALSE(logged(421, kId).isEmpty()) << "the servlet was not asked";
    }
    EXPECT_TRUE(readAll(appFolder() + QStringLiteral("/UploadSaves/Local_101.rtf")).contains("takenword"))
        << uploadSaves().join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Servlet, TakenDictation,
    ::testing::Values(Taken{"CheckedInAsAnotherVersion", "CheckedIn", "", "2", "request=201&kind=none&times=1",
                            "as version 2, checked in by mt1", false},
                      Taken{"CheckedOutToAnother", "CheckedOut", "mt1", "1", "request=201&kind=none&times=1", "checked out by mt1", false},
                      Taken{"CheckInAnsweredEmpty", "CheckedOut", "mt1", "1", "request=201&kind=empty&status=200&delay=10000&times=1",
                            "checked out by mt1", true, true}),
    [](const ::testing::TestParamInfo<Taken>& info) { return std::string(info.param.name); });

// A dictation downloaded from the work queue without its lock (Alt+Shift+D), opened (Alt+W),
// corrected and sent by upload and get next (Alt+U): its upload checks it out first and
// checks it in once, with no box; the next dictation is the other sample, and the one just
// uploaded is not downloaded again, though the servlet's queue offered it until its upload
// checked it out.
TEST_F(UploadRoads, ADictationDownloadedWithoutItsLockIsCheckedOutByItsUpload) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(openWithoutItsLock(QStringLiteral(" unlockedword")));
    const qsizetype downloads = loggedSoFar(202, kId).size();
    ASSERT_TRUE(x->key({QStringLiteral("alt+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));

    ASSERT_NO_FATAL_FAILURE(expectUploadedOnceWith(QStringLiteral("unlockedword")));
    // The load's notice left out.
    const QStringList operations = operationsOf(logged(201, kId, 2, withOperation({"1", "2", "3", "4"})));
    EXPECT_EQ(operations, (QStringList{"1", "4"})) << "checked out by the upload, then checked in once";
    ASSERT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_107.doc")); }, 60000))
        << "get next opened " << x->windowName(window).toStdString();
    EXPECT_TRUE(noBox(3000));
    EXPECT_EQ(loggedSoFar(202, kId).size(), downloads) << "101 was downloaded again";
    EXPECT_EQ(status(kId), "Pending");
}

// The same dictation uploaded by its key, its check-out held at the servlet, and Get Next
// (Alt+N) pressed while the upload runs: the status bar says the Get Next waits for that
// upload, then it opens the other sample; the upload checks the dictation in once.
TEST_F(UploadRoads, GetNextDuringTheUploadOfAnUnlockedDictationOpensTheNext) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(openWithoutItsLock(QStringLiteral(" heldword")));
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&kind=none&delay=12000&times=1")));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_101")); }, 30000))
        << "the upload left the dictation open";
    ASSERT_TRUE(loggedSoFar(203, kId).isEmpty()) << "the upload ended before Get Next was pressed";
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    EXPECT_FALSE(shownAt(QStringLiteral("^Your next dictation will download once the upload of dictation 101 has ended\\."),
                         QStringLiteral("QLabel"), 10000)
                     .isNull())
        << "the status bar never said what Get Next waits for";
    ASSERT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_107.doc")); }, 60000))
        << "Get Next opened " << whatShows();
    ASSERT_NO_FATAL_FAILURE(expectUploadedOnceWith(QStringLiteral("heldword")));
    EXPECT_EQ(logged(201, kId, 1, checkIn()).size(), 1);
}

// A word typed and a changed MRN, which goes up with the upload as the header update (222)
// that the servlet stores and whose answer is then lost every time. The communications
// warning comes once; the update then ends within its few retries instead of holding the
// upload behind it, and a box says the header changes were not sent and that a copy of them
// is kept. Get Next (Alt+N) opens the other sample at once meanwhile, and the upload checks
// 101 in: the servlet holds both the word and the MRN.
TEST_F(UploadRoads, AHeaderUpdateTheServerKeepsFailingHoldsNeitherTheUploadNorGetNext) {
    const QString word = QStringLiteral("headerheld");
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), kId);
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" ") + word));
    ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("M888")));
    logged(202, QStringLiteral("107"), 1, {}, 20000);
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=222&kind=lost&times=-1")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"),
                                   QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.  MRN "),
                                   QStringLiteral("alt+y")));
    // The warning comes over the question while she reads it, and has the keyboard; closed,
    // it gives the keyboard back to the question.
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), kNotHeardQuestion).isEmpty());
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT Communications Warning$"),
                                   QStringLiteral("communications problems while updating header"), QStringLiteral("Return")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_101")); }, 30000))
        << "the upload left the dictation open";
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    // Its cached download, handed out without a wait for the header update's retries.
    EXPECT_TRUE(waitFor([&] { return idInCaption() == QLatin1String("107"); }, 10000)) << "Get Next opened " << whatShows();
    ASSERT_NO_FATAL_FAILURE(expectTheBox({QStringLiteral("^The header changes of dictation 101 were not sent to the server\\."),
                                          QStringLiteral("A copy of the changes was saved in .*/UploadSaves\\.")}));
    EXPECT_TRUE(waitFor([&] { return status(kId) == "Pending"; }, 60000)) << "not checked in: " << status(kId).toStdString();
    EXPECT_TRUE(storedDocument(kId).contains(word)) << "the typed word did not go up";
    EXPECT_TRUE(readAll(queueFile(kId, QStringLiteral("headerUpdate.xml"))).contains("M888")) << "the MRN did not reach the servlet";
    EXPECT_TRUE(readAll(appFolder() + QStringLiteral("/UploadSaves/Local_101.hd3")).contains("M888")) << "the change was not kept";
}

}  // namespace
