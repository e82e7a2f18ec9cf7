// The panels a key shows, and a key (or Escape) hides (the audio panel, the header's summary),
// from the report and from the header's fields: once the panel has gone the keyboard is back
// where she was, with its caret and selection, and the letters she types on at once land there;
// no value is replaced by them, nor an edit she made before it taken back. A key whose panel the
// dictation has nothing for (the MT instructions) shows none and leaves the keyboard where she was.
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

    // Her edit of a field, then the summary left by Escape: that Escape is the summary's, not
    // the field's own (which takes an edit back), so her edit stays and she types on after it.
    void editKeptThroughTheSummarysEscape(size_t step) {
        SCOPED_TRACE("her edit, then the header's summary left by Escape");
        const KeyboardOrigin& origin = GetParam();
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(origin));
        const QString edit = lettersOf(step), letters = lettersOf(step + 1);
        const Values edited = typedInto(valuesNow(), origin, edit);
        ASSERT_TRUE(x->type(edit, 60));
        ASSERT_TRUE(waitFor([&] { return valuesNow() == edited; }, 5000)) << "her edit did not land in " << origin.name;
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+e")}));
        ASSERT_TRUE(!shownAt(QStringLiteral("^ctlHeaderSummary"), {}, 10000).isNull()) << "no summary: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(x->type(letters, 60));
        const Values expected = typedInto(edited, origin, letters);
        Values now;
        waitFor([&] { return (now = valuesNow()) == expected; }, 5000);
        EXPECT_EQ(textOf(now, origin), textOf(expected, origin)) << origin.name << " after the summary's Escape";
    }
};

TEST_P(PanelToggleKeysRoad, EachPanelGivesTheKeyboardBackWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    size_t step = 0;
    for (const PanelToggle& panel : panelToggles()) {
        if (panel.fromTheReport || !GetParam().inTheReport()) { ASSERT_NO_FATAL_FAILURE(toggle(panel, step++)); }
    }
    // A text she edits at a caret (a selected value's edit reads the same taken back or not).
    const KeyboardOrigin& origin = GetParam();
    if (!origin.inTheReport() && !origin.selectsAll && !origin.onlyClickedInto() && !origin.aPickList) {
        ASSERT_NO_FATAL_FAILURE(editKeptThroughTheSummarysEscape(step));
    }
}

std::string originName(const ::testing::TestParamInfo<KeyboardOrigin>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(FromEachPlace, PanelToggleKeysRoad,
                         ::testing::Values(kTextOrigin, kMrnOrigin, kPatientNameOrigin, kSpeakerOrigin, kDateOrigin), originName);

}  // namespace
}  // namespace roads
