// The wave file, its buffers and word-alignment list, the output device and the hidden
// player window.
#include "PlayerState.h"
#include "PlayerTrace.h"
#include "SpeedProbeWalList.h"
#include "modWavePlayer.h"

#include "platform/audio/Mmio.h"
#include "platform/audio/SpeechRate.h"
#include "platform/audio/WaveFormat.h"
#include "platform/audio/WaveOut.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Rounding.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/clsMemoryLogger.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/platforminfo/clsPlatformInfo.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

using namespace audio;
using trace::Procedure;

namespace modWavePlayer {
namespace {

constexpr const char* windowClass = "QuillonWavePlayer";

// An empty make means that no factory was set, and readWordAlignment then builds a
// SpeedProbeWalList.
struct Factory {
    std::function<std::shared_ptr<WalList>()> make;
};
Factory& walFactory() { return transcription::libraryContext().module<Factory>(); }

struct WindowState {
    // 0 while there is no window; PlayerWindow puts it back to 0 once the window is gone.
    win::HWND hwnd = 0;
};
WindowState& windowState() { return transcription::libraryContext().module<WindowState>(); }

void trace2(const QString& source, const QString& text) { PlayerTrace(source, text, 2); }

// The file just opened is closed again and the rest taken back as CloseFile does.
std::shared_ptr<WalList> failOpen(const QString& source, QString& sErrorMessage, const QString& message) {
    State& s = state();
    // The handle is closed here because CloseFile closes it only when fFileOpen is set, which
    // OpenFile does as its last step. Setting it to 0 keeps OpenFile's own cleanup from closing it
    // a second time.
    mmioClose(s.hmmioIn, 0);
    s.hmmioIn = 0;
    CloseFile();
    sErrorMessage = message;
    logError(source, message);
    return nullptr;
}

// Gives the list its settings and reads the wal file beside the wave file. It needs the audio
// length and byte rate, so OpenFile calls it after both are known.
void readWordAlignment(State& s, const QString& source, QString& sErrorMessage) {
    trace2(source, QStringLiteral("Setting up objWALTimes"));
    // CloseFile leaves the list in place, so the next file read goes into the same object, and a
    // factory set in the meantime is not asked.
    if (!s.objWALTimes) {
        s.objWALTimes = walFactory().make ? walFactory().make() : std::make_shared<SpeedProbeWalList>();
    }
    WalList& wal = *s.objWALTimes;
    // The last three characters give way to wal: letter.wav becomes letter.wal. The min keeps the
    // cut within a name shorter than three characters.
    const QString path = s.m_sFilePath + QLatin1Char('/') + s.m_sFileName.chopped(std::min<qsizetype>(3, s.m_sFileName.size())) +
                         QStringLiteral("wal");
    const auto& logs = trace::current().appTrace();
    wal.setAppPath(s.m_sAppPath);
    wal.setGlobalLogFile(logs.detailLogPath);
    wal.setGlobalSummaryFile(logs.summaryLogPath);
    wal.setQNTraceLevel(TRACE_LEVEL(TraceLevel()));
    // With no main object the setting is off.
    wal.setInsertOneSpaceAfterPeriod(s.m_objQuillonMain && s.m_objQuillonMain->InsertOneSpaceAfterPeriod());
    wal.setWAVFileLen(s.audioLength);
    modAppTrace::GlobalTrace(source, QStringLiteral("Setting up objWALTimes. WAVFileLen = ") + QString::number(wal.WAVFileLen()));
    wal.setBytesPerSecond(s.nBytesPerSecond);
    qint32 result = 0;
    wal.ReadWalFile(path, result);
    // A list that cannot be read is deleted, so the next read rebuilds it from the draft.
    while (result != 0 && QFileInfo::exists(path)) {
        // When the read after the removal succeeds, sErrorMessage still holds the first failure
        // while OpenFile returns the list. The returned pointer, not the message, tells whether
        // the open worked.
        const bool removed = QFile::remove(path);
        sErrorMessage = QStringLiteral("Error Processing WAL File: \r\n") + wal.ErrorMsg();
        logError(source, sErrorMessage);
        logError(source, QStringLiteral("Deleted Wl file is") + path);
        // A file that can't be removed would fail in the same way again and keep the loop running
        // without end.
        if (!removed) break;
        wal.ReadWalFile(path, result);
    }
}

}  // namespace

// The library's context lasts as long as the process and keeps its module state, so it is
// looked up once: every step of a refill asks for it.
State& state() {
    static State& s = transcription::libraryContext().module<State>();
    return s;
}

// Takes effect when the next list is built; a list already in the state stays. An empty function
// brings back the default reader.
void setWalListFactory(std::function<std::shared_ptr<WalList>()> factory) { walFactory().make = std::move(factory); }

void logError(const QString& source, const QString& message, qint32 severity) {
    modAppTrace::GlobalErrorsLog(source, message, severity, true, true);
}

QString hexAddress(const void* address) { return QString::number(quintptr(address), 16).toUpper(); }
QString flag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString waveErrorText(MMRESULT error) {
    char text[256] = {};
    waveOutGetErrorText(error, text, sizeof text);
    // The explicit size takes all 256 characters, nulls included. The state keeps that padded
    // text, while the caller gets it with the nulls stripped.
    QString result = QString::fromLatin1(text, sizeof text);
    state().m_sWaveErrorText = result;
    return modAppTrace::StripNulls(result);
}

QString badDeviceText() {
    QString text = QStringLiteral("Quillon is currently unable to play audio on this computer.  Please ensure that your "
                                  "audio software is properly installed");
    // The full stop is added after this choice, so the short and the long sentence both end
    // properly.
    if (RunningVista())
        text += QStringLiteral(" and that you have securely plugged an audio speaker or headphone into the audio plug "
                               "of your computer");
    return text + QLatin1Char('.');
}

// Sets the state to idle without closing anything, so it belongs before the first open. Clearing
// fDeviceOpen or fFileOpen while something is open would make CloseFile pass over it.
void Initialize(win::HWND hWndPlayer) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.Initialize"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        State& s = state();
        // OpenOutputDevice names this window as the receiver of the device's messages.
        s.m_hWndPlayer = hWndPlayer;
        s.fPlaying = s.fFileOpen = s.fDeviceOpen = s.m_bReset = false;
        PlayerTrace(proc.source(), QStringLiteral("Setting m_bResetInProcess = FALSE"), 4);
        s.m_bResetInProcess = false;
        s.m_lPlayStartOffset = 0;
    });
}

