// A header form with grid columns drawn as the editor draws it: its user control made by the
// form engine and its grid made through the form's control, between the buttons' frame and
// the rest of the layout.
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "dialogarea/header/ctlHeaderControl.h"
#include "dialogarea/header/grid/HeaderGridBinding.h"
#include "dialogarea/header/grid/clsHeaderGrid.h"
#include "dialogarea/header/tests/HeaderFormSupport.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"

#include <QLineEdit>

namespace {

using namespace headertest;

// The editor's form engine: every form draws itself in its own user control, the grid
// goes into that control.
struct EditorSession : FakeSession {
    EditorSession(clsHeaderDialog*& owner, QStringList& log, forms::Form& host) : FakeSession(owner, log), host(host) {}
    std::unique_ptr<header::ControlWrapper> NewControlWrapper(clsHeaderInstance& form, bool grid) override {
        return std::make_unique<header::HeaderControlWrapper>(host, form, grid);
    }
    std::unique_ptr<header::HeaderGrid> NewHeaderGrid(clsHeaderInstance& form, const xml::Node& header) override {
        return headergrid::NewHeaderGrid(form, area, *owner, header);
    }
    inputcontrols::InputHeaderForm& InputForm(clsHeaderInstance& form) override { return form.ControlWrapper()->InputForm(); }
    forms::Form& host;
};

QByteArray gridColumn(const char* id, const char* label, const char* extra = "") {
    return QByteArray("<column><label>") + label + "</label><fieldTypeID>" + id +
           "</fieldTypeID><guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID><ccSubFieldType>0</ccSubFieldType>"
           "<displayWidthChars>8</displayWidthChars>" + extra + "</column>";
}

QByteArray resultRow(const char* visit, const char* type) {
    return QByteArray("<resultRow><isSelected>N</isSelected>") + pair("12", visit) + pair("30", type) + "</resultRow>";
}

struct DrawnGrid : HeaderFormFixture {
    DrawnGrid() {
        header::registerHeaderControls();
        window.setGeometry(0, 0, 900, 600);
        container.Init(window);
        modCaseHeader::SetRefToContainerForm(&container);
    }
    ~DrawnGrid() override {
        // The dialog manager may still hold the form: its controls go before the window.
        if (drawn) drawn->TearDown();
        modCaseHeader::SetRefToContainerForm(nullptr);
    }
    clsHeaderInstance& draw(const QByteArray& columns) {
        clsXMLDocument doc;
        doc.LoadXMLFromMemory(QString::fromUtf8(
            "<header><institutionHeaderID>9</institutionHeaderID><searchTypeID>1</searchTypeID><frame><layoutTypeID>0</layoutTypeID>" +
            formRegion("10", "Patient Name") + "</frame><frame><layoutTypeID>0</layoutTypeID>" + formRegion("30", "Type") +
            "</frame><columnDefinitions>" + columns + "</columnDefinitions></header>"));
        drawn = std::make_shared<clsHeaderInstance>(dialog, session);
        drawn->Init(doc.RetrieveNode("header"));
        return *drawn;
    }
    header::clsHeaderControl& control() { return dynamic_cast<header::HeaderControlWrapper&>(*drawn->ControlWrapper()).Control(); }

    forms::Form window;
    dialogarea::clsContainerForm container;
    clsHeaderDialog* owner = &dialog;
    EditorSession session{owner, host.log, window};
    std::shared_ptr<clsHeaderInstance> drawn;
};

TEST_F(DrawnGrid, TheGridLiesBesideTheButtonsBelowTheFieldsAndItsCellBoxOverItsCell) {
    clsHeaderInstance& form = draw(gridColumn("12", "Visit", "<isEditable>N</isEditable>") + gridColumn("30", "Type"));
    ASSERT_TRUE(form.FocusState().HasGrid());
    forms::Control& grid = *control().FlexGrid();
    const forms::Control& buttons = *control().fraButtons();
    // Placed once the buttons' frame stood below the fields, and given its tab stop before the buttons.
    EXPECT_GT(buttons.Top(), 25.0);
    EXPECT_DOUBLE_EQ(grid.Top(), buttons.Top() - 50);
    EXPECT_DOUBLE_EQ(grid.Left(), buttons.Left() + buttons.Width() + 100);
    EXPECT_EQ(window.TabIndex(grid) + 1, window.TabIndex(*control().ConfirmButton()));
    EXPECT_TRUE(control().SearchButton()->widget()->isEnabled());

    writeState("Downloads/Local_3.hd3", "3", pair("10", "Jane Doe"),
               "<searchResults>" + resultRow("V1", "A") + resultRow("V2", "B") + "</searchResults>");
    dialog.InitializeHeaderInstance(folder.path("Downloads/Local_3.hd3"));
    dialog.setCurrentHeaderInstance(drawn);
    form.InitializeValues(state());
    auto& cells = *grid.as<forms::Grid>();
    // The two rows below the headings (the visit column's temporary row follows them).
    ASSERT_GE(cells.Rows(), 3);
    EXPECT_EQ(cells.TextMatrix(1, 1).trimmed(), "V1");
    EXPECT_EQ(cells.TextMatrix(2, 2).trimmed(), "B");

    // A key on the type cell opens its text box over the cell, in the grid's own control.
    cells.setRow(2);
    cells.setCol(2);
    qint32 key = 'X', shift = 0;
    emit cells.KeyDown(key, shift);
    forms::Control& box = window.controls().Item("txtField30_Grid");
    ASSERT_FALSE(box.widget()->isHidden());
    EXPECT_EQ(box.widget()->parentWidget(), grid.widget()->parentWidget());
    EXPECT_DOUBLE_EQ(box.Left(), grid.Left() + cells.CellLeft());
    EXPECT_DOUBLE_EQ(box.Top(), grid.Top() + cells.CellTop());
    EXPECT_EQ(qobject_cast<QLineEdit*>(box.widget())->text(), "B");
}

TEST_F(DrawnGrid, AGridWithoutShownColumnsLeavesTheButtonsInARow) {
    clsHeaderInstance& form = draw(gridColumn("12", "Visit", "<isVisible>N</isVisible>"));
    EXPECT_FALSE(form.FocusState().HasGrid());
    EXPECT_TRUE(control().FlexGrid()->widget()->isHidden());
    EXPECT_DOUBLE_EQ(control().SearchButton()->Left(), 150.0);
}

}  // namespace
