// The grids' files: rows written and read again, the file layout other readers rely on,
// and a failed or refused write that leaves the old file.
#include "platform/reviewgrid/ReviewGridFiles.h"
#include "platform/runtime/Error.h"
#include "platform/xml/Dom.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace reviewgrid {
namespace {

ReviewRow mtRow(qint32 n) {
    ReviewRow r;
    r.bookmarkRoot = kMTReviewBookmarkRoot;
    r.bookmark = n;
    r.version = "3";
    r.description = "Wrong word <&>";
    r.transcribed = "hte";
    r.dictated = "the";
    r.comments = QString::fromUtf8("typo \xc3\xa9");
    r.reviewer = "qa1";
    return r;
}

TEST(ReviewGridFilesTest, RowsOfBothKindsComeBackAsWritten) {
    testsupport::TempFolder folder;
    const QList<ReviewRow> grades{mtRow(1), mtRow(7)};
    WriteRows(folder.file("Local_12.qag"), GridKind::MTReview, grades);
    EXPECT_EQ(ReadRows(folder.file("Local_12.qag"), GridKind::MTReview), grades);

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
    WriteRows(folder.file("a.qag"), GridKind::MTReview, {mtRow(4)});
    xml::Document grades;
    ASSERT_TRUE(grades.load(folder.file("a.qag")));
    const xml::Node error = grades.selectSingleNode("InfoResponse/error");
    ASSERT_TRUE(error);
    EXPECT_EQ(error.selectSingleNode("version").text(), "3");
    EXPECT_EQ(error.selectSingleNode("bookmarkRoot").text() + error.selectSingleNode("bookmark").text(),
              "norvanev10bkmk4");

    WriteRows(folder.file("a.pr"), GridKind::PendingReason, {});
    xml::Document reasons;
    ASSERT_TRUE(reasons.load(folder.file("a.pr")));
    EXPECT_TRUE(reasons.selectSingleNode("InfoResponse/pendingReasons"));
    EXPECT_EQ(reasons.selectNodes("InfoResponse/pendingReasons/pendingReason").length(), 0);
}

TEST(ReviewGridFilesTest, AMissingFileHasNoRowsAndABrokenOneIsAnError) {
    testsupport::TempFolder folder;
    EXPECT_TRUE(ReadRows(folder.file("none.qag"), GridKind::MTReview).isEmpty());
    folder.write("bad.qag", "<InfoResponse><error>");
    try {
        ReadRows(folder.file("bad.qag"), GridKind::MTReview);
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
    for (const QString& target : {QString(), folder.file("missing/Local_5.qag")}) {
        try {
            WriteRows(target, GridKind::MTReview, {});
            FAIL() << "no error for " << target.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 75);
        }
    }
    EXPECT_EQ(ReadRows(path, GridKind::MTReview).size(), 1);
}

}  // namespace
}  // namespace reviewgrid