// Opens the wave file, reads its format, finds its audio data, sizes the buffers and reads the
// word alignment, in that order because each step uses values from those before. It returns null
// with sErrorMessage set when a check fails. The previous file has to be closed first, since the
// handle and fBuffersAllocated are overwritten here.
std::shared_ptr<WalList> OpenFile(const QString& sFile, const QString& sPath, QString& sErrorMessage) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.OpenFile"));
    return proc.topLevel([&]() -> std::shared_ptr<WalList> {
        forms::DefaultPointerOnError pointer;
        const QString& source = proc.source();
        State& s = state();
        // A file whose open did not finish is not left open.
        struct CloseUnlessOpened {
            State& s;
            ~CloseUnlessOpened() {
                // Runs on every way out of the lambda, exceptions included. Only a handle still
                // open without fFileOpen is closed, so a finished open keeps its file.
                if (!s.fFileOpen && s.hmmioIn) {
                    mmioClose(s.hmmioIn, 0);
                    s.hmmioIn = 0;
                }
            }
        } closer{s};
        proc.step();
        trace2(source, clsMemoryLogger().sfnFormattedDetails(QStringLiteral("***** Opening ") + sFile +
                                                            QStringLiteral(" *******")) + QStringLiteral("\r\n"));
        s.m_bForceCrash = s.fBuffersAllocated = s.m_bPauseMode = s.m_bWomDoneMutex = false;
        // The counts belong to one file; SetAudioSpeed reports the pedal count in its trace line.
        s.m_nPedalPumps = s.m_nReadCount = s.m_lReadTimeTotal = s.m_nWriteCount = s.m_lWriteTimeTotal = 0;
        s.m_sFilePath = sPath;
        s.m_sFileName = sFile;
        if (bfnForceCrashEnabled()) TurnOnForceCrash();
        s.m_sFullFileName = sPath + QLatin1Char('/') + sFile;
        if (sFile.isEmpty()) {
            sErrorMessage = QStringLiteral("No soundfile specified.");
            return nullptr;
        }

        proc.step();
        trace2(source, QStringLiteral("mmioOpen called"));
        MMIOINFO info;
        s.hmmioIn = mmioOpen(s.m_sFullFileName, &info, MMIO_READ);
        if (!s.hmmioIn) {
            sErrorMessage = QStringLiteral("Error opening sound file: ") + s.m_sFullFileName +
                            (info.wErrorRet == MMIOERR_FILENOTFOUND
                                 ? QStringLiteral(". File not found.")
                                 : QStringLiteral(". rc = ") + QString::number(info.wErrorRet));
            logError(source, sErrorMessage);
            return nullptr;
        }
        MMCKINFO riff;
        // Only a RIFF chunk whose form type is WAVE is accepted, so another kind of RIFF file
        // fails here.
        riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
        if (mmioDescend(s.hmmioIn, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR)
            return failOpen(source, sErrorMessage, s.m_sFullFileName + QStringLiteral(" is not a wave file"));
        MMCKINFO chunk;
        // A chunk id has four characters, so the space after fmt is part of it.
        chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
        if (mmioDescend(s.hmmioIn, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
            return failOpen(source, sErrorMessage, QStringLiteral("Couldn't get format chunk in ") + s.m_sFullFileName);

        // The record's first 18 bytes are all that is used; a longer chunk is read no
        // further, and one too short to hold the fixed 16 bytes is no format at all.
        proc.step();
        // Zeroed first, so a plain 16-byte chunk leaves cbSize at 0.
        char format[sizeof(WAVEFORMATEX)] = {};
        // A 40-byte chunk is cut to 18 bytes and a 16-byte one is read whole, so the read neither
        // overruns the buffer nor runs into the next chunk.
        const LONG wanted = LONG(std::min<DWORD>(chunk.cksize, sizeof format));
        const LONG got = mmioRead(s.hmmioIn, format, wanted);
        if (got == -1 || got < 16)
            return failOpen(source, sErrorMessage, QStringLiteral("Error reading format of ") + s.m_sFullFileName);
        // Moves to the end of the format chunk however much of it was read. The search for the
        // data chunk goes on from there, so the data has to follow the format.
        mmioAscend(s.hmmioIn, &chunk, 0);
        std::memcpy(&s.OriginalWaveFormatStruct, format, sizeof format);
        const WAVEFORMATEX& f = s.OriginalWaveFormatStruct;
        s.m_nSpeechInputKind = speechInputKind(f);

        // The rounded rate has to be stored before the trace module and the word-alignment list
        // receive it further down.
        s.nBytesPerSecond = BytesPerSecond(qint32(f.nAvgBytesPerSec));
        s.m_lSamplesPerSecond = qint32(f.nSamplesPerSec);
        trace2(source, QStringLiteral("OriginalWaveFormatStruct: cbSize> %1 AvgBytes> %2 Align> %3 Channels> %4 Samples> "
                                      "%5 BitsperSec> %6 FormatTag> %7")
                           .arg(f.cbSize).arg(f.nAvgBytesPerSec).arg(f.nBlockAlign).arg(f.nChannels)
                           .arg(f.nSamplesPerSec).arg(f.wBitsPerSample).arg(f.wFormatTag));
        modAppTrace::SetBytesPerSecond(s.nBytesPerSecond);

        // Clears what the format search left in the record before it is used for the next search.
        chunk = MMCKINFO{};
        chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
        if (mmioDescend(s.hmmioIn, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
            return failOpen(source, sErrorMessage, QStringLiteral("Couldn't get data chunk in ") + s.m_sFullFileName);
        trace2(source, QStringLiteral("mmioSeek sets hmmioIn position to dataOffset of WAV file"));
        // A seek of 0 from the current position moves nothing and returns where the audio bytes
        // begin. With a 16-byte format chunk and no other chunks, that is 12 + 24 + 8 = 44.
        s.dataOffset = mmioSeek(s.hmmioIn, 0, SEEK_CUR_ORIGIN);
        // Counts the audio bytes alone, without the headers in front of them.
        s.audioLength = qint32(chunk.cksize);
        trace2(source, QStringLiteral("DataOffset: %1.  AudioLength: %2. Total: %3")
                           .arg(s.dataOffset).arg(s.audioLength).arg(qint64(s.dataOffset) + s.audioLength));

        proc.step();
        // About a tenth of a second for mono sound. For 16-bit mono at 11025 samples a second, 2 *
        // 11025 * 1 * 0.1 gives 2205.
        const qint32 size = rt::CLng(double(f.nBlockAlign) * double(f.nSamplesPerSec) * double(f.nChannels) * 0.1);
        // Has to come before the remainder below, which would divide by zero.
        if (f.nBlockAlign == 0) rt::raise(11);
        // Cut down to whole sample blocks, so that no buffer ends inside one: 2205 with blocks of
        // 2 becomes 2204.
        s.m_nInputBufferSize = size - size % qint32(f.nBlockAlign);
        modAppTrace::GlobalTrace(source, QStringLiteral("m_nInputBufferSize = ") + QString::number(s.m_nInputBufferSize));
        // With audio control on, the output buffer has five times the input size, 11020 for 2204,
        // and the device gets the converted format. With it off, the sizes are equal and
        // OpenOutputDevice uses the file's own format.
        if (s.m_bAudioControlEnabled) {
            s.m_nOutputBufferSize = 5 * s.m_nInputBufferSize;
            BuildOutputWaveFormat();
        } else {
            s.m_nOutputBufferSize = s.m_nInputBufferSize;
        }

        proc.step();
        // The input buffer is asked for only with audio control on. On failure fFileOpen is still
        // false, so the cleanup object closes the file.
        if (!bfnOutputBuffersAllocated() || (s.m_bAudioControlEnabled && !bfnInputBufferAllocated())) {
            sErrorMessage = QStringLiteral("Unable to allocate memory for audio buffers.");
            logError(source, sErrorMessage);
            return nullptr;
        }
        // Tells CloseFile that there are buffers to free, so it is set only once all of them
        // exist.
        s.fBuffersAllocated = true;

        proc.step();
        readWordAlignment(s, source, sErrorMessage);
        trace2(source, QStringLiteral("Successfully read WALFile"));
        // From here the cleanup object leaves the handle alone, and closing it is up to CloseFile.
        s.fFileOpen = true;
        trace2(source, QStringLiteral("Exiting function"));
        trace2(source, clsMemoryLogger().sfnFormattedDetails(QStringLiteral("Exiting modWavePlayer.OpenFile.  ")) +
                           QStringLiteral("\r\n"));
        return s.objWALTimes;
    });
}

// Closes the device, then the file, then frees the buffers. Each part is guarded by its own flag,
// so a call with nothing open, or from failOpen halfway through an open, skips what isn't there.
void CloseFile() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.CloseFile"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const QString& source = proc.source();
        State& s = state();
        if (s.fDeviceOpen) {
            // The device gives every buffer back before they are freed, and closes empty.
            proc.step();
            // The reset ends playback and marks the queued buffers as done. Without it,
            // unpreparing a queued header or closing the device would fail because sound is still
            // playing.
            waveOutReset(s.m_hWaveOut);
            NoteDeviceReset();
            StopPlayClock(false);
            // Headers that were never prepared are passed over.
            for (WAVEHDR& header : s.OutputDeviceHeaders)
                if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(s.m_hWaveOut, &header, sizeof header);
            // Nothing is queued after the reset, so the count and the waiting completions must not
            // carry over to the next file.
            s.m_nBuffersInQueue = 0;
            s.waitingCompletions.clear();
            s.fPlaying = s.m_bReset = s.m_bResetInProcess = false;
            trace2(source, QStringLiteral("waveOutClose called!!!\r\n"));
            const MMRESULT rc = waveOutClose(s.m_hWaveOut);
            trace2(source, QStringLiteral("waveOutClose return: ") + QString::number(rc));
            s.fDeviceOpen = false;
        }
        if (s.fFileOpen) {
            proc.step();
            trace2(source, QStringLiteral("mmioClose called"));
            if (s.m_objQuillonMain)
                trace2(source, s.m_objQuillonMain->MemoryLogger().sfnFormattedDetails(
                                   QStringLiteral("****** Closing ") + s.m_sFullFileName + QStringLiteral(" ******")) +
                                   QStringLiteral("\r\n"));
            mmioClose(s.hmmioIn, 0);
            s.hmmioIn = 0;
        }
        s.fFileOpen = false;
        // Freed only after the device is closed, since until then it could still be reading from
        // them.
        if (s.fBuffersAllocated) {
            trace2(source, QStringLiteral("Freeing output buffers."));
            FreeOutputBuffers();
            // Follows the same condition as the allocation in OpenFile, so the setting should not
            // change while a file is open.
            if (s.m_bAudioControlEnabled) {
                trace2(source, QStringLiteral("Freeing input buffer"));
                FreeInputBuffer();
            }
            s.fBuffersAllocated = false;
        }
        // Takes back the rate that OpenFile gave to the trace module.
        modAppTrace::ClearBytesPerSecond();
        trace2(source, QStringLiteral("Exiting Sub."));
    });
}

void SetPauseMode(bool pause) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.SetPauseMode"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        // Only the flag changes here; the device is neither paused nor restarted by this call.
        state().m_bPauseMode = pause;
    });
}

