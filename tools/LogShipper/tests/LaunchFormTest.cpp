/*
 * Checks when closing the form asks the user and how the answer becomes the cancel flag, with
 * scripted answers in place of a real message box.
 */
#include "UploaderFixture.h"
#include "platform/prompt/Prompt.h"
#include "tools/LogShipper/frmLaunch.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchForm, AsksBeforeTheSessionOrTaskListEndsItAndNotOtherwise) {
    logshippertest::UploaderFixture fixture;
    prompt::Scripted prompts;
    const prompt::ServiceOverride useScript(prompts);
    logshipper::frmLaunch form;
    EXPECT_FALSE(form.Form_QueryUnload(0));
    EXPECT_FALSE(form.Form_QueryUnload(1));
    EXPECT_TRUE(prompts.shown().empty());

    // The answers are used in the order queued: No goes to mode 2, Yes to mode 3. The result means
    // "cancel the closing", so No gives true. Modes 0 and 1 must ask nothing, or they would use
    // these up.
    prompts.answer(prompt::answer::No);
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(form.Form_QueryUnload(2)) << "No keeps the uploader running";
    EXPECT_FALSE(form.Form_QueryUnload(3));
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text,
              "Quillon is still in the process of uploading your Quillon logs to Kestrel | Norvane.\r\nDo you want to shut it down?\r\n"
              "(If you click yes, Quillon will attempt to upload the remaining logs the next time you start the application.");
    EXPECT_EQ(prompts.shown()[0].style, prompt::style::YesNo | prompt::style::SystemModal);
}

}  // namespace
