#pragma once
// The messages of the editor's command window (ContainerWindow), by what each asks of the
// editor. The toolbar, the keys, the add-in, the session and the other programs post or send
// them; editor/commands and the main window hold the row that acts on each. A key beside a
// name is the key that asks for it (a toolbar caption's, or the document's shortcut). Other
// windows count their own messages from WM_USER too (the add-in's message window, the
// process monitor, the state program), so a number alone says nothing about its window.
#include "platform/win/Windows.h"

namespace ContainerCommand {

enum : win::UINT {
    // The work flow
    GetNextDictation = win::WM_USER + 1,  // Alt+N
    UploadAndGetNext = win::WM_USER + 2,  // Alt+U
    SplitDictation = win::WM_USER + 3,  // Alt+Shift+6; wParam 1: asked by a shortcut
    SaveAndClose = win::WM_USER + 6,
    ShowWorkQueue = win::WM_USER + 7,  // Alt+Q
    Upload = win::WM_USER + 11,  // Alt+Shift+U
    PendingNote = win::WM_USER + 13,  // Alt+Y
    CreateDictation = win::WM_USER + 15,  // Alt+Shift+7; wParam 1: asked by a shortcut
    UploadAndCreateDictation = win::WM_USER + 16,  // Alt+Shift+8; wParam 1: asked by a shortcut
    ShowAmendment = win::WM_USER + 21,  // Alt+Shift+A
    GetHighPriorityDictation = win::WM_USER + 26,  // Alt+Shift+!
    SplitByShortcut = win::WM_USER + 28,
    NextFileDownloaded = win::WM_USER + 42,  // wParam: the key of a passed string
    NewDictationCreated = win::WM_USER + 43,  // wParam: the key of a passed string
    TemplateChooser = win::WM_USER + 47,
    CheckHighPriorityMessage = win::WM_USER + 55,
    HideWorkQueue = win::WM_USER + 56,
    ShowInstructionDialog = win::WM_USER + 58,  // Alt+Shift+F

    // The editor's windows and the application
    ShowOptions = win::WM_USER + 8,  // Alt+O
    ShowTranscriptionSearch = win::WM_USER + 9,  // Alt+Shift+>
    LinkToNorvane = win::WM_USER + 10,
    ShowTranscriptionMetrics = win::WM_USER + 12,  // Alt+X
    SetFocusOnDocument = win::WM_USER + 14,
    PauseApplication = win::WM_USER + 23,
    RestartEditor = win::WM_USER + 25,
    ShowAbout = win::WM_USER + 29,
    ShowProblemReport = win::WM_USER + 30,
    UnloadPauseForm = win::WM_USER + 41,
    RestartWord = win::WM_USER + 44,  // wParam: the word processor's process id
    EndEditor = win::WM_USER + 45,
    PdfHelp = win::WM_USER + 50,
    ReleaseNotes = win::WM_USER + 51,
    DownloadDebugger = win::WM_USER + 52,
    ShowHelp = win::WM_USER + 53,
    TrainingLink = win::WM_USER + 66,
    QAReviewTraining = win::WM_USER + 82,

    // The word processor's files, keys and macros
    FileSaveAs = win::WM_USER + 31,
    FileOpen = win::WM_USER + 32,
    FileNew = win::WM_USER + 33,
    FilePrint = win::WM_USER + 34,
    AltKey = win::WM_USER + 35,
    EscapeKey = win::WM_USER + 36,
    RecordMacro = win::WM_USER + 17,
    CustomizeKeyboard = win::WM_USER + 18,
    RunOrEditMacro = win::WM_USER + 48,
    StopMacro = win::WM_USER + 49,

    // The dialogs
    ContactList = win::WM_USER + 19,  // Alt+C
    HeaderDialog = win::WM_USER + 20,  // Alt+E
    MoveToErrorGrid = win::WM_USER + 22,  // Alt+Shift+Q
    HeaderSummary = win::WM_USER + 24,
    InsertContact = win::WM_USER + 27,  // Alt+I

    // The audio and instruction panels
    AudioPosition = win::WM_USER + 37,  // wParam: position and length, 16 bits each
    ShowAudioProgress = win::WM_USER + 38,  // Alt+1; wParam: the panel's action
    HideAudioProgress = win::WM_USER + 39,
    NormalAudioSpeed = win::WM_USER + 40,
    SetPlaySilenceButtons = win::WM_USER + 46,  // wParam: pressed
    ToggleInstructions = win::WM_USER + 57,  // Alt+Shift+W

    // The review and its errors
    AddInTextError = win::WM_USER + 60,  // Alt+Backslash
    AddErrorInGrid = win::WM_USER + 61,  // Alt+Shift+Backslash
    AddErrorComment = win::WM_USER + 62,  // Alt+Shift+C
    HighlightNextRevision = win::WM_USER + 63,  // Ctrl+Shift+>
    HighlightPreviousRevision = win::WM_USER + 64,  // Ctrl+Shift+<
    RejectRevision = win::WM_USER + 65,  // Ctrl+Shift+?
    ShowAllRevisions = win::WM_USER + 67,  // Alt+Shift+H
    HighlightNextError = win::WM_USER + 68,  // Alt+Shift+]
    HighlightPreviousError = win::WM_USER + 69,  // Alt+Shift+[
    ToggleReviewDisplay = win::WM_USER + 70,  // Alt+Shift+M
    Toggle100PercentGrade = win::WM_USER + 71,  // Alt+Shift+0
    ToggleTrackChanges = win::WM_USER + 81,  // Alt+J

    // The pending reasons
    AddInTextPendingReason = win::WM_USER + 72,  // Alt+Shift+V
    AddPendingReasonInGrid = win::WM_USER + 73,  // Alt+Shift+N
    PendingReasonGrid = win::WM_USER + 74,  // Alt+Shift+P
    AddPendingReasonComment = win::WM_USER + 75,  // Alt+Shift+B
    HighlightNextPendingReason = win::WM_USER + 76,  // Alt+]
    HighlightPreviousPendingReason = win::WM_USER + 77,  // Alt+[
    TogglePendingReasonDisplay = win::WM_USER + 78,  // Alt+Shift+J
    ResolvePendingReason = win::WM_USER + 79,  // Alt+Shift+G
};

}  // namespace ContainerCommand
