// What the exit names and releases of the downloaded dictations: the edited ones, locked or
// not, a reviewer's graded reviews, and what of a reviewer's own work differs from its
// download.
#include "DictationCacheFixture.h"

namespace QNMTState::testing {
namespace {

// A grading file of one error, graded by that reviewer.
QByteArray gradedBy(const char* reviewer) {
    return QByteArray("<InfoResponse><error><version>2</version><bookmarkRoot>norvanev10bkmk</bookmarkRoot><bookmark>1</bookmark>"
                      "<description>Wrong word</description><reviewer>") +
           reviewer + "</reviewer></error></InfoResponse>";
}

// A transcriptionist's edited dictations are named, the locked ones apart from one downloaded
// without its lock, and the release at exit leaves both; the one nobody touched goes.
TEST_F(DictationCache, TheExitNamesEditedDictationsLockedOrNotAndReleasesOnlyTheUntouched) {
    cache(91, "5", "12/19/2026 8:00:00 AM")->SetStatus(QStringLiteral("Downloaded and Checked out for Standard Transcription"));
    cache(92, "5", "12/19/2026 8:05:00 AM")->SetStatus(QStringLiteral("Downloaded for Standard Transcription"));
    cache(93, "5", "12/19/2026 8:10:00 AM")->SetStatus(QStringLiteral("Downloaded and Checked out for Standard Transcription"));
    folder.write(QStringLiteral("Downloads/Local_91.doc"), "typed");
    folder.write(QStringLiteral("Downloads/Local_92.doc"), "typed without the lock");
    state->WarnAboutUnfinishedDocs();
    state->ReleaseUntouchedDownloads(false);

    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Quillon MT Warning"));
    EXPECT_EQ(prompts.shown()[0].style, 4096);
    const QString text = prompts.shown()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The dictations below have been partially edited but not uploaded.  They will "
                                               "remain locked to you, mt1:\r\n\r\n91 downloaded: 12/19/2026 8:00:00 AM")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("They are kept on this computer but are not locked to you, mt1: another user may "
                                             "take them.\r\n\r\n92 downloaded: 12/19/2026 8:05:00 AM")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("93 downloaded"))) << text.toStdString();
    EXPECT_EQ(releasedBy(*state), std::vector<qint32>{93});
}

// Outside transcription the exit releases every download, but a review the user graded only
// when the user says "No" to keeping it; another reviewer's grades and a review's own
// document are no work of this user's.
class ReviewAtExit : public DictationCache, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviewAtExit, AGradedReviewIsNamedAndKeptUnlessTheUserDropsIt) {
    const bool keep = GetParam();
    ASSERT_NO_FATAL_FAILURE(workIn(*state, WorkQueueModeType::MTReviewOriginal));
    state->SetTranscriptionistName(QStringLiteral("Mary One"));
    for (const qint32 id : {95, 96, 97, 98}) {
        cache(id, "5", "12/19/2026 9:00:00 AM")->SetStatus(QStringLiteral("Downloaded and Checked out"));
        folder.write(QStringLiteral("Downloads/Local_%1.doc").arg(id), "the transcription under review");
    }
    folder.write(QStringLiteral("Downloads/Local_95.qag"), gradedBy("MT1"));
    folder.write(QStringLiteral("Downloads/Local_96.qag"), gradedBy("qa"));
    // The version 10 grid names the reviewer by the full name the login gave.
    folder.write(QStringLiteral("Downloads/Local_98.qag"), gradedBy("Mary One"));
    prompts.answer(keep ? 6 : 7);
    state->WarnAboutUnfinishedDocs();
    state->ReleaseUntouchedDownloads(false);

    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].style, 4100);
    const QString text = prompts.shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("locked to you, mt1:\r\n\r\n95 downloaded: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("98 downloaded: "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("96 downloaded")) || text.contains(QStringLiteral("97 downloaded")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Keep them for your next login?  \"No\" releases them now, and their grades, "
                                             "comments and edits are lost.")));
    EXPECT_EQ(releasedBy(*state), keep ? (std::vector<qint32>{96, 97}) : (std::vector<qint32>{95, 96, 97, 98}));
    EXPECT_EQ(state->CurrentDownloadCollection()->Item(QStringLiteral("U95"), QStringLiteral("1")) != nullptr, keep);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviewAtExit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

