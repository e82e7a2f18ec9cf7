// The header form's user controls on an offscreen host form, through their wrapper.
#include "HeaderTestSupport.h"
#include "dialogarea/header/clsHeaderControl.h"
#include "dialogarea/header/ctlHeaderControl.h"
#include "platform/forms/Form.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"

#include <QWidget>
#include <gtest/gtest.h>

using header::clsHeaderControl;
using header::HeaderControlType;

namespace {

// The control types are registered before a test calls Init(), which builds the controls by type.
// The guard is declared after prompts and so goes first, which keeps the prompts alive for as long
// as they are in use.
struct HeaderControl : ::testing::Test {
    HeaderControl() {
        header::registerHeaderControls();
        host.setGeometry(0, 0, 900, 600);
    }
    headertest::HeaderFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride guard{prompts};
    forms::Form host;
};

TEST_F(HeaderControl, EachHeaderGetsItsOwnControlWithConfirmAndResetDisabled) {
    clsHeaderControl grid, plain;
    grid.Init(host, HeaderControlType::GridHeader, "5");
    plain.Init(host, HeaderControlType::NonGridHeader, "7");
    // The control's name is made of its type and the header's id, so headers with different ids
    // can stand on one host form.
    EXPECT_EQ(grid.HeaderControl()->Name(), "ctlGridHeader5");
    EXPECT_EQ(plain.HeaderControl()->Name(), "ctlNonGridHeader7");
    for (clsHeaderControl* wrapper : {&grid, &plain}) {
        const header::FormControls switches = wrapper->Switches();
        EXPECT_FALSE(switches.confirm->Enabled());
        EXPECT_FALSE(switches.reset->Enabled());
        EXPECT_TRUE(switches.search->Enabled());
        EXPECT_TRUE(switches.help->Enabled());
        EXPECT_EQ(wrapper->ConfirmButton()->Text(), "C&onfirm");
    }
    EXPECT_NE(grid.FlexGrid(), nullptr);
    // A header without a grid gives null here, so a caller has to check before using it.
    EXPECT_EQ(plain.FlexGrid(), nullptr);
    // The grid header's buttons stand below each other, the other's in a row.
    EXPECT_GT(grid.HelpButton()->Top(), grid.SearchButton()->Top());
    EXPECT_GT(plain.HelpButton()->Left(), plain.SearchButton()->Left());
    EXPECT_EQ(plain.HelpButton()->Top(), plain.SearchButton()->Top());
}

TEST_F(HeaderControl, TheBottomIsTheButtonsUnlessAVisibleGridReachesLower) {
    clsHeaderControl grid;
    grid.Init(host, HeaderControlType::GridHeader, "5");
    const double buttonsBottom = grid.fraButtons()->Top() + grid.fraButtons()->Height();
    // The grid is made 500 taller than the buttons' bottom edge, so it surely reaches lower.
    // Hidden, it must not count; shown, it sets the bottom.
    grid.FlexGrid()->setHeight(buttonsBottom + 500);
    grid.FlexGrid()->widget()->hide();
    EXPECT_DOUBLE_EQ(grid.Bottom(), buttonsBottom);
    grid.FlexGrid()->widget()->show();
    EXPECT_DOUBLE_EQ(grid.Bottom(), grid.FlexGrid()->Top() + grid.FlexGrid()->Height());
    grid.SetHeight();
    // SetHeight() leaves a margin of 100 below the bottom; the height may differ from that by up
    // to 15.
    EXPECT_NEAR(grid.HeaderControl()->Height(), grid.Bottom() + 100, 15);
}

TEST_F(HeaderControl, EnablingSwitchesEveryChildOnceAndTheFirstTabIsTheLowestIndex) {
    clsHeaderControl grid;
    grid.Init(host, HeaderControlType::GridHeader, "5");
    // Disabling the wrapper reaches down to the buttons and the grid, and enabling brings them
    // back.
    grid.setEnabled(false);
    EXPECT_FALSE(grid.HelpButton()->widget()->isEnabled());
    EXPECT_FALSE(grid.FlexGrid()->widget()->isEnabled());
    grid.setEnabled(true);
    EXPECT_TRUE(grid.HelpButton()->widget()->isEnabled());
    // Setting the value it has touches nothing: a button disabled meanwhile stays so.
    grid.HelpButton()->widget()->setEnabled(false);
    grid.setEnabled(true);
    EXPECT_FALSE(grid.HelpButton()->widget()->isEnabled());

    // Reset is moved to the front on purpose, so that FirstTab() has to go by the index and not by
    // a fixed button.
    host.setTabIndex(*grid.ResetButton(), 0);
    EXPECT_EQ(grid.FirstTab(), grid.ResetButton());
}

TEST_F(HeaderControl, OtherControlTypesAreReportedAndRaise) {
    clsHeaderControl other;
    // An unsupported type shows its box first and then raises, so the caller gets the error as
    // well.
    EXPECT_THROW(other.Init(host, HeaderControlType::SearchCriteria, "5"), rt::Error);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_TRUE(prompts.shown()[0].text.contains("This HeaderControlType not implemented yet"));
}

}  // namespace
