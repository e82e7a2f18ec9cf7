// A box's own menu in another window or panel, opened by her right click on the box (which
// gives the box the keyboard) and left by each of its exits (Escape, a click aside, its Select
// All picked): the window stands, the box has the keyboard, and the letters she types on at
// once are read there; the window's own exit then gives the report its keyboard back at its
// caret. The same window opened from each header field its row opens from (OpenerTable.h), the
// header grid's cell among them, and left by each of its exits gives that field its keyboard
// back, with its selection or caret (the cell, her letters in the editor they open over it). A
// document of the word processor's own window has its own menu, not a box's.
#include "OpenedAndLeftRoad.h"
#include "OpenerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace roads {
namespace {

// What a box makes of the letters she types into it.
enum class Takes {
    AtTheCaret,  // put in at its caret, the end of its value
    // The window opens with the keyboard in it, its value selected: her first letters replace
    // it, those after go in at the caret.
    SelectedAsItOpens,
    TheLastKey,     // a key box shows the last key pressed
    Nothing,        // a locked box keeps its value
    Told,           // a box to read keeps its value, and a notice tells of her letters
    Dates,          // a date's letters are a date's: she types none, the keyboard is read
    AtTheTextsEnd,  // a document's text: put in before its last paragraph's mark
    // A text of many lines, where her right click puts the caret: her letters go in there whole,
    // the rest as it was.
    WhereSheClicked,
};

// A menu a right click opens, by what it shows, and the ways she leaves it.
struct BoxMenu {
    const char* shows;
    std::vector<const char*> exits;
};
const QLatin1String kSelectAll{"Select All"};
// The toolkit's edit menu of a box: Undo, Cut, Copy, Paste, Delete, Select All.
const BoxMenu kEditMenu{"^Select All\\b", {"Escape", "aside", "Select All"}};
// A document's: its spelling's suggestions, Cut, Copy, Paste.
const BoxMenu kDocumentsMenu{"^ViewContextMenu$", {"Escape", "aside"}};

// Where her click aside lands, taking no keyboard.
enum class Aside {
    TheLabelBeside,
    TheTitleBar,  // of the box's window, where no label stands beside it
};

struct MenuBox {
    // The box's object name, or the panel's or window's whose one unnamed box or document it
    // is (a pattern).
    const char* name;
    Takes takes;
    int holds = 0;  // the most letters it holds, where it has a limit: the rest she types it refuses
    const char* tipWhileEmpty = "";  // what the widget map reads of it while it is empty
    Aside aside = Aside::TheLabelBeside;
    const BoxMenu* menu = &kEditMenu;
};

struct BoxesOfAWindow {
    // How she opens the window or panel, and its first exit leaves it; where what she then
    // presses there brings up another window (`then`, `asks`), the boxes are in that one, left
    // by `answer` before.
    Opened window;
    std::vector<MenuBox> boxes;
    // The question leaving that other window asks (what it reads), and her answer to it.
    const char* askedAtItsExit = "";
    const char* answerToIt = "";
    // The table's row of the window she opens first, where its name is not the window's.
    const char* row = "";
};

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
         {{"^txtDescription$", Takes::AtTheCaret}, {"^txtDictationID$", Takes::AtTheCaret}, {"^txtEmailAddress$", Takes::AtTheCaret},
          {"^txtPhoneNumber$", Takes::AtTheCaret}}},
    };
    return windows;
}

// The word processor's dialogs, in two runs of a size.
const std::vector<BoxesOfAWindow>& theMacrosAndTheKeyboard() {
    static const std::vector<BoxesOfAWindow> windows = {
        {{"Macros", {"Word Tools", "Run or Edit Macro..."}, "^Macros$", {"Escape"}, true}, {{"^txtMacroName$", Takes::SelectedAsItOpens}}},
        {{"CustomizeKeyboard", {"Word Tools", "Customize Keyboard..."}, "^Customize Keyboard$", {"Escape"}, true},
         {{"^txtNewKey$", Takes::TheLastKey}}},
    };
    return windows;
}

const std::vector<BoxesOfAWindow>& theAutoCorrectAndTheOptions() {
    static const std::vector<BoxesOfAWindow> windows = {
        {{"AutoCorrect", {"Word Tools", "AutoCorrect..."}, "^AutoCorrect$", {"Escape"}, true},
         {{"^txtReplace$", Takes::AtTheCaret}, {"^txtWith$", Takes::AtTheCaret}}},
        {{"WordOptions", {"Word Tools", "Word Options ..."}, "^Word Options$", {"Escape"}, true}, {{"^txtUserName$", Takes::AtTheCaret}}},
    };
    return windows;
}

