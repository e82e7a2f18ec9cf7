// The openers no table of rows holds, as she uses them from the report and from the header:
// the document's Find and Replace (and Find Next's question at the document's end, and help by
// F1 inside the window), Ctrl+S, the audio's keys, the keys that create a dictation (their
// questions answered No), the contact list's and the work queue's inner windows and help,
// the date range's OK and the metrics it shows, the pause and its resume, the report's own
// menu, a click on the notice of letters not taken, and the header's Alt+S. Each is left by
// each exit, the letters typed on at once land where she had put the keyboard, and nothing
// else changed.
#include "OpenedAndLeftRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

const char* const kContactList = "^(lstNames|ctlContacts|ctlContactsNet)$";
const char* const kWorkQueue = "^Quillon MT - Dictations in the Queue$";
const char* const kHelp = "^Quillon MT Help$";
const char* const kBox = "^Quillon MT$";

const std::vector<Opened>& findAndReplace() {
    static const std::vector<Opened> opened = {
        {"Find", {}, "^Find$", {"Escape", "click:Close", "wm-close"}, true, true, "ctrl+f"},
        {"Replace", {}, "^Replace$", {"Escape", "click:Close", "wm-close"}, true, true, "ctrl+h"},
        // A word the report holds nowhere, searched from her caret to the end.
        {"FindNextsQuestion", {}, "^Find$", {"Escape"}, true, true, "ctrl+f", "qzxv", {"Return"},
         "^Word has reached the end of the document\\. Do you want to continue searching at the beginning\\?$", "alt+n"},
        {"HelpInFind", {}, "^Find$", {"Escape"}, true, true, "ctrl+f", {}, {"F1"}, kHelp, "Escape"},
    };
    return opened;
}

const std::vector<Opened>& keysOfTheReport() {
    static const std::vector<Opened> opened = {
        {"Save", {}, "^Saved the dictation's auto-save copy", {"none"}, false, true, "ctrl+s", {}, {}, "", "", true},
        // Letters typed on past help's coming are told; a click on the notice shows them whole.
        {"KeysNotTaken", {"^lblNotTaken$"}, "^Keys not taken$", {"Escape", "Return", "click:OK", "wm-close"}, true, true, "F1 q z Escape"},
        // Its Cut, Copy and Paste, opened by her right click (which moves the caret there).
        {"ReportsOwnMenu", {}, "^ViewContextMenu$", {"Escape"}, false},
        // The audio's speed and volume change, the panel hidden; the panel's own key hides it.
        {"Faster", {}, "", {"none"}, false, true, "alt+2"},
        {"Softer", {}, "", {"none"}, false, true, "alt+3"},
        {"AudioPanel", {}, "^AudioProgressControl$", {"alt+shift+3"}, false, true, "alt+1"},
        // The new dictation is made at the servlet, then Get Next's box asks to close the one open.
        {"CreateNewDictation", {}, kBox, {"alt+n", "click:No"}, true, true, "alt+shift+7"},
        // The upload's question of a dictation not heard, which Alt+Shift+U's rows leave by each exit.
        {"UploadAndCreateNewDictation", {}, kBox, {"alt+n"}, true, true, "alt+shift+8"},
    };
    return opened;
}

const std::vector<Opened>& windowsInWindows() {
    static const std::vector<Opened> opened = {
        {"NewContact", {}, kContactList, {"Escape"}, false, true, "alt+c", {}, {"click:Create New Entry"}, "^Create new .*entry$", "Escape"},
        {"ContactListHelp", {}, kContactList, {"Escape"}, false, true, "alt+c", {}, {"click:Help"}, kHelp, "Escape"},
        {"ChooseColumns", {}, kWorkQueue, {"alt+e"}, true, true, "alt+q", {}, {"alt+r"}, "^Quillon MT - Choose Columns To Display$", "Escape"},
        {"WorkQueueHelp", {}, kWorkQueue, {"alt+e"}, true, true, "alt+q", {}, {"F1"}, kHelp, "Escape"},
        // Edit closes the macros' window and shows the macro's text in a window of its own.
        {"MacroText", {"Word Tools", "Run or Edit Macro..."}, "^Macros$", {"none"}, true, true, "", {}, {"click:Edit"},
         "^Microsoft Visual Basic$", "wm-close"},
        {"DateRangeOK", {}, "^Quillon MT - Enter Date Range$", {"none"}, true, true, "alt+x", {}, {"click:OK"},
         "^Quillon MT Transcription Metrics$", "alt+x"},
    };
    return opened;
}

// Its resume puts the keyboard in the report, wherever she paused (PauseFromAFieldRoad).
const std::vector<Opened>& pauseAndItsResume() {
    static const std::vector<Opened> opened = {
        {"Pause", {"Utilities", "Pause Quillon and Transcription Timer"}, "^Quillon MT - Paused$", {"alt+r", "click:Resume Editing", "wm-close"},
         true},
    };
    return opened;
}

const std::vector<Opened>& openedFromTheHeader() {
    static const std::vector<Opened> opened = {
        {"HeaderSearchByItsKey", {}, "^Cance&L$", {"Escape", "alt+l", "click:Cancel"}, false, false, "alt+s"},
    };
    return opened;
}

// The report's openers in runs side by side, each well under a minute; the header's take the
// windows inside windows too.
struct Run {
    const char* name;
    const std::vector<Opened>& (*opened)();
};
const Run kRuns[] = {{"FindAndReplace", findAndReplace}, {"KeysOfTheReport", keysOfTheReport}, {"WindowsInWindows", windowsInWindows},
                      {"PauseAndItsResume", pauseAndItsResume}};

inline void PrintTo(const Run& run, std::ostream* out) { *out << run.name; }

class OpenedAndLeftFromTheReport : public OpenedAndLeftRoad, public ::testing::WithParamInterface<Run> {};

TEST_P(OpenedAndLeftFromTheReport, EachExitPutsHerLettersAtTheCaret) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(leaveEach(kTextOrigin, GetParam().opened()));
}

INSTANTIATE_TEST_SUITE_P(FromTheReport, OpenedAndLeftFromTheReport, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

// The header's Reset, clicked from the report and from Patient Name with the MRN changed, its
// question answered No or left: the header keeps the value, and her letters land where she
// had put the keyboard.
class ResetClickedWithAValueChanged : public OpenedAndLeftRoad {};

TEST_F(ResetClickedWithAValueChanged, EachWayOfKeepingTheValuesPutsHerLettersWhereSheWas) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(changeTheMrn());
    const std::vector<Opened> reset = {{"HeaderReset", {"^cmdResetctlGridHeader1$"}, kBox, {"alt+n", "Escape", "wm-close"}, true}};
    ASSERT_NO_FATAL_FAILURE(leaveEach(kTextOrigin, reset));
    ASSERT_NO_FATAL_FAILURE(leaveEach(kPatientNameOrigin, reset));
}

class OpenedAndLeftFromTheHeader : public OpenedAndLeftRoad, public ::testing::WithParamInterface<KeyboardOrigin> {};

TEST_P(OpenedAndLeftFromTheHeader, EachExitGivesTheFieldBackItsKeyboard) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(leaveEach(GetParam(), openedFromTheHeader()));
    ASSERT_NO_FATAL_FAILURE(leaveEach(GetParam(), windowsInWindows()));
}

std::string originName(const ::testing::TestParamInfo<KeyboardOrigin>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(FromTheHeader, OpenedAndLeftFromTheHeader, ::testing::Values(kMrnOrigin, kPatientNameOrigin, kReferringOrigin), originName);

}  // namespace
}  // namespace roads
