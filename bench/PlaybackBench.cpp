// Playback of a ten-minute 8 kHz mu-law dictation of tone words at 50, 100 and 200 percent
// of normal speed: the engine (read, decode, convert, write, the device's completions and
// the highlight's clock) through the null output as fast as the injected clock lets it,
// against the converter library alone on the same samples; then each speed once through
// the file output, for the highlight's error against the first sound of every word heard,
// of the tone words and of a sample dictation as the demo makes it (speech, with its words'
// own speed factors; the first of QUILLON_SAMPLE_DICTATIONS, 101 unset), each word dated by
// the tests' measure: where its own opening is first heard whole.
#include "bench/support/BenchFiles.h"
#include "bench/support/SampleSpeech.h"
#include "platform/audio/MuLaw.h"
#include "platform/audio/OutputBackend.h"
#include "platform/audio/SpeechRate.h"
#include "platform/audio/Stretcher.h"
#include "platform/audio/VectorState.h"
#include "platform/win/Timers.h"
#include "transcription/audio/SpeedProbeWalList.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/audio/tests/HeardOnsets.h"
#include "transcription/audio/tests/ToneWords.h"
#include "native/speedprobe/WalFile.h"
#include "platform/audio/WaveFormat.h"
#include "transcription/windows/TranscriptionContext.h"
#include "shared/editorutil/clsMemoryLogger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

using tonewords::ToneWord;

constexpr double kSeconds = 600, kWordSeconds = 0.32, kGapSeconds = 0.08;
constexpr double kHertz[] = {350, 500, 700, 1000, 1400};
constexpr double kSilenceHertz = 2400;

// A word, then a silence the player skips, every 0.4 s.
const std::vector<ToneWord>& words() {
    static const std::vector<ToneWord> list = [] {
        std::vector<ToneWord> w;
        const double step = kWordSeconds + kGapSeconds;
        for (int i = 0; (i + 1) * step <= kSeconds + 1e-9; ++i) {
            const double start = std::round(i * step * 100) / 100;
            w.push_back({"word", start, start + kWordSeconds, kHertz[i % 5]});
            w.push_back({"<sil>", start + kWordSeconds, start + step, kSilenceHertz, -2});
        }
        return w;
    }();
    return list;
}

const audio::WAVEFORMATEX& muLaw() {
    static const audio::WAVEFORMATEX f = tonewords::format(audio::WAVE_FORMAT_MULAW, 8, 1, 8000);
    return f;
}

using Dictation = bench::SampleDictation;

const Dictation& tones() {
    static const Dictation made =
        bench::sampleDictation(QStringLiteral("9002"), tonewords::waveFile(words(), muLaw()).mid(44), tonewords::walText(words()));
    return made;
}

const Dictation& speech() { return bench::sampleSpeech(bench::sampleDictationIds().front()); }

// The session's part as the player sees it: speed control on at one speed.
class Session : public modWavePlayer::PlayerSession {
public:
    explicit Session(qint16 speed) : m_speed(speed) {}
    bool stopped = false;
    bool AudioControlEnabled() override { return true; }
    qint16 AudioSpeed() override { return m_speed; }
    qint16 AudioVolume() override { return 100; }
    bool Fire_CurrentAudioPosition(bool) override { return true; }
    void WaveFileStopped() override { stopped = true; }
    void setRestartAudioAfterStop(bool) override {}
    void Signal_EndOfAudio() override {}
    clsMemoryLogger& MemoryLogger() override { return m_memory; }
    bool InsertOneSpaceAfterPeriod() override { return false; }
    qint32 LogInPrivileges() override { return 0; }
    void ForceCrash() override {}
    modWavePlayer::WalRecordTracker* WalRecordTrackerList() override { return nullptr; }
    std::shared_ptr<modWavePlayer::DocumentRange> HeaderRange() override { return nullptr; }
    std::shared_ptr<modWavePlayer::DocumentRange> FooterRange() override { return nullptr; }
    void DisableMovesTimer() override {}

private:
    qint16 m_speed;
    clsMemoryLogger m_memory;
};

