// The transcription session on a ten-minute dictation in the local cache: get-next, from the
// cached wave file and word list to an editable document (set-up, draft import, word ranges,
// revision tracking), and play-to-highlight, from the play command to the spoken word framed,
// on the paced null device and the word stand-in offscreen.
#include "bench/session/BenchDictation.h"
#include "bench/session/Surroundings.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/session/cQuillon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace sessionbench {
namespace {

void GetNextDictation(benchmark::State& state) {
    cacheFolder();
    Surroundings around;
    for (auto _ : state) {
        Surroundings::Opened opened = around.open();
        state.PauseTiming();
        if (!opened.error.isEmpty()) state.SkipWithError(opened.error.toStdString().c_str());
        around.close(opened);
        state.ResumeTiming();
    }
}
BENCHMARK(GetNextDictation)->Name("GetNextDictation/TenMinutes")->Unit(benchmark::kMillisecond)->Iterations(5);

// The same for dictations of ten minutes and of an hour (the argument: seconds).
void GetNextBySize(benchmark::State& state) {
    cacheFolder();
    const QString id = cachedDictation(int(state.range(0)));
    Surroundings around;
    for (auto _ : state) {
        Surroundings::Opened opened = around.open(id);
        state.PauseTiming();
        if (!opened.error.isEmpty()) state.SkipWithError(opened.error.toStdString().c_str());
        around.close(opened);
        state.ResumeTiming();
    }
}
BENCHMARK(GetNextBySize)->Name("get_next/by_size")->Arg(600)->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the play command until the first word is framed. Between runs the audio stops, the
// frame is put on another word of the first line and the word list moved back.
void PlayToHighlight(benchmark::State& state) {
    cacheFolder();
    Surroundings around;
    Surroundings::Opened opened = around.open();
    if (!opened.error.isEmpty()) {
        state.SkipWithError(opened.error.toStdString().c_str());
        around.close(opened);
        return;
    }
    cQuillon& session = *opened.session;
    const auto highlight = session.HighlightRangeObject();
    for (auto _ : state) {
        state.PauseTiming();
        session.SetAudioPosition(3000, true);
        session.setCurrentAudioPosition(kBytesPerSecond);
        const qint32 framed = highlight->PreviousRect().FirstRangeIndex;
        QElapsedTimer bound;
        bound.start();
        state.ResumeTiming();
        session.PlaySound();
        while (highlight->PreviousRect().FirstRangeIndex == framed && bound.elapsed() < 5000) QCoreApplication::processEvents();
        state.PauseTiming();
        const bool moved = highlight->PreviousRect().FirstRangeIndex != framed;
        session.Pause();
        // Idle again before the next run, so that no play waits for the reset timer.
        while (modWavePlayer::PlayerStopped() && bound.elapsed() < 10000) QCoreApplication::processEvents();
        if (!moved) {
            state.SkipWithError("the highlight did not move");
            break;
        }
        state.ResumeTiming();
    }
    around.close(opened);
}
BENCHMARK(PlayToHighlight)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
}  // namespace sessionbench
