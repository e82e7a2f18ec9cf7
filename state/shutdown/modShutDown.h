#pragma once
// modShutDown: the end of the state program. Once the request servers were told to end,
// a 500 ms timer ticks ShutDownTimerProc: it waits for the servers and then for the
// editor (each at most 16 ticks), closes the shutdown window and the session
// statistics, offers a downloaded new release once, starts the installer starter or the
// log uploader, then the inactivity notifier after an inactivity shutdown, and ends the
// state program. Programs start from argument lists, never through a shell.
#include "ShutdownHost.h"

#include "platform/http/MaskedSecret.h"
#include "platform/win/Types.h"

#include <QString>

namespace QNMTState::modShutDown {

// Both waits give up on this pass.
constexpr qint16 kLastWaitingPass = 16;

// The surroundings the procedure works in (kept per component, like the setters' values).
void SetHost(ShutdownHost* host);

void SetLoginInfo(const QString& sLogin, const http::MaskedSecret& sPassword, const QString& sServerURL);
// The login-canceled flag is accepted and not used; the folder is kept only when the
// prompt flag is set.
void SetTimerID(quintptr lTimerID, bool bLoginCanceled, bool bPromptForInstall, const QString& sNewInstallDir,
                const QString& sAppPath);
void SetGracePeriods(qint16 nGracePeriods);
void SetLogRoot(const QString& sLogRoot);
void SetQuillonMTHandle(qint32 lProcessID);
void SetInactivityCaption(const QString& sCaption);

// The 500 ms thread timer whose ticks run ShutDownTimerProc in the calling component; 0
// when none could be made.
quintptr CreateShutDownTimer();
// The thread timer's callback; its arguments are not used.
void ShutDownTimerProc(win::HWND hWnd, win::UINT uMsg, quintptr idEvent, win::DWORD dwTime);
// Asks the install question once; the answer also comes back in bInstall.
void CheckUserForInstall(qint16 nGracePeriods, bool& bInstall);
bool bfnDBRRunning();

}  // namespace QNMTState::modShutDown
