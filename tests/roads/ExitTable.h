#pragma once
// Every way out of every window, from each place the keyboard can be when she opens it: the
// window by its key (or by what she types), each of its exits, and what she types on at once.
// The road (EveryExitRoadTest) types five letters after each exit and reads where they went.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace roads {

// Where the keyboard is when she opens the window, and how the road puts it there.
enum class Origin {
    Text,         // the document, the caret inside a word
    Mrn,          // the header's MRN, its whole value selected
    PatientName,  // the header's Patient Name, the caret inside the name
    Visit,        // the header's Visit, clicked into; a letter typed opens the search
    Date,         // the header's Procedure Date, clicked into; its letters are a date's (T, today)
    Speaker,      // the header's Speaker list, the caret inside the speaker's name
    HeaderGridCell,  // the Location cell of the header grid's chosen visit, clicked, her text begun in the editor her letters open over it
    Referring,    // the header's Referring, clicked into, its value as it stands; a letter typed opens the contact list with it
    // A review's, with one grade given: the version 10 review's (qa on 113) and the version
    // 9 one's (qa9 on 115).
    Grid,         // the grading grid, the keyboard on the grade's row (Alt+Shift+Q)
    Grid9,
    Picker,       // the criteria picker open at the text cursor (Alt+\), a name begun in its line
    Picker9,
};

struct ExitRow {
    Origin origin;
    const char* name;   // the window and its exit
    const char* keys;   // what brings the window up at the origin: keys, or text typed (`typed`)
    const char* title;  // the window's title; empty for a panel of the main window
    const char* shows;  // a caption or object name it shows (a pattern)
    const char* exit;   // the key that leaves it (or a click: see kClick); none where the window is the open picker that kept the key
    bool typed = false; // `keys` is text typed, not key names
    bool atOnce = false;  // the letters also typed straight on after the window's key, read with it in one batch
    const char* then = "";  // a key after `keys` that brings the window up from the one they opened
    const char* under = "";  // that window (a panel's object name), which stays when this one goes
    const char* underExit = "";  // the key that leaves it afterwards
    bool addsARow = false;  // the exit is a pick: the grid has a row more, and the text its mark
    // The spelling check's own (see spellingCheckExits).
    const char* misspelt = "";  // a sentence the document holds for the window to come; typed at its end when not
    const char* changes = "";  // what the exit rightly does to the document: "a word>what takes its place"
    bool keptFirst = false;  // letters and Return typed at it after a pause, before the exit: kept out and told there
    const char* passesOn = "";  // a key that passes its first word, Return typed on at once: kept out, the next unchanged
    const char* followedBy = "";  // a box that comes by itself once it closed (what it reads), answered No
    // The window is a page's question: `keys` open the page, which has come once its address
    // box reads this; Return on its first link brings the window up.
    const char* page = "";
    const char* putsIn = "";  // what the exit rightly puts in at the caret, before the letters typed on (a pattern of it)
    bool keptUnder = false;  // `under` only shows a text: the letters after the exit are kept out and told there, and typed again after `underExit`
    bool paced = false;  // the letters after the exit typed at 60 ms with the editor running, not read in one batch with the exit
    // Typed into `under` once it shows, and Return: what that brings up is the row's window. The
    // letters typed on at once after the exit are then read in `under`'s box after it, and typed
    // again after `underExit`.
    const char* searched = "";
    // The key is the control's at the origin: nothing opens, and the letters typed on at once
    // with it are hers there, as after an exit.
    bool opensNothing = false;
};

