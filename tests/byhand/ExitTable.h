#pragma once
// Every way out of every window, from each place the keyboard can be when she opens it: the
// window by its key (or by what she types), each of its exits, and what she types on at once.
// The road (EveryExitRoadTest) types five letters after each exit and reads where they went.
#include <QString>
#include <vector>

namespace byhand {

// Where the keyboard is when she opens the window, and how the road puts it there.
enum class Origin {
    Text,         // the document, the caret inside a word
    Mrn,          // the header's MRN, its whole value selected
    PatientName,  // the header's Patient Name, the caret inside the name
    Visit,        // the header's Visit, clicked into; a letter typed opens the search
};

struct ExitRow {
    Origin origin;
    const char* name;   // the window and its exit
    const char* keys;   // what brings the window up at the origin: keys, or text typed (`typed`)
    const char* title;  // the window's title; empty for a panel of the main window
    const char* shows;  // a caption or object name it shows (a pattern)
    const char* exit;   // the key that leaves it
    bool typed = false; // `keys` is text typed, not key names
    const char* fault = "";  // a fault of the program's that the row still meets: it is told, not driven
    bool atOnce = false;  // the letters also typed straight on after the window's key, before it shows
    const char* then = "";  // a key after `keys` that brings the window up from the one they opened
    const char* under = "";  // that window (a panel's object name), which stays when this one goes
    const char* underExit = "";  // the key that leaves it afterwards
    // The spelling check's own (see spellingCheckExits).
    const char* misspelt = "";  // a sentence the document holds for the window to come; typed at its end when not
    const char* changes = "";  // what the exit rightly does to the document: "a word>what takes its place"
    bool keptFirst = false;  // letters and Return typed at it after a pause, before the exit: kept out and told there
    const char* passesOn = "";  // a key that passes its first word, Return typed on at once: kept out, the next unchanged
    const char* followedBy = "";  // a box that comes by itself once it closed (what it reads), answered No
};

// A panel or window a key opens from anywhere in the main window, with its exits.
struct WindowExit {
    const char* name;
    const char* keys;
    const char* title;
    const char* shows;
    std::vector<const char*> exits;
    bool fromTheHeader = true;  // its key opens it from a header field too
};

// The upload's question of a dictation not heard to its end, Get Next's and the close's of
// one loaded.
inline constexpr const char* kNotHeardBox = "^You have not listened to .* Are you sure you want to upload the transcription\\?$";
inline constexpr const char* kNextBox =
    "^You can only work on one Quillon file at a time\\.  .* Do you want to close the current Quillon file and open the next\\?$";
inline constexpr const char* kCloseTheDocumentBox =
    "^You currently have an Quillon document loaded\\.  Are you sure you want to close it\\?$";

inline const std::vector<WindowExit>& windowsWithTheirExits() {
    static const std::vector<WindowExit> windows = {
        {"ContactList", "alt+c", "", "^(lstNames|ctlContacts)$", {"Escape", "alt+l"}},
        {"Help", "F1", "^Quillon MT Help$", "^&Contents$", {"Escape"}},
        {"Options", "alt+o", "^Quillon MT - Profile Settings$", "^Cance&L$", {"Escape", "alt+l"}, false},
        {"WorkQueue", "alt+q", "^Quillon MT - Dictations in the Queue$", "^Return to Editor$", {"alt+e"}},
        {"CloseTheDocumentBox", "alt+F4", "^Quillon MT$", kCloseTheDocumentBox, {"alt+n", "Escape"}},
        {"NotHeardBox", "alt+shift+u", "^Quillon MT$", kNotHeardBox, {"alt+n", "Escape"}},
        {"NextBox", "alt+n", "^Quillon MT$", kNextBox, {"alt+n"}},
    };
    return windows;
}

// The rows that meet a fault not mended yet, by origin and window, and the fault.
struct KnownFault {
    Origin origin;
    const char* window;
    const char* fault;
};
inline const std::vector<KnownFault>& knownFaults() {
    static const std::vector<KnownFault> faults = {};
    return faults;
}

// Every row: each origin with every window and exit, and the Visit's own search and its results.
inline std::vector<ExitRow> everyExit(Origin origin) {
    std::vector<ExitRow> rows;
    const auto faultOf = [origin](const char* window) {
        for (const KnownFault& known : knownFaults())
            if (known.origin == origin && QString::fromLatin1(known.window) == QLatin1String(window)) return known.fault;
        return "";
    };
    if (origin == Origin::Visit) {
        // The first letter of a visit opens the header's online search with it.
        // The search's Return shows the results over it: leaving them leaves the search.
        for (const char* exit : {"Escape", "alt+l"})
            rows.push_back({origin, "SearchResults", "V107", "^Search Results$", "^Cance&L$", exit, true, faultOf("SearchResults"), false, "Return",
                            "^ctlSearchCriteria$", "alt+l"});
        for (const char* exit : {"Escape", "alt+l"})
            rows.push_back({origin, "Search", "V107", "", "^ctlSearchCriteria$", exit, true});
        return rows;
    }
    for (const WindowExit& window : windowsWithTheirExits()) {
        if (!window.fromTheHeader && origin != Origin::Text) continue;
        // Typed on blind past a window of its own, the letters reach neither it nor the origin
        // and are told; then she leaves it and types them again. (A panel in the main
        // window's place takes them as she sees it come.)
        if (*window.title)
            rows.push_back({origin, window.name, window.keys, window.title, window.shows, window.exits.front(), false, faultOf(window.name), true});
        for (const char* exit : window.exits)
            rows.push_back({origin, window.name, window.keys, window.title, window.shows, exit, false, faultOf(window.name)});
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
    if (origin == Origin::Visit) return rows;  // any key there opens the search
    const auto row = [&](const char* misspelt, const char* shows, const char* exit) -> ExitRow& {
        return rows.emplace_back(ExitRow{.origin = origin, .name = "SpellingCheck", .keys = "alt+shift+u", .title = kSpellingCheck,
                                         .shows = shows, .exit = exit, .misspelt = misspelt, .followedBy = kNotHeardBox});
    };
    row(kMisspelt, kMisspeltShown, "Escape").atOnce = true;
    for (const char* exit : {"Escape", "alt+e", "alt+i"}) row(kMisspelt, kMisspeltShown, exit);
    for (const char* exit : {"alt+c", "Return"}) row(kMisspelt, kMisspeltShown, exit).changes = "recieved>received";
    row(kNoSuggestion, kNoSuggestionShown, "Escape").keptFirst = true;
    for (const char* exit : {"alt+e", "alt+i"}) row(kNoSuggestion, kNoSuggestionShown, exit);
    row(kMisspelt, kNoSuggestionShown, "Escape").passesOn = "alt+g";
    return rows;
}

}  // namespace byhand
