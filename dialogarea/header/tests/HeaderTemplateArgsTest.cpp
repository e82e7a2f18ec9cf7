// The template chooser's arguments of a header form.
#include "HeaderFormSupport.h"

using namespace headertest;

namespace {

using HeaderTemplateArgs = HeaderFormFixture;

TEST_F(HeaderTemplateArgs, EachDictationOfAFormRefreshesTheSameArgumentsAndATornDownFormHasNone) {
    clsHeaderInstance& form = load("21", pair("30", "C1"));
    editor::clsTemplateChooserArgs* args = form.CurrentTemplateChooserArgs(true);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->workTypeID(), "C1");
    EXPECT_EQ(args->workTypeDisplay(), "C1");
    EXPECT_EQ(args->speakerID(), "") << "a field the form lacks";
    EXPECT_EQ(args->ExamType(), "CT%9MR");
    EXPECT_TRUE(args->Changed());
    EXPECT_FALSE(form.CurrentTemplateChooserArgs(false)->Changed());

    // The next dictation of the form, with the same values, counts as changed.
    ASSERT_EQ(&load("21", pair("30", "C1")), &form);
    EXPECT_EQ(form.CurrentTemplateChooserArgs(true), args);
    EXPECT_TRUE(args->Changed());

    form.TearDown();
    EXPECT_EQ(form.CurrentTemplateChooserArgs(false), nullptr);
    EXPECT_EQ(folder.errorCount("clsHeaderInstance.CurrentTemplateChooserArgs"), 1);
}

}  // namespace