// An exit that is a click on the button of the caption after it, as she reads it ("click:Cancel"
// clicks "Cance&l"); the pointer stays where it clicked.
inline constexpr QLatin1String kClick("click:");
inline bool isAClick(const QString& exit) { return exit.startsWith(kClick); }
inline QString clickedCaption(const QString& exit) { return exit.mid(kClick.size()); }
// A window opened from the tool bar's menu with the mouse: "menu:Help>About Quillon MT...".
inline constexpr QLatin1String kMenu("menu:");
inline bool isFromAMenu(const QString& keys) { return keys.startsWith(kMenu); }
inline QStringList menuPath(const QString& keys) { return keys.mid(kMenu.size()).split(QLatin1Char('>')); }
// The window manager's close (WM_DELETE_WINDOW), as its title bar's close sends it.
inline constexpr QLatin1String kWindowManagersClose("wm-close");

// A panel or window a key opens from anywhere in the main window, with its exits. The pause
// form has no row: it comes from a click in the Utilities menu, and its resume puts the keyboard
// in the document, whatever control had it (docs/KEYS.md).
struct WindowExit {
    const char* name;
    const char* keys;
    const char* title;
    const char* shows;
    std::vector<const char*> exits;
    bool fromTheHeader = true;  // its key opens it from a header field too
    // And from Visit and the date, whose letters are not text, and from Referring, whose letters
    // open the contact list: Confirm's Alt+O is not the header's there.
    bool fromVisit = false;
    bool inAReview = true;  // its key opens it in a review too
    bool typedInto = false;  // it opens to be typed into: the letters typed on at once after its key are hers there
    // It comes with the servlet's answer to its key: the letters typed on at once after the key,
    // before it came, are in what she typed them into.
    bool comesWithAnAnswer = false;
    // Its key opens it from Referring too: there a key with neither Alt nor Ctrl (F1) opens the
    // contact list, as a letter does.
    bool fromReferring = true;
    // Its key is the word processor's own: it opens the window from the report alone, and
    // everywhere else stays the control's, which takes no such key (the runtime's rule).
    bool theReportsOwn = false;
};

// Letters typed on at once after the way that opens the window, before it showed, are kept out
// of it and of the origin, and told: where it is a window of its own that comes without the
// servlet's answer (one that comes with it finds them in what she typed them into).
inline bool lettersTypedOnAtOnceAreKeptOut(const WindowExit& window, const QString& way) {
    return *window.title && !window.typedInto && !window.comesWithAnAnswer && !isFromAMenu(way);
}

// The upload's question of a dictation not heard to its end, Get Next's and the close's of
// one loaded.
inline constexpr const char* kNotHeardBox = "^You have not listened to .* Are you sure you want to upload the transcription\\?$";
inline constexpr const char* kNextBox =
    "^You can only work on one Quillon file at a time\\.  .* Do you want to close the current Quillon file and open the next\\?$";
inline constexpr const char* kCloseTheDocumentBox =
    "^You currently have an Quillon document loaded\\.  Are you sure you want to close it\\?$";

// The template list Insert Template opens, the template page the login saved, its template
// offered by its question once its link is followed; Yes puts the template in at the caret.
inline constexpr const char* kTemplateList = "^Quillon MT - Select a Template to Insert into the Document$";
inline constexpr const char* kTemplateListCame = "^file:///.*/TemplateBrowser\\.html$";
inline constexpr const char* kTemplateQuestion = "^Is this the template you want to insert\\?$";
inline constexpr const char* kTemplateHeading = "CHIEF COMPLAINT:";

