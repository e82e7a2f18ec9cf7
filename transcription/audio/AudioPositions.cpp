// Positions in the audio data: its length, the read position, seeks, the share played
// and the conversions between byte offsets and milliseconds.
#include "PlayerState.h"
#include "PlayerTrace.h"
#include "modWavePlayer.h"

#include "platform/audio/Mmio.h"
#include "platform/audio/SpeechRate.h"
#include "platform/audio/WaveOut.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/windows/TranscriptionContext.h"

#include <cmath>

using namespace audio;
using trace::Procedure;

namespace modWavePlayer {
namespace {

constexpr qint32 overflow = 6, divisionByZero = 11;

// Positions are computed in 64 bits and narrowed here: 2147483648 raises error 6 where a plain
// cast would wrap to a negative position.
qint32 checked(qint64 value) {
    if (value < INT32_MIN || value > INT32_MAX) rt::raise(overflow);
    return qint32(value);
}

// While a play runs, the position being heard (the play clock the highlight follows);
// otherwise the read position. With no file open, the start (a closed file is not asked).
qint32 readPosition() {
    State& s = state();
    if (!s.fFileOpen) return 0;
    const qint64 heard = HeardOffset();
    if (heard >= 0) return checked(heard);
    // Seeking by 0 from the current place moves nothing and returns the file position. Taking off
    // dataOffset leaves the offset within the audio: 1044 with data at 44 gives 1000.
    return checked(qint64(mmioSeek(s.hmmioIn, 0, SEEK_CUR_ORIGIN)) - s.dataOffset);
}

}  // namespace

// Gives the length in blocks, not bytes: 32000 bytes with nBlockAlign 2 are 16000. Integer
// division by zero is undefined, so a zero nBlockAlign is raised as error 11 first.
qint32 Length() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.Length"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const State& s = state();
        proc.step();
        if (s.OriginalWaveFormatStruct.nBlockAlign == 0) rt::raise(divisionByZero);
        return s.audioLength / qint16(s.OriginalWaveFormatStruct.nBlockAlign);
    });
}

// Gives the length in seconds: 32000 bytes at 16000 a second are 2.0. A failure is logged and
// comes back as NaN, which a caller has to test with std::isnan, since NaN equals nothing, itself
// included.
double TotalAudio() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.TotalAudio"));
    const State& s = state();
    try {
        const QString key = QStringLiteral("TotalAudio");
        if (modAppTrace::ForceRepro(key)) {
            modAppTrace::MsgBox(QStringLiteral("Forcing ") + key, 4096, {}, 3);
            rt::raise(divisionByZero);
        }
        proc.step();
        // Floating-point division by zero would give infinity without an error, so it is raised by
        // hand to reach the catch.
        if (s.nBytesPerSecond == 0) rt::raise(divisionByZero);
        return double(s.audioLength) / s.nBytesPerSecond;
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        logError(proc.source(), trace::topLevelErrorText(e.number(), e.description(),
                                                         QStringLiteral("QNMTTranscriptonV10.modWavePlayer.TotalAudio"), proc.line()));
        return std::nan("");
    }
}

// Takes lPos in blocks and works in bytes: 8000 with nBlockAlign 2 is byte 16000. The file is
// moved first and the playback state brought in line afterwards, because the restarted clock and
// the highlight have to start from the new position.
bool FileSeek(qint32 lPos) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.FileSeek"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        State& s = state();
        proc.step();
        const qint32 bytePos = checked(qint64(lPos) * qint16(s.OriginalWaveFormatStruct.nBlockAlign));
        PlayerTrace(proc.source(), QStringLiteral("lPos = %1.  Bytepos = %2").arg(lPos).arg(bytePos));
        if (!s.fFileOpen || bytePos < 0) {
            PlayerTrace(proc.source(), QStringLiteral("Exiting FileSeek early.  fFileOpen = ") + flag(s.fFileOpen) +
                                           QStringLiteral(".  AudioLength = ") + QString::number(s.audioLength));
            return false;
        }
        LONG report;
        bool result = false;
        if (bytePos >= s.audioLength) {
            report = mmioSeek(s.hmmioIn, 0, SEEK_END_ORIGIN);
        } else {
            report = mmioSeek(s.hmmioIn, checked(qint64(s.dataOffset) + bytePos), SEEK_SET_ORIGIN);
            result = report < 0;
        }
        // Nothing from before the seek may be heard after it: not what the converter
        // holds, nor, during play, what the device holds (its buffers come back at once
        // and are filled again from here, the current word read from its new position).
        if (!s.m_bClockRunning) {
            ResetSpeech();
        } else {
            if (s.fPlaying && !s.m_bReset) {
                waveOutReset(s.m_hWaveOut);
                NoteDeviceReset();
            }
            RestartPlayClock();
            s.m_bTailPending = false;
            if (s.objWALTimes && s.m_objWordAudioInfo) {
                s.m_objWordAudioInfo->setAudioLengthOfCurrentWord(s.objWALTimes->CurrentWordAudioLength());
                const WalRecord current = s.objWALTimes->CurrentWalRecord();
                // bytePos may lie past the end, where the seek went no further than the end of the
                // file, so the highlight is queued for audioLength at the latest.
                if (current.VisibleInWord) QueueWordHighlight(current.Index, std::min(bytePos, s.audioLength));
            }
        }
        PlayerTrace(proc.source(), QStringLiteral("mmioSeek returned %1. Returning %2").arg(report).arg(flag(result)));
        return result;
    });
}

