// The grids' files: rows written and read again, the file layout other readers rely on,
// and a failed or refused write that leaves the old file.
#include "platform/reviewgrid/ReviewGridFiles.h"
#include "platform/runtime/Error.h"
#include "platform/xml/Dom.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace reviewgrid {
namespace {

// Builds a grading row whose only varying part is the bookmark number n. The description carries
// <, & and >, so a round trip works only if the writer escapes markup and the reader undoes it.
ReviewRow mtRow(qint32 n) {
    ReviewRow r;
    r.bookmarkRoot = kMTReviewBookmarkRoot;
    r.bookmark = n;
    r.version = "3";
    r.description = "Wrong word <&>";
    r.transcribed = "hte";
    r.dictated = "the";
    // The escaped bytes C3 A9 are é in UTF-8, so the row also checks text outside ASCII without
    // depending on the encoding of this source.
    r.comments = QString::fromUtf8("typo \xc3\xa9");
    r.reviewer = "qa1";
    return r;
}

TEST(ReviewGridFilesTest, RowsOfBothKindsComeBackAsWritten) {
    testsupport::TempFolder folder;
    // The numbers 1 and 7 leave a gap, so a reader that numbered rows by position would return 2
    // for the second and fail the comparison.
    const QList<ReviewRow> grades{mtRow(1), mtRow(7)};
    WriteRows(folder.file("Local_12.qag"), GridKind::MTReview, grades);
    EXPECT_EQ(ReadRows(folder.file("Local_12.qag"), GridKind::MTReview), grades);

    // Sets resolved, which the grading rows leave alone, and no comment or reviewer, so fields
    // left at their defaults must survive the trip too.
    ReviewRow reason;
    reason.bookmarkRoot = kPendingReasonBookmarkRoot;
    reason.bookmark = 2;
    reason.version = "1";
    reason.description = "Unclear name";
    reason.resolved = true;
    WriteRows(folder.file("Local_12.pr"), GridKind::PendingReason, {reason});
    EXPECT_EQ(ReadRows(folder.file("Local_12.pr"), GridKind::PendingReason), QList<ReviewRow>{reason});
}

TEST(ReviewGridFilesTest, TheFilesKeepTheElementsTheWorkFlowReads) {
    testsupport::TempFolder folder;
    // The file is read here through the DOM, not ReadRows: an element renamed in writer and reader
    // alike would still pass a round trip, but not this test.
    WriteRows(folder.file("a.qag"), GridKind::MTReview, {mtRow(4)});
    xml::Document grades;
    ASSERT_TRUE(grades.load(folder.file("a.qag")));
    const xml::Node error = grades.selectSingleNode("InfoResponse/error");
    ASSERT_TRUE(error);
    EXPECT_EQ(error.selectSingleNode("version").text(), "3");
    // Root and number are stored as separate elements; joined, norvanev10bkmk and 4 give the
    // bookmark's name.
    EXPECT_EQ(error.selectSingleNode("bookmarkRoot").text() + error.selectSingleNode("bookmark").text(),
              "norvanev10bkmk4");

    // Even without rows a file is written, holding a root element with no children.
    WriteRows(folder.file("a.pr"), GridKind::PendingReason, {});
    xml::Document reasons;
    ASSERT_TRUE(reasons.load(folder.file("a.pr")));
    EXPECT_EQ(reasons.documentElement().nodeName(), "pendingReasons") << "the check-in reads the reasons at the root";
    EXPECT_EQ(reasons.selectNodes("pendingReasons/pendingReason").length(), 0);
}

// The reasons the service sends name their text, comment and state in its own words; each
// comes into the grid, and what the grid writes back keeps them for the service and the
// upload question.
TEST(ReviewGridFilesTest, TheServicesPendingReasonsAreReadAndWrittenInItsWords) {
    testsupport::TempFolder folder;
    // Only the first reason has a bookmarkRoot, and the third has neither comment nor action, so
    // the reader must cope with absent elements. The list sits inside InfoResponse here.
    folder.write("Local_114.pr",
                 "<InfoResponse><pendingReasons>"
                 "<pendingReason><pendingCriteriaDescription>Incomplete dictation</pendingCriteriaDescription>"
                 "<bookmark>1</bookmark><comment>The plan is missing.</comment><action></action>"
                 "<bookmarkRoot>rerazavo10diruze</bookmarkRoot><status>open</status></pendingReason>"
                 "<pendingReason><pendingCriteriaDescription>Unclear word</pendingCriteriaDescription>"
                 "<bookmark>2</bookmark><comment>At 0:12.</comment><action>resolve</action><status>open</status></pendingReason>"
                 "<pendingReason><pendingCriteriaDescription>Audio cut off</pendingCriteriaDescription>"
                 "<bookmark>3</bookmark><status>closed</status></pendingReason>"
                 "</pendingReasons></InfoResponse>");
    const QList<ReviewRow> rows = ReadRows(folder.file("Local_114.pr"), GridKind::PendingReason);
    // Stops the test on a wrong count, since the lines below index rows 0 to 2.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].description, "Incomplete dictation");
    EXPECT_EQ(rows[0].comments, "The plan is missing.");
    EXPECT_EQ(rows[0].bookmark, 1);
    EXPECT_FALSE(rows[0].resolved);
    // Its status is still open, so the action alone decides; the third reason has no action and is
    // decided by its status, closed.
    EXPECT_TRUE(rows[1].resolved) << "resolved by its action";
    EXPECT_TRUE(rows[2].resolved) << "no longer open";

    WriteRows(folder.file("Local_114.pr"), GridKind::PendingReason, rows);
    // The rewritten file has pendingReasons as its root, so this second read covers the other
    // layout ReadRows accepts.
    EXPECT_EQ(ReadRows(folder.file("Local_114.pr"), GridKind::PendingReason), rows);
    xml::Document written;
    ASSERT_TRUE(written.load(folder.file("Local_114.pr")));
    const xml::NodeList reasons = written.selectNodes("pendingReasons/pendingReason");
    ASSERT_EQ(reasons.length(), 3);
    EXPECT_EQ(reasons.item(0).selectSingleNode("pendingCriteriaDescription").text(), "Incomplete dictation");
    EXPECT_EQ(reasons.item(0).selectSingleNode("comment").text(), "The plan is missing.");
    EXPECT_EQ(reasons.item(0).selectSingleNode("status").text(), "open");
    EXPECT_EQ(reasons.item(0).selectSingleNode("action").text(), "");
    EXPECT_EQ(reasons.item(1).selectSingleNode("action").text(), "resolve");
}

TEST(ReviewGridFilesTest, AMissingFileHasNoRowsAndABrokenOneIsAnError) {
    testsupport::TempFolder folder;
    EXPECT_TRUE(ReadRows(folder.file("none.qag"), GridKind::MTReview).isEmpty());
    // Neither element is closed, so the XML is malformed.
    folder.write("bad.qag", "<InfoResponse><error>");
    try {
        ReadRows(folder.file("bad.qag"), GridKind::MTReview);
        // Reached only if ReadRows returns normally; without it a missing exception would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().contains("bad.qag"));
    }
}

TEST(ReviewGridFilesTest, AWriteThatCannotHappenLeavesTheOldFile) {
    testsupport::TempFolder folder;
    const QString path = folder.file("Local_5.qag");
    WriteRows(path, GridKind::MTReview, {mtRow(1)});
    // An empty path and a file in a folder that does not exist; both must give error 75.
    for (const QString& target : {QString(), folder.file("missing/Local_5.qag")}) {
        try {
            WriteRows(target, GridKind::MTReview, {});
            FAIL() << "no error for " << target.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 75);
        }
    }
    // The refused writes carried no rows, so had one landed on this file the count would be 0
    // instead of 1.
    EXPECT_EQ(ReadRows(path, GridKind::MTReview).size(), 1);
}

}  // namespace
}  // namespace reviewgrid