inline const std::vector<WindowExit>& windowsWithTheirExits() {
    static const std::vector<WindowExit> windows = {
        {"ContactList", "alt+c", "", "^(lstNames|ctlContacts|ctlContactsNet)$", {"Escape", "alt+l", "click:Cancel"}},
        {.name = "Help", .keys = "F1", .title = "^Quillon MT Help$", .shows = "^&Contents$", .exits = {"Escape", "click:Close", "wm-close"},
         .fromReferring = false},
        // In the MRN and Patient Name, Confirm's Alt+O is the header's; in Visit it is greyed.
        {"Options", "alt+o", "^Quillon MT - Profile Settings$", "^Cance&L$", {"Escape", "alt+l", "click:Cancel", "wm-close"}, false, true},
        {"PendingNote", "alt+y", "^Pending note for dictation 101$", "^Cance&L$", {"Escape", "alt+l", "wm-close"}, true, true, false, true},
        {"LinkSearch", "alt+shift+a", "^Quillon MT - Search for Dictations To Link$", "^Cance&L$", {"Escape", "alt+l", "wm-close"}, true, true,
         false},
        {"About", "menu:Help>About Quillon MT...", "^About Quillon MT$", "^OK$", {"Escape", "click:OK", "wm-close"}, true, false, false},
        {"ProblemReport", "menu:Help>Report Quillon Problem...", "^Quillon MT - Problem Report$", "^Cance&L$",
         {"Escape", "click:Cancel", "wm-close"}, true, false, false},
        {"WorkQueue", "alt+q", "^Quillon MT - Dictations in the Queue$", "^Return to Editor$", {"alt+e", "click:Return to Editor"}},
        {"CloseTheDocumentBox", "alt+F4", "^Quillon MT$", kCloseTheDocumentBox, {"alt+n", "Escape", "click:No", "wm-close"}},
        // Left by the window manager last: Get Next's key, the next row's, then does its work.
        {"NotHeardBox", "alt+shift+u", "^Quillon MT$", kNotHeardBox, {"alt+n", "Escape", "click:No", "wm-close"}},
        {"NextBox", "alt+n", "^Quillon MT$", kNextBox, {"alt+n", "click:No"}},
        // No header shortcut holds its key (nor the demo's fields'): the header hands it on, so
        // it opens from every field, Visit and the date among them, and in a review.
        {"TemplateList", "alt+m", kTemplateList, ".", {"Escape", "wm-close"}, true, true},
        {.name = "Find", .keys = "ctrl+f", .title = "^Find$", .shows = "^Fi&nd what:$", .exits = {"Escape", "click:Close", "wm-close"},
         .typedInto = true, .theReportsOwn = true},
        {.name = "Replace", .keys = "ctrl+h", .title = "^Replace$", .shows = "^Replace w&ith:$", .exits = {"Escape", "click:Close", "wm-close"},
         .typedInto = true, .theReportsOwn = true},
    };
    return windows;
}

// The header's Reset question, which the road answers Yes to take a value back.
inline constexpr const char* kResetTheHeaderBox = "^Are you sure that you want to reset the header to its original values\\?$";

// The windows the program shows on the road besides those of its rows, by name: the main window
// with its panels of the header's own (the copy-to names under it, a review desk's grading
// control that its origin's key brings in its place), and on the way to the origins the login and the first-run notice the start answers (a box of
// that kind later is one the road fails on by what it reads), and the header's Reset question,
// by what it reads. Any other window the program shows (its own list, the widget map's
// "shownwindow", and a panel, "shownpanel") fails the road, named.
inline bool onTheWayToTheRows(const QString& name, const QString& reads) {
    static const QStringList names = {QStringLiteral("frmContainer"), QStringLiteral("QNMTState::frmLogin"), QStringLiteral("frmLongError"),
                                      QStringLiteral("CurrentCCList"), QStringLiteral("ctlV10QAReview"), QStringLiteral("ctlV9QAReview")};
    return names.contains(name) || QRegularExpression(QLatin1String(kResetTheHeaderBox)).match(reads).hasMatch();
}

