// The QA lead's revision of a reviewed dictation's score, by hand: scripts/run as the
// reviewed-dictation retrieval user, a work queue built in the work-queue window, the review
// opened by Get Next, the score revised and set to 100% by their keys, and what went up
// checked at the servlet. The lead may not grade its own work: 116 is the retrieval user's
// upload, and the roads that revise it make it the transcriptionist's first.
#include "ProgramRoadFixture.h"
#include "tests/support/BesideTheTests.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The upload's refusals in the retrieval: of one's own work, and of another's not revised.
const QString kOwnWork = QStringLiteral("You cannot upload in RDR mode."),
              kNotRevisedYet = QStringLiteral("You cannot upload in RDR mode until you have clicked the revise score button");

class RoadScoreRevision : public Road {
protected:
    // A key in the editor whose box shows `text` first in its lines; Return closes it.
    void pressAndRead(const QString& key, const QString& text) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({key}));
        ASSERT_NO_FATAL_FAILURE(
            answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^") + QRegularExpression::escape(text), QStringLiteral("Return")));
        ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$")));
    }
    // The samples made before the run, as it would make them, with 116 uploaded by the
    // transcriptionist rather than by the retrieval user.
    void make116TheTranscriptionists() {
        QProcess make;
        make.start(QStringLiteral("python3"), {testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/scripts/make-sample-dictations")),
                                               QStringLiteral("--data"), data(), QStringLiteral("--set"), QStringLiteral("states"),
                                               QStringLiteral("--transcriptionist"), QStringLiteral("demo")});
        ASSERT_TRUE(make.waitForFinished(300000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
        QByteArray record = readAll(queueFile(QStringLiteral("116"), QStringLiteral("record.xml")));
        ASSERT_TRUE(record.contains("<documentUploadLogin>rdr</documentUploadLogin>")) << record.toStdString();
        record.replace("<documentUploadLogin>rdr</documentUploadLogin>", "<documentUploadLogin>demo</documentUploadLogin>");
        record.replace("<documentUploadFullName>Demo Retrieval</documentUploadFullName>",
                       "<documentUploadFullName>Demo Transcriptionist</documentUploadFullName>");
        QFile file(queueFile(QStringLiteral("116"), QStringLiteral("record.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(record);
    }
    // The work queue built of 116 in the work-queue window, 116 opened by Get Next and its
    // upload refused: one's own work outright, another's until its score is revised.
    void openTheReview(const QString& refusal) {
        ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("rdr"), QStringLiteral("states")));

        ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
        const QString queueWindow = x->waitForWindow(QStringLiteral("^Quillon MT - Dictations in the Queue$"), 20000, {window});
        ASSERT_FALSE(queueWindow.isEmpty()) << "no work-queue window";
        ASSERT_TRUE(x->activate(queueWindow));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^116 \\| "), QStringLiteral("row")));
        ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"),
                                       QStringLiteral("^You have successfully constructed your own work queue\\."),
                                       QStringLiteral("Return")));
        ASSERT_TRUE(closed(QStringLiteral("^Quillon MT - Dictations in the Queue$"))) << "the work queue stayed in front";

        ASSERT_TRUE(x->activate(window));
        ASSERT_EQ(getNext(), QStringLiteral("116"));

        // The review's score stands until it is revised: the upload key is refused.
        ASSERT_NO_FATAL_FAILURE(pressAndRead(QStringLiteral("alt+shift+u"), refusal));
    }
    // Another's review of 116 opened, then its score's revision begun by its key.
    void openTheReviewAndReviseItsScore() {
        ASSERT_NO_FATAL_FAILURE(make116TheTranscriptionists());
        ASSERT_NO_FATAL_FAILURE(openTheReview(kNotRevisedYet));
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+x")}));
    }
    // A value of the dictation's record at the servlet.
    QString recordValue(const QString& id, const QString& name) const {
        const QString record = QString::fromUtf8(readAll(queueFile(id, QStringLiteral("record.xml"))));
        return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(name)).match(record).captured(1);
    }
    // The markup went up as a QA review in the retrieval mode and the viewing ended; the
    // grades the servlet keeps.
    QByteArray uploadedReview(const QString& id) const {
        EXPECT_TRUE(waitFor([&] { return lastLoggedSoFar(201, id).queryItemValue(QStringLiteral("operation")) == "9"; }, 30000))
            << "the review was not ended";
        const QList<QUrlQuery> documents = logged(203, id);
        EXPECT_EQ(documents.size(), 1);
        for (const QUrlQuery& document : documents) {
            EXPECT_EQ(document.queryItemValue(QStringLiteral("QAReview")), QStringLiteral("Y"));
            EXPECT_EQ(document.queryItemValue(QStringLiteral("mode")), QStringLiteral("3"));
        }
        return readAll(queueFile(id, QStringLiteral("qaGrades.xml")));
    }
};

