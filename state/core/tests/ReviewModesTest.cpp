// The review modes, the review data of the dictation being edited, and the prompt before
// an upload in pending-list management over pending-reason files.
#include "SessionFixture.h"
#include "WorkInMode.h"

#include "requestserver/record/clsUtterances.h"

namespace QNMTState::testing {
namespace {

class Review : public Session {
protected:
    Review() {
        initWithBatchLogin();
        tick(3);
        state->InitializeOptions();
    }
    // The dictation being edited, with these record values.
    void edit(const QByteArray& values) {
        folder.write("Downloads/Local_4711.cfg", "<Row>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n");
        auto record = state->CurrentDownloadCollection()->Add(4711, 1, "0", appFile("Downloads/Local_4711.cfg"), "1");
        record->LoadRetrievedXML(QString::fromUtf8("<Row><utteranceID>4711</utteranceID><documentVersion>1</documentVersion>" +
                                                   values + "</Row>"));
        state->SetCurrentlyEditedUtterance(QStringLiteral("4711"));
    }
};

QByteArray reason(const char* status, const char* action, const char* description) {
    return QByteArray("<pendingReason><status>") + status + "</status><action>" + action +
           "</action><pendingCriteriaDescription>" + description + "</pendingCriteriaDescription></pendingReason>";
}

TEST_F(Review, TheUploadPromptListsTheOpenPendingReasons) {
    const QString resolved = QStringLiteral("All Pending reasons have been resolved.  Uploading will unpend the document.  Do "
                                            "you still wish to upload?");
    struct Case {
        const char* name;
        std::optional<QByteArray> file;
        qint32 answer;
        std::optional<QString> box;  // none: no box
        bool upload;
    } const cases[] = {
        {"resolved", "<pendingReasons>" + reason("Open", "Resolve", "No MRN") + "</pendingReasons>", prompt::answer::Yes,
         resolved, true},
        {"two open", "<pendingReasons>" + reason("open", "", "No MRN") + reason("closed", "", "Old") +
                         reason("OPEN", "keep", "Bad date") + "</pendingReasons>",
         prompt::answer::No,
         QStringLiteral("The following unresolved pending reasons are currently open:\r\n\r\n\tNo MRN\r\n\tBad date\r\n\r\n"
                        "Uploading will pend the document.  Do you still wish to upload?"),
         false},
        {"no reasons", "<pendingReasons/>", prompt::answer::No, resolved, false},
        {"missing", std::nullopt, prompt::answer::Yes, std::nullopt, false},
        {"not XML", "<pendingReasons><pendingReason>", prompt::answer::Yes, std::nullopt, false},
        {"other root", "<reasons/>", prompt::answer::Yes, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(appFile(QStringLiteral("Downloads/Local_4711.pr")));
        if (c.file) folder.write("Downloads/Local_4711.pr", *c.file);
        prompts.clear();
        prompts.answer(c.answer);
        EXPECT_EQ(state->XPLMUploadPrompt(QStringLiteral("4711")), c.upload);
        ASSERT_EQ(prompts.shown().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(prompts.shown()[0].text, *c.box);
            EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Quillon MT"));
        }
    }
}

TEST_F(Review, TheModeTestsFollowTheWorkQueueMode) {
    using M = WorkQueueModeType;
    struct Case {
        M mode;
        bool origCur, rdrGraded;
    } const cases[] = {
        {M::Normal, false, false},          {M::PendingListReview, false, false}, {M::MTReviewOriginal, true, false},
        {M::MTReviewCurrent, true, false},  {M::RDR, false, true},
    };
    edit("<IsVersionGraded>True</IsVersionGraded>");
    for (const Case& c : cases) {
        SCOPED_TRACE(qint32(c.mode));
        workIn(*state, c.mode);
        EXPECT_EQ(state->IsMTReviewOrigCurMode(), c.origCur);
        EXPECT_FALSE(state->IsPLMMTReviewEnabledMode()) << "the user has no review right";
        EXPECT_EQ(state->WorkQueueMode() == M::RDR && state->IsVersionGraded(), c.rdrGraded);
    }
}

TEST_F(Review, TheReviewDataOfTheOpenDictationAndNoneWithoutOne) {
    EXPECT_EQ(state->CurrentDictationReviewerName(), QString());
    EXPECT_EQ(state->CurrentDictationLineCount(), 0);
    EXPECT_FALSE(state->IsVersionGraded());
    state->UpdateIsVersionGraded(true);  // nothing to mark

    edit("<reviewerFullName>Rita Reviewer</reviewerFullName><reviewerLogin>rr</reviewerLogin><reviewScore>97.5</reviewScore>"
         "<netLineCount>37.5</netLineCount><docVersions>3</docVersions>");
    EXPECT_EQ(state->CurrentDictationReviewerName(), QStringLiteral("Rita Reviewer"));
    EXPECT_EQ(state->CurrentDictationReviewerLogin(), QStringLiteral("rr"));
    EXPECT_EQ(state->CurrentDictationReviewScore(), QStringLiteral("97.5"));
    EXPECT_EQ(state->CurrentDictationLineCount(), 38);
    EXPECT_EQ(state->CurrentDictationDocVersions(), 3);
    state->UpdateIsVersionGraded(true);
    EXPECT_TRUE(state->IsVersionGraded());
    EXPECT_TRUE(folder.read(QStringLiteral("Downloads/Local_4711.cfg")).contains("<IsVersionGraded>True</IsVersionGraded>"));
}

}  // namespace
}  // namespace QNMTState::testing
