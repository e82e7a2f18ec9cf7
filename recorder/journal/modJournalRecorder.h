#pragma once
// modJournalRecorder: the journal record hook of a recording. It turns keystrokes and
// left-button releases in the document window into events of the recorder's list,
// follows the foreground window, ends the recording when F2 is held, and adds
// synthesized keystrokes on request. Its state belongs to the library's component.
#include "recorder/journal/JournalHooks.h"
#include "recorder/journal/RecorderLink.h"

#include <QString>

namespace recorder::modJournalRecorder {

qint32 lfnInitializeRecorder(RecorderLink* objRecorderWrapper, win::HANDLE hInstance, const QString& sScriptFile);
journal::LRESULT JournalRecorderFunc(int nCode, journal::WPARAM wParam, journal::LPARAM lParam);
bool bfnIsKeyEvent(qint32 message);
void AddKeyStrokes(qint32 lVirtualKey, qint16 nNumStrokes, qint32 lType = 0);
void AddKeyStroke(qint32 lVirtualKey, qint32 lType = 0);
void InformRecorderAboutNewDocument(win::HWND hWnd);
qint32 lfnUnhookRecorder();
void UnHookRecorder();
void InitializeRecorderModuleVariables();
double dfnTimeFromStart(double dStart);
EventPtr NextPlayBackEvent();
double RecordingStartTime();
QString vfnWindowInfo(win::HWND hWnd);
// Whether a hook is installed.
bool Recording();
// A recorder that goes away ends its recording unwritten, so the hook never reaches it.
void ForgetRecorder(const RecorderLink* objRecorderWrapper);

}  // namespace recorder::modJournalRecorder
