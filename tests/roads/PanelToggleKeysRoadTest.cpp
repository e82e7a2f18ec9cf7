// The panels a key shows, and a key (or Escape) hides (the audio panel, the header's summary), from the
// report and from the header's fields: once the panel has gone the keyboard is back where she
// was, with its caret and selection, and the letters she types on at once land there; no value
// is replaced by them. A key whose panel the dictation has nothing for (the MT instructions)
// shows none and leaves the keyboard where she was.
#include "OpenerKeysRoads.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

struct PanelToggle {
    const char* name;
    const char* key;     // the key that shows it
    const char* shows;   // the panel's object name, or a caption it shows (a pattern); empty where the dictation has none to show
    const char* leave;   // the key that hides it again
    bool fromTheReport;  // tried from the report too
};

const std::vector<PanelToggle>& panelToggles() {
    static const std::vector<PanelToggle> toggles = {
        {"AudioPanel", "alt+1", "^AudioProgressControl$", "Escape", true},
        {"AudioPanelByAlt5", "alt+1", "^AudioProgressControl$", "alt+5", false},
        {"HeaderSummary", "alt+shift+e", "^ctlHeaderSummary", "alt+shift+e", false},
        {"HeaderSummaryByEscape", "alt+shift+e", "^ctlHeaderSummary", "Escape", false},
        // The dictation has no MT instructions: the key shows no panel, and takes no keyboard.
        {"NoInstructions", "alt+shift+w", "", "alt+shift+w", true},
    };
    return toggles;
}

class PanelToggleKeysRoad : public OpenerKeysRoads, public ::testing::WithParamInterface<KeyboardOrigin> {
protected:
    bool showing(const PanelToggle& panel, int ms) const { return *panel.shows && !shownAt(QLatin1String(panel.shows), {}, ms).isNull(); }

    void toggle(const PanelToggle& panel, size_t step) {
        const std::string after = std::string(panel.name) + " left by " + panel.leave;
        SCOPED_TRACE(after);
        const KeyboardOrigin& origin = GetParam();
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(origin));
        const Values before = valuesNow();
        ASSERT_TRUE(x->key({QLatin1String(panel.key)}));
        if (*panel.shows) { ASSERT_TRUE(showing(panel, 10000)) << panel.key << " showed no " << panel.name << ": " << whatShows(); }
        QThread::msleep(XSession::kReadingMs);
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->key({QLatin1String(panel.leave)}));
        if (!origin.readsKeysOnly) { ASSERT_TRUE(x->type(letters, 60)); }  // at once, as she goes on
        ASSERT_TRUE(waitFor([&] { return !showing(panel, 0); }, 10000)) << panel.leave << " left " << panel.name << " up";
        ASSERT_NO_FATAL_FAILURE(expectBackIn(origin, before, letters, after));
    }
};

TEST_P(PanelToggleKeysRoad, EachPanelGivesTheKeyboardBackWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    size_t step = 0;
    for (const PanelToggle& panel : panelToggles()) {
        if (panel.fromTheReport || !GetParam().inTheReport()) { ASSERT_NO_FATAL_FAILURE(toggle(panel, step++)); }
    }
}

std::string originName(const ::testing::TestParamInfo<KeyboardOrigin>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(FromEachPlace, PanelToggleKeysRoad,
                         ::testing::Values(kTextOrigin, kMrnOrigin, kPatientNameOrigin, kSpeakerOrigin, kDateOrigin), originName);

}  // namespace
}  // namespace roads
