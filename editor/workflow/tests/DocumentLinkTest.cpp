// The work flow over the document object on the word stand-in, with the real add-in.
#include "editor/document/tests/DocumentFixture.h"

#include "QueueFixture.h"
#include "editor/workflow/DocumentQueueLink.h"
#include "platform/word/Range.h"

namespace {

// Runs a real clsQueue and DocumentQueueLink over the fixture's document, while the state object,
// host, dialogs and settings are fakes.
class DocumentRoad : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        link = std::make_unique<editor::DocumentQueueLink>(*document);
        queue = std::make_unique<editor::clsQueue>(
            editor::QueueServices{queueHost, *link, queueDialogs, queueSettings});
        queue->Init(&queueState);
    }
    void TearDown() override {
        // The queue goes first because it was built on the link, and the link before the base
        // fixture because it was built on the document.
        queue.reset();
        link.reset();
        DocumentFixture::TearDown();
    }
    // Declared ahead of queueState and queueHost, whose initializers take it; members are built in
    // declaration order.
    queuetest::Calls calls;
    queuetest::FakeState queueState{calls};
    queuetest::FakeHost queueHost{calls};
    queuetest::FakeDialogs queueDialogs;
    queuetest::FakeSettings queueSettings;
    std::unique_ptr<editor::DocumentQueueLink> link;
    std::unique_ptr<editor::clsQueue> queue;
};

TEST_F(DocumentRoad, TheWorkFlowLoadsChecksSavesAndHandsOnThroughTheDocumentObject) {
    writeDocument("Local_801.doc", "Dictated text.");
    queueState.nextFiles = {download("Local_801.doc")};
    // Set by hand so that the check after GetNext proves that loading the dictation clears the
    // flag.
    queue->SetBusy(true);
    queue->GetNext(false);
    ASSERT_TRUE(document->QuillonDocumentLoaded());
    EXPECT_FALSE(queue->Busy());
    EXPECT_TRUE(text().startsWith("Dictated text."));

    // The bookmarks come from the document in the word processor.
    document->CurrentDoc()->Bookmarks().Add("PR1", document->CurrentDoc()->Range(0, 8));
    EXPECT_EQ(queue->GetAllBookMarks(), QStringList{"PR1"});

    // The listening rule asks the add-in's session: half heard asks, Yes uploads.
    ASSERT_FALSE(sessions.empty());
    sessions.back()->listened = true;
    sessions.back()->percentListened = 50;
    // 6 is the Yes button's result, queued beforehand because the question is answered inside the
    // upload call.
    prompts.answer(6);
    queue->SetBusy(true);
    EXPECT_TRUE(queue->UploadCurrentDictation(false, true, false));
    EXPECT_TRUE(shownTexts().last().startsWith("You have not listened to the complete dictation."));
    EXPECT_TRUE(calls.has("UploadSingleFile Local_801.doc false"));
    EXPECT_FALSE(document->QuillonDocumentLoaded());
    // With the fake state object the local file outlasts the upload; MainIntegration, using the
    // real one, expects it to be gone.
    EXPECT_TRUE(QFile::exists(download("Local_801.doc")));
}

}  // namespace