// The review's origins: the login and the dictation each is tried on.
struct ReviewDesk {
    const char* role;
    const char* id;
    bool another;  // the queue holds another dictation for her, which Get Next's box asks to open
};
inline bool isAReviewOrigin(Origin origin) { return origin >= Origin::Grid; }
// A field whose letters are not text (Visit's open the search, the date's are a date's): only
// the windows that say so open from it.
inline bool lettersAreNotText(Origin origin) { return origin == Origin::Visit || origin == Origin::Date; }
// The date, whose letters are a date's: the road reads that the keyboard is back in it, and
// types nothing there.
inline bool readsTheKeyboardOnly(Origin origin) { return origin == Origin::Date; }
inline bool isAPickerOrigin(Origin origin) { return origin == Origin::Picker || origin == Origin::Picker9; }
// A field whose letters open a panel in the header's place that holds them: the road reads them
// there, and leaves it by its key.
struct PanelItsLettersOpen {
    const char* panel;   // its object name
    const char* leftBy;
    // What she types there after an exit (a visit's letter, lower case: the window manager's close
    // types the first key unshifted); empty: her letters.
    const char* typed;
    // What the editor's trace writes when her letter opens it: where a row's window is that same
    // panel (Referring's Alt+C list), a list the exit left standing that took her letters is told
    // from one they opened. Empty: no row's window is the panel.
    const char* openedBy = "";
};
inline std::optional<PanelItsLettersOpen> panelItsLettersOpen(Origin origin) {
    if (origin == Origin::Visit) return PanelItsLettersOpen{"^ctlSearchCriteria$", "alt+l", "v"};
    if (origin == Origin::Referring) return PanelItsLettersOpen{"^ctlContacts$", "Escape", "", "clsICEContact.HandleKeyDown: Calling Fire_ShowDialog"};
    return std::nullopt;
}
// From the cell her text begun there is a change of the header still to be confirmed: the
// upload asks of it first, and her No (or Escape) there leaves everything as it was.
inline constexpr const char* kConfirmFirstBox = "^You must either confirm or reset the following before .*Do you want to confirm these values now\\?$";
inline WindowExit asFrom(const WindowExit& window, Origin origin) {
    if (origin != Origin::HeaderGridCell || QLatin1String(window.name) != QLatin1String("NotHeardBox")) return window;
    WindowExit confirmFirst = window;
    confirmFirst.title = "^Quillon_MT$";
    confirmFirst.shows = kConfirmFirstBox;
    confirmFirst.exits = {"alt+n", "Escape", "click:No"};
    return confirmFirst;
}

// True when the window's key opens it from the origin (a review's windows are its own).
inline bool opensFrom(const WindowExit& window, Origin origin) {
    if (window.theReportsOwn) return origin == Origin::Text;
    if (lettersAreNotText(origin)) return window.fromVisit;
    if (origin == Origin::Referring) return (window.fromTheHeader || window.fromVisit) && window.fromReferring;
    return origin == Origin::Text || window.fromTheHeader;
}
inline ReviewDesk reviewDeskOf(Origin origin) {
    return origin == Origin::Grid || origin == Origin::Picker ? ReviewDesk{"qa", "113", true} : ReviewDesk{"qa9", "115", false};
}

// Get Next's box in a review with no other dictation for her.
inline constexpr const char* kNoDictationsBox = "^There currently are no dictations";
// The upload's question of a review, which asks nothing of the audio.
inline constexpr const char* kReviewUploadBox = "^ ?Are you sure you want to upload the transcription\\?$";

