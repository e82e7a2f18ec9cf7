// The request servers by queue, and the factories that go through them.
#include "SessionFixture.h"

#include "shared/trace/Context.h"

#include <QCoreApplication>
#include "state/core/lifecycle/modDBR.h"

namespace QNMTState::testing {
namespace {

// A plain test without the session fixture, so no login has bound a server to the queue. The
// factory does not throw: it shows a box naming itself and returns null, which its callers have to
// expect.
TEST(ModDBR, AFactoryBeforeInitShowsItsErrorAndGivesNothing) {
    testsupport::TempFolder folder;
    trace::Context component(QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe"));
    component.appTrace().appPath = folder.path();
    const trace::ContextScope scope(component);
    prompt::Scripted prompts;
    // Declared after prompts, so it is destroyed first and does not refer to a scripted service
    // that is gone.
    const prompt::ServiceOverride promptOverride(prompts);
    EXPECT_EQ(modDBR::NewUtteranceCollection(DBRQUEUE::qHighPriority), nullptr);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("modDBR.NewUtteranceCollection")));
}

TEST_F(Session, TheLoginBindsEachQueuesServerWhichMakesTheRequestObjects) {
    initWithBatchLogin();
    const trace::ContextScope scope(state->context());
    // The module must hand out the very server objects that the state object holds, hence the
    // comparison of pointers.
    for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qHighPriority, DBRQUEUE::qUploadPriority})
        EXPECT_EQ(modDBR::ReqServerObject(queue).get(), state->Server(queue));
    EXPECT_NE(modDBR::NewRequestSpec(DBRQUEUE::qUploadPriority), nullptr);
    EXPECT_NE(modDBR::NewUtteranceCollection(DBRQUEUE::qNormal), nullptr);
    EXPECT_NE(modDBR::NewUtteranceObject(DBRQUEUE::qNormal), nullptr);
    EXPECT_NE(modDBR::NewStatusStringObject(DBRQUEUE::qHighPriority), nullptr);
    EXPECT_NE(modDBR::NewWorkQueue(DBRQUEUE::qNormal), nullptr);
    EXPECT_TRUE(prompts.shown().empty());

    // Queue 3 is raised to the caller and changes nothing; a factory boxes it and gives nothing.
    const auto normal = modDBR::ReqServerObject(DBRQUEUE::qNormal);
    try {
        modDBR::Init(normal, DBRQUEUE(3));
        // Reached only if Init does not throw. It records the failure without throwing, so the
        // test goes on.
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), -1);
        // Only the beginning is compared, because the text ends in a source line that moves with
        // each edit.
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("Unexpected DBRQueueType\r\nRaised at line ")));
    }
    // The same bad queue that Init reports by throwing is turned into a box and a null by the
    // factory.
    EXPECT_EQ(modDBR::NewRequestSpec(DBRQUEUE(3)), nullptr);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Unexpected DBRQueueType")));

    // A second Init replaces the queue's reference.
    const auto upload = modDBR::ReqServerObject(DBRQUEUE::qUploadPriority);
    // upload keeps the queue's own server alive while it is replaced, and the second Init puts it
    // back, so the shutdown below starts from the binding that the login made.
    modDBR::Init(normal, DBRQUEUE::qUploadPriority);
    EXPECT_EQ(modDBR::ReqServerObject(DBRQUEUE::qUploadPriority), normal);
    modDBR::Init(upload, DBRQUEUE::qUploadPriority);

    // The shutdown empties the module; a second Destroy finds nothing to release.
    state->ShutDownDBR();
    // Delivers the events posted during the shutdown, as no event loop is running here to do so.
    QCoreApplication::sendPostedEvents();
    // normal and upload still hold references of their own, so this shows that the module has let
    // go of the servers, not that they are destroyed.
    for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qHighPriority, DBRQUEUE::qUploadPriority})
        EXPECT_EQ(modDBR::ReqServerObject(queue), nullptr);
    modDBR::Destroy();
    // Still the one box from queue 3: the second Destroy reports nothing.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

}  // namespace
}  // namespace QNMTState::testing