qint32 BytesPerSecond(qint32 nAvgBytesPerSec) {
    // Integer division rounds down to whole thousands: 22050 becomes 22000, and a rate below 1000
    // becomes 0. Anything that divides by the result has to allow for 0.
    const qint32 result = nAvgBytesPerSec / 1000 * 1000;
    trace2(QStringLiteral("modWavePlayer.BytesPerSecond"), QStringLiteral("BytesPerSecond = ") + QString::number(result));
    return result;
}

qint32 CurrentBytesPerSecond() { return state().nBytesPerSecond; }

// The converter's output exactly: 16-bit mono at the file's own rate, whatever the
// file's coding and channels (the rounded byte rate is the file's, not the output's).
void BuildOutputWaveFormat() {
    State& s = state();
    s.OutputWaveFormatStruct = pcm16Mono(DWORD(s.m_lSamplesPerSecond));
    // The converter is told the file's own rate and channel count, because that is the form in
    // which its input arrives.
    ConfigureSpeech(s.OriginalWaveFormatStruct.nSamplesPerSec, s.OriginalWaveFormatStruct.nChannels);
}

bool bfnOutputBuffersAllocated() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.bfnOutputBuffersAllocated"));
    return proc.topLevel([&] {
        State& s = state();
        try {
            // assign sets every byte to 0, including those of a buffer that already had this size,
            // so no sound from an earlier file stays behind. The spare buffer has the same size as
            // the others.
            s.m_pSpareOutputBuffer.assign(size_t(s.m_nOutputBufferSize), 0);
            for (auto& buffer : s.OutputBuffers) buffer.assign(size_t(s.m_nOutputBufferSize), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    });
}

bool bfnInputBufferAllocated() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.bfnInputBufferAllocated"));
    return proc.topLevel([&] {
        try {
            state().m_pInputBuffer.resize(size_t(state().m_nInputBufferSize));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    });
}

void FreeOutputBuffers() {
    State& s = state();
    // Swapping with an empty vector gives the memory back; clear would keep it reserved.
    for (auto& buffer : s.OutputBuffers) std::vector<char>().swap(buffer);
    std::vector<char>().swap(s.m_pSpareOutputBuffer);
}

void FreeInputBuffer() { std::vector<char>().swap(state().m_pInputBuffer); }

// True for every system with major version 6. That covers Windows 7 and 8 as well as Vista, since
// they are 6.1 and 6.2.
bool RunningVista() {
    Procedure proc(QStringLiteral("modWavePlayer.RunningVista"));
    return proc.logged([&] {
        platforminfo::clsPlatformInfo info;
        const auto& logs = trace::current().appTrace();
        info.Init(logs.detailLogPath, logs.summaryLogPath, logs.logFolder, TRACE_LEVEL(TraceLevel()));
        return info.MajorVersion() == 6;
    });
}

// Returns true with fDeviceOpen set, or shows the user a message and returns false. Its trace
// lines carry the name of Play.
bool OpenOutputDevice() {
    State& s = state();
    const QString source = QStringLiteral("modWavePlayer.Play");
    trace2(source, QStringLiteral("Before calling waveOutOpen"));
    // Has to match what fills the output buffers: converted sound with audio control on, the
    // file's own bytes with it off.
    const WAVEFORMATEX& format = s.m_bAudioControlEnabled ? s.OutputWaveFormatStruct : s.OriginalWaveFormatStruct;
    // The device reports finished buffers as messages to m_hWndPlayer, so Initialize must have
    // stored a window first.
    const MMRESULT rc = waveOutOpen(&s.m_hWaveOut, WAVE_MAPPER, &format, s.m_hWndPlayer, 0, CALLBACK_WINDOW);
    trace2(source, QStringLiteral("After calling waveOutOpen"));
    if (rc == MMSYSERR_NOERROR) {
        s.fDeviceOpen = true;
        return true;
    }
    const QString text = waveErrorText(rc);
    constexpr qint32 systemModal = 4096;
    // A busy device and a missing one get advice the user can act on; other errors show the number
    // and the system's text.
    if (rc == MMSYSERR_ALLOCATED) {
        modAppTrace::MsgBox(QStringLiteral("Your computer's audio player is currently playing other audio.  Please either "
                                           "turn the other audio off or wait until it completes."),
                            systemModal, QStringLiteral("Quillon"), 3);
    } else if (rc == MMSYSERR_BADDEVICEID) {
        modAppTrace::MsgBox(badDeviceText(), systemModal, {}, 3);
    } else {
        modAppTrace::MsgBox(QStringLiteral("Error ") + QString::number(rc) + QStringLiteral(" returned from waveOutOpen:\r\n") +
                                text,
                            systemModal, {}, 3);
        // For a refused format a second box shows the file's format number beside the device's
        // supported formats, a bit mask printed as a decimal number.
        if (rc == WAVERR_BADFORMAT) {
            WAVEOUTCAPS caps;
            waveOutGetDevCaps(WAVE_MAPPER, &caps, sizeof caps);
            modAppTrace::MsgBox(QStringLiteral("Format number: ") + QString::number(format.wFormatTag) +
                                    QStringLiteral(". Formats supported: ") + QString::number(caps.dwFormats),
                                systemModal, {}, 3);
        }
    }
    return false;
}

namespace modWavePlayerWindow {

// Makes the window once and returns the kept handle after that. Whether the kept window still
// exists is checked in PlayerWindow.
win::HWND CreatePlayerWindow() {
    WindowState& w = windowState();
    if (w.hwnd) return w.hwnd;
    w.hwnd = win::CreateWindowEx(0x4 /* WS_EX_NOPARENTNOTIFY */, QString::fromLatin1(windowClass),
                                 QString::fromLatin1(windowClass), 0, QRect(), 0, &NewNewWindowProc);
    return w.hwnd;
}

// Drops a handle whose window is gone, so that the next CreatePlayerWindow makes a new one.
win::HWND PlayerWindow() {
    WindowState& w = windowState();
    if (w.hwnd && !win::IsWindow(w.hwnd)) w.hwnd = 0;
    return w.hwnd;
}

win::HWND DestroyPlayerWindow() {
    WindowState& w = windowState();
    // SendMessage returns only after the window has handled the message, so the check below sees
    // the outcome: 0 if the window is gone, its handle if it is still there.
    if (w.hwnd && win::IsWindow(w.hwnd)) win::SendMessage(w.hwnd, win::WM_CLOSE, 0, 0);
    return PlayerWindow();
}

}  // namespace modWavePlayerWindow

}  // namespace modWavePlayer