// The contact list's Create New Entry, its window left by Escape, then the list by its own.
const Opened kNewContact{"NewContact", {}, "^ctlContacts$", {"Escape"}, false, true, "alt+c", {}, {"click:Create New Entry"},
                         "^Create new contact entry$", "Escape"};

// The new contact's boxes, in two runs of a size.
const std::vector<BoxesOfAWindow>& theNewContactsName() {
    static const std::vector<BoxesOfAWindow> windows = {
        {kNewContact,
         {{"^txtFirstName$", Takes::AtTheCaret},
          {.name = "^txtMiddleInitial$", .takes = Takes::AtTheCaret, .holds = 1},
          {"^txtLastName$", Takes::AtTheCaret},
          {"^txtStreet1$", Takes::AtTheCaret},
          {"^txtStreet2$", Takes::AtTheCaret},
          {"^txtCity$", Takes::AtTheCaret},
          {.name = "^txtState$", .takes = Takes::AtTheCaret, .holds = 2}},
         "",
         "",
         "ContactList"},
    };
    return windows;
}

const std::vector<BoxesOfAWindow>& theNewContactsWaysToReach() {
    static const std::vector<BoxesOfAWindow> windows = {
        {kNewContact,
         {{"^txtZip$", Takes::AtTheCaret}, {"^txtPhone$", Takes::AtTheCaret}, {"^txtFax$", Takes::AtTheCaret},
          {"^txtEmail$", Takes::AtTheCaret}, {"^txtInsertion1$", Takes::AtTheCaret}, {"^txtInsertion2$", Takes::AtTheCaret},
          {"^txtInsertion3$", Takes::AtTheCaret}, {"^txtHoldNote$", Takes::AtTheCaret}},
         "",
         "",
         "ContactList"},
    };
    return windows;
}

// Help by F1, the metrics the date range's OK shows (the range's window gone with it), and the
// pending note.
const std::vector<BoxesOfAWindow>& theHelpTheMetricsAndTheNote() {
    static const std::vector<BoxesOfAWindow> windows = {
        {{"PendingNote", {}, "^Pending note for dictation 101$", {"Escape"}, true, true, "alt+y"}, {{"^txtNote$", Takes::AtTheCaret}}},
        {{"Help", {}, "^Quillon MT Help$", {"Escape"}, true, true, "F1"},
         {{.name = "^HelpText$", .takes = Takes::Told, .aside = Aside::TheTitleBar}}},
        {{"Metrics", {}, "^Quillon MT - Enter Date Range$", {"none"}, true, true, "alt+x", {}, {"click:OK"},
          "^Quillon MT Transcription Metrics$", "alt+x"},
         {{"^dtStartDate$", Takes::Dates}, {"^dtEndDate$", Takes::Dates}, {"^txtFeedback$", Takes::Told}},
         "",
         "",
         "DateRange"},
    };
    return windows;
}

// The header's search, by its button, in the header's place; File > New's blank document, made
// by Return in its window, closed by Ctrl+W, its changes not kept; and a macro's code, which
// Edit shows in a window of its own, closing the macros' window.
const std::vector<BoxesOfAWindow>& theSearchADocumentAndAMacro() {
    static const std::vector<BoxesOfAWindow> windows = {
        {{"HeaderSearch", {"^cmdSearch"}, "^Cance&L$", {"Escape", "click:Cancel"}, false, false},
         {{.name = "^Frame1$", .takes = Takes::AtTheCaret, .tipWhileEmpty = "Patient's last name, first name"},
          {.name = "^Frame4$", .takes = Takes::AtTheCaret, .tipWhileEmpty = "Unique identifier for patient visit or encounter"}}},
        {{"NewDocument", {"File", "New"}, "^New$", {"none"}, true, true, {}, {}, {"Return"}, "^Document[0-9]+ - Microsoft Word$",
          "ctrl+w"},
         {{.name = "^DocumentFrame$", .takes = Takes::AtTheTextsEnd, .aside = Aside::TheTitleBar, .menu = &kDocumentsMenu}},
         "^Do you want to save the changes to Document[0-9]+\\?$",
         "alt+n"},
        {{"MacroText", {"Word Tools", "Run or Edit Macro..."}, "^Macros$", {"none"}, true, true, "", {}, {"click:Edit"},
          "^Microsoft Visual Basic$", "wm-close"},
         {{.name = "^codeWindow$", .takes = Takes::WhereSheClicked, .aside = Aside::TheTitleBar}},
         "",
         "",
         "Macros"},
    };
    return windows;
}