// The windows a key opens in a review: the main window's, the upload's box asking of the review;
// the contact list shown disabled, the keyboard in the text, until Alt+Shift+Q brings the grid
// back; from the grid also the criteria picker, left by Escape and by a pick (the row it adds).
// The open picker keeps every key with Alt or Ctrl from the window below: only F1 opens one, and
// the others' rows have no exit.
// The window as a review's origin meets it; none where the review has none of it.
inline std::optional<WindowExit> inAReview(WindowExit window, Origin origin) {
    const QLatin1String name(window.name);
    if (!window.fromTheHeader || !window.inAReview || window.theReportsOwn) return std::nullopt;
    // With no other dictation for her, Get Next's key says so, in a box with only OK (titled
    // "QuillonClient", not with the program's name: read by its text).
    if (name == QLatin1String("NextBox") && !reviewDeskOf(origin).another) {
        window.name = "NoDictationsBox";
        window.title = ".";
        window.shows = kNoDictationsBox;
        window.exits = {"Escape", "Return", "click:OK", "wm-close"};
        window.comesWithAnAnswer = true;
    }
    if (name == QLatin1String("NotHeardBox")) {
        window.name = "ReviewUploadBox";
        window.shows = kReviewUploadBox;
    }
    if (name == QLatin1String("ContactList")) window.exits = {"alt+shift+q"};
    // The key kept: the picker stands, with no exit to press.
    if (isAPickerOrigin(origin) && QLatin1String(window.keys).contains(QLatin1String("alt+")))
        window = {window.name, window.keys, "", "^SmartCombobox$", {""}};
    return window;
}
inline std::vector<WindowExit> reviewWindowsWithTheirExits(Origin origin) {
    std::vector<WindowExit> windows;
    for (const WindowExit& window : windowsWithTheirExits())
        if (const std::optional<WindowExit> met = inAReview(window, origin)) windows.push_back(*met);
    if (!isAPickerOrigin(origin)) windows.push_back({"Picker", "alt+backslash", "", "^SmartCombobox$", {"Escape", "Return"}});
    return windows;
}
// The picker's Return picks the criterion its line offers.
inline bool picks(const WindowExit& window, const char* exit) {
    return QLatin1String(window.name) == QLatin1String("Picker") && QLatin1String(exit) == QLatin1String("Return");
}

// The Visit's own search, which the first letter of a visit opens with it, left by the exit.
inline ExitRow visitsOwnSearch(const char* exit) { return {Origin::Visit, "Search", "V107", "", "^ctlSearchCriteria$", exit, true}; }

// Find Next's question at the document's end, asked of a word the report holds nowhere,
// searched from her caret.
inline constexpr const char* kFindNextsQuestion =
    "^Word has reached the end of the document\\. Do you want to continue searching at the beginning\\?$";

// Every row: each origin with every window and exit, the Visit's own search and its results,
// and the keys that open nothing there.
inline std::vector<ExitRow> everyExit(Origin origin) {
    std::vector<ExitRow> rows;
    for (const WindowExit& window : windowsWithTheirExits())
        if (window.theReportsOwn && !opensFrom(window, origin))
            rows.push_back({.origin = origin, .name = window.name, .keys = window.keys, .title = window.title, .shows = window.shows, .exit = "",
                            .opensNothing = true});
    if (origin == Origin::Visit) {
        // The first letter of a visit opens the header's online search with it.
        // The search's Return shows the results over it: leaving them leaves the search.
        for (const char* exit : {"Escape", "alt+l", "click:Cancel"})
            rows.push_back({origin, "SearchResults", "V107", "^Search Results$", "^Cance&L$", exit, true, false, "Return",
                            "^ctlSearchCriteria$", "alt+l"});
        for (const char* exit : {"Escape", "alt+l", "click:Cancel"}) rows.push_back(visitsOwnSearch(exit));
    }
    for (const WindowExit& opened : isAReviewOrigin(origin) ? reviewWindowsWithTheirExits(origin) : windowsWithTheirExits()) {
        const WindowExit window = asFrom(opened, origin);
        if (!opensFrom(window, origin)) continue;
        // Its Alt keys are commands: the window they open gives the keyboard back to it.
        if (lettersAreNotText(origin)) {
            for (const char* exit : window.exits) rows.push_back({origin, window.name, window.keys, window.title, window.shows, exit});
            continue;
        }
        // Typed on blind past a window of its own, the letters reach neither it nor the origin
        // and are told; then she leaves it and types them again. (A panel in the main
        // window's place takes them as she sees it come.)
        if (lettersTypedOnAtOnceAreKeptOut(window, QLatin1String(window.keys)))
            rows.push_back({origin, window.name, window.keys, window.title, window.shows, window.exits.front(), false, true});
        for (const char* exit : window.exits)
            rows.push_back({origin, window.name, window.keys, window.title, window.shows, exit, false, false, "", "", "",
                            picks(window, exit)});
    }
    // From the text, Find Next's question left by each exit, the letters typed on in Find's box.
    if (origin == Origin::Text)
        for (const char* exit : {"alt+n", "Escape", "click:No", "wm-close"})
            rows.push_back({.origin = origin, .name = "FindNextsQuestion", .keys = "ctrl+f", .title = ".", .shows = kFindNextsQuestion, .exit = exit,
                            .under = "^FindReplaceDialog$", .underExit = "Escape", .searched = "qzxv"});
    // Last, as they change the text, from the text and each header field: the template not
    // wanted, the letters typed on from her No at the page that shows it; then the template
    // confirmed, put in at the report's caret, the letters typed on from her Yes where she had
    // the keyboard.
    if (!isAReviewOrigin(origin)) {
        rows.push_back({.origin = origin, .name = "TemplateQuestion", .keys = "alt+m", .title = "^Select A Template$", .shows = kTemplateQuestion,
                        .exit = "alt+n", .under = kTemplateList, .underExit = "Escape", .page = kTemplateListCame, .keptUnder = true});
        rows.push_back({.origin = origin, .name = "TemplateQuestion", .keys = "alt+m", .title = "^Select A Template$", .shows = kTemplateQuestion,
                        .exit = "alt+y", .page = kTemplateListCame, .putsIn = kTemplateHeading});
    }
    return rows;
}

