// The document object's question before a pending-list upload goes to the state object
// through the editor's state manager: the user sees the open pending reasons and the
// answer decides whether the upload goes on.
#include "state/core/tests/SessionFixture.h"

#include "editor/links/StateManagerLink.h"

namespace QNMTState::testing {
namespace {

class PendingUploadQuestion : public Session {
protected:
    PendingUploadQuestion() {
        initWithBatchLogin();
        tick(3);
        state->InitializeOptions();
    }
};

TEST_F(PendingUploadQuestion, TheOpenReasonsAreListedAndTheAnswerDecides) {
    folder.write("Downloads/Local_4711.pr",
                 "<pendingReasons><pendingReason><status>open</status><action></action>"
                 "<pendingCriteriaDescription>No MRN</pendingCriteriaDescription></pendingReason>"
                 "<pendingReason><status>open</status><action>resolve</action>"
                 "<pendingCriteriaDescription>Bad date</pendingCriteriaDescription></pendingReason></pendingReasons>");
    editor::StateManagerLink link(*state);
    for (const qint32 answer : {prompt::answer::No, prompt::answer::Yes}) {
        prompts.clear();
        prompts.answer(answer);
        bool bContinue = answer == prompt::answer::No;  // the question sets it either way
        link.XPLMUploadPrompt(QStringLiteral("4711"), bContinue);
        EXPECT_EQ(bContinue, answer == prompt::answer::Yes);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text,
                  QStringLiteral("The following unresolved pending reasons are currently open:\r\n\r\n\tNo MRN\r\n\r\n"
                                 "Uploading will pend the document.  Do you still wish to upload?"));
    }
}

}  // namespace
}  // namespace QNMTState::testing