class Highlight : public modWavePlayer::HighlightRange {
public:
    std::vector<audio::DWORD> ticks;
    std::vector<qint32> records;
    void HighlightWalRecord(const modWavePlayer::WalRecord& record, bool) override {
        ticks.push_back(win::GetTickCount());
        records.push_back(record.Index);
    }
};

// The session's speed for a percent of normal speed: the length played in percent.
qint16 speedFor(qint64 percent) { return qint16(10000 / percent); }

// The engine over the dictation on one output, its clock injected.
struct Engine {
    win::TimerOverride clock;
    std::shared_ptr<Session> session;
    std::shared_ptr<Highlight> highlight = std::make_shared<Highlight>();
    WavePlayer player;
    std::shared_ptr<modWavePlayer::WalList> list;

    Engine(qint16 speed, const QString& output, const QString& wave = tones().path) : session(std::make_shared<Session>(speed)) {
        auto& logs = transcription::libraryContext().appTrace();
        logs.traceLevel = qint32(TRACE_LEVEL::tlMINIMUM);
        logs.detailLogPath = bench::outputFile(QStringLiteral("QNMT.log"));
        logs.summaryLogPath = bench::outputFile(QStringLiteral("Summary.log"));
        audio::setOutputBackendName(output);
        modWavePlayer::InitializeModule();
        modWavePlayer::SetModuleQuillonMain(session);
        player.Initialize();
        player.SetHighlightRange(highlight);
        QString error;
        const QFileInfo file(wave);
        list = player.OpenWavFileEx(file.fileName(), file.path(), error);
    }
    ~Engine() {
        modWavePlayer::CloseFile();
        modWavePlayer::CleanupModWavePlayer();
        player.TearDown();
        QCoreApplication::sendPostedEvents();
        audio::setOutputBackendName({});
    }
    // From the start to the last sample, the clock moved a tenth of a second at a time.
    SpeedProbe::WalFile& reader() { return *static_cast<modWavePlayer::SpeedProbeWalList&>(*list).walFile(); }
    void play() {
        session->stopped = false;
        highlight->ticks.clear();
        highlight->records.clear();
        // As the session starts a play: the first word current, the file at it.
        reader().SetToFirstVisible();
        player.SetOffset(reader().CurrentAudioOffset());
        player.StartPlay();
        while (!session->stopped) {
            clock.advance(100);
            QCoreApplication::sendPostedEvents();
        }
    }
};

void PlaybackWrapper(benchmark::State& state) {
    Engine engine(speedFor(state.range(0)), QStringLiteral("null"));
    for (auto _ : state) engine.play();
}

