// A box's own menu in another window or panel, opened by her right click on the box (which
// gives the box the keyboard) and left by Escape, by a click on the label beside it and by its
// Select All picked: the window stands, the box has the keyboard, and the letters she types on
// at once are read there; the window's own exit then gives the report its keyboard back at its
// caret.
#include "OpenedAndLeftRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

// What a box makes of the letters she types into it.
enum class Takes {
    AtTheCaret,  // put in at its caret, the end of its value
    // The window opens with the keyboard in it, its value selected: her first letters replace
    // it, those after go in at the caret.
    SelectedAsItOpens,
    TheLastKey,  // a key box shows the last key pressed
    Nothing,     // a locked box keeps its value
    Dates,       // a date's letters are a date's: she types none, the keyboard is read
};

struct MenuBox {
    const char* name;  // the box's object name, or the panel's whose one unnamed box it is (a pattern)
    Takes takes;
};

struct BoxesOfAWindow {
    Opened window;  // how she opens the window or panel, and its first exit leaves it
    std::vector<MenuBox> boxes;
};

const char* const kEditMenu = "^Select All\\b";
// Escape, a click on the label beside the box, and its Select All picked.
const QLatin1String kSelectAll{"Select All"};
const char* const kMenusExits[] = {"Escape", "aside", "Select All"};

const std::vector<BoxesOfAWindow>& theAudioPanelAndTheDates() {
    static const std::vector<BoxesOfAWindow> windows = {
        {{"AudioPanel", {}, "^AudioProgressControl$", {"alt+shift+3"}, false, true, "alt+1"},
         {{"^txtSpeed$", Takes::AtTheCaret}, {"^txtVolume$", Takes::Nothing}}},
        {{"DateRange", {}, "^Quillon MT - Enter Date Range$", {"Escape"}, true, true, "alt+x"},
         {{"^dtStartDate$", Takes::Dates}, {"^dtEndDate$", Takes::Dates}}},
    };
    return windows;
}

const std::vector<BoxesOfAWindow>& theContactsAndTheProblemReport() {
    static const std::vector<BoxesOfAWindow> windows = {
        {{"ContactList", {}, "^ctlContacts$", {"Escape"}, false, true, "alt+c"}, {{"^ctlContacts$", Takes::AtTheCaret}}},
        {{"ProblemReport", {"Help", "Report Quillon Problem..."}, "^Quillon MT - Problem Report$", {"Escape"}, true},
         {{"^txtDictationID$", Takes::AtTheCaret}, {"^txtEmailAddress$", Takes::AtTheCaret}, {"^txtPhoneNumber$", Takes::AtTheCaret}}},
    };
    return windows;
}

const std::vector<BoxesOfAWindow>& theWordProcessorsWindows() {
    static const std::vector<BoxesOfAWindow> windows = {
        {{"Macros", {"Word Tools", "Run or Edit Macro..."}, "^Macros$", {"Escape"}, true}, {{"^txtMacroName$", Takes::SelectedAsItOpens}}},
        {{"CustomizeKeyboard", {"Word Tools", "Customize Keyboard..."}, "^Customize Keyboard$", {"Escape"}, true},
         {{"^txtNewKey$", Takes::TheLastKey}}},
        {{"AutoCorrect", {"Word Tools", "AutoCorrect..."}, "^AutoCorrect$", {"Escape"}, true},
         {{"^txtReplace$", Takes::AtTheCaret}, {"^txtWith$", Takes::AtTheCaret}}},
        {{"WordOptions", {"Word Tools", "Word Options ..."}, "^Word Options$", {"Escape"}, true}, {{"^txtUserName$", Takes::AtTheCaret}}},
    };
    return windows;
}

struct Run {
    const char* name;
    const std::vector<BoxesOfAWindow>& (*windows)();
};
inline void PrintTo(const Run& run, std::ostream* out) { *out << run.name; }

class BoxMenusInWindowsRoad : public OpenedAndLeftRoad, public ::testing::WithParamInterface<Run> {
protected:
    // The box of that name, or the one box with no name of its own inside the panel of that name.
    std::optional<Shown> box(const QString& name) const {
        const std::optional<Shown> named = shownControl(name);
        if (!named || named->type.contains(QLatin1String("Edit")) || named->type.contains(QLatin1String("Date"))) return named;
        for (const Shown& widget : shown())
            if (widget.name.isEmpty() && widget.type == QLatin1String("QLineEdit") && named->rect.contains(widget.rect)) return widget;
        return std::nullopt;
    }

