// Word tracking: the player, the audio and its word-alignment list, the highlight over
// the recognized words, and the commands that move the audio and the cursor to each other.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"
#include "SessionForms.h"
#include "frmTimers.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "transcription/audio/SpeedProbeWalList.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/highlight/MovesTimer.h"
#include "shared/clientutil/ModWindowUtils.h"

using session::procedure;

QString cQuillon::sfnDictationFile(const QString& extension) const {
    const QString name = modWavePlayer::DictationName();
    return name.left(name.size() - 3) + extension;
}

QString cQuillon::InitializeWalRange() {
    auto proc = procedure(QStringLiteral("InitializeWalRange"));
    return proc.inner([&] {
        proc.step();
        const QString wavName = sfnDictationFile(QStringLiteral("wav"));
        m_objWavePlayer = std::make_shared<WavePlayer>();
        modWavePlayer::SetModuleQuillonMain(playerLink());
        m_objWavePlayer->Initialize();
        if (!m_objWalTimes) {
            session::trace2(proc.source(), QStringLiteral("Before calling OpenWavFileEx"));
            QString error;
            proc.step();
            const auto list = m_objWavePlayer->OpenWavFileEx(wavName, modWavePlayer::DictationPath(), error);
            const auto reader = std::dynamic_pointer_cast<modWavePlayer::SpeedProbeWalList>(list);
            m_objWalTimes = reader ? reader->walFile() : nullptr;
            session::trace2(proc.source(), QStringLiteral("After calling OpenWavFileEx"));
            if (!m_objWalTimes) {
                forms::restoreDefaultPointer();
                return error;
            }
            // The list was built without the alignment file, which could not be read.
            if (!error.isEmpty()) m_sWalReadError = m_objWalTimes->ErrorMsg();
        }
        proc.step();
        m_lSegmentEnd = TotalAudio() + 5;
        m_lSegmentStart = -5;
        m_bTrackWords = m_objWalTimes->TrackWords() != 0;
        m_objHighlightRange = std::make_shared<cHighlightRange>();
        session::trace2(proc.source(), QStringLiteral("m_objHighlightRange Initialized"));
        m_objHighlightRange->setReflectConfidence(m_bReflectConfidence);
        m_objHighlightRange->setWordDocument(session::libraryDocument());
        frmTimers::form().Init(shared_from_this());
        m_objHighlightRange->SetTimer(frmTimers::form().tmrMoves());
        m_objHighlightRange->setQuillonObject(playerLink());
        m_objHighlightRange->setRangeHighlightType(m_eHighlightType);
        m_objHighlightRange->setWordsInRect(m_nWordsInRect);
        m_objHighlightRange->setWavePlayer(std::make_shared<WavePlayerPosition>(m_objWavePlayer));
        proc.step();
        m_objHighlightRange->Setup(session::need(m_appWord), m_objWalTimes, chlRangeType(m_lRangeType), 1, m_lBackGround,
                                   m_lForeGround);
        return QString();
    });
}

void cQuillon::TurnOffTrackWords() {
    auto proc = procedure(QStringLiteral("TurnOffTrackWords"));
    proc.logged([&] {
        proc.step();
        if (m_objWalTimes) m_objWalTimes->TurnOffTrackWords();
        if (m_objHighlightRange) m_objHighlightRange->TurnOffTrackWords();
        m_bTrackWords = false;
    });
}

void cQuillon::MoveHighlightToSelection() {
    auto proc = procedure(QStringLiteral("MoveHighlightToSelection"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        m_transport.TurnOff(MoveType::FFspeed);
        m_transport.TurnOff(MoveType::RewindSpeed);
        if (m_transport.Playing()) {
            m_transport.StopToRestartAtSelection();
            return;
        }
        proc.step();
        auto& highlight = session::need(m_objHighlightRange);
        highlight.SetWalRecNearestSelection(session::need(m_appWord).Selection().Range()->Start(), true);
        session::trace2(proc.source(), QStringLiteral("Moving highlight to selection"));
        highlight.HighlightWalRecord(session::need(m_objWalTimes).CurrentVisibleWalRecord(), false);
        session::need(m_objWavePlayer).SetOffset(m_objWalTimes->CurrentAudioOffset());
        Fire_CurrentAudioPosition(true);
    });
}

void cQuillon::SelectCurrentWalRecord() {
    auto proc = procedure(QStringLiteral("SelectCurrentWalRecord"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (m_objHighlightRange) m_objHighlightRange->SelectCurrentWalRange();
    });
}

void cQuillon::ToggleHighlight() {
    auto proc = procedure(QStringLiteral("ToggleHighlight"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        if (!m_bTrackWords) return;
        proc.step();
        m_bHighlightOn = !m_bHighlightOn;
        session::need(m_objHighlightRange).setHighlightOn(m_bHighlightOn);
    });
}

QVariant cQuillon::WalFileParagraph(qint16 nIndex) {
    auto proc = procedure(QStringLiteral("WalFileParagraph"));
    return proc.topLevel([&]() -> QVariant {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (!m_objWalTimes) return QStringLiteral("Not Set Yet");
        return m_objWalTimes->Paragraph(nIndex);
    });
}

void cQuillon::setShowRectangle(bool show) {
    auto proc = procedure(QStringLiteral("ShowRectangle"));
    proc.inner([&] {
        proc.step();
        m_bShowRectangle = show;
        if (!m_objHighlightRange)
            rt::raise(-1, QStringLiteral("Unable to set ShowRectangle property of HighlightRange object because the object is uninitialized."));
        m_objHighlightRange->setShowRectangle(show);
    });
}

void cQuillon::ShowWalRecordTracker(bool bShow) {
    auto proc = procedure(QStringLiteral("ShowWalRecordTracker"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (!bShow) {
            if (auto* tracker = frmWalRecordTracker::loaded()) tracker->hide();
            return;
        }
        m_bWalRecordTrackerLoaded = true;
        frmWalRecordTracker& tracker = frmWalRecordTracker::form();
        tracker.show();
        // Top-most at the top of the screen, near its right edge.
        tracker.setTopMost(true);
        tracker.move(ModWindowUtils::FullScreenWidth() - tracker.width() - tracker.width() / 20, 0);
    });
}
