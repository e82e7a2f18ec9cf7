#pragma once
// The keys of the toolbar's tools. A key runs its tool as a click does, anywhere in the main
// window while the tool may be used, shown or hidden (the tools that have shortcuts are hidden
// for their keys); of the tools that share a key, the first enabled one that is shown, else the
// first enabled one. Each tool's caption names its key as the user reads it, and the toolbar's
// test holds the captions to these rows. Keys in QKeySequence's portable text, in band order.
#include <QtGlobal>

namespace editor::toolbar {

struct ToolKey {
    qint32 tool;  // the tool's id in kTools
    const char* key;
};

inline constexpr ToolKey kToolKeys[] = {
    // qnToolbar
    {10, "Alt+S"},  // PlaySilentPartsN
    {9, "Alt+S"},  // PlaySilentPartsR
    {33, "Alt+Shift+6"},  // SplitDictation
    {30, "Alt+Shift+8"},  // Uploadcurrenttranscriptionandc
    {29, "Alt+Shift+7"},  // Createnewdocumentwithnodictated
    {37, "Alt+Shift+Q"},  // MoveCursorToQA
    // AudioMenu
    {1, "Alt+A"},  // Play
    {2, "Alt+P"},  // Pause
    {3, "Alt+D"},  // RewindToBegin
    {4, "Alt+G"},  // Rewind
    {5, "Alt+F"},  // FastForward
    {6, "Alt+1"},  // ShowAudionProgress
    // Editmenu
    {12, "Alt+Shift+:"},  // InsertColon
    {13, "Alt+."},  // InsertPeriod
    {14, "Alt+,"},  // InsertComma
    {15, "Alt+L"},  // Capitalize
    {16, "Alt+Shift+L"},  // Lowercase
    {17, "Alt+K"},  // MoveTextCursor
    {18, "Alt+Shift+K"},  // MoveVoiceCursor
    {20, "Alt+I"},  // InsertContact
    {21, "Alt+M"},  // InsertTemplate
    // DictationMenu
    {25, "Alt+Q"},  // ViewWorkQueue
    {26, "Alt+N"},  // GetNextDictation
    {27, "Alt+U"},  // Uploadcurrentdictationandgetnext
    {28, "Alt+Shift+U"},  // UploadCurrentDictation
    {31, "Alt+Shift+A"},  // ShowAmendmentDialog
    {34, "Alt+Shift+!"},  // RetriveHighpriority
    {138, "Alt+Shift+W"},  // ShowInstructions
    {139, "Alt+Shift+F"},  // ShowInstructuionsDialog
    {142, "Alt+Shift+W"},  // HideInstructions
    // Utilities
    {22, "Alt+Y"},  // AddPending
    {32, "Alt+X"},  // TranscriptionMetrics
    {35, "Alt+O"},  // QuillonMTOption
    {24, "Alt+Shift+>"},  // SearchforDictation
    // QA-Review
    {145, "Alt+\\"},  // Add In-text Error
    {148, "Alt+Shift+\\"},  // Add Error in Grid Only
    {149, "Alt+Shift+Q"},  // Move Cursor to Grid
    {150, "Alt+Shift+C"},  // Add Comment to Last Error
    {151, "Ctrl+Shift+>"},  // Highlight Next Revision
    {152, "Ctrl+Shift+<"},  // Highlight Previous Revision
    {153, "Ctrl+Shift+?"},  // Undo Selected Revision
    {155, "Alt+Shift+H"},  // Toggle Displayed Revisions
    {156, "Alt+Shift+]"},  // Highlight Next Error
    {157, "Alt+Shift+["},  // Hightlight Previous Error
    {158, "Alt+Shift+M"},  // Toggle MT Review Display
    {159, "Alt+Shift+0"},  // Toggle 100% Grade
    {174, "Alt+Shift+X"},  // Revise Grading Score
    // PendingReason
    {160, "Alt+Shift+V"},  // Add In-text Pending Reason
    {161, "Alt+Shift+N"},  // Add Pending Reason in Grid Only
    {162, "Alt+Shift+P"},  // Move Cursor to Pending Reason Grid
    {163, "Alt+Shift+B"},  // Add Comment to Last Pending Reason
    {168, "Ctrl+Shift+>"},  // Highlight Next Revision
    {169, "Ctrl+Shift+<"},  // Highlight Previous Revision
    {170, "Ctrl+Shift+?"},  // Undo Selected Revision
    {173, "Alt+Shift+H"},  // Toggle Displayed Revisions
    {164, "Alt+]"},  // Highlight Next Pending Reason
    {165, "Alt+["},  // Hightlight Previous Pending Reason
    {166, "Alt+Shift+J"},  // Toggle Pending Reason Display
    {167, "Alt+Shift+G"},  // Resolve Selected Pending Reason
};

}  // namespace editor::toolbar
