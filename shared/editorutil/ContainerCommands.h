#pragma once
// The messages of the editor's command window (ContainerWindow), by what each asks of the
// editor. The toolbar, the keys, the add-in, the session and the other programs post or send
// them; editor/commands and the main window hold the row that acts on each, which a test
// looks for. A key beside a row is the document's shortcut that asks for it; the toolbar's
// keys are its tools' (editor/toolbar/ToolKeys.h). Other windows count their own messages from WM_USER too (the
// add-in's message window, the process monitor, the state program), so a number alone says
// nothing about its window.
#include "platform/win/Windows.h"

// A row: the name, its number above WM_USER, and whether a toolbar tool asks for it (Tool: a
// row of editor/toolbar/ToolTable.cpp posts it; NoTool: the
// program, the session, the add-in or another window sends it). The toolbar's test holds the
// tool rows to this column.
#define QUILLON_CONTAINER_COMMANDS(X)                                                      \
    /* The work flow */                                                                    \
    X(GetNextDictation, 1, Tool)                                                           \
    X(UploadAndGetNext, 2, Tool)                                                           \
    X(SplitDictation, 3, Tool) /* wParam 1: asked by a shortcut */                         \
    X(SaveAndClose, 6, NoTool)                                                             \
    X(ShowWorkQueue, 7, Tool)                                                              \
    X(Upload, 11, Tool)                                                                    \
    X(PendingNote, 13, Tool)                                                               \
    X(CreateDictation, 15, Tool) /* wParam 1: asked by a shortcut */                       \
    X(UploadAndCreateDictation, 16, Tool) /* wParam 1: asked by a shortcut */              \
    X(ShowAmendment, 21, Tool)                                                             \
    X(GetHighPriorityDictation, 26, Tool)                                                  \
    X(SplitByShortcut, 28, NoTool)                                                         \
    X(NextFileDownloaded, 42, NoTool) /* wParam: the key of a passed string */             \
    X(NewDictationCreated, 43, NoTool) /* wParam: the key of a passed string */            \
    X(TemplateChooser, 47, NoTool)                                                         \
    X(CheckHighPriorityMessage, 55, NoTool)                                                \
    X(HideWorkQueue, 56, NoTool)                                                           \
    X(ShowInstructionDialog, 58, Tool)                                                     \
    /* The editor's windows and the application */                                         \
    X(ShowOptions, 8, Tool)                                                                \
    X(ShowTranscriptionSearch, 9, Tool)                                                    \
    X(LinkToNorvane, 10, Tool)                                                             \
    X(ShowTranscriptionMetrics, 12, Tool)                                                  \
    X(SetFocusOnDocument, 14, NoTool)                                                      \
    X(PauseApplication, 23, Tool)                                                          \
    X(RestartEditor, 25, NoTool)                                                           \
    X(ShowAbout, 29, Tool)                                                                 \
    X(ShowProblemReport, 30, Tool)                                                         \
    X(UnloadPauseForm, 41, NoTool)                                                         \
    X(RestartWord, 44, NoTool) /* wParam: the word processor's process id */               \
    X(EndEditor, 45, NoTool)                                                               \
    X(PdfHelp, 50, Tool)                                                                   \
    X(ReleaseNotes, 51, Tool)                                                              \
    X(DownloadDebugger, 52, Tool)                                                          \
    X(ShowHelp, 53, Tool)                                                                  \
    X(TrainingLink, 66, Tool)                                                              \
    X(QAReviewTraining, 82, Tool)                                                          \
    /* The word processor's files, keys and macros */                                      \
    X(FileSaveAs, 31, NoTool)                                                              \
    X(FileOpen, 32, NoTool)                                                                \
    X(FileNew, 33, NoTool)                                                                 \
    X(FilePrint, 34, NoTool)                                                               \
    X(AltKey, 35, NoTool)                                                                  \
    X(EscapeKey, 36, NoTool)                                                               \
    X(RecordMacro, 17, NoTool)                                                             \
    X(CustomizeKeyboard, 18, NoTool)                                                       \
    X(RunOrEditMacro, 48, NoTool)                                                          \
    X(StopMacro, 49, NoTool)                                                               \
    /* The dialogs */                                                                      \
    X(ContactList, 19, NoTool) /* Alt+C */                                                 \
    X(HeaderDialog, 20, NoTool) /* Alt+E */                                                \
    X(MoveToErrorGrid, 22, Tool)                                                           \
    X(HeaderSummary, 24, NoTool)                                                           \
    X(InsertContact, 27, Tool)                                                             \
    /* The audio and instruction panels */                                                 \
    X(AudioPosition, 37, NoTool) /* wParam: position and length, 16 bits each */           \
    X(ShowAudioProgress, 38, Tool) /* wParam: the panel's action */                        \
    X(HideAudioProgress, 39, NoTool)                                                       \
    X(NormalAudioSpeed, 40, NoTool)                                                        \
    X(SetPlaySilenceButtons, 46, NoTool) /* wParam: pressed */                             \
    X(ToggleInstructions, 57, Tool)                                                        \
    /* The review and its errors */                                                        \
    X(AddInTextError, 60, Tool)                                                            \
    X(AddErrorInGrid, 61, Tool)                                                            \
    X(AddErrorComment, 62, Tool)                                                           \
    X(HighlightNextRevision, 63, Tool)                                                     \
    X(HighlightPreviousRevision, 64, Tool)                                                 \
    X(RejectRevision, 65, Tool)                                                            \
    X(ShowAllRevisions, 67, Tool)                                                          \
    X(HighlightNextError, 68, Tool)                                                        \
    X(HighlightPreviousError, 69, Tool)                                                    \
    X(ToggleReviewDisplay, 70, Tool)                                                       \
    X(Toggle100PercentGrade, 71, Tool)                                                     \
    X(ToggleTrackChanges, 81, Tool) /* Alt+J */                                            \
    /* The pending reasons */                                                              \
    X(AddInTextPendingReason, 72, Tool)                                                    \
    X(AddPendingReasonInGrid, 73, Tool)                                                    \
    X(PendingReasonGrid, 74, Tool)                                                         \
    X(AddPendingReasonComment, 75, Tool)                                                   \
    X(HighlightNextPendingReason, 76, Tool)                                                \
    X(HighlightPreviousPendingReason, 77, Tool)                                            \
    X(TogglePendingReasonDisplay, 78, Tool)                                                \
    X(ResolvePendingReason, 79, Tool)

namespace ContainerCommand {

enum : win::UINT {
#define QUILLON_CONTAINER_COMMAND_ENUM(name, number, asker) name = win::WM_USER + number,
    QUILLON_CONTAINER_COMMANDS(QUILLON_CONTAINER_COMMAND_ENUM)
#undef QUILLON_CONTAINER_COMMAND_ENUM
};

enum class Asker { Tool, NoTool };

struct Row {
    win::UINT message;
    const char* name;
    Asker asker;
};

inline constexpr Row kRows[] = {
#define QUILLON_CONTAINER_COMMAND_ROW(name, number, asker) {name, #name, Asker::asker},
    QUILLON_CONTAINER_COMMANDS(QUILLON_CONTAINER_COMMAND_ROW)
#undef QUILLON_CONTAINER_COMMAND_ROW
};

}  // namespace ContainerCommand
#undef QUILLON_CONTAINER_COMMANDS
