// A header form driven through the buttons of its real user control.
#include "HeaderFormSupport.h"
#include "dialogarea/header/HeaderButtonEvents.h"
#include "dialogarea/header/HeaderFormLayout.h"
#include "dialogarea/header/clsHeaderControl.h"
#include "dialogarea/header/ctlHeaderControl.h"
#include "platform/forms/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace headertest;

namespace {

struct HeaderButtons : HeaderFormFixture {
    HeaderButtons() {
        header::registerHeaderControls();
        control.Init(window, header::HeaderControlType::GridHeader, "5");
        load("21", "");
        events = std::make_unique<header::HeaderButtonEvents>(control, form());
        taken();
    }
    ~HeaderButtons() override { events.reset(); }
    void key(forms::Control* button, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(button->widget(), &press);
    }
    forms::Form window;
    header::clsHeaderControl control;
    std::unique_ptr<header::HeaderButtonEvents> events;
};

TEST_F(HeaderButtons, ClicksAndKeysReachTheForm) {
    // The header form's page, by a click as by Return on the button.
    qobject_cast<QAbstractButton*>(control.HelpButton()->widget())->click();
    EXPECT_EQ(taken(), QStringList{"Help 2"});
    key(control.HelpButton(), Qt::Key_Return);
    EXPECT_EQ(taken(), QStringList{"Help 2"});
    key(control.ConfirmButton(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(taken(), QStringList{"PostCommand 1"});
    key(control.SearchButton(), Qt::Key_N);
    EXPECT_EQ(taken(), QStringList());
    qobject_cast<QAbstractButton*>(control.SearchButton()->widget())->click();
    EXPECT_EQ(taken(), QStringList{"ShowDialog 2 1"});
}

// F1 in a field or on a button of the form opens the form's own page, the one Enter on
// Help opens; the click on Help keeps the editor's.
TEST_F(HeaderButtons, F1AnywhereInTheFormOpensTheFormsPage) {
    // A field, as the form's regions put theirs, inside the user control.
    auto* field = new QLineEdit(control.HeaderControl()->widget());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    EXPECT_EQ(taken(), QStringList{"Help 2"});
    key(control.HelpButton(), Qt::Key_F1);
    key(control.ConfirmButton(), Qt::Key_F1);
    EXPECT_EQ(taken(), (QStringList{"Help 2", "Help 2"}));
    events.reset();
    QApplication::sendEvent(field, &press);
    EXPECT_EQ(taken(), QStringList()) << "the binding goes with the events";
}

}  // namespace

namespace {

TEST_F(HeaderButtons, AGridWithoutVisibleColumnsPutsTheButtonsInARow) {
    host.session.grid->visibleColumns = false;
    EXPECT_FALSE(form().FocusState().HasGrid());
    header::LayoutButtonsAndGrid(form(), control, window, 1000);
    EXPECT_DOUBLE_EQ(control.fraButtons()->Top(), 1025);
    EXPECT_TRUE(control.SearchButton()->widget()->isEnabled());
    const double top = control.SearchButton()->Top();
    double left = 0;
    for (forms::Control* button :
         {control.SearchButton(), control.ConfirmButton(), control.ResetButton(), control.HelpButton()}) {
        EXPECT_DOUBLE_EQ(button->Top(), top);
        EXPECT_GT(button->Left(), left);
        left = button->Left();
    }
    // The buttons follow the fields in tab order: Confirm, Reset, Search, Help.
    EXPECT_LT(window.TabIndex(*control.ConfirmButton()), window.TabIndex(*control.ResetButton()));
    EXPECT_LT(window.TabIndex(*control.SearchButton()), window.TabIndex(*control.HelpButton()));
}

TEST_F(HeaderButtons, VisibleColumnsPutTheGridBeforeTheButtonsInTabOrder) {
    EXPECT_TRUE(form().FocusState().HasGrid());
    header::LayoutButtonsAndGrid(form(), control, window, 1000);
    EXPECT_LT(window.TabIndex(*control.FlexGrid()), window.TabIndex(*control.ConfirmButton()));
    EXPECT_GT(control.HelpButton()->Top(), control.SearchButton()->Top());
}

}  // namespace
