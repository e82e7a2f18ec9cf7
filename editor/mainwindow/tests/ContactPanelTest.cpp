// The contact panel under the header dialog: its names from a real header form's CC field,
// shown only over the header and header-summary dialogs, taken off the window with its
// owner.
#include "dialogarea/contacts/HeaderAreaContactHost.h"
#include "dialogarea/contacts/ctlCurrentCCList.h"
#include "dialogarea/SessionSettingsHolder.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/tests/DialogFakes.h"
#include "dialogarea/header/tests/HeaderFormSupport.h"
#include "editor/links/CurrentCCListPanel.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QLineEdit>

namespace {

// The window is the header area's host form, whose width the panel takes.
class ContactPanel : public headertest::HeaderFormFixture {
protected:
    ContactPanel() {
        containerForm.Init(window);
        modCaseHeader::SetRefToContainerForm(&containerForm);
    }
    ~ContactPanel() override {
        panel.reset();
        modCaseHeader::SetRefToContainerForm(nullptr);
    }
    double position(double top, qint32 dialogType, clsHeaderInstance* form) { return panel->Position(top, dialogType, form); }
    bool shown() const { return panel->Panel() && panel->Panel()->isVisibleTo(&window); }

    forms::Form window;
    dialogarea::clsContainerForm containerForm;
    dialogtest::Calls calls;
    dialogtest::FakeWindow dialogWindow{calls};
    dialogarea::SessionSettingsHolder settings;
    contacts::HeaderAreaContactHost host{dialogWindow, settings, nullptr, {}};
    std::unique_ptr<editor::CurrentCCListPanel> panel = std::make_unique<editor::CurrentCCListPanel>(window, host);
};

TEST_F(ContactPanel, TheNamesShowOnlyOverTheHeaderAndItsSummaryAndOnlyWhenThereAreAny) {
    clsHeaderInstance& withNames = load("21", headertest::pair("50", "Dr A\nDr B"));
    EXPECT_EQ(position(700, 3, &withNames), 0) << "over the contact dialog";
    EXPECT_EQ(panel->Panel(), nullptr) << "not made before it has names to show";

    for (qint32 dialogType : {1, 6}) {
        EXPECT_EQ(position(700, dialogType, &withNames), 495) << dialogType;
        ASSERT_TRUE(shown());
        EXPECT_EQ(panel->Panel()->NameList()->text(), "Dr A, Dr B");
        EXPECT_EQ(panel->Panel()->ControlExtender()->Top(), 700);
        EXPECT_EQ(panel->Panel()->ControlExtender()->Left(), 0);
        EXPECT_EQ(panel->Panel()->ControlExtender()->Width(), containerForm.Width()) << "stretched over the window";
        EXPECT_TRUE(panel->Panel()->Initialized());
    }
    EXPECT_EQ(window.controls().Count(), 1) << "made once";

    const struct {
        qint32 dialogType;
        const char* cc;
    } hidden[] = {{2, "Dr A"}, {0, "Dr A"}, {1, "   "}, {6, ""}};
    for (const auto& c : hidden) {
        ASSERT_EQ(position(700, 1, &load("21", headertest::pair("50", "Dr A"))), 495);
        EXPECT_EQ(position(700, c.dialogType, &load("22", headertest::pair("50", c.cc))), 0)
            << c.dialogType << " [" << c.cc << "]";
        EXPECT_FALSE(shown());
    }
    EXPECT_EQ(position(700, 1, nullptr), 0) << "no current form";
    EXPECT_FALSE(shown());
}

TEST_F(ContactPanel, ThePanelLeavesTheWindowWithItsOwnerSoANewOneCanBeMade) {
    clsHeaderInstance& form = load("21", headertest::pair("50", "Dr A"));
    ASSERT_EQ(position(0, 1, &form), 495);
    panel.reset();
    EXPECT_EQ(window.controls().Count(), 0);

    panel = std::make_unique<editor::CurrentCCListPanel>(window, host);
    EXPECT_EQ(position(200, 6, &form), 495) << "the name is free again";
    EXPECT_TRUE(shown());
}

}  // namespace
