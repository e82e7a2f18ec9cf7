// The refill of a returned buffer: the highlight moves to the word whose audio began in
// it, the next block is read up to the end of the current word (silent words skipped),
// converted, reported and written; once playback has stopped the buffer is released.
#include "PlayerState.h"
#include "PlayerTrace.h"
#include "modWavePlayer.h"

#include "platform/audio/Clock.h"
#include "platform/audio/Mmio.h"
#include "platform/audio/SpeechRate.h"
#include "platform/audio/WaveOut.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "shared/editorutil/clsMemoryLogger.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using namespace audio;
using trace::Procedure;

namespace modWavePlayer {
namespace {

// The helpers below trace under this one name, so lines written from any step of a refill are
// listed under HandleWavHdr, the entry point.
const QString refillSource = QStringLiteral("modWavePlayer.HandleWavHdr");

void trace2(const QString& text) { PlayerTrace(refillSource, text, 2); }
// A level-2 line of every word: its text is built only when it is written.
void trace2Built(const std::function<QString()>& text) { PlayerTraceBuilt(refillSource, 2, text); }
template <class Text>
void trace4(const Text& text) {
    PlayerTrace4(refillSource, text);
}

QString headerText(const WAVEHDR& h) {
    return QStringLiteral("Buffer address: 0x") + hexAddress(&h) + QStringLiteral(". dwFlags = ") +
           QString::number(h.dwFlags) + QStringLiteral(". dwLoops = ") + QString::number(h.dwLoops) +
           QStringLiteral(". Times through proc: ") + QString::number(state().m_nTimesThroughProc);
}

// Bytes of audio still unread, counted from the file position, which a seek by 0 returns without
// moving. With dataOffset 44, audioLength 1000 and the position at 544, 500 bytes are left; the
// result is negative once the position has passed the end of the audio.
qint32 dataLeft(State& s) { return s.dataOffset + s.audioLength - mmioSeek(s.hmmioIn, 0, SEEK_CUR_ORIGIN); }

// The speed of a word about to play: toggled records borrow the last ordinary word's
// factor when they are played, forced normal speed plays ordinary words at 100.
void chooseSpeedFactor(State& s, WalList& wal) {
    cWordAudioInfo& info = *s.m_objWordAudioInfo;
    const double factor = wal.CurrentSpeedFactor();
    if (wal.CurrentActionCode() == -3) {
        if (s.m_bPlayToggleRecords) {
            trace4([&] { return QStringLiteral("Playing toggled record at factor of: ") + rt::CStr(s.m_dLastSpeedFactor); });
            // The remembered factor is left alone here, so several toggled records in a row borrow
            // the same one.
            info.setAudioSpeedFactor(s.m_dLastSpeedFactor);
        } else {
            trace4([&] { return QStringLiteral("Not playing toggled record.  Supplied acceleration factor: ") + rt::CStr(factor); });
            info.setAudioSpeedFactor(factor);
        }
    } else if (s.m_bForceNormalSpeed) {
        info.setAdjustedAudioSpeed(100);
        // With the memory cleared, a toggled record that borrows the factor after this word passes
        // 0 on, until an ordinary word is chosen without forced speed.
        s.m_dLastSpeedFactor = 0;
    } else {
        info.setAudioSpeedFactor(factor);
        s.m_dLastSpeedFactor = factor;
    }
}

// Makes the next word to play current, skipping the audio of silent records; false
// when the records ran out.
bool bfnRetrievedNonSilentWALRecord(State& s, WalList& wal, qint32& dataRemaining) {
    trace4([] { return QStringLiteral("Looping through any silent records."); });
    for (;;) {
        // On false the word info still describes the previous word, though the file may already
        // have moved past silent records.
        if (!wal.IncrementWalRecord(false)) return false;
        const qint32 length = wal.CurrentWordAudioLength();
        if (wal.CurrentActionCode() == -2) {
            // A silent record is skipped by moving the file over its bytes. The seek returns the
            // new position, from which the remaining count is worked out: with the audio ending at
            // 1044 and the seek landing on 844, 200 bytes remain.
            const LONG position = mmioSeek(s.hmmioIn, length, SEEK_CUR_ORIGIN);
            dataRemaining = s.dataOffset + s.audioLength - position;
            trace4([&] { return QStringLiteral("Skipping rec: dateRemaining = ") + QString::number(dataRemaining); });
            if (dataRemaining < 0) logError(refillSource, QStringLiteral("(B) dataRemaining is ") + QString::number(dataRemaining));
            if (bfnWalRecordTrackingOn()) {
                // This is the slot that the next StoreWalRecInfo call fills, so skipped words are
                // listed with the buffer that follows them.
                WalRecInfoEntry& entry = s.WalRecInfo[size_t(s.m_nBottomOfBufferQueue)];
                // Slots are reused, so the first skip for a slot empties the old list and later
                // skips add to it.
                if (!entry.bSkippedListStarted) {
                    entry.SkippedRecords.clear();
                    entry.bSkippedListStarted = true;
                }
                entry.SkippedRecords << QStringLiteral("**** ") + wal.CurrentWord() + QStringLiteral(" [-2] ") +
                                            QString::number(double(length) / s.nBytesPerSecond);
            }
            continue;
        }
        // The length has to be stored before returning: the refill asks the word info for
        // AudioRemainingInCurrentWord straight after a successful call.
        s.m_objWordAudioInfo->setAudioLengthOfCurrentWord(length);
        chooseSpeedFactor(s, wal);
        if (length < 0)
            logError(refillSource, QStringLiteral("(A) CurrentWordAudioLength = ") + QString::number(length) +
                                       QStringLiteral(". Word = ") + wordForLog(wal.CurrentWord()), 4);
        trace4([&] {
            return QStringLiteral("Incremented WAL Record. Word = ") + wal.CurrentWord() + QStringLiteral(" Audio length = ") +
                   QString::number(length);
        });
        return true;
    }
}

// wordStart: where the audio of a new record begins.
void StoreWalRecInfo(State& s, WalList& wal, bool newRecord, qint32 wordStart = 0) {
    // Describes the buffer about to be written in the next ring slot, then moves on. It must run
    // before writeBuffer, which stamps its write time on the slot named by m_nLastFilledEntry.
    WalRecInfoEntry& entry = s.WalRecInfo[size_t(s.m_nBottomOfBufferQueue)];
    if (newRecord) {
        const WalRecord current = wal.CurrentWalRecord();
        // wordStart counts from the start of the audio data, as the offsets in the play clock's
        // source map do. The word is lit when that byte is heard, not when its buffer is written.
        if (current.VisibleInWord) QueueWordHighlight(current.Index, wordStart);
        entry.bVisible = current.VisibleInWord;
        entry.bNewRecord = true;
        entry.nActionCode = wal.CurrentActionCode();
        entry.lWalRecordIndex = current.Index;
        if (bfnWalRecordTrackingOn()) {
            entry.dWordSeconds = double(wal.CurrentWordAudioLength()) / s.nBytesPerSecond;
            entry.nSpeedFactor = rt::CInt(wal.CurrentSpeedFactor());
            entry.sWord = wal.CurrentWord();
        }
    } else {
        // A buffer that merely continues a word, or carries the converter's tail, keeps the slot's
        // older index, code and word. They describe this buffer only when bNewRecord is true.
        entry.bVisible = entry.bNewRecord = false;
    }
    s.m_nLastFilledEntry = s.m_nBottomOfBufferQueue;
    // From ringSize - 1 the index wraps to 0.
    s.m_nBottomOfBufferQueue = qint16((s.m_nBottomOfBufferQueue + 1) % ringSize);
}

// The last buffer is back: the session hears that playback has stopped.
void finishDrainWhenEmpty(State& s) {
    // Both conditions must hold: a buffer still queued will come back and lead here again, and
    // while fPlaying is set the play has not ended.
    if (s.m_nBuffersInQueue > 0 || s.fPlaying) return;
    // A play that ran to its end has been heard to its end: the session hears that
    // position too, since the reports made while reading were of what was heard then.
    const bool ranToItsEnd = s.m_bClockRunning;
    // This clears m_bClockRunning, which is why the flag was copied first. Passing true lights the
    // words already heard before the rest of the highlight queue is dropped.
    StopPlayClock(true);
    if (ranToItsEnd && s.m_objQuillonMain) s.m_objQuillonMain->Fire_CurrentAudioPosition(false);
    PlayerTrace(refillSource, QStringLiteral("Setting m_bResetInProcess = FALSE"), 4);
    // Cleared before WaveFileStopped is called, so whatever the session does in response already
    // finds the reset finished.
    s.m_bResetInProcess = false;
    if (s.m_objQuillonMain) s.m_objQuillonMain->WaveFileStopped();
}

// Playback has stopped, so the returned header is unprepared instead of being filled again. A
// failure is logged and the end check still runs, so one bad header does not keep the session from
// hearing of the stop.
void drain(State& s, WAVEHDR& wavhdr) {
    trace2(QStringLiteral("fPlaying = FALSE"));
    const MMRESULT rc = waveOutUnprepareHeader(s.m_hWaveOut, &wavhdr, sizeof wavhdr);
    if (rc != MMSYSERR_NOERROR)
        logError(refillSource, QString::number(s.m_nBuffersInQueue) +
                                   QStringLiteral(" left in queue. waveOutUnPrepareHeader returned ") + QString::number(rc) +
                                   QStringLiteral(". Buffer Address: 0x") + hexAddress(&wavhdr));
    else
        trace2(QString::number(s.m_nBuffersInQueue) + QStringLiteral(" left in queue. waveOutUnPrepareHeader ") +
               QStringLiteral(" succeeded. Buffer Address: 0x") + hexAddress(&wavhdr));
    finishDrainWhenEmpty(s);
}

// The buffer leaves the cycle at the end of the audio; when it was the last one out,
// nothing else would tell the session.
void endWithoutWriting(State& s) {
    // The stop comes first because finishDrainWhenEmpty does nothing while fPlaying is set.
    StopPlayAtEndOfAudio();
    finishDrainWhenEmpty(s);
}

// The read position relative to the first audio byte, the measure used for word starts and the
// source map. File position 544 with dataOffset 44 gives 500.
qint32 readPosition(State& s) { return mmioSeek(s.hmmioIn, 0, SEEK_CUR_ORIGIN) - s.dataOffset; }

// A new word is about to be read: the converter stretches it from its own first byte.
void beginWord(const State& s, qint32 wordStart, qint32 bytes) {
    if (s.m_bAudioControlEnabled) BeginSpeechWord(wordStart, bytes);
}

// Writes the filled buffer; false when the device refused it.
bool writeBuffer(State& s, WAVEHDR& wavhdr, qint32 got) {
    // The header's length is unsigned, so a negative count is raised to 0 first; -1 would
    // otherwise turn into 4294967295 bytes.
    wavhdr.dwBufferLength = DWORD(std::max<qint32>(got, 0));
    s.WalRecInfo[size_t(s.m_nLastFilledEntry)].lWriteTime = timeGetTime();
    trace4([&] { return QStringLiteral("About to write ") + QString::number(got) + QStringLiteral(" bytes to device."); });
    if (got < 1) logError(refillSource, QStringLiteral("waveOutWrite buffer length was: ") + QString::number(got));
    trace4([&] {
        return QStringLiteral("Before resetting wavhdr flags for waveOutWrite. wavhdr.dwFlags = ") + QString::number(wavhdr.dwFlags) +
               QStringLiteral(". WDHR_DONE = ") + flag(wavhdr.dwFlags & WHDR_DONE);
    });
    const MMRESULT rc = waveOutWrite(s.m_hWaveOut, &wavhdr, sizeof wavhdr);
    if (s.m_nTimesThroughProc < 10) trace2(QStringLiteral("Wrote ") + QString::number(got) + QStringLiteral(" bytes to audio device."));
    trace4([&] {
        return QStringLiteral("After waveOutWrite. Buffer Address: 0x") + hexAddress(&wavhdr) + QStringLiteral(".wavhdr.dwFlags = ") +
               QString::number(wavhdr.dwFlags) + QStringLiteral(". WDHR_DONE = ") + flag(wavhdr.dwFlags & WHDR_DONE);
    });
    if (rc != MMSYSERR_NOERROR) {
        logError(refillSource, QStringLiteral("waveOutWrite Failed. rc = %1. Buffer Address: 0x%2. wavhdr.dwFlags = %3. dwLoops = %4. dwBuffLen = %5")
                                   .arg(rc).arg(hexAddress(&wavhdr)).arg(wavhdr.dwFlags).arg(wavhdr.dwLoops).arg(wavhdr.dwBufferLength));
        // The refused buffer is not counted as queued and will not come back from the device, so
        // the end of playback has to be checked here in case no other buffer is out.
        finishDrainWhenEmpty(s);
        return false;
    }
    // The clock counts only buffers the device accepted, since its base for the next play is taken
    // from the samples written. This call may also light a word that is due at once.
    NoteDeviceWrite(wavhdr);
    s.m_nBuffersInQueue += 1;
    return true;
}

// The range has been read: the converter gives out what it still holds, a buffer at a
// time, and the play ends with its last sample.
void writeConverterTail(State& s, WAVEHDR& wavhdr) {
    qint32 capacity = s.m_nOutputBufferSize, returned = 0, samples = 0;
    qint16 format = 0;
    // A null input of 0 bytes asks only for what the converter still holds. No word is being read
    // any more, so the speed is a plain 100.
    ConvertSpeech(nullptr, 0, s.m_nSpeechInputKind, wavhdr.lpData, capacity, returned, samples,
                  format, s.m_nAudioVolume, 100);
    // While samples are left, the flag sends the next returned buffer straight back here from
    // refill, without touching the file or the records.
    s.m_bTailPending = SpeechPendingSamples() > 0;
    if (!s.m_bTailPending) StopPlayAtEndOfAudio();
    // Nothing came out, so this buffer is not written and leaves the cycle. The stop above must
    // already have happened, or the end check would return early.
    if (returned == 0) {
        finishDrainWhenEmpty(s);
        return;
    }
    // The tail belongs to words already queued for highlighting, so it is stored as a
    // continuation.
    StoreWalRecInfo(s, *s.objWALTimes, false);
    writeBuffer(s, wavhdr, returned);
}

void endOfRange(State& s, WAVEHDR& wavhdr) {
    // Without the converter no samples are held back, so the play can end at once. With it, the
    // flush comes before the tail is asked for.
    if (!s.m_bAudioControlEnabled) {
        endWithoutWriting(s);
        return;
    }
    FlushSpeech();
    writeConverterTail(s, wavhdr);
}

// The buffer in which a word began has come back; the word itself was highlighted when
// its first sound was heard (the play clock).
void advanceReturnedBuffer(State& s) { s.m_nTopOfBufferQueue = qint16((s.m_nTopOfBufferQueue + 1) % ringSize); }

// Handles one returned buffer while playing: it chooses the word, works out how much to read,
// fills the buffer through mmRead, records what it holds and writes it. A block holds bytes of one
// word, except when the converter gave nothing for a short piece and that piece is joined to the
// next word.
void refill(State& s, WAVEHDR& wavhdr, Procedure& proc) {
    WalList& wal = *s.objWALTimes;
    cWordAudioInfo& info = *s.m_objWordAudioInfo;
    proc.step();
    if (s.m_nTimesThroughProc > 5) advanceReturnedBuffer(s);
    if (s.m_bTailPending) {
        writeConverterTail(s, wavhdr);
        return;
    }
    // The first word is already the current record, so it is taken without advancing. It does not
    // count as a new record either and so is not queued for the play clock, which is why it is
    // highlighted directly here.
    if (s.m_nTimesThroughProc == 1) {
        proc.step();
        info.setAudioLengthOfCurrentWord(wal.CurrentWordAudioLength());
        info.setAudioSpeedFactor(wal.CurrentSpeedFactor());
        if (wal.CurrentWordIsVisible() && s.m_objHighlightRange)
            s.m_objHighlightRange->HighlightWalRecord(wal.CurrentWalRecord(), false);
        trace2(QStringLiteral("First word highlighted after play starts: ") + wordForLog(wal.CurrentWord()) +
               QStringLiteral("  AudioLength = ") + QString::number(wal.CurrentWordAudioLength()));
    }

    proc.step();
    qint32 remainingInWord = info.AudioRemainingInCurrentWord();
    bool newRecord = false;
    if (remainingInWord < 0) {
        logError(refillSource, QStringLiteral("dataRemainingInWord is negative after m_objWordAudioInfo.AudioRemainingInCurrentWord"));
        trace2(QStringLiteral("dataRemainingInWord is ") + QString::number(remainingInWord) +
               QStringLiteral(" after m_objWordAudioInfo.AudioRemainingInCurrentWord"));
    }
    // The word is used up, so the next one is fetched. A 5000-byte word read in blocks of 2000
    // leaves 3000, 1000 and then 0, and the following refill arrives here. A negative count is
    // logged and treated the same way.
    if (remainingInWord <= 0) {
        if (!bfnRetrievedNonSilentWALRecord(s, wal, s.dataRemaining)) {
            trace2(QStringLiteral("dataRemainingInWord was ") + QString::number(remainingInWord) +
                   QStringLiteral(".  No more records left to get."));
            endOfRange(s, wavhdr);
            return;
        }
        trace4([&] { return QStringLiteral("dataRemainingInWord was ") + QString::number(remainingInWord) + QStringLiteral(".  Retrieved new WAL record."); });
        remainingInWord = info.AudioRemainingInCurrentWord();
        newRecord = true;
    }

    proc.step();
    // Counted afresh from the file position, so it takes in both the last read and any silence
    // just skipped.
    s.dataRemaining = dataLeft(s);
    if (s.dataRemaining < 0) logError(refillSource, QStringLiteral("(A) dataRemaining is ") + QString::number(s.dataRemaining));
    trace4([&] { return QStringLiteral("dataRemaining = %1.  dataRemainingInWord = %2").arg(s.dataRemaining).arg(remainingInWord); });
    qint32 toRead = nfnNumBytesToRead(s.dataRemaining, remainingInWord, 0);
    qint32 previous = 0;
    // With conversion the play ends once the converter has given out its last sample.
    const bool lastRead = toRead >= s.dataRemaining;
    // Without conversion the play is stopped before its last block is read. The rest of the
    // function still runs, so that block is written all the same.
    if (lastRead && !s.m_bAudioControlEnabled) StopPlayAtEndOfAudio();

    proc.step();
    // Taken before mmRead moves the file on. The converter must also be told of the new word
    // before mmRead, because the conversion happens inside it.
    qint32 blockStart = readPosition(s);
    if (newRecord) beginWord(s, blockStart, remainingInWord);
    qint32 got = mmRead(s.hmmioIn, wavhdr.lpData, toRead);
    while (got == 0) {
        // toRead is capped at the input buffer's size, so no larger block can be tried. The loop
        // ends and an empty buffer is written and logged.
        if (toRead >= s.m_nInputBufferSize) {
            logError(refillSource, QStringLiteral("Sent maximum possible bytes (") + QString::number(s.m_nInputBufferSize) +
                                       QStringLiteral(") to conversion DLL, but received 0 back."));
            break;
        }
        // Nothing came out yet: the same bytes go again at the head of the next word's.
        const qint32 heldAt = mmioSeek(s.hmmioIn, -toRead, SEEK_CUR_ORIGIN);
        trace2Built([&] { return QStringLiteral("mmRead returned 0.  nNumBytesToRead was: ") + QString::number(toRead); });
        if (!bfnRetrievedNonSilentWALRecord(s, wal, s.dataRemaining)) {
            trace4([&] { return QStringLiteral("dataRemainingInWord was ") + QString::number(remainingInWord) + QStringLiteral(".  No more records left to get."); });
            endOfRange(s, wavhdr);
            return;
        }
        trace2Built([] { return QStringLiteral("mmRead returned 0.  Retrieved new WAL record."); });
        remainingInWord = info.AudioRemainingInCurrentWord();
        // The bytes that gave nothing are counted apart from the new word's own. With 40 held, a
        // 1000-byte word and room for both, the next read takes 1040 bytes.
        previous = toRead;
        // The position differs only if a silent record was skipped. Say 40 bytes are held at 500
        // and a silence of 300 follows: the skip, counted from 500, lands on 800, and adding the
        // 40 gives 840, where the next word really begins.
        if (mmioSeek(s.hmmioIn, 0, SEEK_CUR_ORIGIN) != heldAt) {
            // A skipped silence lies between: the bytes are not read again (the silence
            // skip counted from their start, so a read from here would play part of them
            // twice and the silence too). The converter keeps them; the word is read from
            // its own start.
            mmioSeek(s.hmmioIn, toRead, SEEK_CUR_ORIGIN);
            s.dataRemaining = dataLeft(s);
            previous = 0;
        }
        toRead = nfnNumBytesToRead(s.dataRemaining, remainingInWord, previous);
        newRecord = true;
        blockStart = readPosition(s);
        // The block may open with held bytes, so the word itself begins that many bytes further
        // in.
        beginWord(s, blockStart + previous, remainingInWord);
        got = mmRead(s.hmmioIn, wavhdr.lpData, toRead);
    }

    proc.step();
    trace4([&] { return QStringLiteral("mmRead attempted to read: %1bytes.  It returned %2").arg(toRead).arg(got); });
    if (s.m_objQuillonMain) s.m_objQuillonMain->Fire_CurrentAudioPosition(false);
    // Only the word's own bytes are taken off: of 1040 read with 40 held over, 1000 count. toRead
    // is used rather than got, because after conversion got is a count of output bytes.
    info.setAudioRemainingInCurrentWord(remainingInWord - (toRead - previous));
    trace4([&] { return QStringLiteral("m_objWordAudioInfo.AudioRemainingInWord = ") + QString::number(info.AudioRemainingInCurrentWord()); });
    StoreWalRecInfo(s, wal, newRecord, blockStart + previous);

    proc.step();
    if (!writeBuffer(s, wavhdr, got) || !lastRead || !s.m_bAudioControlEnabled) return;
    // The last block is written and the converter is on. The flush has to come before the pending
    // samples are counted; if there are some, the next returned buffer collects them, otherwise
    // the play ends here.
    FlushSpeech();
    s.m_bTailPending = SpeechPendingSamples() > 0;
    if (!s.m_bTailPending) StopPlayAtEndOfAudio();
}

}  // namespace

void HandleWavHdr(WAVEHDR& wavhdr) {
    Procedure proc(refillSource);
    proc.logged([&] {
        State& s = state();
        // Built only for a line that is written: a completion comes ten times a second.
        const auto head = [&] {
            return QStringLiteral("Begin handling MM_WOM_DONE Message. Times through proc since Play called: ") +
                   QString::number(s.m_nTimesThroughProc) + QStringLiteral(". Header: 0x") + hexAddress(&wavhdr) +
                   QStringLiteral(". Data: 0x") + hexAddress(wavhdr.lpData) + QStringLiteral(". dwFlags = ") +
                   QString::number(wavhdr.dwFlags) + QStringLiteral(". dwLoops = ") + QString::number(wavhdr.dwLoops) +
                   QStringLiteral(". Buffers in queue: ") + QString::number(s.m_nBuffersInQueue);
        };
        if (TraceLevel() >= 4)
            PlayerTrace(refillSource, head(), 4);
        else if (s.m_nTimesThroughProc < 10 && TraceLevel() >= 2)
            trace2(head() + QStringLiteral(" (Only displaying 1st 10 times)"));
        if (s.m_bResetInProcess) trace2(QStringLiteral("Reset in Process."));

        if (s.m_bHeaderWasInQueue && hexAddress(&wavhdr) == s.m_sInQueueHeaderAddress) {
            trace2(QStringLiteral("Received WAVEHDR which previously was in queue. ") + headerText(wavhdr));
            s.m_bHeaderWasInQueue = false;
        }
        // The device still holds this header, so it must be neither refilled nor unprepared. Its
        // address is kept so that its later return can be recognised in the trace.
        if (wavhdr.dwFlags & WHDR_INQUEUE) {
            s.m_bHeaderWasInQueue = true;
            s.m_sInQueueHeaderAddress = hexAddress(&wavhdr);
            trace2(QStringLiteral("Received WAVEHDR still in queue. ") + headerText(wavhdr));
            return;
        }
        proc.step();
        LogWriteTimes();
        if (bfnWalRecordTrackingOn()) TrackQueuedWalRecord();
        // fPlaying is read at each completion, so buffers that come back after a stop are released
        // one by one.
        if (s.fPlaying)
            refill(s, wavhdr, proc);
        else
            drain(s, wavhdr);
    });
}

// Takes a count of source bytes and returns how many bytes were put in destination. Without the
// converter the two are the same kind of count; with it they can differ, and 0 can mean that the
// converter kept the input or that the read failed.
qint32 mmRead(quintptr file, char* destination, qint32 count) {
    Procedure proc(QStringLiteral("modWavePlayer.mmRead"));
    State& s = state();
    qint32 result = 0;
    qint32 lRc = 0;
    qint32 bytesRead = 0;
    try {
        const DWORD t0 = timeGetTime();
        proc.step();
        if (!s.m_bAudioControlEnabled) {
            const qint32 at = mmioSeek(file, 0, SEEK_CUR_ORIGIN) - s.dataOffset;
            result = mmioRead(file, destination, count);
            // At least 1, so a format with no block size does not cause a division by zero. With a
            // frame of 2, 4096 bytes are noted in the source map as 2048 samples.
            const WORD frame = std::max<WORD>(s.OriginalWaveFormatStruct.nBlockAlign, 1);
            if (result > 0) s.m_playedSource.append(at, result / frame, frame, 1.0);
        } else {
            if (qsizetype(s.m_pInputBuffer.size()) < s.m_nInputBufferSize || count > s.m_nInputBufferSize)
                logError(proc.source(), QStringLiteral("m_pInputBuffer IsBadWritePtr!!!"));
            // The offset is set before the read, while the file still stands at the first byte of
            // this block.
            SetSpeechSourceOffset(mmioSeek(file, 0, SEEK_CUR_ORIGIN) - s.dataOffset);
            lRc = mmioRead(file, s.m_pInputBuffer.data(), std::min<qint32>(count, qint32(s.m_pInputBuffer.size())));
            if (lRc < 0) {
                logError(proc.source(), QStringLiteral("Error returned from mmread."));
                return 0;
            }
            proc.step();
            bytesRead = lRc;
            // Normal speed is used when there is no word info to ask.
            qint16 speed = 100;
            if (s.m_objWordAudioInfo)
                speed = s.m_objWordAudioInfo->AdjustedAudioSpeed();
            else
                logError(proc.source(), QStringLiteral("m_objWordAudioInfo uninitialized."));
            if (!destination) logError(proc.source(), QStringLiteral("OutputBuffer IsBadWritePtr!!!"));
            qint32 returned = 0, samples = 0;
            qint16 format = 0;
            proc.step();
            lRc = ConvertSpeech(s.m_pInputBuffer.data(), bytesRead, s.m_nSpeechInputKind, destination, s.m_nOutputBufferSize, returned,
                                samples, format, s.m_nAudioVolume, speed);
            PlayerTrace4(proc.source(), [&] {
                return QStringLiteral("nBytesRead: %1\r\nOutputBufferSize: %2\r\nnReturnedBytes: %3\r\nnOutputSamples: %4\r\n"
                                      "nOutputFormat: %5\r\nnAudioVolume: %6\r\nnAudioSpeed: %7\r\n")
                    .arg(bytesRead).arg(s.m_nOutputBufferSize).arg(returned).arg(samples).arg(format)
                    .arg(s.m_nAudioVolume).arg(speed);
            });
            result = returned;
        }
        s.m_lReadTimeTotal += qint32(timeGetTime() - t0);
        s.m_nReadCount += 1;
        if (s.m_nReadCount % 100 == 0 && TraceLevel() >= 2) {
            PlayerTrace(proc.source(), QStringLiteral("Time for reads %1-%2: %3 milliseconds.")
                                           .arg(s.m_nReadCount - 99).arg(s.m_nReadCount).arg(s.m_lReadTimeTotal));
            if (s.m_objQuillonMain)
                PlayerTrace(proc.source(), s.m_objQuillonMain->MemoryLogger().sfnFormattedDetails(
                                               QStringLiteral("After ") + QString::number(s.m_nReadCount) + QStringLiteral(" reads:")));
        }
        // The total starts again after every hundred reads, whether or not a line was written, so
        // the line for reads 101-200 covers just those.
        if (s.m_nReadCount % 100 == 0) s.m_lReadTimeTotal = 0;
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        if (e.number() == 6) {
            logError(proc.source(), QStringLiteral("Error 6: ") + e.description() + QStringLiteral(".  Line ") +
                                        QString::number(proc.line()) + QStringLiteral(". lRc = ") + QString::number(lRc) +
                                        QStringLiteral(".  nBytesRead = ") + QString::number(bytesRead));
            // The refill takes this 0 as nothing converted yet and tries again with the next word
            // joined on.
            return 0;
        }
        QString text = proc.topLevelText(e);
        modAppTrace::ErrMsgBox(text, 4114, QStringLiteral("Error"));
        forms::restoreDefaultPointer();
    }
    return result;
}

// Returns the smallest of the input buffer's size, the audio left and the word's bytes plus those
// held over. With a buffer of 4000 and 10000 left, a word of 1500 with 40 held gives 1540 and a
// word of 9000 gives 4000; with only 1000 left, both give 1000.
qint32 nfnNumBytesToRead(qint32 dataRemaining, qint32 dataRemainingInWord, qint32 previousBytes) {
    Procedure proc(QStringLiteral("modWavePlayer.nfnNumBytesToRead"));
    return proc.inner([&]() -> qint32 {
        const QString& source = proc.source();
        if (previousBytes > 0)
            PlayerTraceBuilt(source, 2, [&] {
                return QStringLiteral("dataRemainingInWord = %1. dataRemaining = %2.  Bytes from previous WALs: %3. ")
                    .arg(dataRemainingInWord).arg(dataRemaining).arg(previousBytes);
            });
        const qint32 wordBytes = dataRemainingInWord + previousBytes;
        const qint32 size = state().m_nInputBufferSize;
        qint32 result;
        QString line;
        if (size < dataRemaining) {
            if (size < wordBytes) {
                result = size;
                line = QStringLiteral("m_nInputBufferSize < dataRemaining. m_nInputBufferSize < dataRemainingInWord. nNumBytesToRead = ");
            } else {
                result = wordBytes;
                line = QStringLiteral("m_nInputBufferSize < dataRemaining. m_nInputBufferSize >= dataRemainingInWord. nNumBytesToRead = ");
            }
        } else if (wordBytes < dataRemaining) {
            result = wordBytes;
            line = QStringLiteral("m_nInputBufferSize >= dataRemaining. dataRemainingInWord < dataRemaining. nNumBytesToRead = ");
        } else {
            result = dataRemaining;
            line = QStringLiteral("m_nInputBufferSize >= dataRemaining. dataRemainingInWord >= dataRemaining. nNumBytesToRead = ");
        }
        PlayerTrace4(source, [&] { return line + QString::number(result); });
        proc.step();
        return result;
    });
}

}  // namespace modWavePlayer