// The pending reasons of 110 as the server sends them: one the transcriptionist pended it
// with, and one the reviewer sent up earlier, back with her name on it.
const QByteArray kServersReasons =
    "<?xml version=\"1.0\"?>\n<InfoResponse><pendingReasons>"
    "<pendingReason><pendingCriteriaID>1</pendingCriteriaID><pendingCriteriaDescription>Awaiting distribution"
    "</pendingCriteriaDescription><pendingCriteriaType>System</pendingCriteriaType><bookmark>1</bookmark>"
    "<enteredBy>demo</enteredBy><resolvedBy/><comment>Copy to the referring physician.</comment><action/>"
    "<bookmarkRoot>rerazavo10diruze</bookmarkRoot><documentVersion>2</documentVersion><status>open</status></pendingReason>"
    "<pendingReason><pendingCriteriaID>4</pendingCriteriaID><pendingCriteriaDescription>Wrong work type"
    "</pendingCriteriaDescription><pendingCriteriaType>Custom</pendingCriteriaType><bookmark>2</bookmark>"
    "<enteredBy>Mary One</enteredBy><resolvedBy/><comment/><action>add</action>"
    "<bookmarkRoot>rerazavo10diruze</bookmarkRoot><documentVersion>3</documentVersion><status>open</status></pendingReason>"
    "</pendingReasons></InfoResponse>\n";

// What a reviewer did to the reasons before her grid saved them.
enum class ReasonWork { None, Added, Resolved };

