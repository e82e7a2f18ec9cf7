#include "editor/links/MTInstructionFiles.h"
#include "platform/runtime/Clock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A dictation's instructions are its file's text, new for the given number of days after the
// file was written; another dictation, or an id that names none, has none.
TEST(MTInstructionFiles, ADictationsFileGivesItsInstructionsNewForTheGivenDays) {
    testsupport::TempFolder folder;
    folder.write("MTInstructions/4711.txt", "Spell out every abbreviation.\r\n");
    const QDateTime written = QDateTime::currentDateTime();
    struct Case {
        qint32 id;
        qint32 daysLater, daysNew;
        bool has, isNew;
    };
    const Case cases[] = {{4711, 0, 3, true, true},  {4711, 2, 3, true, true}, {4711, 3, 3, true, false},
                          {4711, 0, 0, true, false}, {4712, 0, 3, false, false}, {0, 0, 3, false, false}};
    for (const Case& c : cases) {
        rt::ClockOverride clock([&] { return written.addDays(c.daysLater); });
        editor::MTInstructionFiles source;
        source.SetAppPath(folder.path());
        source.SetDaysInstructionNew(c.daysNew);
        source.SetUtteranceID(c.id);
        EXPECT_EQ(source.HasInstructions(), c.has) << c.id << " " << c.daysLater;
        EXPECT_EQ(source.HasNewInstructions(), c.isNew) << c.id << " " << c.daysLater << " of " << c.daysNew;
        EXPECT_EQ(source.InstructionText(), c.has ? "Spell out every abbreviation." : "");
    }
}

}  // namespace
