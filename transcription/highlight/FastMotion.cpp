// Fast forward and rewind: the word list, the player and the highlight move one second of
// audio per 150 ms tick until the control is released or the session halts the motion.
#include "cHighlightRange.h"

#include "HighlightTrace.h"
#include "MovesTimer.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

using trace::Procedure;
using namespace highlighttrace;

namespace {

QString flagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

void cHighlightRange::SetTimer(std::shared_ptr<MovesTimer> timer) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.SetTimer"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        if (m_tmrFastMove) m_tmrFastMove->unbind(this);
        m_tmrFastMove = std::move(timer);
        m_tmrFastMove->bind(this, [this] { m_tmrFastMove_Timer(); });
        m_eMoveType = MoveType::None;
        trace2(proc.source(), QStringLiteral("m_eMoveType = %1").arg(qint32(m_eMoveType)));
    });
}

void cHighlightRange::setFastMotion(MoveType type) {
    m_eMoveType = type;
    trace2(QStringLiteral("cHighlightRange.FastMotion"), QStringLiteral("m_eMoveType = %1").arg(qint32(type)));
}

// One step of the word list in the motion's direction.
void cHighlightRange::fastStep(MoveType direction) {
    const qint32 from = m_objWavePlayer->CurOffset();
    if (direction == MoveType::FFspeed)
        m_WALTimer->FastForward(m_lFastMoveMilliseconds, from, 0);
    else
        m_WALTimer->Rewind(m_lFastMoveMilliseconds, from, 0);
    if (m_WALTimer->TrackWords()) HighlightWalRecord(m_WALTimer->CurrentVisibleWalRecord(), false);
}

void cHighlightRange::fastMotion(MoveType direction, bool bGo, const QString& name) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.") + name);
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        trace2(proc.source(), QStringLiteral("Entering sub. bGo = ") + flagText(bGo));
        proc.step();
        if (bGo) {
            m_eMoveType = direction;
            m_tmrFastMove->control().SetEnabled(true);
            return;
        }
        if (m_eMoveType != direction) return;
        m_tmrFastMove->control().SetEnabled(false);
        proc.step();
        fastStep(direction);
        m_eMoveType = MoveType::None;
    });
}

void cHighlightRange::FastForward(bool bGo) { fastMotion(MoveType::FFspeed, bGo, QStringLiteral("FastForward")); }

void cHighlightRange::Rewind(bool bGo) { fastMotion(MoveType::RewindSpeed, bGo, QStringLiteral("Rewind")); }

void cHighlightRange::m_tmrFastMove_Timer() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.m_tmrFastMove_Timer"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        trace2(proc.source(), QStringLiteral("Entering sub. m_eMoveType: %1").arg(qint32(m_eMoveType)));
        forms::TimerControl& timer = m_tmrFastMove->control();
        if (m_eMoveType == MoveType::None) {
            timer.SetEnabled(false);
            return;
        }
        if (m_eMoveType != MoveType::FFspeed && m_eMoveType != MoveType::RewindSpeed) return;
        timer.SetEnabled(false);
        proc.step();
        fastStep(m_eMoveType);
        trace2(proc.source(), m_eMoveType == MoveType::FFspeed ? QStringLiteral("Called MoveHighlight -1")
                                                              : QStringLiteral("Called MoveHighlight"));
        m_objWavePlayer->SetOffset(m_WALTimer->CurrentAudioOffset());
        proc.step();
        const bool goOn = m_objQuillon->Fire_CurrentAudioPosition(true);
        if (goOn) timer.SetEnabled(true);
        trace2(proc.source(), QStringLiteral("Timer %1 at: %2. m_eMoveType: %3")
                                  .arg(goOn ? QStringLiteral("enabled") : QStringLiteral("halted"))
                                  .arg(timer.Interval()).arg(qint32(m_eMoveType)));
    });
}