// The header's fields as the road puts the keyboard there, by their places in the table (the
// header grid's cell among them, whose letters open an editor over it).
struct HeaderField {
    Origin origin;
    const KeyboardOrigin& field;
};
const HeaderField kHeaderFields[] = {{Origin::Mrn, kMrnOrigin},
                                     {Origin::PatientName, kPatientNameOrigin},
                                     {Origin::Visit, kVisitOrigin},
                                     {Origin::Date, kDateOrigin},
                                     {Origin::Speaker, kSpeakerOrigin},
                                     {Origin::HeaderGridCell, kHeaderGridCellOrigin},
                                     {Origin::Referring, kReferringOrigin}};

// The table's row of the window she opens first; none for the header's own button's panel.
const WindowExit* rowOf(const BoxesOfAWindow& boxes) { return openedWindow(QLatin1String(*boxes.row ? boxes.row : boxes.window.name)); }

// The fields the window opens from, by its row (the Speaker only where her click on it goes
// on once its open list closes); a panel of the header's own button opens from each as a window
// whose key opens it from the header.
std::vector<KeyboardOrigin> fieldsItOpensFrom(const BoxesOfAWindow& boxes) {
    const WindowExit* row = rowOf(boxes);
    std::vector<KeyboardOrigin> fields;
    for (const HeaderField& place : kHeaderFields)
        if (opensFrom(row ? *row : WindowExit{}, place.origin) && (boxes.window.fromAList || place.origin != Origin::Speaker))
            fields.push_back(place.field);
    return fields;
}

// Its exits: its row's, where they leave the window she opened; else its own (the first
// window gone with its work, the boxes' window left by its answer).
QStringList exitsFromAField(const BoxesOfAWindow& boxes) {
    const WindowExit* row = rowOf(boxes);
    if (!row || boxes.window.exits.front() == QLatin1String("none")) return boxes.window.exits;
    QStringList exits;
    for (const char* exit : row->exits) exits << QLatin1String(exit);
    return exits;
}

struct Run {
    const char* name;
    const std::vector<BoxesOfAWindow>& (*windows)();
};
// The place a run opens its windows from, each in a program of its own, side by side: the
// report, or a header field.
struct RunFrom {
    Run run;
    const HeaderField* field;  // none: the report
};
inline void PrintTo(const RunFrom& run, std::ostream* out) { *out << run.run.name; }

class BoxMenusInWindowsRoad : public OpenedAndLeftRoad, public ::testing::WithParamInterface<RunFrom> {
protected:
    // The first box or document (as she reads, from the top left) with no name of its own inside
    // the panel or window of that name, else the box of that name.
    std::optional<Shown> box(const QString& name) const {
        std::optional<Shown> named = shownControl(name);
        if (!named) return named;
        const auto anUnnamedBox = [&](const Shown& widget) {
            return widget.name.isEmpty() && (widget.type == QLatin1String("QLineEdit") || widget.type == QLatin1String("word::StoryView")) &&
                   widget.window == named->window && named->rect.contains(widget.rect);
        };
        const auto before = [](const Shown& one, const Shown& other) {
            return std::pair(one.rect.top(), one.rect.left()) < std::pair(other.rect.top(), other.rect.left());
        };
        std::optional<Shown> first;
        for (const Shown& widget : shown())
            if (anUnnamedBox(widget) && (!first || before(widget, *first))) first = widget;
        return first ? first : named;
    }

    // The notice of letters not taken ends its run of them with these: typed soon after the
    // last, they are told in the same run.
    bool toldAtTheEnd(const QString& letters) const {
        const QString notice = QStringLiteral("^Not taken .*\"[^\"]*%1\"").arg(letters);
        return waitFor([&] { return !shownAt(notice, {}, 0).isNull(); }, 5000);
    }

