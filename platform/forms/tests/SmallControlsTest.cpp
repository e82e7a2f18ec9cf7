#include "platform/forms/CellEditor.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ProgressBar.h"
#include "platform/runtime/tests/ErrorOf.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PasswordBox, ShowsItsMaskAndKeepsTheText) {
    forms::Form form;
    forms::Control& box = form.Add("TextBox", "txtPassword");
    box.setPasswordChar("*");
    box.setText("s3cret");
    auto* edit = box.as<QLineEdit>();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->displayText(), "******");
    EXPECT_EQ(box.Text(), "s3cret");
    EXPECT_EQ(box.PasswordChar(), "*");
    box.setPasswordChar("");
    EXPECT_EQ(edit->displayText(), "s3cret");
    EXPECT_EQ(errorOf([&] { form.Add("Label", "lbl").setPasswordChar("*"); }), 438);
}

TEST(ProgressBar, AValueInsideItsRange) {
    forms::ProgressBar bar;
    bar.setMax(200);
    bar.setValue(50);
    EXPECT_DOUBLE_EQ(bar.Value(), 50);
    EXPECT_EQ(bar.value(), 250);  // a quarter of the way
    bar.setMin(100);              // the value follows the range
    EXPECT_DOUBLE_EQ(bar.Value(), 100);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(errorOf([&] { bar.setValue(201); }), 380);
    EXPECT_EQ(errorOf([&] { bar.setMin(200); }), 380);
    EXPECT_EQ(errorOf([&] { bar.setMax(50); }), 380);
    EXPECT_DOUBLE_EQ(bar.Value(), 100);
}

TEST(CellEditor, AnEditorCoversTheCurrentCell) {
    forms::Form form;
    forms::Control& gridControl = form.Add("MSFlexGrid", "grdHeader");
    gridControl.setGeometry(300, 600, 6000, 3000);
    auto* grid = gridControl.as<forms::Grid>();
    grid->setRows(4);
    grid->setCols(3);
    grid->setBorderStyle(0);
    grid->setColWidth(0, 450);
    grid->setColWidth(1, 1200);
    forms::Control& combo = form.Add("ComboBox", "txtField12_3");
    combo.widget()->hide();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    grid->setRow(2);
    grid->setCol(2);
    forms::coverCurrentCell(combo, gridControl);
    EXPECT_DOUBLE_EQ(combo.Left(), 300 + 450 + 1200);
    EXPECT_DOUBLE_EQ(combo.Top(), 600 + 2 * grid->RowHeight(0));
    EXPECT_DOUBLE_EQ(combo.Width(), grid->ColWidth(2));
    EXPECT_DOUBLE_EQ(combo.Height(), grid->RowHeight(2));
    EXPECT_TRUE(combo.widget()->isVisible());
    EXPECT_EQ(form.ActiveControl(), &combo);
    EXPECT_EQ(form.children().indexOf(combo.widget()) > form.children().indexOf(grid), true);  // in front
    EXPECT_EQ(errorOf([&] { forms::coverCurrentCell(gridControl, combo); }), 438);
}

}  // namespace