// SoundTouch alone, set as the converter sets it (its tempo stage alone, the least a stretch
// needs), on the samples the engine plays (the silences skipped): inside the clock, as any
// player of the file must, their codes decoded from a table and the output made the 16-bit
// samples a device takes.
void PlaybackRaw(benchmark::State& state) {
    const QByteArray data = tonewords::waveFile(words(), muLaw()).mid(44);
    std::vector<quint8> codes;
    for (const ToneWord& w : words()) {
        if (!w.played()) continue;
        for (qsizetype i = std::lround(w.start * 8000); i < std::lround(w.end * 8000); ++i) codes.push_back(quint8(data[i]));
    }
    std::array<float, 256> linear{};
    for (int code = 0; code < 256; ++code) linear[size_t(code)] = float(audio::muLawToLinear(quint8(code))) / 32768.0f;
    std::vector<float> block(800);
    std::vector<qint16> out(8000);
    for (auto _ : state) {
        audio::Stretcher stretch;
        stretch.configure(8000);
        stretch.setTempo(double(state.range(0)) / 100.0);
        double given = 0;
        const auto receive = [&] {
            while (const uint ready = stretch.numSamples()) {
                const uint count = std::min<uint>(ready, uint(out.size()));
                const float* from = stretch.ptrBegin();
                for (uint i = 0; i < count; ++i) out[i] = qint16(std::clamp(from[i] * 32768.0f, -32768.0f, 32767.0f));
                stretch.receiveSamples(count);
                given += count;
            }
        };
        for (size_t at = 0; at < codes.size(); at += block.size()) {
            const size_t count = std::min(block.size(), codes.size() - at);
            for (size_t i = 0; i < count; ++i) block[i] = linear[codes[at + i]];
            audio::clearUpperVectorState();  // as the converter does, or its filters run slower
            stretch.putToTempoStage(block.data(), uint(count));
            receive();
        }
        // Its end pushed through by silence, as the library's own flush does (which would count
        // only what passed its rate stage).
        const double expected = double(codes.size()) * 100.0 / double(state.range(0));
        std::fill(block.begin(), block.end(), 0.0f);
        while (given < expected) {
            audio::clearUpperVectorState();
            stretch.putToTempoStage(block.data(), 128);
            receive();
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// Each lit word of a play, for the reading from outside.
std::vector<bench::LitWord> litWords(Engine& engine) {
    std::vector<bench::LitWord> lit;
    for (size_t i = 0; i < engine.highlight->records.size(); ++i) {
        engine.reader().SetCurrentWalRecord(engine.highlight->records[i]);
        // Its number among the visible records, as the session's ranges count them.
        const qint32 number = engine.highlight->records[i] - engine.reader().FirstVisibleWalRec() + 1;
        lit.push_back({number, engine.reader().CurrentWord(), engine.highlight->ticks[i]});
    }
    return lit;
}

// Once per speed, not timed: the highlight's error of a play through the file output, each lit
// word's first sound found in what was played.
void HighlightErrorOf(benchmark::State& state, const Dictation& d, const char* line) {
    const qint64 percent = state.range(0);
    if (d.path.isEmpty()) {
        state.SkipWithError("the sample generator cannot run here");
        return;
    }
    const QString path = bench::outputFile(QFileInfo(d.path).baseName() + QStringLiteral("_played_%1").arg(percent));
    tonewords::HighlightError e;
    for (auto _ : state) {
        Engine engine(speedFor(percent), QStringLiteral("file:") + path, d.path);
        engine.play();
        const std::vector<audio::DWORD> ticks = engine.highlight->ticks;
        // A byte of mono mu-law is a sample.
        std::vector<qint64> lit;
        for (const qint32 index : engine.highlight->records) {
            engine.reader().SetCurrentWalRecord(index);
            lit.push_back(engine.reader().CurrentAudioOffset());
        }
        modWavePlayer::CloseFile();
        e = tonewords::highlightErrorByEar(tonewords::readRecording(path), d.samples, lit, ticks);
        if (&d == &speech()) bench::keepForReading(d, path, percent, litWords(engine));
    }
    state.counters["mean_ms"] = e.mean;
    state.counters["worst_ms"] = e.worst;
    std::printf("%s %.2f %.2f at %d%% (%d words, %d within 20 ms; signed %+.2f to %+.2f)\n", line, e.mean, e.worst, int(percent),
                e.count, e.within20, e.early, e.late);
}

void HighlightError(benchmark::State& state) { HighlightErrorOf(state, tones(), "highlight_error_ms"); }
void SpeechHighlightError(benchmark::State& state) { HighlightErrorOf(state, speech(), "highlight_error_ms_speech"); }

}  // namespace

// A tenth of a second a play: each side's best of six runs of three plays, the two sides
// taking turns, so that a moment's load on the machine falls on both and does not make the
// ratio; on a shared machine a side's runs swing by a fifth, and the best of three did not
// reach the same floor on both.
const bool kPlaybackRegistered = [] {
    for (const int percent : {50, 100, 200})
        for (int turn = 0; turn < 6; ++turn)
            for (const auto& [side, run] : {std::pair{"wrapper", &PlaybackWrapper}, std::pair{"raw", &PlaybackRaw}})
                benchmark::RegisterBenchmark(("playback_" + std::to_string(percent) + "/" + side).c_str(), run)
                    ->Arg(percent)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3);
    return true;
}();
BENCHMARK(HighlightError)->Name("highlight_error/50")->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HighlightError)->Name("highlight_error/100")->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HighlightError)->Name("highlight_error/200")->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SpeechHighlightError)->Name("highlight_error_speech/50")->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SpeechHighlightError)->Name("highlight_error_speech/100")->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SpeechHighlightError)->Name("highlight_error_speech/200")->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