// A retrieval user who may see others' reviews gets no dictation from Get Next until a work
// queue is built: Alt+Q opens the work-queue window, a click selects 116 and Alt+Q there
// builds the queue and goes back to the editor. Get Next opens 116 in the version 10 review;
// its upload is refused until Alt+Shift+X begins the score's revision. Alt+Shift+0 then
// clears the review's grade and, pressed again, sets it to 100%, which the upload sends with
// the grades and the name of the lead who revised it.
TEST_F(RoadScoreRevision, AQALeadRevisesAReviewedScoreToAHundredPercent) {
    ASSERT_NO_FATAL_FAILURE(openTheReviewAndReviseItsScore());
    // The reviewed dictation comes graded: the first toggle clears its grade, the second
    // sets it to 100%.
    ASSERT_NO_FATAL_FAILURE(pressAndRead(QStringLiteral("alt+shift+0"),
                                         QStringLiteral("The grade for this transcriptionist has been cleared.")));
    ASSERT_NO_FATAL_FAILURE(pressAndRead(QStringLiteral("alt+shift+0"),
                                         QStringLiteral("The grade for this transcriptionist has been set to 100%.")));

    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    const QByteArray grades = uploadedReview(QStringLiteral("116"));
    EXPECT_TRUE(grades.contains("<gradeScore>100</gradeScore>")) << grades.toStdString();
    EXPECT_TRUE(grades.contains("<gradeScoreReviewer>Demo Retrieval</gradeScoreReviewer>")) << grades.toStdString();
    EXPECT_FALSE(grades.contains("<error>")) << "a 100% grade has no error";
    // The record names the lead who revised it, and when, in place of the first reviewer.
    EXPECT_EQ(recordValue(QStringLiteral("116"), QStringLiteral("reviewScore")), QStringLiteral("100"));
    EXPECT_EQ(recordValue(QStringLiteral("116"), QStringLiteral("reviewerLogin")), QStringLiteral("rdr"));
    EXPECT_EQ(recordValue(QStringLiteral("116"), QStringLiteral("reviewerFullName")), QStringLiteral("Demo Retrieval"));
    EXPECT_TRUE(recordValue(QStringLiteral("116"), QStringLiteral("reviewDate")).startsWith(QDate::currentDate().toString(Qt::ISODate)))
        << recordValue(QStringLiteral("116"), QStringLiteral("reviewDate")).toStdString();
}

// 116 as its sample stands is the retrieval user's own upload: the revision's key says so
// and changes nothing, at the servlet or in the review.
TEST_F(RoadScoreRevision, AQALeadCannotReviseTheScoreOfItsOwnUpload) {
    ASSERT_NO_FATAL_FAILURE(openTheReview(kOwnWork));
    ASSERT_NO_FATAL_FAILURE(pressAndRead(QStringLiteral("alt+shift+x"),
                                         QStringLiteral("'Revise Grading Score' is not available (you cannot grade your own work).")));
    // Still not revising: the upload stays refused.
    ASSERT_NO_FATAL_FAILURE(pressAndRead(QStringLiteral("alt+shift+u"), kOwnWork));
    EXPECT_TRUE(loggedSoFar(226, QStringLiteral("116")).isEmpty());
    EXPECT_EQ(recordValue(QStringLiteral("116"), QStringLiteral("reviewerLogin")), QStringLiteral("qa9"));
    EXPECT_EQ(readAll(queueFile(QStringLiteral("116"), QStringLiteral("qaScore.txt"))).trimmed(), "92");
}

// The reviewed dictation comes graded; once its score is being revised, an error graded in
// the text is a change of the grades, and the upload sends them.
TEST_F(RoadScoreRevision, AQALeadAddsAnErrorToAReviewedDictation) {
    ASSERT_NO_FATAL_FAILURE(openTheReviewAndReviseItsScore());
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Misspelled word")));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    const QByteArray grades = uploadedReview(QStringLiteral("116"));
    EXPECT_TRUE(grades.contains("<description>Misspelled word</description>")) << grades.toStdString();
}

// The first reviewer's comment on a row of 116, changed in the grid by the lead revising its
// score, is her work though the row keeps its reviewer: the exit asks about it, and Yes keeps
// it on the computer. Before the revision the row takes no change.
TEST_F(RoadScoreRevision, AnotherReviewersCommentSheChangedIsAskedAboutAndKeptAtTheExit) {
    ASSERT_NO_FATAL_FAILURE(make116TheTranscriptionists());
    QFile grades(queueFile(QStringLiteral("116"), QStringLiteral("qaGrades.xml")));
    ASSERT_TRUE(grades.open(QIODevice::WriteOnly | QIODevice::Truncate));
    grades.write("<InfoResponse><error><version>1</version><bookmarkRoot>norvanev10bkmk</bookmarkRoot><bookmark>1</bookmark>"
                 "<description>Wrong word</description><transcribed/><dictated/><comments>Seen</comments>"
                 "<reviewer>Demo Version 9 Reviewer</reviewer></error></InfoResponse>");
    grades.close();
    ASSERT_NO_FATAL_FAILURE(openTheReview(kNotRevisedYet));
    // Before the revision its grades are not hers to keep: the row takes no typing, so
    // nothing she types there is dropped unasked at the close.
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    ASSERT_TRUE(waitFor([&] { return !shownAt(QStringLiteral("^Wrong word \\| Seen$"), QStringLiteral("row")).isNull(); }, 20000))
        << "the first reviewer's row is not in the grid: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("Right")}));
    ASSERT_TRUE(x->type(QStringLiteral("Lost")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_FALSE(waitFor([&] { return shownAt(QStringLiteral("^Wrong word \\| Seen$"), QStringLiteral("row")).isNull(); }, 3000))
        << "the comment changed before the revision: " << whatShows();

    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+x")}));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    ASSERT_TRUE(x->key({QStringLiteral("Right")}));
    ASSERT_TRUE(x->type(QStringLiteral("Checked")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return !shownAt(QStringLiteral("^Wrong word \\| Checked$"), QStringLiteral("row")).isNull(); }, 20000))
        << "the comment was not changed: " << whatShows();

    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT Warning$"),
                                   QStringLiteral("^The dictations below have been partially edited but not uploaded\\.[\\s\\S]*"
                                                  "116 downloaded: [\\s\\S]*Keep them for your next login\\?"),
                                   QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_TRUE(readAll(appFolder() + QStringLiteral("/Downloads/Local_116.qag")).contains("<comments>Checked</comments>"))
        << "the computer lost her comment";
}

}  // namespace
