// The removal of tracked changes, one table of RTF texts and what they become.
#include "editor/addendum/TrackChangesRemoval.h"

#include <gtest/gtest.h>

namespace {

using addendum::RemoveTrackChangesTags;

// Each row's result is compared whole, so a lost blank or brace fails it. In `\b \insrsid5 text`
// the mark stands between two blanks, and just one of them is left: `\b text`.
TEST(TrackChangesRemovalTest, EveryRevisionMarkGoesAndAcceptedTextStays) {
    // Backslashes are doubled for C++, so the row written with six before rsid12 holds three: the
    // first two are an escaped backslash and stay as text, the third starts the control word that
    // is cut.
    const struct {
        // Printed when a row fails; since all rows share one assertion, this is what tells them
        // apart.
        const char* name;
        // Mostly fragments rather than whole documents, some with unbalanced braces such as
        // `\b\rsid123}`, so the removal has to cope with a group whose other end is absent.
        const char* rtf;
        const char* stripped;
    } cases[] = {
        {"unmarked text is unchanged", "{\\rtf1\\ansi {\\f1\\fs20 Plain \\\\ text\\par}}\r\n",
         "{\\rtf1\\ansi {\\f1\\fs20 Plain \\\\ text\\par}}\r\n"},
        {"after an opening brace", "{\\rsid123 text}", "{text}"},
        {"before a closing brace", "\\b\\rsid123}", "\\b}"},
        {"between blanks one blank stays", "\\b \\insrsid5 text", "\\b text"},
        {"anywhere else", "\\f1\\charrsid77\\fs20", "\\f1\\fs20"},
        {"any letter case", "{\\RSID12 a}\\Deleted", "{a}\\Deleted"},
        {"a signed parameter with its minus", "\\revdttm-12345\\b", "\\b"},
        {"a minus does not fit digits", "\\rsid-5 x", "\\rsid-5 x"},
        {"words without a parameter", "{\\revisions \\revised\\b x}", "{\\b x}"},
        {"the last word before a brace", "\\dfrstop3}", "}"},
        {"the last word after a brace", "{\\dfrstop3 x}", "{x}"},
        {"the longer word wins", "\\rsidroot7\\revauthdel3\\b", "\\b"},
        {"an escaped backslash keeps its letters", "a\\\\rsid12 b \\\\rsid12}", "a\\\\rsid12 b \\\\rsid12}"},
        {"an escaped backslash before a real word", "a\\\\\\rsid12 b", "a\\\\ b"},
        {"a deleted run goes with its braces", "x{\\deleted\\revauthdel1 gone text}y", "xy"},
        {"two deleted runs", "{\\deleted a}b{\\deleted c}d", "bd"},
        {"groups inside a run go with it", "{\\deleted {\\field {\\*\\fldinst PAGE}}old}z", "z"},
        {"a run inside a group keeps what stood before", "{\\f1\\deleted gone}", "{\\f1}"},
        {"an escaped deleted stays, a real one is cut", "\\\\deleted {\\deleted x}", "\\\\deleted "},
        {"an unclosed run stays, the table is still cut", "{\\*\\revtbl {A;}}{\\deleted open",
         "{\\*}{\\deleted open"},
        {"the revision table", "{\\*\\revtbl {Author One;}}", "{\\*}"},
        {"a run ends at deleted0 in its group", "{\\f1\\deleted gone\\deleted0 kept}", "{\\f1 kept}"},
        {"a whole-group run ends at deleted0 too", "{\\deleted gone\\deleted0 kept}", "{kept}"},
        {"a lone deleted0 goes alone", "{\\deleted0 kept}", "{kept}"},
        {"a control word before keeps its delimiter", "{\\b\\deleted0 kept}", "{\\b kept}"},
        {"escaped braces inside a run are text", "{\\deleted a\\}b}c", "c"},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run reports every row that is wrong.
    for (const auto& c : cases)
        EXPECT_EQ(RemoveTrackChangesTags(QString::fromLatin1(c.rtf)), QString::fromLatin1(c.stripped)) << c.name;
}

}  // namespace
