// The grid made for a real header form on its real user control: its fields, cell
// controls, place and shortcuts come from the form.
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/header/clsHeaderControl.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "dialogarea/header/ctlHeaderControl.h"
#include "dialogarea/header/grid/HeaderGridBinding.h"
#include "dialogarea/header/grid/clsHeaderGrid.h"
#include "dialogarea/header/tests/HeaderFormFakes.h"
#include "dialogarea/header/tests/HeaderTestSupport.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/prompt/Prompt.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <gtest/gtest.h>

namespace {

// Three columns for three cases. Visit is read-only. Type has no isEditable node and so counts as
// editable, and it shares field type 30 with the frame's region. ID is hidden and a row
// identifier, with field type 121, for which the frame has no region.
const QByteArray kDefinitions =
    "<InfoResponse><header><institutionHeaderID>5</institutionHeaderID><searchTypeID>3</searchTypeID>"
    "<frame><layoutTypeID>0</layoutTypeID><region><fieldTypeID>30</fieldTypeID><label>Type</label><guiTypeID>1</guiTypeID>"
    "<dataTypeID>1</dataTypeID></region></frame><columnDefinitions>"
    "<column><label>Visit</label><fieldTypeID>12</fieldTypeID><guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID>"
    "<ccSubFieldType>0</ccSubFieldType><isEditable>N</isEditable></column>"
    "<column><label>Type</label><fieldTypeID>30</fieldTypeID><guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID>"
    "<ccSubFieldType>0</ccSubFieldType></column>"
    "<column><label>ID</label><fieldTypeID>121</fieldTypeID><guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID>"
    "<ccSubFieldType>0</ccSubFieldType><isVisible>N</isVisible><isRowIdentifier>Y</isRowIdentifier></column>"
    "</columnDefinitions></header><usageElement><institutionHeaderID>5</institutionHeaderID></usageElement></InfoResponse>";

// Where the form's fields make their controls: on the host form, over the grid's cell.
struct HostInputForm : inputcontrols::InputHeaderForm {
    explicit HostInputForm(forms::Form& host) : host(host) {}
    QString HeaderID() const override { return "5"; }
    // Both control sets are the one host form, so a test can find a cell's control by name in
    // host.controls().
    forms::Form& DialogControls() override { return host; }
    forms::Form& SummaryControls() override { return host; }
    inputcontrols::GridCellGeometry HeaderGrid() const override { return {}; }
    QString SearchTypeAhead() const override { return {}; }
    void setSearchTypeAhead(const QString&) override {}
    void setFramerFieldFocus(bool) override {}
    QString procedureDate() const override { return {}; }
    forms::Form& host;
};

// Holds a header dialog loaded from a file and the user control for the grid. Member order
// matters, since members go in reverse: host outlives inputForm, which refers to it, and formHost
// outlives the dialog built on it.
struct HeaderGridBinding : ::testing::Test {
    HeaderGridBinding() {
        header::registerHeaderControls();
        host.setGeometry(0, 0, 900, 600);
        container.Init(host);
        modCaseHeader::SetRefToContainerForm(&container);
        // The dialog's host is complete before dialog.Init runs, and the definitions file is
        // written before it is read.
        formHost.owner = &dialog;
        formHost.session.inputForm = &inputForm;
        folder.write("SearchLists_1_2.xml", kDefinitions);
        dialog.Init(folder.path("SearchLists_1_2.xml"));
        // The same definitions again, as a document the test can take the header element from to
        // hand to the grid.
        definitions.LoadXMLFromMemory(QString::fromUtf8(kDefinitions));
        control.Init(host, header::HeaderControlType::GridHeader, "5");
    }
    // The dialog is torn down while the container is still set; then the global reference is
    // cleared, as it would otherwise outlast the container, a member of this fixture.
    ~HeaderGridBinding() override {
        dialog.TearDown();
        modCaseHeader::SetRefToContainerForm(nullptr);
    }
    // Collections count from 1, so this is the first form. The cast to a reference throws when it
    // is of another class, which fails the test at once.
    clsHeaderInstance& form() { return dynamic_cast<clsHeaderInstance&>(*dialog.HeaderInstances().item(1)); }

    headertest::HeaderFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptGuard{prompts};
    forms::Form host;
    dialogarea::clsContainerForm container;
    HostInputForm inputForm{host};
    headertest::FormHost formHost;
    clsHeaderDialog dialog{formHost};
    header::clsHeaderControl control;
    clsXMLDocument definitions;
};

// Builds the grid through its factory, then checks each link between grid and form from both
// sides. The grid is a local of the test, so it goes before the fixture's dialog and form even if
// an assertion ends the test early.
TEST_F(HeaderGridBinding, TheGridTakesItsFieldsPlaceAndShortcutsFromItsForm) {
    std::unique_ptr<header::HeaderGrid> made = headergrid::NewHeaderGrid(
        form(), control, formHost.session.area, definitions.RetrieveNode("InfoResponse/header"));
    auto& grid = dynamic_cast<headergrid::clsHeaderGrid&>(*made);
    EXPECT_TRUE(made->HasVisibleColumns());
    EXPECT_TRUE(made->SelectionIsRequired());

    // The row identifier's own field joins the form's; the type column edits the form's field.
    ASSERT_TRUE(form().regions().Contains("121"));
    // Comparing the shared pointers proves that column and form hold one and the same region, not
    // equal copies. The hidden ID column still counts as item 3.
    EXPECT_EQ(grid.HeaderGridColumns().Item(3)->MappedRegion(), form().regions().Item("121"));
    const auto& type = *grid.HeaderGridColumns().Item(2);
    EXPECT_EQ(type.MappedRegion(), form().regions().Item("30"));
    // The column is visible, editable and mapped, so it gets an input control. ASSERT stops here
    // when there is none, before the control is looked up by name.
    ASSERT_NE(type.ICE(), nullptr);
    // The cell's control exists from set-up on but stays hidden, as no cell is being edited yet.
    EXPECT_EQ(host.controls().Item("txtField30_Grid").widget()->isHidden(), true);

    // Beside the buttons on the form's user control, with the form's sort and focus keys.
    const forms::Control& buttons = *control.fraButtons();
    EXPECT_DOUBLE_EQ(control.FlexGrid()->Left(), buttons.Left() + buttons.Width() + 100);
    EXPECT_EQ(grid.GridControl(), control.FlexGrid()->as<forms::Grid>());
    // Asked of the form, not the grid, so this passes only if the shortcuts were entered there.
    EXPECT_EQ(form().ShortCutID('1', header::kCtrl), 10000);
    EXPECT_EQ(form().ShortCutID('2', header::kAlt | header::kShift), 11001);
    // Set-up can report a problem and still return a grid, for example for an unknown GUI type, so
    // the empty prompt list is checked as well.
    EXPECT_TRUE(prompts.shown().empty());

    // The form releases it before it goes itself.
    made.reset();
    // The form keeps its own share of the region that the type column was mapped to, so field 30
    // outlives the grid.
    EXPECT_TRUE(form().regions().Contains("30"));
}

}  // namespace
