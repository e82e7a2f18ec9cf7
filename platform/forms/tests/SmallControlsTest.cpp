/*
 * Sets properties on form controls and compares what a control answers with the state of the Qt
 * widget behind it. Controls are made by kind and name with Add, or loaded at a further index with
 * Load, and as<T>() reaches the widget underneath. A refused call is caught by errorOf and
 * compared by number: 438 where the kind of control does not support the call, 380 where the value
 * does not fit.
 */
#include "platform/forms/CellEditor.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ProgressBar.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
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
    // Six stars for the six characters of "s3cret": the mask changes what is displayed, while
    // Text() below still gives the plain text.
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
    // value() is the integer position of the Qt bar, Value() the number in the caller's range: 50
    // of 0 to 200 is a quarter, hence 250 of 1000 steps.
    EXPECT_EQ(bar.value(), 250);  // a quarter of the way
    bar.setMin(100);              // the value follows the range
    EXPECT_DOUBLE_EQ(bar.Value(), 100);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(errorOf([&] { bar.setValue(201); }), 380);
    // With the range at 100 to 200, a minimum equal to the maximum is refused too, so the range
    // cannot become empty. The last check shows that refused calls leave the value alone.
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
    // Without a border the cell's place is the plain sum of the grid's position and the columns
    // before it, as the Left check expects: 300 + 450 + 1200 = 1950.
    grid->setBorderStyle(0);
    grid->setColWidth(0, 450);
    grid->setColWidth(1, 1200);
    forms::Control& combo = form.Add("ComboBox", "txtField12_3");
    // Hidden first, so the visibility check further down proves that covering the cell shows the
    // editor.
    combo.widget()->hide();
    form.show();
    form.activateWindow();
    // The ActiveControl check needs keyboard focus, which Qt gives a widget in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    grid->setRow(2);
    grid->setCol(2);
    forms::coverCurrentCell(combo, gridControl);
    EXPECT_DOUBLE_EQ(combo.Left(), 300 + 450 + 1200);
    // Rows count from 0, so two rows lie above row 2; no row height was set, so row 0 stands for
    // both.
    EXPECT_DOUBLE_EQ(combo.Top(), 600 + 2 * grid->RowHeight(0));
    EXPECT_DOUBLE_EQ(combo.Width(), grid->ColWidth(2));
    EXPECT_DOUBLE_EQ(combo.Height(), grid->RowHeight(2));
    EXPECT_TRUE(combo.widget()->isVisible());
    EXPECT_EQ(form.ActiveControl(), &combo);
    // Qt paints sibling widgets in the order of their parent's child list, so a later index means
    // in front.
    EXPECT_EQ(form.children().indexOf(combo.widget()) > form.children().indexOf(grid), true);  // in front
    EXPECT_EQ(errorOf([&] { forms::coverCurrentCell(gridControl, combo); }), 438);
}

TEST(ControlLook, ColoursBorderLockTabStopAndCaptionSideTravelToLoadedElements) {
    forms::Form form;
    forms::Control& label = form.Add("TextBox", "txtLabel");
    label.setBorderStyle(0);
    label.setLocked(true);
    label.setTabStop(false);
    label.setForeColor(0xFF3214);
    label.setBackColor(0x80000000);  // the scroll-bar colour
    forms::Control& box = form.Add("CheckBox", "chkOption");
    box.setAlignment(1);
    box.setForeColor(0x000080);
    for (const char* name : {"txtLabel", "chkOption"}) form.Element(name, 0).Tag = "0";
    // Loaded after the properties were set, so the copies must take them over; the loops below
    // hold original and copy to the same values.
    forms::Control& labelCopy = form.Load("txtLabel", 1);
    forms::Control& boxCopy = form.Load("chkOption", 1);

    for (const forms::Control* c : {&label, &labelCopy}) {
        EXPECT_EQ(c->BorderStyle(), 0);
        EXPECT_TRUE(c->Locked());
        EXPECT_FALSE(c->TabStop());
        EXPECT_TRUE(c->widget()->focusPolicy() & Qt::ClickFocus);  // still takes a click
        EXPECT_EQ(c->ForeColor(), 0xFF3214);
        // The system colour reads back as the palette colour it resolves to, not as the 0x80000000
        // that was set.
        EXPECT_EQ(c->BackColor(), forms::toOleColor(QApplication::palette().color(QPalette::Button)));
    }
    for (const forms::Control* c : {&box, &boxCopy}) {
        EXPECT_EQ(c->Alignment(), 1);
        EXPECT_EQ(c->as<QCheckBox>()->layoutDirection(), Qt::RightToLeft);  // the caption stands left
        EXPECT_EQ(c->ForeColor(), 0x000080);
    }
    forms::Control& list = form.Add("ComboBox", "cmbOption");
    list.setLocked(true);
    EXPECT_TRUE(list.as<forms::ComboBox>()->Locked());
    // The property does not exist for these kinds, which gives 438; the two checks after the loop
    // use an existing property with a value outside its range, which gives 380.
    for (const auto& wrongKind : std::vector<std::function<void()>>{
             [&] { box.setBorderStyle(0); }, [&] { box.setLocked(true); }, [&] { label.setAlignment(1); },
             [&] { form.Add("Timer", "tmr").setForeColor(0); }})
        EXPECT_EQ(errorOf(wrongKind), 438);
    EXPECT_EQ(errorOf([&] { label.setBorderStyle(2); }), 380);
    EXPECT_EQ(errorOf([&] { box.setAlignment(2); }), 380);
}

TEST(ControlKeyUp, AReleasedKeyNamesItsControl) {
    forms::Form form;
    forms::Control& first = form.Add("TextBox", "txtOption");
    forms::Control& second = form.Load("txtOption", 1);
    std::vector<std::pair<const forms::Control*, qint32>> ups;
    QObject::connect(&form, &forms::Form::ControlKeyUp, [&](forms::Control& control, qint32& code, qint32 shift) {
        // Packs both numbers into one: the shift state here is a single digit, so Escape gives 270
        // and Shift+A gives 651. The codes are Windows key codes, not Qt's own key numbers.
        ups.emplace_back(&control, code * 10 + shift);
    });
    const auto release = [](QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        // sendEvent delivers before it returns, so the event may live on the stack and the list is
        // filled without an event loop.
        QCoreApplication::sendEvent(widget, &event);
    };
    release(first.widget(), Qt::Key_Escape, Qt::NoModifier);
    release(second.widget(), Qt::Key_A, Qt::ShiftModifier);
    const std::vector<std::pair<const forms::Control*, qint32>> expected = {{&first, 27 * 10}, {&second, 65 * 10 + 1}};
    EXPECT_EQ(ups, expected);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(first.widget(), &press);
    EXPECT_EQ(ups.size(), 2u);  // a press is no key-up
}

}  // namespace
