// The reviewers' days, by hand: scripts/run started as the MT reviewer's or a QA reviewer's
// demo user on the sample dictations of every state, driven by the review keys, and checked
// at the servlet: the document that went up, the grades kept beside the dictation.
#include "ReviewerFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The MT reviewer takes 113, whose corrections by the transcriptionist are tracked changes,
// and shows all their markup and the reduced view again by its key; the next-revision key
// three times goes to the third correction ("pulse"), the previous-revision key back to the
// second ("diabetes."), which the undo key rejects; the next key then goes to "pulse",
// graded "Wrong word" through the criteria picker. The servlet keeps
// the markup without the rejected correction and with the others, the entry in front of
// the graded word, and the grade sent with the reviewer's name.
TEST_F(RoadReviewer, AnMTReviewerWalksTheRevisionsRejectsOneAndGradesAnother) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    // Alt+Shift+H shows all the markup, the recognizer's words that the corrections replaced
    // among it, and pressed again the reduced view the review opened with.
    const QString story = QStringLiteral("word::StoryView");
    const QString reduced = QStringLiteral("his hypertension and diabetes\\. ");
    EXPECT_FALSE(shownAt(reduced, story).isNull()) << "the review does not open with the reduced view";
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+h")}));
    EXPECT_FALSE(shownAt(QStringLiteral("his hyper tensionhypertension and diabetic\\.diabetes\\. "), story).isNull())
        << "the key shows no more markup";
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+h")}));
    EXPECT_FALSE(shownAt(reduced, story).isNull()) << "the key does not go back to the reduced view";
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater"), QStringLiteral("ctrl+greater"), QStringLiteral("ctrl+greater"),
                        QStringLiteral("ctrl+less"), QStringLiteral("ctrl+question"), QStringLiteral("ctrl+greater")}));
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Wrong word")));
    ASSERT_NO_FATAL_FAILURE(uploadTheReview(QStringLiteral("113")));

    const QByteArray rtf = uploadedMarkup(QStringLiteral("113"));
    ASSERT_FALSE(rtf.isEmpty()) << "no markup went up";
    // The entry's bookmark, named in the text as a reader of the rich text sees it, dropped.
    const QString text = plainText(rtf).remove(QRegularExpression(QStringLiteral("\\\\\\*norvanev10bkmk1")));
    const std::string shown = text.mid(text.indexOf(QStringLiteral("The patient"))).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("hyper tensionhypertension and diabetic. He reports"))) << shown;
    EXPECT_FALSE(rtf.contains("diabetes.}")) << "the rejected correction went up";
    EXPECT_FALSE(QString::fromLatin1(rtf).contains(QRegularExpression(QStringLiteral("\\\\deleted[^}]*diabetic\\."))))
        << "the word the rejected correction replaced stays deleted";
    EXPECT_TRUE(text.contains(QStringLiteral("his pulls[Wrong word]pulse is seventy two"))) << shown;
    EXPECT_TRUE(rtf.contains("norvanev10bkmk1")) << "the entry is no review mark";
    EXPECT_TRUE(text.contains(QStringLiteral("cleanclear to auscultation"))) << "a correction not touched stays";
    const QByteArray grades = readAll(queueFile(QStringLiteral("113"), QStringLiteral("qaGrades.xml")));
    EXPECT_TRUE(grades.contains("<description>Wrong word</description>")) << grades.toStdString();
    EXPECT_TRUE(grades.contains("<reviewer>Demo MT Reviewer</reviewer>")) << grades.toStdString();
    EXPECT_EQ(logged(226, QStringLiteral("113")).size(), 1);
}

// The MT reviewer's grades refused once by the servlet, after the markup went up, with an
// error status or with its error document under a success status: the box names the
// dictation and says it is tried again, and nothing is checked in before the grades are
// stored. After Return the same session sends the review again; the servlet stores the
// grades once and then holds 113 checked in.
class RefusedGrades : public RoadReviewer, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedGrades, HoldTheCheckInAndGoUpAgain) {
    // The servlet's refusal names no dictation, which the request server logs as it reads it.
    expectError(2, QStringLiteral("^No utteranceID could be stripped from this error message: "));
    const QString id = QStringLiteral("113");
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), id);
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater"), QStringLiteral("ctrl+greater"), QStringLiteral("ctrl+greater")}));
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Wrong word")));
    ASSERT_NO_FATAL_FAILURE(planFault(
        QStringLiteral("request=226&kind=status&status=%1&message=The server could not store the grades.&times=1").arg(GetParam())));
    ASSERT_NO_FATAL_FAILURE(uploadByKey(kReviewQuestion));
    const QString refused = boxReading(QStringLiteral("^Quillon MT$"),
                                       QStringLiteral("^An error has occurred while attempting to upload dictation 113\\."));
    ASSERT_FALSE(refused.isEmpty()) << whatShows();
    const QString text = windowText(refused);
    EXPECT_TRUE(text.contains(QStringLiteral("The server could not store the grades."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Quillon MT will try to upload it again in"))) << text.toStdString();
    // Whatever the session does about the check-in, it has not done it yet.
    EXPECT_EQ(logged(226, id).size(), 1);
    EXPECT_NE(status(id), QStringLiteral("CheckedIn"));
    EXPECT_TRUE(loggedSoFar(201, id, checkIn()).isEmpty()) << "checked in before the grades were stored";
    ASSERT_TRUE(x->activate(refused));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return status(id) == QLatin1String("CheckedIn"); }, 90000))
        << "not sent again: " << status(id).toStdString() << "; " << whatShows();
    EXPECT_EQ(logged(201, id, 1, checkIn()).size(), 1);
    EXPECT_EQ(logged(226, id, 2).size(), 2);
    const QByteArray grades = readAll(queueFile(id, QStringLiteral("qaGrades.xml")));
    EXPECT_EQ(grades.count("<description>Wrong word</description>"), 1) << grades.toStdString();
    EXPECT_TRUE(waitFor([&] { return lockOf(id).isEmpty(); }, 20000)) << "113 stays locked";
}