    bool hasTheKeyboard(const Shown& box) const {
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("focus") && box.rect.contains(widget.rect)) return true;
        return false;
    }

    // What the box reads once her letters are typed after the menu's exit: over its value
    // where that is selected (by the pick of Select All), else at its caret.
    // `now` is what it reads, for a box whose caret her click put.
    static QString read(const MenuBox& box, const QString& exit, bool first, const QString& value, const QString& letters, const QString& now) {
        const bool selected = exit == kSelectAll || (first && box.takes == Takes::SelectedAsItOpens);
        switch (box.takes) {
        case Takes::WhereSheClicked: {
            const qsizetype at = now.indexOf(letters);
            return selected ? letters : at >= 0 && QString(now).remove(at, letters.size()) == value ? now : value + letters;
        }
        case Takes::SelectedAsItOpens:
        case Takes::AtTheCaret: return (selected ? letters : value + letters).left(box.holds ? box.holds : -1);
        case Takes::AtTheTextsEnd: {
            const qsizetype end = QString(value).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
            return QString(value).insert(end, letters);
        }
        case Takes::TheLastKey: return letters.right(1).toUpper();
        case Takes::Nothing:
        case Takes::Told:
        case Takes::Dates: return value;
        }
        return value;
    }

    void leaveTheMenu(const MenuBox& menuBox, const QString& exit, bool first, size_t step) {
        SCOPED_TRACE(std::string(menuBox.name) + "'s menu left by " + exit.toStdString());
        const QLatin1String menu{menuBox.menu->shows};
        std::optional<Shown> before;
        ASSERT_TRUE(waitFor([&] { return (before = box(QLatin1String(menuBox.name))).has_value(); }, 10000))
            << "no box " << menuBox.name << ": " << whatShows();
        ASSERT_TRUE(x->click(before->rect.center(), XSession::Button::Right));
        ASSERT_FALSE(shownAt(menu, {}, 10000).isNull()) << "no menu of " << menuBox.name << ": " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        if (exit == kAside && menuBox.aside == Aside::TheTitleBar) {
            ASSERT_TRUE(x->clickTitleOf(before->window));
        } else if (exit == kAside) {
            ASSERT_NO_FATAL_FAILURE(clickTheLabelBeside(*before));
        } else if (exit == kSelectAll) {
            ASSERT_NO_FATAL_FAILURE(clickOn(menu, QStringLiteral("menuitem")));
        } else {
            ASSERT_TRUE(x->key({exit}));
        }
        const QString letters = lettersOf(step);
        if (menuBox.takes != Takes::Dates) { ASSERT_TRUE(x->type(letters, 60)); }  // at once, as she goes on
        EXPECT_TRUE(waitFor([&] { return shownAt(menu, {}, 0).isNull(); }, 10000)) << "the menu still shows";
        const QString value = before->caption == QLatin1String(menuBox.tipWhileEmpty) ? QString() : before->caption;
        const auto expected = [&](const QString& now) { return read(menuBox, exit, first, value, letters, now); };
        std::optional<Shown> now;
        waitFor([&] { return (now = box(QLatin1String(menuBox.name))) && now->caption == expected(now->caption); }, 5000);
        ASSERT_TRUE(now) << "the box went: " << whatShows();
        EXPECT_EQ(now->caption.toStdString(), expected(now->caption).toStdString()) << "the box, where the letters were typed: " << whatShows();
        if (menuBox.takes == Takes::Told) { EXPECT_TRUE(toldAtTheEnd(letters)) << "her letters went untold: " << whatShows(); }
        EXPECT_TRUE(waitFor([&] { return hasTheKeyboard(*now); }, 5000)) << "the keyboard is in " << focusName().toStdString() << ", not " << menuBox.name;
        // Her letters in a text the window keeps while the program runs (a macro's code) taken
        // back by her undo, so that the window opens again on the code as it was.
        if (menuBox.takes == Takes::WhereSheClicked) {
            ASSERT_TRUE(x->key({QStringLiteral("ctrl+z")}));
            EXPECT_TRUE(waitFor([&] { return (now = box(QLatin1String(menuBox.name))) && now->caption == value; }, 5000)) << "her undo left " << menuBox.name;
        }
    }

    // That window left by her answer, and by hers to the question that asks.
    void leaveTheBoxesWindow(const BoxesOfAWindow& boxes, const QString& shownWindow) {
        const Opened& opened = boxes.window;
        ASSERT_NO_FATAL_FAILURE(press(QLatin1String(opened.answer), shownWindow, kTextOrigin));
        if (*boxes.askedAtItsExit) {
            QString question;
            ASSERT_TRUE(waitFor([&] { return !(question = windowShowing(boxes.askedAtItsExit, 0)).isEmpty(); }, 20000))
                << opened.answer << " asked no " << boxes.askedAtItsExit << ": " << whatShows();
            QThread::msleep(XSession::kReadingMs);
            ASSERT_NO_FATAL_FAILURE(press(QLatin1String(boxes.answerToIt), question, kTextOrigin));
        }
        ASSERT_TRUE(waitFor([&] { return windowShowing(opened.asks, 0).isEmpty(); }, 10000)) << opened.answer << " left " << opened.asks << " up";
        QThread::msleep(XSession::kReadingMs);
    }

    // The window opened from that place, the menus of its boxes left (every box's by each of its
    // exits, or the first box's by its first), and the window left by that exit: her letters
    // typed on at once land where she had the keyboard, and nothing else changed.
    void walk(const BoxesOfAWindow& boxes, const KeyboardOrigin& origin, const QString& exit, bool everyMenu, size_t& step) {
        const Opened& opened = boxes.window;
        const std::string after = std::string(opened.name) + " from " + origin.name + " left by " + exit.toStdString();
        SCOPED_TRACE(after);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(origin));
        const Values before = valuesNow();
        QString shownWindow;
        ASSERT_NO_FATAL_FAILURE(openToRead(origin, opened, shownWindow));
        const bool inAnother = !opened.then.isEmpty();
        QString boxesWindow = shownWindow;
        if (inAnother) { ASSERT_NO_FATAL_FAILURE(bringUpWhatItAsks(opened, origin, boxesWindow)); }
        for (size_t b = 0; b < (everyMenu ? boxes.boxes.size() : 1); ++b) {
            const MenuBox& menuBox = boxes.boxes[b];
            for (size_t e = 0; e < (everyMenu ? menuBox.menu->exits.size() : 1); ++e)
                ASSERT_NO_FATAL_FAILURE(leaveTheMenu(menuBox, QLatin1String(menuBox.menu->exits[e]), e == 0, step++));
        }
        if (inAnother) { ASSERT_NO_FATAL_FAILURE(leaveTheBoxesWindow(boxes, boxesWindow)); }
        ASSERT_NO_FATAL_FAILURE(leaveBy(exit, origin, opened, shownWindow, before, step++, after));
    }

    // The window from the report by its first exit; from each header field its row opens it
    // from, by every exit: from the first (the MRN) every box's menu walked before its first
    // exit, the first box's before each later exit; from each other field the first box's.
    void walkFrom(const BoxesOfAWindow& boxes, const HeaderField* field, size_t& step) {
        if (!field) {
            ASSERT_NO_FATAL_FAILURE(walk(boxes, kTextOrigin, boxes.window.exits.front(), true, step));
            return;
        }
        const std::vector<KeyboardOrigin> fields = fieldsItOpensFrom(boxes);
        const auto opens = std::find_if(fields.begin(), fields.end(), [&](const KeyboardOrigin& f) { return std::string_view(f.name) == field->field.name; });
        if (opens == fields.end()) return;
        const QStringList exits = exitsFromAField(boxes);
        for (qsizetype e = 0; e < exits.size(); ++e)
            ASSERT_NO_FATAL_FAILURE(walk(boxes, field->field, exits[e], e == 0 && opens == fields.begin(), step));
    }
};

