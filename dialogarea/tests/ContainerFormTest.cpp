// The host form's measures.
#include "DialogFakes.h"

#include "platform/forms/Screen.h"

namespace dialogtest {
namespace {

// Checks that the container form measures text in its form's font, and raises an error before Init
// and after TearDown.
class ContainerFormTest : public editortest::EditorTest {};

TEST_F(ContainerFormTest, MeasuresInTheFormsFontAndFailWithoutAForm) {
    clsContainerForm wrapper;
    EXPECT_THROW(wrapper.WidthOfChar(), rt::Error);
    forms::Form form;
    form.setWidth(3000);
    wrapper.Init(form);
    // The sample has two wide and eight narrow letters, so a tenth of its width is the mean
    // character width.
    EXPECT_FLOAT_EQ(wrapper.WidthOfChar(), float(form.TextWidth("WWaaaaaaaa") / 10));
    EXPECT_GT(wrapper.TextWidth("W"), wrapper.TextWidth("a"));
    EXPECT_EQ(wrapper.TextWidth(""), 0.0f);
    EXPECT_GT(wrapper.Width(), 3000.0f);  // the screen's, not the form's
    EXPECT_GT(wrapper.HeightOfChar(), 0.0f);
    wrapper.TearDown();
    EXPECT_THROW(wrapper.TextWidth("a"), rt::Error);
}

}  // namespace
}  // namespace dialogtest
