// The user's speed, volume and forced normal speed.
#include "PlayerState.h"
#include "PlayerTrace.h"
#include "modWavePlayer.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/windows/TranscriptionContext.h"

namespace modWavePlayer {

void SetAudioSpeed(qint16 nNewSpeed) {
    trace::Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.SetAudioSpeed"));
    proc.logged([&] {
        State& s = state();
        proc.step();
        // A byte rate of 0 gives 0 seconds instead of a division by zero; position 44000 at 22000
        // bytes a second gives 2.
        const double seconds = s.nBytesPerSecond ? double(AudioFilePosition()) / s.nBytesPerSecond : 0.0;
        PlayerTrace(proc.source(), QStringLiteral("Changed speed from %1 to %2.\t%3 seconds into %4.\tPedal pumped %5 times.")
                                       .arg(s.m_nAudioSpeed).arg(nNewSpeed).arg(seconds).arg(s.m_sFileName).arg(s.m_nPedalPumps));
        // Stored only after the trace line above, which still needs the old speed.
        s.m_nAudioSpeed = nNewSpeed;
        // The event text joins the new speed and the offset, as in 80@22000 for speed 80 at offset
        // 22000.
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letChangeAudioSpeed,
                                          QString::number(nNewSpeed) + QLatin1Char('@') + QString::number(CurOffset()));
        if (s.m_objWordAudioInfo) s.m_objWordAudioInfo->setDefaultAudioSpeed(nNewSpeed);
        // Choosing a speed also clears the flag that ForceNormalSpeed sets.
        s.m_bForceNormalSpeed = false;
    });
}

void SetAudioVolume(qint16 nNewVolume) { state().m_nAudioVolume = nNewVolume; }

void ForceNormalSpeed(bool bForce) { state().m_bForceNormalSpeed = bForce; }

}  // namespace modWavePlayer
