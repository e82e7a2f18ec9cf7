/*
 * Covers control arrays, where Load makes a further element out of a control already on the form,
 * and the tab order that such elements join. The first test sets properties on the original before
 * loading, because the copy is compared with them. It then checks the errors for wrong indexes.
 * The second test walks the tab order with real key strokes, which needs a shown and active
 * window.
 */
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(ControlArray, ElementsAreHiddenCopiesOfElementZero) {
    forms::Form form;
    forms::Control& frame = form.Add("Frame", "fraPage");
    forms::Control& label = form.Add("TextBox", "txtLabel", &frame);
    label.setGeometry(0, 420, 2715, 300);
    label.Tag = "0";
    label.setText("Option");
    auto* edit = label.as<QLineEdit>();
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setToolTip("help");
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColor(20, 50, 255));
    edit->setPalette(palette);
    edit->hide();

    forms::Control& second = form.Load("txtLabel", 1);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(label.Index(), 0);
    EXPECT_EQ(second.Name(), "txtLabel");
    EXPECT_EQ(second.Tag, "0");
    EXPECT_EQ(second.Text(), "Option");
    EXPECT_DOUBLE_EQ(second.Top(), 420);
    EXPECT_DOUBLE_EQ(second.Width(), 2715);
    auto* copy = second.as<QLineEdit>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentWidget(), frame.widget());
    // isHidden reports whether the widget itself is hidden. A check of isVisible would prove
    // nothing here, as the form has not been shown.
    EXPECT_TRUE(copy->isHidden());
    EXPECT_TRUE(copy->isReadOnly());
    EXPECT_FALSE(copy->hasFrame());
    EXPECT_EQ(copy->toolTip(), "help");
    EXPECT_EQ(copy->palette().color(QPalette::Text), QColor(20, 50, 255));

    // Indexes may leave gaps: the array now holds 0, 1 and 3, which makes three elements with
    // index 3 at the back.
    form.Load("txtLabel", 3);
    EXPECT_EQ(form.Elements("txtLabel").size(), 3u);
    EXPECT_EQ(&form.Element("TXTLABEL", 3), form.Elements("txtLabel").back());
    // Loading an index in use raises 360, asking for one that was not loaded raises 340, and
    // element 0 cannot be unloaded, which raises 362.
    EXPECT_EQ(errorOf([&] { form.Load("txtLabel", 1); }), 360);
    EXPECT_EQ(errorOf([&] { form.Element("txtLabel", 2); }), 340);
    EXPECT_EQ(errorOf([&] { form.UnloadElement("txtLabel", 0); }), 362);
    form.UnloadElement("txtLabel", 1);
    EXPECT_EQ(errorOf([&] { form.Element("txtLabel", 1); }), 340);
    // The frame and the elements 0 and 3 remain, so array elements count as controls of the form.
    EXPECT_EQ(form.controls().Count(), 3);
}

TEST(ControlArray, AComboElementKeepsItsStyleAndTheTabOrderFollowsTabIndex) {
    forms::Form form;
    forms::Control& combo = form.Add("ComboBox", "cmbOption");
    combo.as<forms::ComboBox>()->setStyle(2);
    forms::Control& check = form.Add("CheckBox", "chkOption");
    forms::Control& ok = form.Add("CommandButton", "cmdOK");
    forms::Control& secondCombo = form.Load("cmbOption", 1);
    EXPECT_EQ(secondCombo.as<forms::ComboBox>()->Style(), 2);
    EXPECT_EQ(form.TabIndex(secondCombo), 3);  // last in the tab order

    // Each call moves one control and shifts the others. From combo, check, ok, secondCombo the
    // first call gives check, combo, ok, secondCombo and the second check, secondCombo, combo, ok.
    // The third finds combo already at 2, so ok ends at 3.
    form.setTabIndex(check, 0);
    form.setTabIndex(secondCombo, 1);
    form.setTabIndex(combo, 2);
    EXPECT_EQ(form.TabIndex(check), 0);
    EXPECT_EQ(form.TabIndex(ok), 3);

    secondCombo.widget()->show();  // a loaded element starts hidden
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    check.widget()->setFocus();
    std::vector<forms::Control*> visited;
    for (int i = 0; i < 3; ++i) {
        // The key goes to whichever widget has the focus at that moment, so each round continues
        // from where the last Tab landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(form.ActiveControl());
    }
    EXPECT_EQ(visited, (std::vector<forms::Control*>{&secondCombo, &combo, &ok}));
}

}  // namespace
