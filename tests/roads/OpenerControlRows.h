/*
 * Holds a fixed table that pairs the name of a button, context menu or window tool with a sentence
 * on what it does, and a small helper that tells by a name's shape which file its row belongs in.
 * A row either names a window or leaves that empty and gives its reason; each row of this table
 * does the latter. Reasons that fit several controls are written once as constants ahead of the
 * table, and the rest stand in their own rows. The table is built at the first call of
 * controlRows() and shared read-only after that, so its callers need no set-up.
 */
#pragma once
// The opener rows of the controls the running program shows beside its tools and menus: each
// button ("Button>" its panel or window, "/" its caption) and each control with a context
// menu ("Context>" its panel or window, "/" its name), and the tools of the work queue's own
// strip (its window, "/" the tool), as ProgramOpenersTest (editor/app/tests) reads them from
// the main window and from every window its openers bring up. A row says what the control
// opens (a window the road knows, see OpenerTable.h), or what it does instead.
#include <QString>
#include <vector>

namespace roads {

// What an opener opens: the window (a name of openedWindows()), or, where it opens none, why.
struct OpenerRow {
    // Rows are filled by position, and the first three fields have one type: swapped fields or a
    // forgotten "" would still compile, with the reason read as a window's name. The pointers own
    // nothing. Here they point at string literals, which live as long as the program; text built
    // at run time would have to outlive its row. Compare the characters, not the pointers, since
    // equal literals need not share an address.
    const char* opener;
    // Empty, not null, when the opener brings up no window named in openedWindows(). An empty name
    // does not mean that nothing appears: "Button>frmContainer/Help" has "" here although a help
    // page comes up, and its reason names the test that covers it.
    const char* window;
    // The defaults here and below let a row stop early: {"a", "b"} gets an empty reason and false.
    // A row with no window should go on to a reason, as the rows below do, or it says nothing of
    // its opener.
    const char* why = "";
    // Its window comes by the same code as another opener's, whose run leaves it by each exit:
    // this one is walked by its key and the window's first exit.
    bool sharesItsRun = false;
};

// The file that holds the rows of an opener of that name: a control's, or one of a window's
// own strip, is named with its place.
inline const char* rowsFileOf(const QString& opener) {
    // The slash alone decides, wherever it stands. "Button>frmAbout/OK" and
    // "frmQuillonClientManager/Lock" both have one and give this file; a plain "Save" has none and
    // gives OpenerTable.h, as an empty name does. A control's name entered without its place would
    // therefore be sent to the other file. The result is a literal, so there is nothing to free.
    return opener.contains(QLatin1Char('/')) ? "tests/roads/OpenerControlRows.h (controlRows)" : "tests/roads/OpenerTable.h (toolRows)";
}

// Inline with the table as a local static: every source file that includes this header shares one
// vector, built once even if threads make the first call together.
inline const std::vector<OpenerRow>& controlRows() {
    // Chosen by what the button does, not by its caption: frmAbout's OK has it as the Cancel
    // buttons do, while the OK of NewDocument has a reason of its own because another window
    // follows. Before giving it to a new button, see that some row does leave the window by that
    // button, since the text says so.
    static const char* const kAnExit = "an exit of its window: EveryExit's and EveryOpener's rows leave the window by it";
    // For buttons that leave their window up and open no other, such as Assign and Remove in
    // CustomizeKeyboard. One that brings up even a message box needs its own words.
    static const char* const kDoesItsWork = "does its work in the window it is in, which stays; no window of its own";
    // For an OK that keeps what was entered and opens nothing further, as in AutoCorrect and
    // WordOptions. An OK with a further effect, such as frmHoldNote's, which pends the dictation,
    // is described in its own row.
    static const char* const kTakesAndCloses = "takes what the window holds and closes it, the keyboard back where it was (the window's own roads)";
    // Also given to the boxes of ctlContacts and ctlSearchCriteria, which are panels in the
    // header's place and not windows apart.
    static const char* const kMenuInAWindow =
        "the toolkit's edit menu of the box, left by Escape or a click aside, its window standing for its own exit (BoxMenusInWindowsRoadTest)";
    // Only for the header's own fields under frmContainer, whose menus another test walks than
    // those in the windows. The report beside them, oFramer, has its own row because the right
    // click there also moves the caret.
    static const char* const kWalkedEditMenu = "the toolkit's edit menu of the box, left by Escape or a click aside (ClickedFromAFieldRoadTest)";
    // Covers the menu entries of DocumentFrame and the Save and Close of macroEditor, not their
    // context menus, which have other reasons below. It speaks of those windows only: Find and
    // Replace in the dictation itself are walked, by Ctrl+F and Ctrl+H, in OpenedAndLeftRoadTest.
    static const char* const kWordsOwnMenu =
        "the word processor's own menu in a window of a document that is not the dictation, as in any of its documents; no road walks it";
    // For the strip's tools that work on the queue in place. ReturnToEditor, ReviseColumns and
    // Help on the same strip leave the window or open another, so they don't use it.
    static const char* const kQueueTool = "a tool of the work queue's own strip, at work in the queue's window (WorkQueueToolsRoadTest)";
    // A key is the whole string, with its capitals and any tab: "DocumentFrame/Edit>Undo\tCtrl+Z"
    // is one menu entry with its shortcut. The ampersand that marks an Alt key is left out, so the
    // search's "Cance&L" stands as "CanceL", the capital still showing the letter. The vector
    // would keep two rows of one key, so look for the key before adding a row.
    static const std::vector<OpenerRow> rows = {
        // The header's buttons.
        {"Button>frmContainer/Confirm", "", "confirms the header's values; greyed until one changes"},
        {"Button>frmContainer/Help", "", "the header form's help page (HeaderFieldKeyboardTest: the keyboard back in the field by each exit)"},
        {"Button>frmContainer/Reset", "", "asks to reset the header (answered Yes by every exit road, ExitRoad::resetTheHeader; No and its other exits, OpenedAndLeftRoadTest); greyed until a value changes"},
        {"Button>frmContainer/Search", "", "the header's online search in the header's place (HeaderFieldKeyboardTest; Visit's search rows of EveryExit)"},
        // The contact list, in the header's place.
        {"Button>ctlContacts/Add Selected Entry", "", "puts the contact chosen in the list of those taken; the list stays"},
        {"Button>ctlContacts/Delete Selected Entry", "", kDoesItsWork},
        {"Button>ctlContacts/Create New Entry", "", "the new contact's window over the list (OpenedAndLeftRoadTest)"},
        {"Button>ctlContacts/Help", "", "the contact list's help page (OpenedAndLeftRoadTest)"},
        {"Button>ctlContacts/OK", "", kTakesAndCloses},
        {"Button>ctlContacts/Cancel", "", kAnExit},
        // The windows' own buttons.
        {"Button>frmAbout/OK", "", kAnExit},
        {"Button>frmHoldNote/OK", "", "pends the dictation with its note (RoleRoadsTest)"},
        {"Button>frmHoldNote/CleaR Pending Note", "", kDoesItsWork},
        {"Button>frmHoldNote/CanceL", "", kAnExit},
        {"Button>QNMTState::frmOptionsDialog/OK", "", kTakesAndCloses},
        {"Button>QNMTState::frmOptionsDialog/Reset", "", kDoesItsWork},
        {"Button>QNMTState::frmOptionsDialog/CanceL", "", kAnExit},
        {"Button>frmProblemReport/OK", "", "sends the problem report and closes the window (ProblemReportRoadTest)"},
        {"Button>frmProblemReport/CanceL", "", kAnExit},
        {"Button>frmTransMetricDates/OK", "", "shows the transcription metrics of the dates (WindowRoadTest; OpenedAndLeftRoadTest)"},
        {"Button>frmTransMetricDates/CanceL", "", kAnExit},
        {"Button>NewDocument/OK", "", "the new document's window (ExitRoadsTest)"},
        {"Button>NewDocument/Cancel", "", kAnExit},
        {"Button>Macros/Run", "", "runs the macro named, the window closed"},
        {"Button>Macros/Edit", "", "the macro's text in a window of its own, the macros' window closed (OpenedAndLeftRoadTest)"},
        {"Button>Macros/Cancel", "", kAnExit},
        {"Button>CustomizeKeyboard/Assign", "", kDoesItsWork},
        {"Button>CustomizeKeyboard/Remove", "", kDoesItsWork},
        {"Button>CustomizeKeyboard/Close", "", kAnExit},
        {"Button>AutoCorrect/Add", "", kDoesItsWork},
        {"Button>AutoCorrect/Delete", "", kDoesItsWork},
        {"Button>AutoCorrect/OK", "", kTakesAndCloses},
        {"Button>AutoCorrect/Cancel", "", kAnExit},
        {"Button>WordOptions/OK", "", kTakesAndCloses},
        {"Button>WordOptions/Cancel", "", kAnExit},
        {"Button>frmPaused/Resume Editing", "", "resumes: the main window back, the keyboard in the document (OpenedAndLeftRoadTest's Pause by Alt+R and by its click)"},
        {"Button>frmNewContact/OK", "", "adds the contact named to the list, the window closed; without a first and last name a box says so and it stays"},
        {"Button>frmNewContact/CanceL", "", kAnExit},
        {"Button>frmTranscriptionMetrics/Refresh", "", "asks the servlet for the dates' metrics again, shown in the window"},
        {"Button>frmTranscriptionMetrics/CLear", "", kDoesItsWork},
        {"Button>frmTranscriptionMetrics/Print", "", "prints the metrics, no window of the program"},
        {"Button>frmTranscriptionMetrics/More Info...", "", "opens the feedback's page in the desktop's own browser, no window of the program"},
        {"Button>frmTranscriptionMetrics/EXit", "", kAnExit},
        {"frmTranscriptionMetrics/>Help", "", "the metrics' help page (frmHelp), left by its Close"},
        // The help pages' window, and the header's search in the header's place.
        {"Button>frmHelp/Back", "", "the page before in the help window, which stays"},
        {"Button>frmHelp/Contents", "", "the help's contents page in the window, which stays"},
        {"Button>frmHelp/Close", "", kAnExit},
        {"Button>ctlSearchCriteria/Search", "", "searches the servlet's patients: the results' window, or a box that none match (HeaderSearchRoadTest)"},
        {"Button>ctlSearchCriteria/Help", "", "the search's help page (frmHelp), left by its Close"},
        {"Button>ctlSearchCriteria/CanceL", "", "an exit of the search: the header back in its place (Visit's search rows of EveryExit)"},
        // The word processor's own windows: File > New's document and the macro's text.
        {"DocumentFrame/File>New...", "", kWordsOwnMenu}, {"DocumentFrame/File>Open...", "", kWordsOwnMenu},
        {"DocumentFrame/File>Close", "", kWordsOwnMenu}, {"DocumentFrame/File>Save", "", kWordsOwnMenu},
        {"DocumentFrame/File>Save As...", "", kWordsOwnMenu}, {"DocumentFrame/File>Print...", "", kWordsOwnMenu},
        {"DocumentFrame/File>Print Preview", "", kWordsOwnMenu}, {"DocumentFrame/Edit>Undo\tCtrl+Z", "", kWordsOwnMenu},
        {"DocumentFrame/Edit>Redo\tCtrl+Y", "", kWordsOwnMenu}, {"DocumentFrame/Edit>Cut\tCtrl+X", "", kWordsOwnMenu},
        {"DocumentFrame/Edit>Copy\tCtrl+C", "", kWordsOwnMenu}, {"DocumentFrame/Edit>Paste\tCtrl+V", "", kWordsOwnMenu},
        {"DocumentFrame/Edit>Select All\tCtrl+A", "", kWordsOwnMenu}, {"DocumentFrame/Edit>Find...\tCtrl+F", "", kWordsOwnMenu},
        {"DocumentFrame/Edit>Replace...\tCtrl+H", "", kWordsOwnMenu}, {"DocumentFrame/Format>Bold\tCtrl+B", "", kWordsOwnMenu},
        {"DocumentFrame/Format>Italic\tCtrl+I", "", kWordsOwnMenu}, {"DocumentFrame/Format>Underline\tCtrl+U", "", kWordsOwnMenu},
        {"DocumentFrame/Format>Font...", "", kWordsOwnMenu},
        {"macroEditor/>Save", "", kWordsOwnMenu}, {"macroEditor/File>Save", "", kWordsOwnMenu}, {"macroEditor/File>Close", "", kWordsOwnMenu},
        // The work queue's own strip.
        {"frmQuillonClientManager/ReturnToEditor", "", kAnExit},
        {"frmQuillonClientManager/ReviseColumns", "", "the queue's Choose Columns window (WorkQueueToolsRoadTest; OpenedAndLeftRoadTest by its Alt+R)"},
        {"frmQuillonClientManager/>Help", "", "the work queue's help page, as its F1 opens it (OpenedAndLeftRoadTest)"},
        {"frmQuillonClientManager/AvgScore", "", kQueueTool}, {"frmQuillonClientManager/ConstructWorkqueue", "", kQueueTool},
        {"frmQuillonClientManager/Download", "", kQueueTool}, {"frmQuillonClientManager/DownloadWithLock", "", kQueueTool},
        {"frmQuillonClientManager/DownloadWithoutLock", "", kQueueTool}, {"frmQuillonClientManager/EditSelected", "", kQueueTool},
        {"frmQuillonClientManager/Lock", "", kQueueTool}, {"frmQuillonClientManager/Unlock", "", kQueueTool},
        {"frmQuillonClientManager/ViewAll", "", kQueueTool}, {"frmQuillonClientManager/ViewUnlocked", "", kQueueTool},
        {"frmQuillonClientManager/Worklist", "", kQueueTool},
        // Context menus.
        {"Context>frmContainer/oFramer", "", "the report's Cut, Copy and Paste at her right click, which moves the caret there (OpenedAndLeftRoadTest)"},
        {"Context>frmContainer/txtField10", "", kWalkedEditMenu}, {"Context>frmContainer/txtField11", "", kWalkedEditMenu},
        {"Context>frmContainer/txtField12", "", kWalkedEditMenu}, {"Context>frmContainer/txtField13", "", kWalkedEditMenu},
        {"Context>frmContainer/txtField69", "", kWalkedEditMenu}, {"Context>frmContainer/DTPicker40", "", kWalkedEditMenu},
        {"Context>AudioProgressControl/txtSpeed", "", kMenuInAWindow},
        {"Context>AudioProgressControl/txtVolume", "", kMenuInAWindow}, {"Context>ctlContacts/ctlContacts", "", kMenuInAWindow},
        {"Context>frmProblemReport/txtDictationID", "", kMenuInAWindow}, {"Context>frmProblemReport/txtEmailAddress", "", kMenuInAWindow},
        {"Context>frmProblemReport/txtPhoneNumber", "", kMenuInAWindow}, {"Context>frmTransMetricDates/dtStartDate", "", kMenuInAWindow},
        {"Context>frmTransMetricDates/dtEndDate", "", kMenuInAWindow}, {"Context>Macros/txtMacroName", "", kMenuInAWindow},
        {"Context>CustomizeKeyboard/txtNewKey", "", kMenuInAWindow}, {"Context>AutoCorrect/txtReplace", "", kMenuInAWindow},
        {"Context>AutoCorrect/txtWith", "", kMenuInAWindow}, {"Context>WordOptions/txtUserName", "", kMenuInAWindow},
        {"Context>DocumentFrame/DocumentFrame", "",
         "the document's own menu (Cut, Copy, Paste) in File > New's window, left by Escape or a click aside, her letters at its caret; "
         "the window's Ctrl+W gives the report its keyboard back (BoxMenusInWindowsRoadTest)"},
        {"Context>frmHelp/HelpText", "", kMenuInAWindow},
        {"Context>ctlSearchCriteria/Frame1", "", kMenuInAWindow}, {"Context>ctlSearchCriteria/Frame4", "", kMenuInAWindow},
        {"Context>frmTranscriptionMetrics/dtStartDate", "", kMenuInAWindow}, {"Context>frmTranscriptionMetrics/dtEndDate", "", kMenuInAWindow},
        {"Context>frmTranscriptionMetrics/txtFeedback", "", kMenuInAWindow},
        {"Context>frmNewContact/txtFirstName", "", kMenuInAWindow}, {"Context>frmNewContact/txtMiddleInitial", "", kMenuInAWindow},
        {"Context>frmNewContact/txtLastName", "", kMenuInAWindow}, {"Context>frmNewContact/txtStreet1", "", kMenuInAWindow},
        {"Context>frmNewContact/txtStreet2", "", kMenuInAWindow}, {"Context>frmNewContact/txtCity", "", kMenuInAWindow},
        {"Context>frmNewContact/txtState", "", kMenuInAWindow}, {"Context>frmNewContact/txtZip", "", kMenuInAWindow},
        {"Context>frmNewContact/txtPhone", "", kMenuInAWindow}, {"Context>frmNewContact/txtFax", "", kMenuInAWindow},
        {"Context>frmNewContact/txtEmail", "", kMenuInAWindow}, {"Context>frmNewContact/txtInsertion1", "", kMenuInAWindow},
        {"Context>frmNewContact/txtInsertion2", "", kMenuInAWindow}, {"Context>frmNewContact/txtInsertion3", "", kMenuInAWindow},
        {"Context>frmNewContact/txtHoldNote", "", kMenuInAWindow}, {"Context>frmHoldNote/txtNote", "", kMenuInAWindow},
        {"Context>frmProblemReport/txtDescription", "", kMenuInAWindow}, {"Context>macroEditor/codeWindow", "", kMenuInAWindow},
    };
    // The reference stays good until the program ends, so a caller may keep it or pointers to its
    // rows. The rows come in the order written above, grouped by place and not sorted, so a lookup
    // has to go through them.
    return rows;
}

}  // namespace roads
