#pragma once
// The rows of the work-flow, window and notification commands (WM_USER + 1 to + 59):
// each decides from the work flow's busy flag, the loaded document, the work-queue mode
// and the review interfaces whether to act, and hands the acting to the work flow, the
// document, the state object or the main window.
#include "CommandTargets.h"

#include <functional>

namespace editor {

// What the rows call of the main window; an unset member does nothing.
struct WindowCommands {
    std::function<void()> PauseApplication;
    std::function<void()> UnloadPauseForm;
    std::function<void(bool bRestartFromCurrentInstance, bool bWordCrashed)> RestartQuillon;
    std::function<void(qint32 dwWordPID)> HandleWordCrash;
    std::function<void()> FileSaveAs;
    std::function<void()> FilePrint;
    std::function<void()> ShowWordOpenDialog;
    std::function<void()> ShowWordFileNewDialog;
    std::function<void()> HandleAltKey;
    std::function<void()> HandleEscapeKey;
    std::function<void()> SetFocusOnDocument;
    std::function<void()> LaunchTrainingLink;
    std::function<void()> QAReviewTraining;
    std::function<void()> ShowOptions;
    std::function<void()> ShowFindwell;
    std::function<void()> LinkToNorvane;
    std::function<void()> ShowTranscriptionMetrics;
    std::function<void()> PDFHelp;
    std::function<void()> ReleaseNotes;
    std::function<void()> DownloadDebugger;
    std::function<void(qint32 nAction, bool bToggle)> SetPlaySilenceButtons;
};

// Sets the rows on the command window.
void RegisterWorkFlowCommands(CommandTargets targets, WindowCommands window);
// The review and pending-reason rows (WM_USER + 60 to + 82, and message 0 that revises a
// grading score).
void RegisterReviewCommands(CommandTargets targets, WindowCommands window);
// The dialog and macro rows (+17 to +27, +48, +49).
void RegisterDialogCommands(CommandTargets targets);

}  // namespace editor

namespace modContainerWndProc {
// True when the user's own work is in question: an empty transcriptionist login, a
// dictation with neither an upload login nor a linked document, or the user's own upload
// (exact comparison); also True when it cannot be told.
bool NoMTReview(const editor::CommandTargets& targets);
// Above version 9 the word processor's "AccessVBOM" security value must be set and not 0.
bool HaveAccessToVBAProjects(const QString& sVersion);
}  // namespace modContainerWndProc
