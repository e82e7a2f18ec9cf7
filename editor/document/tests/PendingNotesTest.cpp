/*
 * Runs the document against the fixture's fake host, settings and prompts to check three things
 * around a dictation: the window caption for each work-queue mode, a load whose institution id is
 * not a number, and the question asked before a pending upload. The tests change the shared state
 * between calls, so each expectation depends on the values left by the lines above it.
 */
#include "DocumentFixture.h"

#include <QDirIterator>

namespace {

// Joins the text of the files directly in the Errors folder; a missing folder gives an empty
// string.
QString errorsLogs(const QString& folder) {
    QString all;
    QDirIterator it(folder + "/Errors", QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        all += QString::fromUtf8(f.readAll());
    }
    return all;
}

TEST_F(DocumentFixture, TheCaptionTellsTheLocationAndTheWorkQueueMode) {
    const std::pair<WorkQueueModeType, QString> cases[] = {
        {WorkQueueModeType::Normal, "Quillon MT - Main Street"},
        {WorkQueueModeType::PendingListReview, "Quillon MT - Main Street Pending List Management"},
        {WorkQueueModeType::MTReviewOriginal, "Quillon MT - Main Street MT Review Original"},
        {WorkQueueModeType::RDR, "Quillon MT - Main Street Reviewed Dictation Retrieval"},
        {WorkQueueModeType::MTReviewCurrent, "Quillon MT - Main Street MT Review Current"},
    };
    for (const auto& [mode, caption] : cases) {
        state.mode = mode;
        document->CreateBaseCaption();
        EXPECT_EQ(host.caption, caption);
    }
    // The loop leaves MTReviewCurrent set, so loading adds the file name to that mode's caption.
    writeDocument("Local_1300.doc", "Text.");
    editCall("Local_1300.doc", true);
    EXPECT_EQ(host.caption, "Quillon MT - Main Street MT Review Current - Local_1300.doc");
    // The version 9 review's reviewer works in QA Review.
    settings.qaInterface = 1;
    state.mode = WorkQueueModeType::MTReviewOriginal;
    document->CreateBaseCaption();
    EXPECT_EQ(host.caption, "Quillon MT - Main Street QA Review");
}

TEST_F(DocumentFixture, ASearchListNamedByIdsThatAreNotDigitsIsNotOpened) {
    state.institution = "../../etc";
    writeDocument("Local_1301.doc", "Text.");
    editCall("Local_1301.doc", true);
    EXPECT_TRUE(document->QuillonDocumentLoaded());   // the load goes on without the owner choice
    EXPECT_TRUE(errorsLogs(temp.path()).contains("is not a number")) << errorsLogs(temp.path()).toStdString();
}

TEST_F(DocumentFixture, ThePendingListAsksBeforeAnUploadButNotBeforeASplit) {
    settings.pendingInterface = 2;
    settings.mode = WorkQueueModeType::PendingListReview;
    state.record->SetUtteranceID(77);
    std::shared_ptr<ReqServer::clsUtteranceObject> record;
    // Stands for the user's answer to the upload prompt, which ReviewPendingStatus hands back as
    // its result.
    state.continueUpload = true;
    EXPECT_TRUE(document->ReviewPendingStatus(record, false));
    EXPECT_EQ(record, state.record);
    EXPECT_TRUE(state.calls.contains("XPLMUploadPrompt 77"));
    state.continueUpload = false;
    EXPECT_FALSE(document->ReviewPendingStatus(record, false));
    // Drops the two prompts already recorded, so an empty list proves that the split asked
    // nothing.
    state.calls.clear();
    EXPECT_TRUE(document->ReviewPendingStatus(record, true));
    EXPECT_TRUE(state.calls.isEmpty());
    // The answer is still No here, so true shows that normal mode does not consult it.
    settings.mode = WorkQueueModeType::Normal;
    EXPECT_TRUE(document->ReviewPendingStatus(record, false));

    state.record.reset();
    EXPECT_FALSE(document->ReviewPendingStatus(record, false));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "No dictation is currently loaded.");
    EXPECT_EQ(prompts.shown()[0].title, "Quillon");
}

}  // namespace
