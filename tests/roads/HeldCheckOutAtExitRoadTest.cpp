// Leaving while the servlet holds Get Next's check-out, by hand: the exit gives up on the
// held request and unlocks the dictation; once the hold has run out at the servlet, the
// dictation is still free, not checked out by a request its client had left behind.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

TEST_F(Road, AnExitWhileTheCheckOutIsHeldLeavesTheDictationFree) {
    const QString id = QStringLiteral("101");
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&kind=none&delay=30000&times=1")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    // The check-out is on its way: the hold has begun at the servlet.
    ASSERT_TRUE(traced(QStringLiteral("request=201&locationID=1&utteranceID=") + id + QStringLiteral("&transcriptionistLogin=demo&operation=1"), 20000)) << whatShows();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());

    // The held check-out's time at the servlet ends: whatever it did is in the log.
    ASSERT_FALSE(logged(201, id, 1, withOperation({QStringLiteral("1")}), 45000).isEmpty())
        << "the held check-out never ended at the servlet";
    EXPECT_TRUE(lockOf(id).isEmpty()) << id.toStdString() << " stays locked to " << lockOf(id).toStdString();
    EXPECT_NE(status(id), QStringLiteral("CheckedOut"));
}

}  // namespace
