// The values the editor hands the add-in with each dictation come from the state object
// through the editor's state manager, the lab's crash switch and its box among them.
#include "state/core/tests/SessionFixture.h"

#include "editor/links/StateManagerLink.h"

#include <QCoreApplication>

namespace QNMTState::testing {
namespace {

class DocStateValuesLink : public Session {
protected:
    DocStateValuesLink() {
        initWithBatchLogin();
        tick(3);
        state->InitializeOptions();
    }
};

// The box comes once the refresh, part of a dictation's load, has returned to the event
// loop: a box inside the load would hold the load up under any wait that starts meanwhile.
TEST_F(DocStateValuesLink, TheLabsCrashSwitchReachesTheAddInAndItsBoxComesAfterTheRefresh) {
    folder.write("QuillonClient.ini", "[QuillonClientOptions]\r\n");
    folder.write("LabTest.ini", "[QuillonClientOptions]\r\nForceCrash=True\r\n");
    editor::StateManagerLink link(*state);
    prompts.clear();
    link.RefreshDocStateVars();
    EXPECT_TRUE(link.DocStateVars()->ForceCrash());
    EXPECT_TRUE(prompts.shown().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("ForceCrash switch is on"));

    folder.write("LabTest.ini", "[QuillonClientOptions]\r\nForceCrash=False\r\n");
    link.RefreshDocStateVars();
    QCoreApplication::processEvents();
    EXPECT_FALSE(link.DocStateVars()->ForceCrash());
    EXPECT_EQ(prompts.shown().size(), 1u);
}

}  // namespace
}  // namespace QNMTState::testing