// Gives bytes, while FileSeek takes blocks, so the result cannot be passed there as it is unless
// nBlockAlign is 1.
qint32 CurOffset() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.CurOffset"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        return readPosition();
    });
}

// The same value as CurOffset without its error handling: an overflow raised by checked goes on to
// the caller.
qint32 AudioFilePosition() { return readPosition(); }

// With a position of 0 or below it returns -1 and leaves dSecondsPlayed as it was, so the caller
// has to initialise that variable.
qint32 PercentPlayed(double& dSecondsPlayed) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.PercentPlayed"));
    State& s = state();
    qint32 position = 0;
    try {
        proc.step();
        position = readPosition();
        qint32 result = -1;
        if (position > 0) {
            dSecondsPlayed = double(position) / s.nBytesPerSecond;
            proc.step();
            const qint32 frames = Length();
            if (frames == 0) rt::raise(divisionByZero);
            result = rt::CLng(double(position) / frames * 100);
        }
        s.m_lLastPercentPlayed = result;
        return result;
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        // An overflow gives the last stored result again, which may be -1; other errors give 0.
        if (e.number() == overflow) {
            logError(proc.source(), QStringLiteral("Overflow error at line ") + QString::number(proc.line()), 4);
            PlayerTrace(proc.source(), QStringLiteral("Overflow error at line %1: lPos = %2. nBytesPerSecond = %3")
                                           .arg(proc.line()).arg(position).arg(s.nBytesPerSecond));
            return s.m_lLastPercentPlayed;
        }
        logError(proc.source(), QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") + e.description() +
                                    QStringLiteral("\r\nThe error occurred at line ") + QString::number(proc.line()));
        return 0;
    }
}

qint32 ByteOffsetToMilliseconds(qint32 lOffset) {
    Procedure proc(QStringLiteral("modWavePlayer.ByteOffsetToMilliseconds"));
    return proc.inner([&] {
        const qint32 bps = state().nBytesPerSecond;
        proc.step();
        if (bps == 0) rt::raise(divisionByZero);
        // Three decimals as the "0.000" pattern gives them: halves away from zero.
        const double seconds = std::round(double(lOffset) / bps * 1000.0) / 1000.0;
        // At 16000 bytes a second, offset 12345 is 0.7715625 s, rounded above to 0.772, and gives
        // 772.
        const qint32 result = rt::CLng(seconds * 1000.0);
        PlayerTrace(proc.source(), QStringLiteral("Offset: %1. BPS: %2. Returning: %3").arg(lOffset).arg(bps).arg(result));
        return result;
    });
}

qint32 MillisecondsToByteOffset(qint32 lMilliseconds) {
    Procedure proc(QStringLiteral("modWavePlayer.MillisecondsToByteOffset"));
    return proc.inner([&] {
        proc.step();
        // Counts whole seconds: 2500 ms at 16000 bytes a second is 2 * 16000 = 32000. The product
        // is formed in 64 bits so that checked sees an overflow instead of a wrapped value.
        return checked(qint64(lMilliseconds / 1000) * state().nBytesPerSecond);
    });
}

}  // namespace modWavePlayer