TEST_P(BoxMenusInWindowsRoad, EachMenuLeftKeepsHerLettersInTheBox) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    size_t step = 0;
    for (const BoxesOfAWindow& boxes : GetParam().run.windows()) ASSERT_NO_FATAL_FAILURE(walkFrom(boxes, GetParam().field, step));
}

const Run kRuns[] = {{"TheAudioPanelAndTheDates", theAudioPanelAndTheDates},
                      {"TheContactsAndTheProblemReport", theContactsAndTheProblemReport},
                      {"TheMacrosAndTheKeyboard", theMacrosAndTheKeyboard},
                      {"TheAutoCorrectAndTheOptions", theAutoCorrectAndTheOptions},
                      {"TheNewContactsName", theNewContactsName},
                      {"TheNewContactsWaysToReach", theNewContactsWaysToReach},
                      {"TheHelpTheMetricsAndTheNote", theHelpTheMetricsAndTheNote},
                      {"TheSearchADocumentAndAMacro", theSearchADocumentAndAMacro}};

// Each run from the report and from each field a window of it opens from.
std::vector<RunFrom> runsFromTheirPlaces() {
    std::vector<RunFrom> runs;
    for (const Run& run : kRuns) {
        runs.push_back({run, nullptr});
        for (const HeaderField& field : kHeaderFields) {
            const auto opensFromIt = [&](const BoxesOfAWindow& boxes) {
                const std::vector<KeyboardOrigin> fields = fieldsItOpensFrom(boxes);
                return std::any_of(fields.begin(), fields.end(), [&](const KeyboardOrigin& f) { return std::string_view(f.name) == field.field.name; });
            };
            if (std::any_of(run.windows().begin(), run.windows().end(), opensFromIt)) runs.push_back({run, &field});
        }
    }
    return runs;
}

std::string runName(const ::testing::TestParamInfo<RunFrom>& info) {
    return std::string(info.param.run.name) + "From" + (info.param.field ? info.param.field->field.name : "TheReport");
}

INSTANTIATE_TEST_SUITE_P(EachPlace, BoxMenusInWindowsRoad, ::testing::ValuesIn(runsFromTheirPlaces()), runName);

}  // namespace
}  // namespace roads
