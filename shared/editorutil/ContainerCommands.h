#pragma once
// The messages of the editor's command window (ContainerWindow), by what each asks of the
// editor. The toolbar, the keys, the add-in, the session and the other programs post or send
// them; editor/commands and the main window hold the row that acts on each, which a test
// looks for. A key beside a row is the key that asks for it (a toolbar caption's, or the
// document's shortcut). Other windows count their own messages from WM_USER too (the
// add-in's message window, the process monitor, the state program), so a number alone says
// nothing about its window.
#include "platform/win/Windows.h"

// A row: the name and its number above WM_USER.
#define QUILLON_CONTAINER_COMMANDS(X)                                                \
    /* The work flow */                                                              \
    X(GetNextDictation, 1) /* Alt+N */                                               \
    X(UploadAndGetNext, 2) /* Alt+U */                                               \
    X(SplitDictation, 3) /* Alt+Shift+6; wParam 1: asked by a shortcut */            \
    X(SaveAndClose, 6)                                                               \
    X(ShowWorkQueue, 7) /* Alt+Q */                                                  \
    X(Upload, 11) /* Alt+Shift+U */                                                  \
    X(PendingNote, 13) /* Alt+Y */                                                   \
    X(CreateDictation, 15) /* Alt+Shift+7; wParam 1: asked by a shortcut */          \
    X(UploadAndCreateDictation, 16) /* Alt+Shift+8; wParam 1: asked by a shortcut */ \
    X(ShowAmendment, 21) /* Alt+Shift+A */                                           \
    X(GetHighPriorityDictation, 26) /* Alt+Shift+! */                                \
    X(SplitByShortcut, 28)                                                           \
    X(NextFileDownloaded, 42) /* wParam: the key of a passed string */               \
    X(NewDictationCreated, 43) /* wParam: the key of a passed string */              \
    X(TemplateChooser, 47)                                                           \
    X(CheckHighPriorityMessage, 55)                                                  \
    X(HideWorkQueue, 56)                                                             \
    X(ShowInstructionDialog, 58) /* Alt+Shift+F */                                   \
    /* The editor's windows and the application */                                   \
    X(ShowOptions, 8) /* Alt+O */                                                    \
    X(ShowTranscriptionSearch, 9) /* Alt+Shift+> */                                  \
    X(LinkToNorvane, 10)                                                             \
    X(ShowTranscriptionMetrics, 12) /* Alt+X */                                      \
    X(SetFocusOnDocument, 14)                                                        \
    X(PauseApplication, 23)                                                          \
    X(RestartEditor, 25)                                                             \
    X(ShowAbout, 29)                                                                 \
    X(ShowProblemReport, 30)                                                         \
    X(UnloadPauseForm, 41)                                                           \
    X(RestartWord, 44) /* wParam: the word processor's process id */                 \
    X(EndEditor, 45)                                                                 \
    X(PdfHelp, 50)                                                                   \
    X(ReleaseNotes, 51)                                                              \
    X(DownloadDebugger, 52)                                                          \
    X(ShowHelp, 53)                                                                  \
    X(TrainingLink, 66)                                                              \
    X(QAReviewTraining, 82)                                                          \
    /* The word processor's files, keys and macros */                                \
    X(FileSaveAs, 31)                                                                \
    X(FileOpen, 32)                                                                  \
    X(FileNew, 33)                                                                   \
    X(FilePrint, 34)                                                                 \
    X(AltKey, 35)                                                                    \
    X(EscapeKey, 36)                                                                 \
    X(RecordMacro, 17)                                                               \
    X(CustomizeKeyboard, 18)                                                         \
    X(RunOrEditMacro, 48)                                                            \
    X(StopMacro, 49)                                                                 \
    /* The dialogs */                                                                \
    X(ContactList, 19) /* Alt+C */                                                   \
    X(HeaderDialog, 20) /* Alt+E */                                                  \
    X(MoveToErrorGrid, 22) /* Alt+Shift+Q */                                         \
    X(HeaderSummary, 24)                                                             \
    X(InsertContact, 27) /* Alt+I */                                                 \
    /* The audio and instruction panels */                                           \
    X(AudioPosition, 37) /* wParam: position and length, 16 bits each */             \
    X(ShowAudioProgress, 38) /* Alt+1; wParam: the panel's action */                 \
    X(HideAudioProgress, 39)                                                         \
    X(NormalAudioSpeed, 40)                                                          \
    X(SetPlaySilenceButtons, 46) /* wParam: pressed */                               \
    X(ToggleInstructions, 57) /* Alt+Shift+W */                                      \
    /* The review and its errors */                                                  \
    X(AddInTextError, 60) /* Alt+Backslash */                                        \
    X(AddErrorInGrid, 61) /* Alt+Shift+Backslash */                                  \
    X(AddErrorComment, 62) /* Alt+Shift+C */                                         \
    X(HighlightNextRevision, 63) /* Ctrl+Shift+> */                                  \
    X(HighlightPreviousRevision, 64) /* Ctrl+Shift+< */                              \
    X(RejectRevision, 65) /* Ctrl+Shift+? */                                         \
    X(ShowAllRevisions, 67) /* Alt+Shift+H */                                        \
    X(HighlightNextError, 68) /* Alt+Shift+] */                                      \
    X(HighlightPreviousError, 69) /* Alt+Shift+[ */                                  \
    X(ToggleReviewDisplay, 70) /* Alt+Shift+M */                                     \
    X(Toggle100PercentGrade, 71) /* Alt+Shift+0 */                                   \
    X(ToggleTrackChanges, 81) /* Alt+J */                                            \
    /* The pending reasons */                                                        \
    X(AddInTextPendingReason, 72) /* Alt+Shift+V */                                  \
    X(AddPendingReasonInGrid, 73) /* Alt+Shift+N */                                  \
    X(PendingReasonGrid, 74) /* Alt+Shift+P */                                       \
    X(AddPendingReasonComment, 75) /* Alt+Shift+B */                                 \
    X(HighlightNextPendingReason, 76) /* Alt+] */                                    \
    X(HighlightPreviousPendingReason, 77) /* Alt+[ */                                \
    X(TogglePendingReasonDisplay, 78) /* Alt+Shift+J */                              \
    X(ResolvePendingReason, 79) /* Alt+Shift+G */

namespace ContainerCommand {

enum : win::UINT {
#define QUILLON_CONTAINER_COMMAND_ENUM(name, number) name = win::WM_USER + number,
    QUILLON_CONTAINER_COMMANDS(QUILLON_CONTAINER_COMMAND_ENUM)
#undef QUILLON_CONTAINER_COMMAND_ENUM
};

struct Row {
    win::UINT message;
    const char* name;
};

inline constexpr Row kRows[] = {
#define QUILLON_CONTAINER_COMMAND_ROW(name, number) {name, #name},
    QUILLON_CONTAINER_COMMANDS(QUILLON_CONTAINER_COMMAND_ROW)
#undef QUILLON_CONTAINER_COMMAND_ROW
};

}  // namespace ContainerCommand
#undef QUILLON_CONTAINER_COMMANDS
