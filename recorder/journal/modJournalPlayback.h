#pragma once
// modJournalPlayback: replays a loaded script through the journal playback hook. Keys go
// to the system as input messages with their recorded timing once the recorded
// foreground window is back; every other event goes to the playback object, which
// raises it to its owner. The script's end, a window that never comes, or Ctrl+Break
// end the run through the playback object. Its state belongs to the library's component.
#include "recorder/events/clsPlayBackEvents.h"
#include "recorder/journal/JournalHooks.h"

#include <QString>

namespace recorder {

class clsPlayBackWrapper;

namespace modJournalPlayback {

void InitializePlaybackModuleVariables(bool bFirstEvent);
qint32 efnRetrieveScript(clsPlayBackWrapper* objPlayBack, const QString& sScriptFile);
qint32 lfnInitializePlayBack(clsPlayBackWrapper* objPlayBack, qint32 hInstance, qint32 hWordThreadID, bool bStressTest);
journal::LRESULT JournalPlaybackFunc(int nCode, journal::WPARAM wParam, journal::LPARAM lParam);
void PausePlayBack();
void ResumePlayBack();
void UnhookPlayBack();
qint32 lfnUnhookPlayBack();
void CalculatePlayBackTime(double dTimeFromStart, double& dPlayBackTime, double& dDelay);
bool bfnNeedToWaitForWindow(const clsPlaybackEvent& objEvent, int nCode);
void DoNonKeyboardEvent();
void SetFocusToNewThread(win::HWND hWnd);
void SetWaitingOnPreviousEvent(bool bWaiting);
void SetSessionNumber(qint32 lSession);

// The retry timer of frmTimer (tmrRetry, 1000 ms): its tick resumes the replay.
bool RetryTimerEnabled();
// Whether a playback hook is installed, and whether the replay is paused.
bool Hooked();
bool Paused();
// A playback object that goes away ends its run without its end events.
void ForgetPlayBack(const clsPlayBackWrapper* objPlayBack);

}  // namespace modJournalPlayback
}  // namespace recorder
