// The current CC list panel: stretched to the screen, and any key opens the contact dialog.
#include "ContactFakes.h"

#include "dialogarea/contacts/HeaderAreaContactHost.h"
#include "dialogarea/contacts/ctlCurrentCCList.h"
#include "platform/forms/Twips.h"

#include <QFrame>
#include <QLineEdit>

using namespace contacttest;

namespace {

// The panel is made by class name, which works because the base fixture has already registered the
// contact controls. The host is pointed at the CC field, whose id 50 then appears in the records.
class CurrentCCListTest : public ContactTest {
protected:
    CurrentCCListTest() {
        forms::Control& extender = form.Add(ctlCurrentCCList::kClassName, "ctlCurrentCCList");
        panel = dynamic_cast<ctlCurrentCCList*>(extender.widget());
        panel->SetExtender(extender);
        host.ccRegion = &cc;
    }
    ctlCurrentCCList* panel = nullptr;
    ContactRegion cc{50, "CC:", 14};
};

TEST_F(CurrentCCListTest, InitStretchesThePanelOverTheScreen) {
    // Creating the panel and giving it its extender is not enough; the stretching is done by
    // Init().
    EXPECT_FALSE(panel->Initialized());
    panel->Init();
    ASSERT_TRUE(panel->Initialized());
    const double width = controller.ContainerForm()->Width();
    EXPECT_EQ(panel->ControlExtender()->Left(), 0);
    EXPECT_EQ(panel->ControlExtender()->Width(), width);
    EXPECT_EQ(panel->DividerX2(), width);
    // The name list leaves 570 and 200 of the form's width free and is measured in pixels, hence
    // the conversion. A form 15000 wide would leave 14230 to convert.
    EXPECT_EQ(panel->NameList()->width(), forms::toPixels(width - (570 + 200)));
}

TEST_F(CurrentCCListTest, AnyKeyOpensTheContactDialogForTheCCList) {
    panel->NameList()->setText("CC: Ann Lee");
    const struct {
        qint32 ccInterface;
        WorkQueueModeType mode;
        const char* shown;
    } cases[] = {
        {1, WorkQueueModeType::Normal, "Show 3 true true [] 50"},
        {2, WorkQueueModeType::Normal, "Show 8 true true [] 50"},
        {1, WorkQueueModeType::MTReviewOriginal, "Show 3 false true [] 50"},
        {1, WorkQueueModeType::MTReviewCurrent, "Show 3 false true [] 50"},
        {1, WorkQueueModeType::PendingListReview, "Show 3 true true [] 50"},
    };
    for (const auto& c : cases) {
        recording.console.ccList = c.ccInterface;
        recording.mode = c.mode;
        // Takes the console option and the mode just set into the session settings.
        host.reload();
        for (const qint16 key : {qint16(40), qint16(16), qint16('A')}) {
            calls.list.clear();
            panel->txtCCList_KeyDown(key, key == 16 ? 1 : 0);
            // The key is put aside before the dialog opens, and the comparison of the whole list
            // fixes that order. Key 16, sent with shift 1, opens the dialog like the others.
            EXPECT_EQ(calls.list, QStringList({QStringLiteral("PreserveInsertionText %1 %2").arg(key).arg(key == 16 ? 1 : 0), c.shown}));
        }
    }
    // The keys are passed on and leave the panel's text as it was.
    EXPECT_EQ(panel->NameList()->text(), "CC: Ann Lee");
}

}  // namespace

namespace {

// The editor's host reaches the header area's controller and dialog manager.
TEST_F(CurrentCCListTest, TheEditorsHostOpensTheContactDialogOfTheHeaderArea) {
    // Uses the real host instead of the recording one, over the area's window and settings.
    HeaderAreaContactHost editorHost(window, settings, &recording, {});
    EXPECT_TRUE(editorHost.HasDialogController());
    EXPECT_EQ(editorHost.CurrentUtteranceID(), "42");
    calls.list.clear();
    // A null region is passed here, and the request still arrives at the area's contact dialog.
    editorHost.ShowDialogManager(3, true, true, {}, nullptr);
    EXPECT_TRUE(calls.has("cc show true 3"));
    editorHost.ResetV9CCListDisplayed(true);
    EXPECT_EQ(editorHost.StateMain(), &recording);
    controller.TearDown();
    // The answer follows the controller's present state: the same host said true before the
    // controller was torn down.
    EXPECT_FALSE(editorHost.HasDialogController());
}

}  // namespace