INSTANTIATE_TEST_SUITE_P(RoadReviewer, RefusedGrades, ::testing::Values(500, 200),
                         [](const ::testing::TestParamInfo<int>& info) { return "Status" + std::to_string(info.param); });

// A QA reviewer in either interface the institution's features choose between (the
// version 10 review for qa, the version 9 one for qa9) grades the dictation Get Next opens
// by the institution's criteria: an error for the grid only typed into its empty row (its
// first letters, completed from the list), then
// the in-text error key, the first criterion's name typed, then the comment key and the
// comment. The 100% grade key is refused in this mode with the interface's own box. The upload sends the markup as a QA review and the grades, which the
// servlet keeps for its grade download with the criterion and the comment.
struct QAInterface {
    const char* role;
    const char* id;
    const char* bookmarkRoot;
    const char* refusal;
    const char* reviewer;  // as the interface names the reviewer: the version 10 one by the login's name
};

class RoadQAReviewer : public RoadReviewer, public ::testing::WithParamInterface<QAInterface> {};

TEST_P(RoadQAReviewer, GradesByTheInstitutionsCriteriaAndUploads) {
    const QAInterface& road = GetParam();
    const QString id = QLatin1String(road.id);
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QLatin1String(road.role), QStringLiteral("states")));
    ASSERT_EQ(getNext(), id);
    // The grid-only error key from the header the dictation opens with: the grid comes up
    // on its empty row, where the entry is typed.
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+backslash")}));
    ASSERT_FALSE(shownAt(QStringLiteral("^Entry$"), QStringLiteral("column")).isNull()) << "no grid came up";
    ASSERT_TRUE(x->type(QStringLiteral("Format")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_FALSE(shownAt(QStringLiteral("^Formatting \\|"), QStringLiteral("row")).isNull()) << "the entry is not the list's";
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Misspelled word")));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+c")}));
    ASSERT_TRUE(x->type(QStringLiteral("Split in two in the draft")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+0")}));
    // The 100% grade is refused.
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"),
                                   QStringLiteral("^") + QRegularExpression::escape(QLatin1String(road.refusal)) + QLatin1Char('$'),
                                   QStringLiteral("Return")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$")));
    ASSERT_NO_FATAL_FAILURE(uploadTheReview(id));

    EXPECT_TRUE(plainText(uploadedMarkup(id)).contains(QStringLiteral("Split in two in the draft")));
    const QList<QUrlQuery> documents = logged(203, id);
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].queryItemValue(QStringLiteral("QAReview")), QStringLiteral("Y"));
    EXPECT_EQ(logged(226, id).size(), 1);
    const QByteArray grades = readAll(queueFile(id, QStringLiteral("qaGrades.xml")));
    for (const QByteArray& part : {"<bookmarkRoot>" + QByteArray(road.bookmarkRoot) + "</bookmarkRoot>",
                                   QByteArray("<description>Misspelled word</description>"),
                                   QByteArray("<description>Formatting</description>"),
                                   QByteArray("<comments>Split in two in the draft</comments>")})
        EXPECT_TRUE(grades.contains(part)) << part.toStdString() << " not in " << grades.toStdString();
    // Each grade says who gave it and to which version.
    EXPECT_EQ(grades.count("<reviewer>" + QByteArray(road.reviewer) + "</reviewer>"), grades.count("<error>")) << grades.toStdString();
    EXPECT_FALSE(grades.contains("<version/>") || grades.contains("<version></version>")) << grades.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BothInterfaces, RoadQAReviewer,
    ::testing::Values(QAInterface{"qa", "113", "norvanev10bkmk",
                                  "'Toggle 100% Grade' is only supported in Pending List Management Mode and RDR Correction Mode.",
                                  "Demo QA Reviewer"},
                      QAInterface{"qa9", "115", "norvanebkmk", "'Toggle 100% Grade' is only supported in v10 MT Review.",
                                  "qa9"}),
    [](const ::testing::TestParamInfo<QAInterface>& info) { return std::string(info.param.role); });

}  // namespace
