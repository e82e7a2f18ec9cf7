// Typing into editable cells: the column's input control over the cell, the value it hands
// back, the contact dialog, the date keys, the cells' help texts and the moves between
// editable cells.
#include "GridFakes.h"

#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/tests/DialogFakes.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "platform/runtime/Clock.h"

#include <QLineEdit>
#include <QTest>

namespace gridtest {
namespace {

const QString kTextHelp =
    "This cell may be edited.  Type to display a text entry dialog.  Or, to clear the value in this cell, press F3.";
const QString kOverrideHelp = "The original value of this cell has been overridden.  Press ESC to retrieve the original "
                              "value.  Or, type to revise the value.";

class HeaderGridCellControlsTest : public HeaderGridTest {
protected:
    // A read-only visit code, an editable mapped type, an editable order number without a
    // field, and a contact in its three sub-types.
    void SetUp() override {
        for (qint16 id : {30, 20}) form.addField(id);
        init(column(12, "Visit", "<isEditable>N</isEditable>") + column(30, "Type") + column(81, "Order") +
             column(20, "Dr", {}, headergrid::gui::Contact, 1) + column(20, "Dr long", {}, headergrid::gui::Contact, 2) +
             column(20, "Dr save", {}, headergrid::gui::Contact, 3));
        fill({row(false, cell(12, "V1") + cell(30, "A") + cell(81, "O1") + contact("D")),
              row(false, cell(12, "V2") + cell(30, "B") + cell(81, "O2") + contact("E"))});
        log.clear();
    }
    static QString contact(const QString& name) {
        return cell(20, name, 1) + cell(20, "Dr " + name, 2) + cell(20, name.toLower() + "1", 3);
    }
    void typeAt(qint32 gridRow, qint32 col, qint32 key, qint32 shift = 0) {
        control().setRow(gridRow);
        control().setCol(col);
        emit control().KeyDown(key, shift);
    }
    inputcontrols::clsICEFreeText& textControl(qint32 col) {
        return dynamic_cast<inputcontrols::clsICEFreeText&>(*grid.HeaderGridColumns().Item(col)->InputControl());
    }
    QLineEdit& box(qint32 col) { return *textControl(col).TextBox()->as<QLineEdit>(); }
    // On the shown form, as the user does: the key typed on the focused grid's cell.
    void typeOnShownCell(qint32 gridRow, qint32 col, char key) {
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        control().setRow(gridRow);
        control().setCol(col);
        control().setFocus();
        QTest::keyClick(&control(), key);
    }
    QString stored(qint32 resultRow, qint32 fieldType, qint32 subType = 0) {
        return state.GridCellValue(resultRow, fieldType, subType);
    }
};

TEST_F(HeaderGridCellControlsTest, ATypedKeyOpensTheTextBoxOverTheCellAndEnterWritesTheCell) {
    typeAt(2, 2, 'X');
    QLineEdit& edit = box(2);
    ASSERT_FALSE(edit.isHidden());
    EXPECT_EQ(edit.text(), "B");
    const forms::Control& placed = *textControl(2).TextBox();
    EXPECT_DOUBLE_EQ(placed.Left(), form.gridControl->Left() + control().CellLeft());
    EXPECT_DOUBLE_EQ(placed.Width(), control().CellWidth());
    EXPECT_EQ(grid.DisplayedInputCol(), grid.HeaderGridColumns().Item(2).get());

    edit.setText("Z");
    textControl(2).m_InputTextBox_KeyUp(13, 0);
    EXPECT_TRUE(edit.isHidden());
    EXPECT_EQ(stored(2, 30), "Z");
    EXPECT_EQ(grid.GridObject()->GridCellValue(2, 2), "Z");

    // Escape in the box takes the cell back to its value from the search.
    typeAt(2, 2, 'X');
    textControl(2).m_InputTextBox_KeyUp(27, 0);
    EXPECT_EQ(stored(2, 30), "B");
    EXPECT_EQ(area.tips.last(), kTextHelp);
}

// The user's own keys on the shown form: the key that opens a text cell's box is the first
// character of the cell's new value; a contact cell's key reaches only the contact dialog.
TEST_F(HeaderGridCellControlsTest, TheKeyTypedOnACellIsTypedIntoItsControl) {
    ASSERT_NO_FATAL_FAILURE(typeOnShownCell(2, 2, 'x'));
    QLineEdit& edit = box(2);
    ASSERT_FALSE(edit.isHidden());
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_EQ(edit.text(), "x") << "the cell's text is selected in the box, so the key types over it";
    QTest::keyClick(&edit, 'y');
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(stored(2, 30), "xy");

    QLineEdit contactSearch(&host);
    contactSearch.show();
    area.dialogFocus = &contactSearch;
    control().setFocus();
    control().setCol(5);
    log.clear();
    QTest::keyClick(&control(), 'k');
    EXPECT_EQ(log.filter("ShowDialog").size(), 1) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains("PreserveInsertionText 75 0"));
    EXPECT_TRUE(contactSearch.hasFocus());
    EXPECT_EQ(contactSearch.text(), "") << "the dialog has the key already, as the kept insertion text";
    EXPECT_EQ(stored(2, 20, 2), "Dr E");
}

// The next dictation's rows replace the last one's while a cell's box is still open: the box
// goes, and what was typed into it reaches neither the new rows nor their fields.
TEST_F(HeaderGridCellControlsTest, AFillTakesAwayTheBoxOpenOverTheRowsItReplaces) {
    ASSERT_NO_FATAL_FAILURE(typeOnShownCell(2, 2, 'x'));
    QLineEdit& edit = box(2);
    ASSERT_TRUE(edit.hasFocus());

    fill({row(false, cell(12, "W1") + cell(30, "C") + cell(81, "P1") + contact("F"))});
    EXPECT_TRUE(edit.isHidden());
    EXPECT_EQ(grid.DisplayedInputCol(), nullptr);
    control().setFocus();
    EXPECT_EQ(stored(1, 30), "C");
    EXPECT_EQ(grid.GridObject()->GridCellValue(1, 2), "C");
    EXPECT_FALSE(form.field(30).values.contains(0)) << form.field(30).values.value(0).toStdString();
}

TEST_F(HeaderGridCellControlsTest, OnlyDisplayableKeysOnEditableMappedCellsOpenAControl) {
    typeAt(1, 1, 'X');  // read-only column
    EXPECT_EQ(grid.DisplayedInputCol(), nullptr);
    typeAt(1, 2, 112);  // F1 is no displayable key
    EXPECT_TRUE(box(2).isHidden());
    // A column without a field gets no control: typing shows nothing.
    typeAt(1, 3, 'X');
    EXPECT_EQ(grid.HeaderGridColumns().Item(3)->ICE(), nullptr);
    EXPECT_THROW(host.controls().Item("txtField81_Grid"), rt::Error);
    EXPECT_TRUE(boxes().isEmpty());

    // Without result rows the grid stands on its heading row, which is no cell to edit.
    fill({});
    typeAt(0, 2, 'X');
    EXPECT_TRUE(box(2).isHidden());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(HeaderGridCellControlsTest, AContactCellAsksForTheContactDialogAndTheChosenContactFillsItsRow) {
    // The three sub-type columns share the first one's control.
    EXPECT_EQ(grid.HeaderGridColumns().Item(5)->InputControl(), grid.HeaderGridColumns().Item(4)->InputControl());
    typeAt(2, 5, 'K');
    EXPECT_TRUE(log.contains("PreserveInsertionText 75 0"));
    EXPECT_TRUE(log.contains("ShowDialog 3 1 1 [] 20 1"));
    EXPECT_EQ(log.count("DialogFocus"), 1);
    EXPECT_EQ(area.tips.last(), "Press Alt-o to apply the current Dr long to the grid.  Press Alt-L to leave grid alone.");

    clsFieldValStrings chosen;
    chosen.Add("F", FieldValueType::displayAs);
    chosen.Add("Dr F", FieldValueType::DisplayLongAs);
    chosen.Add("f1", FieldValueType::SaveAs);
    grid.HeaderGridColumns().Item(5)->ICE()->Fire_ValueChanged(chosen, true);
    EXPECT_EQ(stored(2, 20, 1), "F");
    EXPECT_EQ(stored(2, 20, 2), "Dr F");
    EXPECT_EQ(stored(2, 20, 3), "f1");
    EXPECT_EQ(stored(1, 20, 2), "Dr D");
    EXPECT_EQ(control().Col(), 5);
}

TEST_F(HeaderGridCellControlsTest, EachCellGetsTheHelpOfItsKindAndItsRowsOverrideState) {
    emit control().GotFocus();
    control().setRow(1);
    control().setCol(4);
    EXPECT_EQ(area.tips.last(),
              "This cell may be edited.  Type to display the contact dialog.  Or, to clear the value in this cell, press F3.");
    control().setCol(2);
    EXPECT_EQ(area.tips.last(), kTextHelp);
    control().setCol(1);
    EXPECT_TRUE(area.tips.last().startsWith("Press the Space bar"));

    // After a sort the help follows the result row shown in the line.
    control().setRow(2);
    control().setCol(2);
    clsFieldValStrings typed;
    typed.Add("0", FieldValueType::Default);
    grid.HeaderGridColumns().Item(2)->CellValueChanged(typed);  // result row 2 now sorts first
    grid.SortByColumn(1);  // the temporary row's empty type, "0", "A"
    ASSERT_EQ(control().RowData(2), 2);
    control().setRow(3);
    EXPECT_EQ(area.tips.last(), kTextHelp);
    control().setRow(2);
    EXPECT_EQ(area.tips.last(), kOverrideHelp);
}

TEST_F(HeaderGridCellControlsTest, TheEditableCellSearchSkipsOtherColumnsAndEndsAtBothCorners) {
    // Editable: 2, 3 and the contact columns 4 to 6 (and the temporary row is row 3).
    const qint32 lastRow = control().Rows() - 1, lastCol = control().Cols() - 1;
    struct Case {
        qint32 col, row;
        bool left;
        qint32 wantCol, wantRow;
    } cases[] = {
        {3, 1, false, 4, 1}, {lastCol, 1, false, 2, 2}, {2, 2, true, lastCol, 1},
        {lastCol, lastRow, false, lastCol, lastRow}, {2, 1, true, 2, 1}, {1, 1, true, 1, 1},
    };
    for (const Case& c : cases) {
        qint32 col = c.col, row = c.row;
        if (c.left)
            grid.GetNextEditableCellMovingLeft(col, row);
        else
            grid.GetNextEditableCellMovingRight(col, row);
        EXPECT_EQ(col, c.wantCol) << c.col << "," << c.row;
        EXPECT_EQ(row, c.wantRow) << c.col << "," << c.row;
    }

    // A handled move records its column: the same column counts as a move to the left only
    // on the last column, where a move from the next row's first column wraps to.
    control().setRow(1);
    control().setCol(2);
    EXPECT_FALSE(grid.MovedLeft());
    grid.MoveToEditableColumn();
    EXPECT_EQ(control().Col(), 3);
    control().setCol(lastCol);
    EXPECT_TRUE(grid.MovedLeft());
    grid.MoveToEditableColumn();
    EXPECT_EQ(control().Col(), lastCol - 1);
    grid.MoveLeft();
    EXPECT_EQ(control().Col(), lastCol - 2);
}

TEST_F(HeaderGridCellControlsTest, AMovedCurrentColumnHidesTheShownControl) {
    typeAt(1, 2, 'X');
    ASSERT_FALSE(box(2).isHidden());
    grid.CheckForVisibleInputControl(2);
    EXPECT_FALSE(box(2).isHidden());
    control().setCol(3);
    grid.CheckForVisibleInputControl(2);
    EXPECT_TRUE(box(2).isHidden());
    EXPECT_EQ(grid.DisplayedInputCol(), nullptr);
}

TEST_F(HeaderGridTest, AColumnOfAKindWithoutAControlIsReportedAndTheSetUpGoesOn) {
    form.addField(30).requiredForUpload = true;
    form.addField(31);
    init(column(31, "Check", {}, 7) + column(30, "Type"));
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("GuiType not implemented: 7"));
    EXPECT_EQ(grid.HeaderGridColumns().Item(1)->ICE(), nullptr);
    EXPECT_TRUE(grid.HeaderGridColumns().Item(2)->ICE()->ValueRequired());
    // The field the cell edits takes the form's next tab index.
    EXPECT_EQ(form.field(30).tabIndex, 2);
}

TEST_F(HeaderGridTest, APickListColumnWhoseListIsMissingFailsTheSetUp) {
    form.addField(33).treeNodeName = "Codes";
    EXPECT_THROW(init(column(33, "Code", {}, headergrid::gui::ComboBox)), rt::Error);
}

TEST_F(HeaderGridTest, ATextColumnOfDatesGetsTheDateHelpButATextBoxThatTakesTNotForToday) {
    form.addField(40);
    init(column(40, "Date").replace("<dataTypeID>1</dataTypeID>", "<dataTypeID>3</dataTypeID>"));
    fill({row(false, cell(40, "01/15/2008"))});
    control().setRow(1);
    control().setCol(1);
    emit control().GotFocus();
    EXPECT_EQ(area.tips.last(), "This cell may be edited.  Type to display a date entry dialog.  Or, to clear the value in "
                                "this cell, press F3.");
    qint32 key = 'T';
    emit control().KeyDown(key, 0);
    const auto& text = dynamic_cast<inputcontrols::clsICEFreeText&>(*grid.HeaderGridColumns().Item(1)->InputControl());
    EXPECT_EQ(text.TextBox()->Text(), "01/15/2008");
}

// The date keys, on a date picker that needs the header area's date pattern and host form.
class HeaderGridDateCellTest : public HeaderGridTest {
protected:
    HeaderGridDateCellTest() {
        modCaseHeader::SetRefToStateMain(&dialogState);
        container.Init(host);
        modCaseHeader::SetRefToContainerForm(&container);
    }
    ~HeaderGridDateCellTest() override {
        grid.TearDown();
        modCaseHeader::SetRefToContainerForm(nullptr);
        modCaseHeader::SetRefToStateMain(nullptr);
    }
    void SetUp() override {
        form.addField(40).gui = headergrid::gui::gtDate;
        init(column(40, "Date", {}, headergrid::gui::gtDate));
        fill({row(false, cell(40, "01/15/2008"))});
        hubSub = grid.HeaderGridColumns().Item(1)->ICE()->ValueInitialized.subscribe(
            [this](qint32, const QString& value) { initialized << value; });
    }
    dialogtest::Calls calls;
    dialogtest::FakeState dialogState{calls};
    dialogarea::clsContainerForm container;
    com::Subscription hubSub;
    QStringList initialized;
};

TEST_F(HeaderGridDateCellTest, TAndPStartFromTodayAndTheProcedureDateOtherKeysFromTheCell) {
    rt::ClockOverride clock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5)); });
    struct Case {
        qint32 key, shift;
        QString procedureDate, want;
    } cases[] = {
        {'T', 0, "", "3/7/2026"},
        {'P', 0, "02/01/2008", "02/01/2008"},
        {'P', 0, "", "01/15/2008"},
        {'5', 0, "02/01/2008", "01/15/2008"},
    };
    for (const Case& c : cases) {
        form.inputForm.procDate = c.procedureDate;
        control().setRow(1);
        control().setCol(1);
        qint32 key = c.key;
        emit control().KeyDown(key, c.shift);
        ASSERT_FALSE(initialized.isEmpty());
        EXPECT_EQ(initialized.takeLast(), c.want) << c.key << " " << c.shift;
    }
    EXPECT_TRUE(area.tips.last().startsWith("<Enter> applies date to current cell."));
    EXPECT_TRUE(boxes().isEmpty());
    // The cell's date stays out of the normal trace.
    EXPECT_FALSE(folder.trace().contains("Initializing date to"));
}

}  // namespace
}  // namespace gridtest