    bool hasTheKeyboard(const Shown& box) const {
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("focus") && box.rect.contains(widget.rect)) return true;
        return false;
    }

    // What the box reads once her letters are typed after the menu's exit: over its value
    // where that is selected (by the pick of Select All), else at its caret.
    static QString read(const MenuBox& box, const QString& exit, bool first, const QString& value, const QString& letters) {
        const bool selected = exit == kSelectAll || (first && box.takes == Takes::SelectedAsItOpens);
        switch (box.takes) {
        case Takes::SelectedAsItOpens:
        case Takes::AtTheCaret: return selected ? letters : value + letters;
        case Takes::TheLastKey: return letters.right(1).toUpper();
        case Takes::Nothing:
        case Takes::Dates: return value;
        }
        return value;
    }

    void leaveTheMenu(const MenuBox& menuBox, const QString& exit, bool first, size_t step) {
        SCOPED_TRACE(std::string(menuBox.name) + "'s menu left by " + exit.toStdString());
        std::optional<Shown> before;
        ASSERT_TRUE(waitFor([&] { return (before = box(QLatin1String(menuBox.name))).has_value(); }, 10000))
            << "no box " << menuBox.name << ": " << whatShows();
        ASSERT_TRUE(x->click(before->rect.center(), XSession::Button::Right));
        ASSERT_FALSE(shownAt(QLatin1String(kEditMenu), {}, 10000).isNull()) << "no menu of " << menuBox.name << ": " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        if (exit == kAside) {
            ASSERT_NO_FATAL_FAILURE(clickTheLabelBeside(*before));
        } else if (exit == kSelectAll) {
            ASSERT_NO_FATAL_FAILURE(clickOn(QLatin1String(kEditMenu), QStringLiteral("menuitem")));
        } else {
            ASSERT_TRUE(x->key({exit}));
        }
        const QString letters = lettersOf(step);
        if (menuBox.takes != Takes::Dates) { ASSERT_TRUE(x->type(letters, 60)); }  // at once, as she goes on
        EXPECT_TRUE(waitFor([&] { return shownAt(QLatin1String(kEditMenu), {}, 0).isNull(); }, 10000)) << "the menu still shows";
        const QString expected = read(menuBox, exit, first, before->caption, letters);
        std::optional<Shown> now;
        waitFor([&] { return (now = box(QLatin1String(menuBox.name))) && now->caption == expected; }, 5000);
        ASSERT_TRUE(now) << "the box went: " << whatShows();
        EXPECT_EQ(now->caption.toStdString(), expected.toStdString()) << "the box, where the letters were typed";
        EXPECT_TRUE(waitFor([&] { return hasTheKeyboard(*now); }, 5000)) << "the keyboard is in " << focusName().toStdString() << ", not " << menuBox.name;
    }

    // The window opened from the report, each box's menu left by each exit, the window left by
    // its first exit: the report's letters land at its caret, and nothing else changed.
    void walk(const BoxesOfAWindow& boxes, size_t& step) {
        const Opened& opened = boxes.window;
        SCOPED_TRACE(opened.name);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kTextOrigin));
        const Values before = valuesNow();
        ASSERT_NO_FATAL_FAILURE(open(kTextOrigin, opened));
        QString shownWindow;
        if (opened.aWindow) {
            shownWindow = x->waitForWindow(QLatin1String(opened.shows), 20000, {window});
            ASSERT_FALSE(shownWindow.isEmpty()) << opened.name << " brought up no window: " << whatShows();
        } else {
            ASSERT_FALSE(shownAt(QLatin1String(opened.shows)).isNull()) << opened.name << " shows nothing: " << whatShows();
        }
        QThread::msleep(XSession::kReadingMs);
        for (const MenuBox& menuBox : boxes.boxes)
            for (const char* exit : kMenusExits) ASSERT_NO_FATAL_FAILURE(leaveTheMenu(menuBox, QLatin1String(exit), exit == kMenusExits[0], step++));
        const QString exit = opened.exits.front();
        ASSERT_NO_FATAL_FAILURE(press(exit, shownWindow, kTextOrigin));
        const QString letters = lettersOf(step++);
        ASSERT_TRUE(x->type(letters, 60));
        if (opened.aWindow) {
            ASSERT_TRUE(closed(QLatin1String(opened.shows))) << exit.toStdString() << " left " << opened.name << " up";
        } else {
            ASSERT_TRUE(waitFor([&] { return shownAt(QLatin1String(opened.shows), {}, 0).isNull(); }, 10000)) << opened.name << " still shows";
        }
        ASSERT_NO_FATAL_FAILURE(expectBackIn(kTextOrigin, before, letters, std::string(opened.name) + " left by " + exit.toStdString()));
    }
};

TEST_P(BoxMenusInWindowsRoad, EachMenuLeftKeepsHerLettersInTheBox) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    size_t step = 0;
    for (const BoxesOfAWindow& boxes : GetParam().windows()) ASSERT_NO_FATAL_FAILURE(walk(boxes, step));
}

const Run kRuns[] = {{"TheAudioPanelAndTheDates", theAudioPanelAndTheDates},
                      {"TheContactsAndTheProblemReport", theContactsAndTheProblemReport},
                      {"TheWordProcessorsWindows", theWordProcessorsWindows}};

INSTANTIATE_TEST_SUITE_P(FromTheReport, BoxMenusInWindowsRoad, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roads
