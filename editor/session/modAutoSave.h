#pragma once
// modAutoSave: while a dictation is open, a copy of the document (its Rich Text Format
// bytes from the framer) is written to the dictation's auto-save file at the session's
// interval, only once the user has not typed for more than 5000 ms (else it tries again
// 15000 ms later), and in the review and pending-reason modes the review grids are saved
// beside it. The session start-up and the crash handling copy every auto-save file over
// its document, so an editor that died gets the correction back.
#include "platform/win/Types.h"

#include <QString>
#include <functional>

namespace modAutoSave {

inline constexpr qint32 kIdleMs = 5000;
inline constexpr qint32 kBusyRetryMs = 15000;
// The busy refusals after which a tick is tried again soon, logged with severity 4.
inline constexpr qint32 kErrCallRejected = qint32(0x80010001);
inline constexpr qint32 kErrFramerModal = qint32(0x80041108);
inline constexpr qint32 kErrInputSyncCall = qint32(0x8001010D);

// What a tick asks of the session: the transcription session's last keystroke (tick
// count, 0 when it cannot tell), the session settings' mode and interfaces, the state
// object's flags and the dialog controller's grid saves. An unset member reads as 0,
// false or nothing to save.
struct Session {
    std::function<qint32()> timeOfLastKeystroke;
    std::function<qint32()> workQueueMode;
    std::function<qint32()> pendingReasonInterface;
    std::function<qint32()> qaReviewInterface;
    std::function<bool()> enabledForMTReview;
    std::function<bool()> isVersionGraded;
    std::function<void()> savePendingReasonXML;
    std::function<void()> saveMTReviewXML;
    std::function<void()> saveQAReviewXML;
};
void SetSession(Session session);

void InitAutoSave(const QString& sAutoSavePath, qint32 nMinutesBetweenSaves);
void StopAutoSave();
void RestartTimer(qint32 lInterval);
void DisableTimer();
void DoAutoSave(win::HWND hWnd, win::UINT uMsg, win::ULONG_PTR idEvent, win::DWORD dwTime);
void SaveFile();
// Writes the auto-save copy at once when auto-save is on; false (nothing written) when it is off.
bool SaveNowIfOn();
// The copy written at once, as Ctrl+S and the upload ask. A full disk comes back as DiskFull,
// for the caller to tell, and counts as told for the copies the timer writes; any other
// failure goes up.
enum class SavedByHand { Saved, Off, DiskFull };
SavedByHand SaveNow();
// Ctrl+S: SaveNow, a full disk told in its box each time.
SavedByHand SaveByHand();
// The folder the copy is kept in.
QString CopyFolder();
bool ApplicationIsIdle();
qint32 TimeOfLastKeystroke();
bool ProcessBlocked();

// What the module holds (for the main window's state and tests).
win::ULONG_PTR TimerID();
qint32 Interval();
QString AutoSavePath();

}  // namespace modAutoSave