// The spelling check the upload runs first where the institution asks for it (the road turns
// it on), over the misspelt sentences the document holds: each exit from each origin the
// upload's key reaches it from, the upload's question of a dictation not heard, which comes by
// itself after it, answered No. Change (Alt+C, or Return, its default) puts the suggestion in
// the word's place, and the road types the sentence again for the next row. With no
// suggestion Change is greyed: letters and Return are kept out and told along its foot, and
// Escape and Canc&el still leave. After Ignore All passes a word (for the rest of the run: the
// last row), the next is shown in place, and a Return typed on at once changes it not.
inline constexpr const char* kSpellingCheck = "^Spelling and Grammar$";
inline constexpr const char* kMisspelt = " He recieved it.";
// The sentence shown runs back to the end of the one before: past the last word before it.
inline constexpr const char* kMisspeltShown = "\\bHe recieved it\\.$";
inline constexpr const char* kNoSuggestion = " Seen by Xqzvbt today.";
inline constexpr const char* kNoSuggestionShown = "\\bSeen by Xqzvbt today\\.$";

inline std::vector<ExitRow> spellingCheckExits(Origin origin) {
    std::vector<ExitRow> rows;
    if (lettersAreNotText(origin)) return rows;
    const auto row = [&](const char* misspelt, const char* shows, const char* exit) -> ExitRow& {
        return rows.emplace_back(ExitRow{.origin = origin, .name = "SpellingCheck", .keys = "alt+shift+u", .title = kSpellingCheck,
                                         .shows = shows, .exit = exit, .misspelt = misspelt, .followedBy = kNotHeardBox});
    };
    row(kMisspelt, kMisspeltShown, "Escape").atOnce = true;
    for (const char* exit : {"Escape", "alt+e", "alt+i", "click:Cancel", "click:Ignore Once"}) row(kMisspelt, kMisspeltShown, exit);
    for (const char* exit : {"alt+c", "Return", "click:Change"}) row(kMisspelt, kMisspeltShown, exit).changes = "recieved>received";
    row(kNoSuggestion, kNoSuggestionShown, "Escape").keptFirst = true;
    for (const char* exit : {"alt+e", "alt+i", "click:Cancel", "click:Ignore Once"}) row(kNoSuggestion, kNoSuggestionShown, exit);
    row(kMisspelt, kNoSuggestionShown, "Escape").passesOn = "alt+g";
    return rows;
}

}  // namespace roads
