// What her click opens from a header field (or a header grid cell with her text begun), with no
// window of its own or in the header's place: a menu opened with the mouse and left by Escape or
// a click aside, File > Save picked, the field's own menu opened by her right click and left by
// Escape or a click aside, the header's Help, Search and Reset buttons and their window, panel or
// question left by each exit; the pause, left by the window manager from the date, resumes in the
// report. The keyboard is back in the field with its caret and selection, and the letters typed
// on at once land there, never in the report nor on the button she clicked.
#include "OpenedAndLeftRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

const std::vector<Opened>& clickedFromAField() {
    static const std::vector<Opened> clicked = {
        {"FileMenu", {"File", "Save"}, "^Save As\\.\\.\\.$", {"Escape", "pick", "aside"}, false},
        {"WordToolsMenu", {"Word Tools"}, "^AutoCorrect\\.\\.\\.$", {"Escape", "aside"}, false},
        {.name = "FieldsOwnMenu", .path = {}, .shows = "^Select All\\b", .exits = {"Escape", "aside"}, .aWindow = false, .fromACell = false},
        {"HeaderHelp", {"^cmdHelp"}, "^Quillon MT Help$", {"Escape", "click:Close", "wm-close"}, true},
        {"HeaderSearch", {"^cmdSearch"}, "^Cance&L$", {"Escape", "click:Cancel"}, false, false},
        {.name = "HeaderReset", .path = {"^cmdResetctlGridHeader1$"}, .shows = "^Quillon MT$", .exits = {"Escape", "click:No", "wm-close"}, .aWindow = true,
         .fromACell = false},
    };
    return clicked;
}

class ClickedFromAFieldRoad : public OpenedAndLeftRoad, public ::testing::WithParamInterface<KeyboardOrigin> {};

TEST_P(ClickedFromAFieldRoad, EachExitGivesTheFieldBackItsKeyboard) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    if (!GetParam().aGridCell()) {
        ASSERT_NO_FATAL_FAILURE(changeTheMrn(GetParam()));  // for Reset's question
    }
    ASSERT_NO_FATAL_FAILURE(leaveEach(GetParam(), clickedFromAField()));
}

// Pause, clicked in the tool bar's Utilities menu from the date's field and left by the window
// manager's close: the main window is back with the keyboard in the document at the caret it
// had, wherever she paused, and the letters she types at once land there.
class PauseFromAFieldRoad : public OpenerKeysRoads {};

TEST_F(PauseFromAFieldRoad, TheWindowManagersCloseResumesWithHerLettersAtTheDocumentsCaret) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    const QString paused = QStringLiteral("^Quillon MT - Paused$");
    for (size_t step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kTextOrigin));
        const Values before = valuesNow();
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kDateOrigin));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Utilities$"), QStringLiteral("QToolButton")));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Pause Quillon and Transcription Timer"), QStringLiteral("menuitem")));
        const QString pause = x->waitForWindow(paused, 20000, {window});
        ASSERT_FALSE(pause.isEmpty()) << "no pause: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->closeByTheWindowManagerTypingOn(pause, letters));  // at once, as she goes on
        ASSERT_TRUE(closed(paused)) << "the window manager's close left the pause up";
        ASSERT_NO_FATAL_FAILURE(expectBackIn(kTextOrigin, before, letters, "the pause left by the window manager"));
    }
}

std::string originName(const ::testing::TestParamInfo<KeyboardOrigin>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(FromTheHeader, ClickedFromAFieldRoad,
                         ::testing::Values(kMrnOrigin, kPatientNameOrigin, kSpeakerOrigin, kLocationOrigin, kVisitOrigin, kReferringOrigin,
                                           kDateOrigin, kHeaderGridCellOrigin),
                         originName);

}  // namespace
}  // namespace roads
