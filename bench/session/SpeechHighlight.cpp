// Once per dictation and speed, not timed: a sample dictation played by the session from its
// start to its end through the file output, at 50, 100 and 200 percent of normal speed, and
// the highlight's error read from outside: each word the player lit, with the tick at which
// it lit it (the call that frames it, so that the first word's is taken when it is lit, not
// after the play command returns), against where the file output first played that word's
// opening. The dictations are those of QUILLON_SAMPLE_SET and QUILLON_SAMPLE_DICTATIONS
// (bench/support/SampleSpeech.h); the plays are kept for the reading from outside where
// QUILLON_PLAYBACK_RECORD names a folder.
#include "bench/session/Surroundings.h"
#include "bench/support/BenchFiles.h"
#include "bench/support/SampleSpeech.h"
#include "native/speedprobe/WalFile.h"
#include "platform/audio/OutputBackend.h"
#include "platform/win/Timers.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/session/cQuillon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace sessionbench {
namespace {

// The session's highlight with each word the player lights noted as it is lit.
class NotedHighlight : public modWavePlayer::HighlightRange {
public:
    struct Lit {
        qint32 rangeIndex;
        win::DWORD tick;
    };
    explicit NotedHighlight(std::shared_ptr<modWavePlayer::HighlightRange> highlight) : m_highlight(std::move(highlight)) {}
    void HighlightWalRecord(const modWavePlayer::WalRecord& record, bool force) override {
        m_highlight->HighlightWalRecord(record, force);
        lit.push_back({record.RangeIndex, win::GetTickCount()});
    }
    std::vector<Lit> lit;

private:
    std::shared_ptr<modWavePlayer::HighlightRange> m_highlight;
};

void SessionSpeechHighlightError(benchmark::State& state, const QString& id, int percent) {
    const bench::SampleDictation& d = bench::sampleSpeech(id);
    if (d.path.isEmpty()) return state.SkipWithError("the sample generator cannot run here, or the set has no such dictation");
    const QString played = bench::outputFile(QStringLiteral("session_played_%1_%2").arg(id).arg(percent));
    // The play's length at this speed, and room for a loaded machine.
    const double playMs = 1000.0 * double(d.samples.size()) / d.rate * 100.0 / percent;
    tonewords::HighlightError e;
    std::vector<bench::LitWord> lit;
    for (auto _ : state) {
        Surroundings around;
        audio::setOutputBackendName(QStringLiteral("file:") + played);
        Surroundings::Opened opened = around.open(id);
        if (!opened.error.isEmpty()) {
            state.SkipWithError(opened.error.toStdString().c_str());
            around.close(opened);
            return;
        }
        cQuillon& session = *opened.session;
        session.setAudioControlEnabled(true);
        session.setAudioSpeed(qint16(10000 / percent));  // the length played, in percent
        const auto noted = std::make_shared<NotedHighlight>(session.HighlightRangeObject());
        modWavePlayer::SetModuleHighLightRangeObj(noted);
        session.PlaySound();
        QElapsedTimer bound;
        bound.start();
        while (bound.elapsed() < 2 * playMs + 10000 && (bound.elapsed() < 500 || !modWavePlayer::PlayerStopped()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // A lit word's number counts the visible records, as its range's slot does; its word is
        // read once the play is over, as the list moves with it.
        SpeedProbe::WalFile& words = *session.WalFileObject();
        lit.clear();
        for (const NotedHighlight::Lit& w : noted->lit) {
            words.SetCurrentWalRecord(w.rangeIndex + words.FirstVisibleWalRec());
            lit.push_back({w.rangeIndex + 1, words.CurrentWord(), w.tick});
        }
        around.close(opened);
        audio::setOutputBackendName({});
        e = bench::speechHighlightError(d, played, lit);
        bench::keepForReading(d, played, percent, lit);
    }
    const auto within5 = std::count_if(e.errors.begin(), e.errors.end(), [](double ms) { return std::abs(ms) <= 5; });
    state.counters["mean_ms"] = e.mean;
    state.counters["worst_ms"] = e.worst;
    state.counters["lit"] = double(lit.size());
    std::printf("session_highlight_error_ms_speech %s %.2f %.2f at %d%% (%zu lit, %d measured, %d within 5 ms; signed %+.2f to %+.2f)\n",
                qPrintable(id), e.mean, e.worst, percent, lit.size(), e.count, int(within5), e.early, e.late);
}

const bool registered = [] {
    for (const QString& id : bench::sampleDictationIds())
        for (const int percent : {50, 100, 200})
            benchmark::RegisterBenchmark(("session_highlight_error_speech/" + id.toStdString() + "/" + std::to_string(percent)).c_str(),
                                         [id, percent](benchmark::State& s) { SessionSpeechHighlightError(s, id, percent); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    return true;
}();

}  // namespace
}  // namespace sessionbench
