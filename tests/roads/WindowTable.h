#pragma once
// Every window the program can open, as its code lists them (the form and dialog classes,
// the message boxes by what they read, the pickers and panels), each with the demo role and
// the key that brings it up, and the keys that answer it; a box that comes by itself after
// the answer to one before it, with the boxes on its way. The windows no key of the demo
// brings up are listed below the table, each with why, so the list is whole.
#include <QString>
#include <vector>

namespace roads {

// A key that answers the window, and whether the window is gone after it.
struct WindowAnswer {
    const char* key;
    bool closes;
};

// What the demo needs done, the dictation open, before the window's key.
enum class Before {
    Nothing,
    ChangeTheMrn,       // the header's MRN typed over: the upload asks to confirm it first
    SelectAWord,        // the word before the caret selected: a review's criterion is for it
    Misspell,           // a misspelt word typed: the upload checks the spelling first
};

// Where the keyboard is while the window shows.
enum class Keyboard {
    InTheWindow,
    Grabbed,         // a picker pops up over its owner and takes the keys by a grab, the window
                     // system's focus left on the owner
    InTheDocument,   // a panel that only shows: the typing goes on in the document
};

// A box the demo asks on the way to the window, by its title and a text it shows (patterns),
// and the key that answers it: the window then comes by itself as she types on.
struct BoxOnTheWay {
    const char* title;
    const char* shows;
    const char* key;
};

struct WindowRow {
    const char* name;      // the case's name: the window's class, or the box by what it reads
    const char* role;      // scripts/run --role
    const char* samples;   // QUILLON_DEMO_SAMPLES
    const char* dictation; // the dictation Get Next opens before the key (Get Next again until it)
    Before before;
    const char* key;       // the key that brings the window up, pressed in the document
    const char* title;     // the window's title; empty for a panel or picker in the main window
    const char* shows;     // a caption or object name it shows (a pattern)
    std::vector<WindowAnswer> answers;
    const char* busy = ""; // a caption it shows while it takes no key yet (a pattern)
    const char* fault = "";  // a fault of the window's own that keeps the road from going on
    Keyboard keyboard = Keyboard::InTheWindow;
    std::vector<BoxOnTheWay> onTheWay = {};  // answered after the key, before the window comes
    std::vector<BoxOnTheWay> after = {};     // come by themselves once an answer closed it
};

// The upload's question of a dictation not heard to its end.
inline constexpr const char* kNotHeard = "^You have not listened to .* Are you sure you want to upload the transcription\\?$";
// The upload's request to confirm a header value typed over.
inline constexpr const char* kConfirmTheMrn =
    "^You must either confirm or reset the following before uploading this dictation\\.  MRN ";

inline const std::vector<WindowRow>& everyWindow() {
    static const std::vector<WindowRow> rows = {
        // With no dictation loaded.
        {"frmQuillonClientManager", "transcriptionist", "tiny", "", Before::Nothing, "alt+q",
         "^Quillon MT - Dictations in the Queue$", "^Return to Editor$", {{"alt+e", true}}, "^lblRefresh$"},
        // The document's own dialogs.
        {"FindDialog", "transcriptionist", "tiny", "101", Before::Nothing, "ctrl+f", "^Find$", "^Fi&nd what:$",
         {{"Escape", true}}},
        {"FindDialogReplace", "transcriptionist", "tiny", "101", Before::Nothing, "ctrl+h", "^Replace$", "^Replace w&ith:$",
         {{"Escape", true}}},
        // The editor's forms.
        {"frmTransMetricDates", "transcriptionist", "tiny", "101", Before::Nothing, "alt+x", "^Quillon MT - Enter Date Range$",
         "^Start Date:$", {{"alt+l", true}, {"Escape", true}}},
        {"frmOptionsDialog", "transcriptionist", "tiny", "101", Before::Nothing, "alt+o", "^Quillon MT - Profile Settings$",
         "^Cance&L$", {{"Escape", true}, {"alt+l", true}, {"alt+o", true}}},
        {"frmHoldNote", "transcriptionist", "tiny", "101", Before::Nothing, "alt+y", "^Pending note for dictation 101$",
         "^Cance&L$", {{"Escape", true}, {"alt+l", true}}},
        // The template page: the institution's older one, and the chooser of the extras
        // login's institution, whose status bar names its Cancel key.
        {"frmBrowser", "transcriptionist", "tiny", "101", Before::Nothing, "alt+m",
         "^Quillon MT - Select a Template to Insert into the Document$", ".", {{"Escape", true}}},
        {"FrmTemplateChooser", "extras", "tiny", "101", Before::Nothing, "alt+m", "^Choose Template for Insertion$",
         "^Insert = Alt\\+I, Preview = Alt\\+P, Cancel = Alt\\+L$", {{"Escape", true}, {"alt+l", true}}},
        {"frmAddendum", "transcriptionist", "tiny", "101", Before::Nothing, "alt+shift+a",
         "^Quillon MT - Search for Dictations To Link$", "^Cance&L$", {{"Escape", true}, {"alt+l", true}}},
        {"frmInstructions", "transcriptionist", "states", "111", Before::Nothing, "alt+shift+f",
         "^Instructions for document Local_111\\.doc$", "^&OK$", {{"Escape", true}, {"alt+o", true}, {"Return", true}, {"alt+w", true}}},
        {"HelpWindow", "transcriptionist", "tiny", "101", Before::Nothing, "F1", "^Quillon MT Help$", "^&Contents$",
         {{"Escape", true}}},
        // Panels of the main window, and pickers.
        {"ctlContacts", "transcriptionist", "tiny", "101", Before::Nothing, "alt+i", "", "^(lstNames|ctlContacts|ctlContactsNet)$",
         {{"alt+l", true}, {"alt+o", true}}},
        {"ctlMTInstruction", "transcriptionist", "states", "111", Before::Nothing, "alt+shift+w", "", "^MTInstructionControl$",
         {{"alt+shift+w", true}}, "", "", Keyboard::InTheDocument},
        {"CriteriaPicker", "mtreview", "states", "113", Before::SelectAWord, "alt+backslash", "^MT Review Errors$", ".",
         {{"Escape", true}, {"Return", true}}, "", "", Keyboard::Grabbed},
        {"PendingReasonPicker", "pending", "states", "110", Before::SelectAWord, "alt+shift+v", "^Pending Reasons$",
         "^Pending Reasons$", {{"Escape", true}, {"Return", true}}, "", "", Keyboard::Grabbed},
        // The message boxes a key of the typist's brings up.
        {"NotHeardBox", "transcriptionist", "tiny", "101", Before::Nothing, "alt+shift+u", "^Quillon MT$", kNotHeard,
         {{"alt+n", true}, {"Escape", true}}},
        {"NotHeardBoxOfUploadAndGetNext", "transcriptionist", "tiny", "101", Before::Nothing, "alt+u", "^Quillon MT$", kNotHeard,
         {{"alt+n", true}, {"Escape", true}}},
        {"ConfirmTheMrnBox", "transcriptionist", "tiny", "101", Before::ChangeTheMrn, "alt+shift+u", "^Quillon_MT$",
         kConfirmTheMrn, {{"Escape", true}}},
        // The windows that come by themselves as she types on after the key or the answer to
        // the box before.
        {"SpellingDialog", "extras", "tiny", "101", Before::Misspell, "alt+shift+u", "^Spelling and Grammar$", "^He recieved it\\.$",
         {{"Escape", true}}, "", "", Keyboard::InTheWindow, {}, {{"^Quillon MT$", kNotHeard, "alt+n"}}},
        {"NotHeardBoxAfterTheConfirmBox", "transcriptionist", "tiny", "101", Before::ChangeTheMrn, "alt+shift+u", "^Quillon MT$",
         kNotHeard, {{"alt+n", true}, {"Escape", true}}, "", "", Keyboard::InTheWindow, {{"^Quillon_MT$", kConfirmTheMrn, "alt+y"}}},
        {"CloseTheDocumentBox", "transcriptionist", "tiny", "101", Before::Nothing, "alt+F4", "^Quillon MT$",
         "^You currently have an Quillon document loaded\\.  Are you sure you want to close it\\?$",
         {{"alt+n", true}, {"Escape", true}}},
        {"NoTrackChangesBox", "transcriptionist", "tiny", "101", Before::Nothing, "ctrl+shift+e", "^Quillon MT$",
         "^This dictation was never edited by the MT\\. No Track changes are available\\.$",
         {{"Escape", true}, {"Return", true}}},
    };
    return rows;
}

// The windows no key of the demo brings up with a dictation open, and why; other roads drive
// those reached by a click or that come by themselves:
// - frmModifyQueueGrid: opened by a click in the work queue (WorkQueueToolsRoadTest).
// - frmTranscriptionMetrics: follows the date range's OK; closed by its Exit (WindowRoadTest).
// - frmHighPriority: comes by itself when the cache brings an urgent dictation (KeysRoadsTest).
// - frmWorkQueueMode: comes at a reviewer's log-in, before any document (the fixture's start).
// - frmDialog first-run notice: comes by itself at the first run (the fixture's start).
// - frmLogin, frmInitializing: the log-in and the splash, before the main window; answered by
//   nothing.
// - frmDistribute: follows a pended dictation's release (UploadRoadsTest).
// - frmLinkDocument: follows a search result's pick in frmAddendum.
// - the transcription search (Alt+Shift+>): opens the search page in the desktop's own browser, no
//   window of the program.
// - ctlSearchCriteria, frmSearchResults: the header's online search and its results, from a header
//   field's search; not tried here.
// - frmNewContact: opened by a click in the contact list.
// - frmAbout, frmProblemReport: opened from the tool bar's Help menu by a click (EveryExitRoadTest).
// - frmPaused: opened from the tool bar's Utilities menu by a click.
// - MacrosDialog, CustomizeKeyboardDialog, AutoCorrectDialog, OptionsDialog, RecordMacroDialog:
//   opened from the tool bar's Word Tools menu by a click (EveryOpenerRoadTest).
// - NewDocumentDialog, Open, Save As, Print: opened from the document's File menu by a click
//   (KeysRoadsTest, EveryOpenerRoadTest).
// - a server's error box: comes by itself at a refused upload, which leaves no dictation to type
//   on in; typed on through by UploadRoads.TypingOnThroughTheRefusedUploadsBoxAnswersNothing...
// - the damaged word alignment's box: comes by itself at the load of a dictation whose alignment
//   cannot be read; typed on through by KeysThroughBoxesRoads.TextTypedOnThroughTheDamagedAlignments...
// - a release offer: comes at log-in or at the exit, in answer to her Alt+F4 (ReleaseRoadTest).
// - frmInactivityShutDown, frmShutDown, frmShutdownWarning, frmMissedMessages: come by themselves:
//   after a long idle time, or on the server's or the system's word.
// - frmCertWait, frmRequestCertificate, frmQueueChooser, frmWorkQueueLocation: would come at
//   log-in, for a certificate, a queue or a location; the demo's log-in reaches the main window
//   without them (the fixture's start fails on any box it does not name).
// - frmSelectFootPedalInputDevice: asked for when a pedal is connected with no device chosen
//   (KeysRoadsTest chooses one).
// - frmLongError, frmWd2000QAWarning, frmCrashMessage: come by themselves on an error or a crash.
// - frmWalRecordTracker: the word tracker, shown by the session's own call, not by a key.
// - frmReplacementText: shown by the word processor hook's replacement text call, not by a key.
// - frmTestDisplay: a developer's display made at load, not by a key.
// - frmDummy: a hidden helper window, never shown.
// - quillonDirectorySelector: a folder pick a request may ask for; no key of the demo's roles
//   reaches it.
// - the other message boxes: each follows a step of another window or comes by itself on an error;
//   the roads that meet them name them by their text.
// - frmBrowser's online tools, from the tool bar's menus.

}  // namespace roads
