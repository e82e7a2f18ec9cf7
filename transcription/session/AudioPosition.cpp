// Where the audio is: the position report posted to the editor's container window, the
// seeks, the player's position queries, reset to the start and reactivation.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Rounding.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "shared/editorutil/ContainerCommands.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"

#include <limits>

using session::procedure;

namespace {
// The editor's audio-position message.

qint32 checkedLong(qint64 value) {
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        rt::raise(rt::err::Overflow);
    return qint32(value);
}
}  // namespace

bool cQuillon::Fire_CurrentAudioPosition(bool bCheckAudioBounds) {
    auto proc = procedure(QStringLiteral("Fire_CurrentAudioPosition"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        double dSecondsPlayed = 0;
        const qint32 percent = PercentPlayed(dSecondsPlayed);
        if (bCheckAudioBounds && !AudioPositionWithinBounds(dSecondsPlayed)) return false;
        if (percent > m_lPercentListenedTo) m_lPercentListenedTo = percent;
        proc.step();
        const qint32 seconds = rt::CLng(dSecondsPlayed);
        if (seconds == m_lLastReportedSeconds && percent >= 100) return true;
        m_lLastReportedSeconds = seconds;
        if (bCheckAudioBounds) {
            if (!win::IsWindow(win::HWND(m_hWndContainer)))
                session::trace2(proc.source(), QStringLiteral("m_hWndContainer not a window: ") +
                                                   QString::number(quint32(m_hWndContainer), 16).toUpper());
            else
                session::trace2(proc.source(), QStringLiteral("dSecondsPlayed: ") + QString::number(dSecondsPlayed));
        }
        proc.step();
        const win::WPARAM wParam = percent <= 0 ? 0 : win::WPARAM(checkedLong(qint64(percent) * 65536 + seconds));
        win::PostMessage(win::HWND(m_hWndContainer), ContainerCommand::AudioPosition, wParam, 0);
        return true;
    });
}

qint32 cQuillon::CurrentAudioPosition() {
    auto proc = procedure(QStringLiteral("CurrentAudioPosition"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (!m_bTrackWords) return session::need(m_objWalTimes).CurrentAudioOffset();
        const qint32 offset = session::need(m_objWalTimes).CurrentWordOffset();
        session::trace4(proc.source(), QStringLiteral("CurrentWord = ") + session::need(m_objWalTimes).CurrentWord());
        return offset;
    });
}

void cQuillon::setCurrentAudioPosition(qint32 lByteOffset) {
    auto proc = procedure(QStringLiteral("CurrentAudioPosition"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        session::need(m_objWalTimes).SetToOffset(lByteOffset, 0);
    });
}

void cQuillon::SetAudioPosition(qint32 lMilliseconds, bool bChooseWALBefore) {
    auto proc = procedure(QStringLiteral("SetAudioPosition"));
    proc.inner([&] {
        proc.step();
        if (!session::libraryDocument() || !m_objWalTimes) return;
        const qint32 offset = modWavePlayer::MillisecondsToByteOffset(lMilliseconds);
        session::need(m_objWalTimes).SetToOffset(offset, bChooseWALBefore ? -1 : 0);
        session::trace2(proc.source(), QStringLiteral("Setting to byte offset: %1 (%2 milliseconds.)").arg(offset).arg(lMilliseconds));
        FileSeek(session::need(m_objWalTimes).CurrentAudioOffset());
        proc.step();
        session::need(m_objWalTimes).SetToOffset(modWavePlayer::AudioFilePosition(), -1);
        if (m_bTrackWords && m_objHighlightRange)
            session::need(m_objHighlightRange).HighlightWalRecord(session::need(m_objWalTimes).CurrentVisibleWalRecord(), false);
        Fire_CurrentAudioPosition(true);
    });
}

