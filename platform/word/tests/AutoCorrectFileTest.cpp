/*
 * Checks that AutoCorrect entries and options written by one application are read back by a
 * second, and that a damaged file is refused without losing the entries in memory.
 */
#include "platform/word/Application.h"
#include "platform/word/AutoCorrectFile.h"
#include "platform/word/Document.h"
#include "platform/word/Templates.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoCorrectFile, EntriesAndOptionsOutlastTheApplicationBesideTheTemplatesFolder) {
    testsupport::TempFolder folder;
    word::userOptions().SetDefaultFilePath(2, folder.file("Microsoft/Templates"));
    // The path follows from the templates folder: the file goes into its sibling folder Office.
    EXPECT_EQ(word::AutoCorrectFilePath(), folder.file("Microsoft/Office/MSO1033.acl"));
    {
        word::Application app;
        const auto lasting = word::UseLastingAutoCorrect(app);
        const auto scratch = app.Documents().Add(QString(), false);
        scratch->Range(0, 0)->InsertAfter("Bold");
        const auto range = scratch->Range(0, 4);
        range->Font()->SetBold(true);
        app.AutoCorrect().Entries().AddRichText("bd", range);
        app.AutoCorrect().Entries().Add("ab", "plain words");
        app.AutoCorrect().CorrectDays = false;
        app.Quit();
    }
    // Both stores live outside the application object, so they are emptied here; what the second
    // application shows must then come from the file.
    word::storedAutoCorrectEntries().clear();
    word::userAutoCorrect() = {};
    word::Application again;
    const auto lasting = word::UseLastingAutoCorrect(again);
    EXPECT_FALSE(again.AutoCorrect().CorrectDays);
    EXPECT_EQ(again.AutoCorrect().Entries().Item("ab")->Value(), "plain words");
    EXPECT_FALSE(again.AutoCorrect().Entries().Item("ab")->RichText());
    EXPECT_EQ(again.AutoCorrect().Entries().Item("bd")->Value(), "Bold");
    ASSERT_TRUE(again.AutoCorrect().Entries().Item("bd")->RichText());
    // Index 3 is the last letter of "Bold", so the formatting came back to the end of the entry.
    EXPECT_TRUE(word::storedAutoCorrectEntries()[0].formats[3].bold);

    folder.write("Microsoft/Office/MSO1033.acl", "{ damaged");
    // The load has to throw before it touches the stored entries: both are still there afterwards.
    EXPECT_THROW(word::LoadAutoCorrectFile(), rt::Error);
    EXPECT_EQ(again.AutoCorrect().Entries().Count(), 2);
}

}  // namespace
