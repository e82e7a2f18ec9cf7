/*
 * Holds the toolbar as constant data: a table of bands, a table of tools and the length of each. A
 * tool's row carries what a click needs: the route its command takes, the message number and
 * wParam it sends, and the mode guard that may refuse it. The two tables point at each other,
 * since a tool names its band by text and a band names by id the strip tool that opens it, so a
 * change to one has to be matched in the other. The header must be included here, because its
 * extern declarations give these const arrays external linkage; otherwise each would be private to
 * this file.
 */
#include "ToolTable.h"

#include "shared/editorutil/ContainerCommands.h"

namespace editor::toolbar {

// The names are keys as well as labels: the band column of kTools spells them exactly, including
// the lower-case m of "Editmenu" and the hyphen of "QA-Review". The number is the id of a strip
// tool, so 106 ties "AudioMenu" to the tool AudioMenuBtn, whose own row has the route None because
// it has no command to send. A new band therefore needs a strip tool in kTools with its id given
// here, and tools that carry the new name. The strip itself is opened by no tool and has 0. kTools
// groups its tools in the same order as these rows.
const BandRow kBands[] = {
    {"qnToolbar", "Quillon Menu ", 0},     {"AudioMenu", "Audio", 106},   {"Editmenu", "Editing", 110},
    {"DictationMenu", "Manage Dictations", 121}, {"Utilities", "Utilities", 126}, {"Help", "Help", 71},
    {"Macros", "Macros", 72},             {"QA-Review", "Band8", 146},   {"PendingReason", "Pending Reasons", 132},
};
// The length has to be worked out here, where the array's size is known: the header declares
// kBands without a bound, so sizeof cannot be applied to it in other files. Dividing the size of
// the whole array by that of one row gives the number of rows, 9 for the rows above, and it
// follows by itself when a row is added or removed. The cast brings the unsigned result of sizeof
// to the signed type that the header declares, which a qint32 loop index can be compared with
// directly. Being a constant expression, it has its value before any dynamic initialisation runs.
const qint32 kBandCount = qint32(sizeof kBands / sizeof kBands[0]);

namespace {
// Short names for the sixth column of kTools, kept in an unnamed namespace so that single letters
// don't leak into other files. The choice between D and S decides what happens with no dictation
// loaded: tool 28 has D and is refused with a message, while tool 26 has S and its command goes
// out. A and P differ in the same way for the add-in's window, as with tool 1 (A, refused) and
// tool 57 (P, posted). F stands only on tools 61 and 63, whose wParam column holds the focus
// action, 1 and 2, handed over when the focus is elsewhere.
constexpr Route D = Route::D, A = Route::A, S = Route::S, P = Route::P, F = Route::Focus, N = Route::None;
// Short names for the guard column. GR is on tools 20, 22, 31 and 34, GC on 29 and 30; in mode 3
// only the last two are refused, in modes 2 and 4 all six. A row with a guard also needs the text
// in the next column, because the refusal quotes it: tool 20 in mode 2 gives "This action
// (inserting a contact into the document) is disabled when working in MT Review mode". Rows with
// G0 leave that text null. The guard is separate from the route, and it is asked before the test
// for a loaded dictation.
constexpr Guard G0 = Guard::None, GR = Guard::Review, GC = Guard::Create;
}  // namespace

// In band order. Where two tools of different bands share a name, the second carries a
// trailing blank, so that a tool found by its name is always one tool.
const ToolRow kTools[] = {
    // qnToolbar, in the strip's order
    {127, "Tool127", "", "qnToolbar", false, N, 0, 0, G0, nullptr, nullptr},
    {106, "AudioMenuBtn", "Audio", "qnToolbar", false, N, 0, 0, G0, nullptr, "Play, Pause, Rewind, Fast Forward, Adjust Volume and Speed"},
    {110, "EditMenuBtn", "Editing", "qnToolbar", false, N, 0, 0, G0, nullptr, "Editing Shortcuts"},
    {121, "DictationMenuBtn", "Dictations", "qnToolbar", false, N, 0, 0, G0, nullptr, "Upload and Save Dictations"},
    {126, "UtilitiesMenu", "Utilities", "qnToolbar", false, N, 0, 0, G0, nullptr, "Add Pending Notes, Online Tools, Pause Quillon"},
    {72, "Macros", "Word Tools", "qnToolbar", false, N, 0, 0, G0, nullptr, "Edit or Run Word Macros"},
    {132, "PendingReasonMenu", "Pending Reasons", "qnToolbar", false, N, 0, 0, G0, nullptr, ""},
    {146, "QAReviewMenu", "MT Review", "qnToolbar", false, N, 0, 0, G0, nullptr, ""},
    {71, "Help", "Help", "qnToolbar", false, N, 0, 0, G0, nullptr, "Norvane Help Menu"},
    {10, "PlaySilentPartsN", "Click to Play Silent Parts of Dictation at Normal Speed  (Alt-S)", "qnToolbar", false, P, 1117, 0, G0, nullptr, "Click to Play Silent Parts of Dictation at Normal Speed  (Alt+S)"},
    {9, "PlaySilentPartsR", "Click to Play Silent Parts of Dictation Rapidly (Alt-S)", "qnToolbar", true, P, 1117, 0, G0, nullptr, "Click to Play Silent Parts of Dictation Rapidly (Alt+S)"},
    {33, "SplitDictation", "Split Dictation (Alt+Shift+6) (WorkWatch Option)", "qnToolbar", true, D, ContainerCommand::SplitDictation, 0, G0, nullptr, nullptr, true},
    {30, "Uploadcurrenttranscriptionandc", "Upload Current Transcription and Create New Document With No Dictated Audio (Alt+Shift+8) (WorkWatch Option)", "qnToolbar", true, S, ContainerCommand::UploadAndCreateDictation, 0, GC, "creating a new dictation", nullptr, true},
    {29, "Createnewdocumentwithnodictated", "Create New Document With No Dictated Audio (Alt+Shift+7) (WorkWatch Option)", "qnToolbar", true, S, ContainerCommand::CreateDictation, 0, GC, "creating a new dictation", "Create New Document With No Dictated Audio (Alt+Shift+7)  (WorkWatch Option)", true},
    {37, "MoveCursorToQA", "Move Cursor to QA Review Dialog (Alt+Shift+Q)", "qnToolbar", true, D, ContainerCommand::MoveToErrorGrid, 0, G0, nullptr, nullptr},
    {135, "RecordMacroSeparator", "", "qnToolbar", true, N, 0, 0, G0, nullptr, nullptr},
    {57, "Record Macro", "Rec", "qnToolbar", true, P, 1120, 0, G0, nullptr, "Record Macro"},
    {60, "StopMacro", "Stop", "qnToolbar", true, P, 1122, 0, G0, nullptr, "Stop Recording Macro"},
    {172, "Tool172", "", "qnToolbar", true, N, 0, 0, G0, nullptr, nullptr},
    // AudioMenu
    {1, "Play", "Play (Alt+A)", "AudioMenu", true, A, 1105, 0, G0, nullptr, nullptr},
    {2, "Pause", "Pause (Alt+P)", "AudioMenu", true, A, 1107, 0, G0, nullptr, nullptr},
    {3, "RewindToBegin", "Rewind Audio To Beginning (Alt+D)", "AudioMenu", true, A, 1108, 0, G0, nullptr, nullptr},
    {4, "Rewind", "Rewind (Alt+G)", "AudioMenu", true, A, 1106, 0, G0, nullptr, nullptr},
    {5, "FastForward", "Fast-Forward (Alt+F)", "AudioMenu", true, A, 1109, 0, G0, nullptr, nullptr},
    {6, "ShowAudionProgress", "Show Audio Progress ( Alt+1)", "AudioMenu", true, D, ContainerCommand::ShowAudioProgress, 0, G0, nullptr, ""},
    {7, "AdjustVolume", "Adjust Volume ( Alt+3 = Softer, Alt+4= Louder)", "AudioMenu", true, D, ContainerCommand::ShowAudioProgress, 3, G0, nullptr, nullptr},
    {8, "AdjustAudioSpeed", "Adjust Audio Speed (Alt+1 = Slower,  Alt+2 = Faster, Alt+Z = Normal)", "AudioMenu", true, D, ContainerCommand::ShowAudioProgress, 1, G0, nullptr, nullptr},
    // Editmenu
    {12, "InsertColon ", "Insert Colon and Capitalize First Letter in Next Word (Alt+Shift+:)", "Editmenu", true, A, 1110, 0, G0, nullptr, nullptr},
    {13, "InsertPeriod", "Insert Period and Capitalize First Letter in Next Word (Alt+.)", "Editmenu", true, A, 1112, 0, G0, nullptr, nullptr},
    {14, "InsertComma", "Insert Comma (Alt+,)", "Editmenu", true, A, 1111, 0, G0, nullptr, nullptr},
    {15, "Capitalize ", "Capitalize first letter in all occurrences of selected word (Alt+L)", "Editmenu", true, A, 1113, 0, G0, nullptr, nullptr},
    {16, "Lowercase", "Lowercase first letter in all occurrences of selected word (Alt+Shift+L)", "Editmenu", true, A, 1114, 0, G0, nullptr, nullptr},
    {17, "MoveTextCursor ", "Move Text Cursor to Red Voice Cursor (Alt+K)", "Editmenu", true, A, 1116, 0, G0, nullptr, nullptr},
    {18, "MoveVoiceCursor ", "Move Voice Cursor to Text Cursor (Alt+Shift+K)", "Editmenu", true, A, 1115, 0, G0, nullptr, nullptr},
    {20, "InsertContact", "Insert Contact Name (Alt+I)", "Editmenu", true, D, ContainerCommand::InsertContact, 0, GR, "inserting a contact into the document", nullptr},
    {21, "InsertTemplate", "Insert Template (Alt+M)", "Editmenu", true, A, 1118, 0, G0, nullptr, nullptr},
    // DictationMenu
    {25, "ViewWorkQueue", "View Work Queue (Alt+Q)", "DictationMenu", true, S, ContainerCommand::ShowWorkQueue, 0, G0, nullptr, nullptr},
    {26, "GetNextDictation", "Get Next Dictation (Alt+N)", "DictationMenu", true, S, ContainerCommand::GetNextDictation, 0, G0, nullptr, nullptr},
    {27, "Uploadcurrentdictationandgetnext", "Upload current dictation and get next dictation (Alt+U)", "DictationMenu", true, S, ContainerCommand::UploadAndGetNext, 0, G0, nullptr, nullptr},
    {28, "UploadCurrentDictation", "Upload Current Dictation (Alt+Shift+U)", "DictationMenu", true, D, ContainerCommand::Upload, 0, G0, nullptr, nullptr},
    {31, "ShowAmendmentDialog", "Show Amendment Dialog (Alt+Shift+A)", "DictationMenu", true, D, ContainerCommand::ShowAmendment, 0, GR, "amending a dictation", nullptr},
    {34, "RetriveHighpriority ", "Retrieve High priority Dictation (Alt+Shift+!)", "DictationMenu", true, S, ContainerCommand::GetHighPriorityDictation, 0, GR, "retrieving a high priority dictation", "Retrive High priority Dictation (Alt+Shift+!)"},
    {138, "ShowInstructions", "Show Instructions (Alt+Shift+W)", "DictationMenu", true, D, ContainerCommand::ToggleInstructions, 0, G0, nullptr, nullptr},
    {139, "ShowInstructuionsDialog", "Show Instructions Dialog (Alt+Shift+F)", "DictationMenu", false, D, ContainerCommand::ShowInstructionDialog, 0, G0, nullptr, "ShowInstructions"},
    {142, "HideInstructions", "Hide Instrutions (Alt+Shift+W)", "DictationMenu", false, D, ContainerCommand::ToggleInstructions, 0, G0, nullptr, "Hide Instructions (Alt+Shift+W)"},
    // Utilities
    {22, "AddPending", "Add Pending Note (Alt+Y)", "Utilities", true, D, ContainerCommand::PendingNote, 0, GR, "pending the dictation", nullptr},
    {32, "TranscriptionMetrics", "Transcription Metrics (Alt+X)", "Utilities", true, S, ContainerCommand::ShowTranscriptionMetrics, 0, G0, nullptr, nullptr},
    {35, "QuillonMTOption", "Quillon MT Option (Alt+O)", "Utilities", true, S, ContainerCommand::ShowOptions, 0, G0, nullptr, nullptr},
    {24, "SearchforDictation", "Search for Dictation/Transcriptions ( Alt+Shift+>)", "Utilities", true, S, ContainerCommand::ShowTranscriptionSearch, 0, G0, nullptr, nullptr},
    {36, "OnlineTools", "Online Tools", "Utilities", true, S, ContainerCommand::LinkToNorvane, 0, G0, nullptr, nullptr},
    {38, "PauseQuillon", "Pause Quillon and Transcription Timer ", "Utilities", true, S, ContainerCommand::PauseApplication, 0, G0, nullptr, nullptr},
    // Help
    {50, "QuillonMTHelp", "Quillon MT Help", "Help", true, S, ContainerCommand::ShowHelp, 0, G0, nullptr, "Quillon  MT Online Help"},
    {51, "AboutQuillonMT", "About Quillon MT...", "Help", true, S, ContainerCommand::ShowAbout, 0, G0, nullptr, nullptr},
    {52, "QuillonMTUserGuide", "Quillon MT User Guide", "Help", true, S, ContainerCommand::PdfHelp, 0, G0, nullptr, "Quillon MT Help (PDF Format)"},
    {53, "FeatureNotes", "Feature Notes", "Help", true, S, ContainerCommand::ReleaseNotes, 0, G0, nullptr, "Quillon MT Release Notes"},
    {55, "ReportProblem", "Report Quillon Problem...", "Help", true, S, ContainerCommand::ShowProblemReport, 0, G0, nullptr, nullptr},
    {56, "DownloadMicrosoftDebugger", "Download Microsoft Debugger...", "Help", true, S, ContainerCommand::DownloadDebugger, 0, G0, nullptr, nullptr},
    {154, "Training", "Training", "Help", true, S, ContainerCommand::TrainingLink, 0, G0, nullptr, "Link to Online Quillon MTTraining"},
    {177, "QAReviewTraining", "QA Review Training", "Help", true, S, ContainerCommand::QAReviewTraining, 0, G0, nullptr, ""},
    // Macros
    {58, "RunorEditMacro", "Run or Edit Macro...", "Macros", true, P, 1119, 0, G0, nullptr, nullptr},
    {59, "CustomizeKeyboard", "Customize Keyboard...", "Macros", true, P, 1121, 0, G0, nullptr, "Show Customize Keyboard Dialog"},
    {61, "AutoCorrect", "AutoCorrect...", "Macros", true, F, 1123, 1, G0, nullptr, "Show AutoCorrects Dialog"},
    {63, "WordOptions", "Word Options ...", "Macros", false, F, 1124, 2, G0, nullptr, ""},
    {175, "ToggleTrackChanges", "Toggle Track Changes ..", "Macros", false, D, ContainerCommand::ToggleTrackChanges, 0, G0, nullptr, ""},
    // QA-Review
    {145, "Add In-text Error", "Add In-text Error (Alt+\\)", "QA-Review", false, D, ContainerCommand::AddInTextError, 0, G0, nullptr, ""},
    {148, "Add Error in Grid Only", "Add Error in Grid Only (Alt+Shift+\\)", "QA-Review", false, D, ContainerCommand::AddErrorInGrid, 0, G0, nullptr, ""},
    {149, "Move Cursor to Grid", "Move Cursor to Error Grid (Alt+Shift+Q)", "QA-Review", false, D, ContainerCommand::MoveToErrorGrid, 0, G0, nullptr, ""},
    {150, "Add Comment to Last Error", "Add Comment to Last Error (Alt+Shift+C)", "QA-Review", false, D, ContainerCommand::AddErrorComment, 0, G0, nullptr, ""},
    {151, "Highlight Next Revision", "Highlight Next Revision (Ctrl+Shift+>)", "QA-Review", false, D, ContainerCommand::HighlightNextRevision, 0, G0, nullptr, ""},
    {152, "Highlight Previous Revision", "Highlight Previous Revision (Ctrl+Shift+<)", "QA-Review", false, D, ContainerCommand::HighlightPreviousRevision, 0, G0, nullptr, ""},
    {153, "Undo Selected Revision", "Undo Selected Revision (Ctrl+Shift+?)", "QA-Review", false, D, ContainerCommand::RejectRevision, 0, G0, nullptr, ""},
    {155, "Toggle Displayed Revisions", "Toggle Displayed Revisions (Alt+Shift+H)", "QA-Review", false, D, ContainerCommand::ShowAllRevisions, 0, G0, nullptr, ""},
    {156, "Highlight Next Error", "Highlight Next Error (Alt+Shift+])", "QA-Review", false, D, ContainerCommand::HighlightNextError, 0, G0, nullptr, ""},
    {157, "Hightlight Previous Error", "Hightlight Previous Error (Alt+Shift+[)", "QA-Review", false, D, ContainerCommand::HighlightPreviousError, 0, G0, nullptr, ""},
    {158, "Toggle MT Review Display", "Toggle MT Review Display (Alt+Shift+M)", "QA-Review", false, D, ContainerCommand::ToggleReviewDisplay, 0, G0, nullptr, ""},
    {159, "Toggle 100% Grade", "Toggle 100% Grade (Alt+Shift+0)", "QA-Review", false, D, ContainerCommand::Toggle100PercentGrade, 0, G0, nullptr, ""},
    {174, "Revise Grading Score", "Revise Grading Score (Alt+Shift+X)", "QA-Review", false, D, 0, 0, G0, nullptr, ""},
    // PendingReason
    {160, "Add In-text Pending Reason", "Add In-text Pending Reason (Alt+Shift+V)", "PendingReason", true, D, ContainerCommand::AddInTextPendingReason, 0, G0, nullptr, ""},
    {161, "Add Pending Reason in Grid Only", "Add Pending Reason in Grid Only (Alt+Shift+N)", "PendingReason", false, D, ContainerCommand::AddPendingReasonInGrid, 0, G0, nullptr, ""},
    {162, "Move Cursor to Pending Reason Grid", "Move Cursor to Pending Reason Grid (Alt+Shift+P)", "PendingReason", false, D, ContainerCommand::PendingReasonGrid, 0, G0, nullptr, ""},
    {163, "Add Comment to Last Pending Reason", "Add Comment to Last Pending Reason (Alt+Shift+B)", "PendingReason", false, D, ContainerCommand::AddPendingReasonComment, 0, G0, nullptr, ""},
    {168, "Highlight Next Revision ", "Highlight Next Revision (Ctrl+Shift+>)", "PendingReason", false, D, ContainerCommand::HighlightNextRevision, 0, G0, nullptr, ""},
    {169, "Highlight Previous Revision ", "Highlight Previous Revision (Ctrl+Shift+<)", "PendingReason", false, D, ContainerCommand::HighlightPreviousRevision, 0, G0, nullptr, ""},
    {170, "Undo Selected Revision ", "Undo Selected Revision (Ctrl+Shift+?)", "PendingReason", false, D, ContainerCommand::RejectRevision, 0, G0, nullptr, ""},
    {173, "Toggle Displayed Revisions ", "Toggle Displayed Revisions (Alt+Shift+H)", "PendingReason", false, D, ContainerCommand::ShowAllRevisions, 0, G0, nullptr, ""},
    {164, "Highlight Next Pending Reason", "Highlight Next Pending Reason (Alt+])", "PendingReason", false, D, ContainerCommand::HighlightNextPendingReason, 0, G0, nullptr, ""},
    {165, "Hightlight Previous Pending Reason", "Hightlight Previous Pending Reason (Alt+[)", "PendingReason", false, D, ContainerCommand::HighlightPreviousPendingReason, 0, G0, nullptr, ""},
    {166, "Toggle Pending Reason Display", "Toggle Pending Reason Display (Alt+Shift+J)", "PendingReason", false, D, ContainerCommand::TogglePendingReasonDisplay, 0, G0, nullptr, ""},
    {167, "Resolve Selected Pending Reason", "Resolve Selected Pending Reason (Alt+Shift+G)", "PendingReason", false, D, ContainerCommand::ResolvePendingReason, 0, G0, nullptr, ""},
};
// Loops over the tools end at this count, as the table has no closing row. Ids and names are
// unique, but a message number is not, so a tool can't be found from its command: 138 and 142 both
// send ToggleInstructions, 9 and 10 both post 1117, and 6, 7 and 8 share ShowAudioProgress and
// differ only in wParam (0, 3 and 1). Rows are filled by position, so a field added to ToolRow in
// the middle shifts every later column. The last field may be left out and is then false; rows 33,
// 30 and 29 set it.
const qint32 kToolCount = qint32(sizeof kTools / sizeof kTools[0]);

}  // namespace editor::toolbar
