#pragma once
// modWavePlayer: the wave playback engine. One dictation's audio plays through the
// output device in five buffers of a tenth of a second, each refill bounded by the
// current word of the word-alignment list, silent words skipped, speed and volume
// converted. The device hands buffers back to the hidden "QuillonWavePlayer" window.
// Everything runs on the word processor's user-interface thread.
#include "PlayerPartners.h"

#include "platform/win/Types.h"

#include <QString>
#include <functional>
#include <memory>

namespace modWavePlayer {

// The window-position record of WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
    win::HWND hwnd = 0;
    win::HWND hwndInsertAfter = 0;
    qint32 x = 0, y = 0, cx = 0, cy = 0;
    win::UINT flags = 0;
};

// ---- Wave file and output device
void Initialize(win::HWND hWndPlayer);
std::shared_ptr<WalList> OpenFile(const QString& sFile, const QString& sPath, QString& sErrorMessage);
void CloseFile();
void SetPauseMode(bool pause);
qint32 BytesPerSecond(qint32 nAvgBytesPerSec);
qint32 CurrentBytesPerSecond();
void BuildOutputWaveFormat();
bool bfnOutputBuffersAllocated();
bool bfnInputBufferAllocated();
bool RunningVista();
// How OpenFile makes the word-alignment list when it holds none (the reader unless set).
void setWalListFactory(std::function<std::shared_ptr<WalList>()> factory);

namespace modWavePlayerWindow {
win::HWND CreatePlayerWindow();
win::HWND PlayerWindow();
win::HWND DestroyPlayerWindow();
}  // namespace modWavePlayerWindow

// ---- Playback cycle
bool Play();
void StopPlay();
void ResetAudioPlayer();
bool PlayerStopped();
// Whether the output is playing; false after a start that could not open or feed the device.
bool EnginePlaying();
void PlayToggleRecords(bool bPlay, bool bInitialSetting);
win::LRESULT NewNewWindowProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam);

// ---- Refill (also the byte-read test aid)
qint32 mmRead(quintptr file, char* destination, qint32 count);
qint32 nfnNumBytesToRead(qint32 dataRemaining, qint32 dataRemainingInWord, qint32 previousBytes);

// ---- Speed and volume
void SetAudioSpeed(qint16 nNewSpeed);
void SetAudioVolume(qint16 nNewVolume);
void ForceNormalSpeed(bool bForce);

// ---- Positions, in bytes of the audio data unless said otherwise
qint32 Length();  // sample frames
double TotalAudio();
bool FileSeek(qint32 lPos);  // lPos in sample frames; true only when the seek failed
qint32 CurOffset();
qint32 AudioFilePosition();
qint32 PercentPlayed(double& dSecondsPlayed);
qint32 ByteOffsetToMilliseconds(qint32 lOffset);
qint32 MillisecondsToByteOffset(qint32 lMilliseconds);

// ---- Gray sections
bool InGraySections(const DocumentRange& rngCheck, bool bDeleteForward);
bool bfnRangesOverlap(const DocumentRange& rng1, const DocumentRange& rng2, qint32 lEndExtension);
bool bfnGraySectionDivider(const DocumentRange& rngCheck, qint32 lBoundary, bool bAtOrAfter);

// ---- Registration, globals and test aids
void InitializeModule();
void InitializeWindowPosView();
void SetModuleQuillonMain(std::shared_ptr<PlayerSession> objQuillon);
void SetModuleHighLightRangeObj(std::shared_ptr<HighlightRange> objHighlightRange);
void CleanupModWavePlayer();
void setWordDocument(std::shared_ptr<DictationDocument> document);
std::shared_ptr<DictationDocument> WordDocument();
QString DictationName();
QString DictationPath();
std::shared_ptr<PlayerSession> SessionObject();
void setAppPath(const QString& path);
bool bfnForceCrashEnabled();
void TurnOnForceCrash();
void TestReadBytes();
bool WindowPosOK(const WINDOWPOS& record, const QString& message, const QString& module);

}  // namespace modWavePlayer