// A reviewer's own work is what the server does not have from her yet: a reason she added or
// resolved, as her grid saves it, a grade or a score she gave, a comment of another's she
// changed; never the reasons, grades or revisions the download brought, in the form it wrote
// them or her grid's, hers from an earlier pend included.
TEST_F(DictationCache, AReviewersOwnWorkIsWhatDiffersFromTheDownloadOrCarriesHerGrade) {
    struct Case {
        const char* name;
        WorkQueueModeType mode;
        const char* reasons;  // the grid's file: "download" as the download wrote it, "grid" saved by her grid
        bool downloadedCopy;  // the reasons as the download brought them kept beside it
        ReasonWork work;
        const char* grading;  // the grading file, empty for none
        bool unsent;
        const char* document = "";  // the saved document, empty for none
        const char* downloadedGrading = "";  // the grades and the document as the download brought them
        const char* downloadedDocument = "";
    } cases[] = {
        {"untouched download", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None, "", false},
        {"server's reasons saved by the grid", WorkQueueModeType::PendingListReview, "grid", true, ReasonWork::None, "", false},
        {"own reason added", WorkQueueModeType::PendingListReview, "grid", true, ReasonWork::Added, "", true},
        {"server's reason resolved", WorkQueueModeType::PendingListReview, "grid", true, ReasonWork::Resolved, "", true},
        {"no reasons at all", WorkQueueModeType::PendingListReview, "", false, ReasonWork::None, "", false},
        {"reasons without the download's copy", WorkQueueModeType::PendingListReview, "grid", false, ReasonWork::None, "", true},
        {"reasons that do not read", WorkQueueModeType::PendingListReview, "broken", true, ReasonWork::None, "", true},
        {"own grade", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>mt1</reviewer></error></InfoResponse>", true},
        {"another reviewer's grade", WorkQueueModeType::MTReviewOriginal, "", false, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>qa</reviewer></error></InfoResponse>", false},
        {"score she revised", WorkQueueModeType::RDR, "download", true, ReasonWork::None,
         "<InfoResponse><gradeScore>100</gradeScore><gradeScoreReviewer>Mary One</gradeScoreReviewer>"
         "<error><bookmark>1</bookmark><reviewer>qa</reviewer></error></InfoResponse>", true},
        {"score another gave", WorkQueueModeType::RDR, "download", true, ReasonWork::None,
         "<InfoResponse><gradeScore>90</gradeScore><gradeScoreReviewer>qa</gradeScoreReviewer></InfoResponse>", false},
        {"text she edited", WorkQueueModeType::MTReviewOriginal, "", false, ReasonWork::None, "", true,
         "{\\rtf1{\\*\\revtbl{Unknown;}{demo;}{MT1;}}{\\revised\\revauth1 Seen }today{\\revised\\revauth2  again}\\par}"},
        {"text she deleted, by her full name", WorkQueueModeType::RDR, "download", true, ReasonWork::None, "", true,
         "{\\rtf1{\\*\\revtbl{Unknown;}{Mary One;}}Seen {\\deleted\\revauthdel1 today}\\par}"},
        {"text edited by nobody", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None, "", false,
         "{\\rtf1 Seen today\\par}"},
        {"the transcriptionist's revisions alone", WorkQueueModeType::MTReviewOriginal, "", false, ReasonWork::None, "", false,
         "{\\rtf1{\\*\\revtbl{Unknown;}{demo;}}{\\deleted\\revauthdel1 seam}{\\revised\\revauth1 Seen} today\\par}"},
        {"another reviewer's comment she edited", WorkQueueModeType::RDR, "download", true, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><comments>Her word</comments><reviewer>qa</reviewer></error></InfoResponse>",
         true, "", "<InfoResponse><error><bookmark>1</bookmark><comments>Seen</comments><reviewer>qa</reviewer></error></InfoResponse>"},
        {"another reviewer's row she removed", WorkQueueModeType::RDR, "download", true, ReasonWork::None, "<InfoResponse/>", true,
         "", "<InfoResponse><error><bookmark>1</bookmark><reviewer>qa</reviewer></error></InfoResponse>"},
        {"her grade sent earlier, back from the download", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None,
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>mt1</reviewer></error></InfoResponse>", false, "",
         "<InfoResponse><error><bookmark>1</bookmark><reviewer>mt1</reviewer></error></InfoResponse>"},
        {"her revisions sent earlier, back from the download", WorkQueueModeType::PendingListReview, "download", true,
         ReasonWork::None, "", false, "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today}\\par}", "",
         "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today}\\par}"},
        {"a revision added to those she sent", WorkQueueModeType::PendingListReview, "download", true, ReasonWork::None, "", true,
         "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today}{\\deleted\\revauthdel1  again}\\par}", "",
         "{\\rtf1{\\*\\revtbl{Unknown;}{MT1;}}Seen {\\revised\\revauth1 today} again\\par}"},
    };
    state->SetTranscriptionistName(QStringLiteral("Mary One"));
    const QString root = file(QStringLiteral("Local_110"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(workIn(*state, c.mode));
        for (const char* extension : {".pr", ".spr", ".qag", ".sqag", ".doc", ".sdoc"}) QFile::remove(root + QLatin1String(extension));
        const QString reasons = QLatin1String(c.reasons);
        if (!reasons.isEmpty()) folder.write(QStringLiteral("Downloads/Local_110.pr"), reasons == "broken" ? "<pendingReasons>" : kServersReasons);
        if (c.downloadedCopy) folder.write(QStringLiteral("Downloads/Local_110.spr"), kServersReasons);
        if (reasons == "grid") {
            QList<reviewgrid::ReviewRow> rows = reviewgrid::ReadRows(root + QStringLiteral(".pr"), reviewgrid::GridKind::PendingReason);
            if (c.work == ReasonWork::Resolved) rows[0].resolved = true;
            if (c.work == ReasonWork::Added) {
                reviewgrid::ReviewRow added;
                added.bookmarkRoot = QString::fromLatin1(reviewgrid::kPendingReasonBookmarkRoot);
                added.bookmark = 3;
                added.description = QStringLiteral("Audio cut off");
                added.reviewer = QStringLiteral("Mary One");
                rows << added;
            }
            reviewgrid::WriteRows(root + QStringLiteral(".pr"), reviewgrid::GridKind::PendingReason, rows);
        }
        if (*c.grading) folder.write(QStringLiteral("Downloads/Local_110.qag"), c.grading);
        if (*c.document) folder.write(QStringLiteral("Downloads/Local_110.doc"), c.document);
        if (*c.downloadedGrading) folder.write(QStringLiteral("Downloads/Local_110.sqag"), c.downloadedGrading);
        if (*c.downloadedDocument) folder.write(QStringLiteral("Downloads/Local_110.sdoc"), c.downloadedDocument);
        EXPECT_EQ(state->bfnHasUnsentWork(*record(110)), c.unsent);
    }
}

}  // namespace
}  // namespace QNMTState::testing