qint32 cQuillon::MilliSecondsAtSelection() {
    auto proc = procedure(QStringLiteral("MilliSecondsAtSelection"));
    return proc.inner([&] {
        proc.step();
        const qint32 playerPosition = modWavePlayer::ByteOffsetToMilliseconds(modWavePlayer::AudioFilePosition());
        if (!m_bTrackWords) return playerPosition;
        const auto document = session::libraryDocument();
        if (!document) {
            session::logError(proc.source(), QStringLiteral("CurQuillonDoc uninitialized."), 2);
            return playerPosition;
        }
        proc.step();
        const qint32 selectionEnd = document->Application().Selection().Range()->End();
        if (!m_objHighlightRange) {
            session::logError(proc.source(), QStringLiteral("m_objHighlightRange uninitialized."), 2);
            return playerPosition;
        }
        return modWavePlayer::ByteOffsetToMilliseconds(session::need(m_objHighlightRange).GetAudioOffsetFromSelection(selectionEnd, false));
    });
}

qint32 cQuillon::MilliSecondsInDictation() {
    auto proc = procedure(QStringLiteral("MilliSecondsInDictation"));
    return proc.inner([&] { proc.step(); return modWavePlayer::ByteOffsetToMilliseconds(modWavePlayer::Length()); });
}

void cQuillon::FileSeek(qint32 lOffset) {
    auto proc = procedure(QStringLiteral("FileSeek"));
    proc.logged([&] { proc.step(); modWavePlayer::FileSeek(lOffset); });
}

qint32 cQuillon::PercentPlayed(double& dSecondsPlayed) {
    auto proc = procedure(QStringLiteral("PercentPlayed"));
    return proc.logged([&] { proc.step(); return modWavePlayer::PercentPlayed(dSecondsPlayed); });
}

qint32 cQuillon::CurAudioPos() {
    auto proc = procedure(QStringLiteral("CurAudioPos"));
    return proc.logged([&] { proc.step(); return modWavePlayer::AudioFilePosition(); });
}

qint32 cQuillon::TotalAudio() {
    auto proc = procedure(QStringLiteral("TotalAudio"));
    return proc.logged([&] { proc.step(); return rt::CLng(modWavePlayer::TotalAudio()); });
}

qint32 cQuillon::Length() {
    auto proc = procedure(QStringLiteral("Length"));
    return proc.logged([&] { proc.step(); return modWavePlayer::Length(); });
}

void cQuillon::CallReadBytes() {
    auto proc = procedure(QStringLiteral("CallReadBytes"));
    proc.inner([&] { proc.step(); modWavePlayer::TestReadBytes(); });
}

// ---- Reset and reactivation

void cQuillon::Reset() {
    auto proc = procedure(QStringLiteral("Reset"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        m_transport.Pause();
        if (m_lSegmentStart <= 0) {
            proc.step();
            session::need(m_objWavePlayer).SetOffset(0);
            session::need(m_objHighlightRange).Setup(session::need(m_appWord), m_objWalTimes, chlRangeType(m_lRangeType), 1, m_lBackGround, m_lForeGround);
            if (m_bTrackWords) {
                session::need(m_objWalTimes).SetToFirstVisible();
                session::need(m_objHighlightRange).HighlightWalRecord(session::need(m_objWalTimes).CurrentVisibleWalRecord(), false);
            }
            session::need(m_objWalTimes).SetToOffset(0, -1);
        } else {
            proc.step();
            const qint32 offset = checkedLong(qint64(modWavePlayer::CurrentBytesPerSecond()) * m_lSegmentStart);
            session::trace2(proc.source(), QStringLiteral("Starting offset: ") + QString::number(offset));
            session::need(m_objWavePlayer).SetOffset(offset);
            session::need(m_objWalTimes).SetToOffset(offset, -1);
            if (m_bTrackWords) session::need(m_objHighlightRange).HighlightWalRecord(session::need(m_objWalTimes).CurrentVisibleWalRecord(), false);
        }
        Fire_CurrentAudioPosition(true);
        session::trace2(proc.source(), QStringLiteral("CurrentAudioOffset = ") + QString::number(session::need(m_objWalTimes).CurrentAudioOffset()));
    });
}

void cQuillon::ReActivate(qint32 lCurrentAudioOffset) {
    auto proc = procedure(QStringLiteral("ReActivate"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        session::need(m_objWalTimes).SetToOffset(lCurrentAudioOffset, 0);
        if (m_bTrackWords) {
            session::need(m_objHighlightRange).HighlightWalRecord(session::need(m_objWalTimes).CurrentVisibleWalRecord(), false);
            session::trace4(proc.source(), QStringLiteral("CurrentWord = ") + session::need(m_objWalTimes).CurrentWord());
        }
    });
}
