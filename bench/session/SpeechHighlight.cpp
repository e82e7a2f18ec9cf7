// Three plays per dictation and speed, not timed: a sample dictation played by the session from
// its start to its end through the file output, at 50, 100 and 200 percent of normal speed, and
// the highlight's error read from outside: each word the player lit, with the tick at which it
// lit it (the call that frames it, so that the first word's is taken when it is lit, not after
// the play command returns), against where the file output first played that word's opening.
// A fault may show in some plays only: each play's figures are printed, and the worst of all.
// Beside them, the longest the file output went unasked (nothing looked at the clock: the
// player's thread was held up), the longest call of the highlight, each call over 2 ms with the
// thread's CPU time, faults and switches in it, and each late word with what its thread's event
// loop did as it fell due, which tell a late light the machine made from the player's.
// The dictations are those of QUILLON_SAMPLE_SET and QUILLON_SAMPLE_DICTATIONS
// (bench/support/SampleSpeech.h); the worst play is kept for the reading from outside where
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

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace sessionbench {
namespace {

// When the thread's event loop last began to wait, and the first event it handled after: a word
// due while the loop waited and lit long after was woken for late; one lit long after the loop
// woke waited on the loop's other work.
class LoopWatch : public QObject {
public:
    LoopWatch() {
        m_waiting = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [this] {
            slept = win::GetTickCount();
            m_asleep = true;
        });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LoopWatch() override { disconnect(m_waiting); }
    bool eventFilter(QObject*, QEvent*) override {
        if (m_asleep) woke = win::GetTickCount();
        m_asleep = false;
        return false;
    }
    win::DWORD slept = 0, woke = 0;

private:
    QMetaObject::Connection m_waiting;
    bool m_asleep = false;
};

// What the player's thread spent in one call: its CPU time beside the wall time tells the
// program's own work from a thread put off the CPU; faults and switches say what put it off.
struct CallCost {
    qint64 wallNs = 0, cpuNs = 0;
    long minorFaults = 0, majorFaults = 0, switches = 0, preemptions = 0;
};

class CallMeter {
public:
    CallMeter() { sample(m_wall, m_cpu, m_usage); }
    CallCost stop() const {
        timespec wall{}, cpu{};
        rusage usage{};
        sample(wall, cpu, usage);
        return {ns(wall) - ns(m_wall), ns(cpu) - ns(m_cpu), usage.ru_minflt - m_usage.ru_minflt,
                usage.ru_majflt - m_usage.ru_majflt, usage.ru_nvcsw - m_usage.ru_nvcsw, usage.ru_nivcsw - m_usage.ru_nivcsw};
    }
    // CLOCK_MONOTONIC, as a profiler's clock (perf record -k CLOCK_MONOTONIC).
    qint64 startedNs() const { return ns(m_wall); }

private:
    static qint64 ns(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }
    static void sample(timespec& wall, timespec& cpu, rusage& usage) {
        clock_gettime(CLOCK_MONOTONIC, &wall);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        getrusage(RUSAGE_THREAD, &usage);
    }
    timespec m_wall{}, m_cpu{};
    rusage m_usage{};
};

// The session's highlight with each word the player lights noted as it is lit, what the call
// cost, and what the thread's event loop did before.
class NotedHighlight : public modWavePlayer::HighlightRange {
public:
    struct Lit {
        qint32 rangeIndex;
        win::DWORD tick;
        win::DWORD slept, woke;
        CallCost call;
        qint64 startedNs;
    };
    explicit NotedHighlight(std::shared_ptr<modWavePlayer::HighlightRange> highlight) : m_highlight(std::move(highlight)) {}
    void HighlightWalRecord(const modWavePlayer::WalRecord& record, bool force) override {
        const win::DWORD called = win::GetTickCount();
        const CallMeter meter;
        m_highlight->HighlightWalRecord(record, force);
        const CallCost cost = meter.stop();
        lit.push_back({record.RangeIndex, win::GetTickCount(), m_loop.slept, m_loop.woke, cost, meter.startedNs()});
        longestCallMs = std::max(longestCallMs, lit.back().tick - called);
    }
    std::vector<Lit> lit;
    win::DWORD longestCallMs = 0;

private:
    std::shared_ptr<modWavePlayer::HighlightRange> m_highlight;
    LoopWatch m_loop;
};

constexpr int kPlays = 3;

// The file output stands in for a sound card, which writes no file: its record is kept in memory
// (a tmpfs folder where the machine has one), so that a disk short of I/O cannot hold the
// player's thread in the output's writes, as it did beside builds.
QString recordingPath(const QString& name) {
    static QTemporaryDir inMemory(QStringLiteral("/dev/shm/session_bench-XXXXXX"));
    return inMemory.isValid() ? inMemory.filePath(name) : bench::outputFile(name);
}

// The longest stretch between two of the file output's reports of what it had played.
double longestUnaskedMs(const tonewords::Recording& r) {
    double longest = 0;
    for (size_t i = 1; i < r.runs.size(); ++i) longest = std::max(longest, double(r.runs[i].tick - r.runs[i - 1].tick));
    return longest;
}

// Until the player stops: the thread sleeps in the event loop as under the editor's, woken by
// its timers (and by the bound's look every 50 ms), never spinning.
void waitForTheEnd(double playMs) {
    QElapsedTimer bound;
    bound.start();
    QTimer look;
    look.start(50);
    QEventLoop loop;
    while (bound.elapsed() < 2 * playMs + 10000 && (bound.elapsed() < 500 || !modWavePlayer::PlayerStopped()))
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

struct Play {
    tonewords::HighlightError error;
    std::vector<bench::LitWord> lit;
    double unaskedMs = 0;
    win::DWORD longestCallMs = 0;
    std::vector<NotedHighlight::Lit> loop;  // each lit word's, in the order lit
    QString problem;
};

Play playOnce(const bench::SampleDictation& d, const QString& id, int percent, const QString& played) {
    Play play;
    Surroundings around;
    audio::setOutputBackendName(QStringLiteral("file:") + played);
    Surroundings::Opened opened = around.open(id);
    if (!opened.error.isEmpty()) {
        play.problem = opened.error;
        around.close(opened);
        return play;
    }
    cQuillon& session = *opened.session;
    session.setAudioControlEnabled(true);
    session.setAudioSpeed(qint16(10000 / percent));  // the length played, in percent
    const auto noted = std::make_shared<NotedHighlight>(session.HighlightRangeObject());
    modWavePlayer::SetModuleHighLightRangeObj(noted);
    session.PlaySound();
    // The play's length at this speed, and room for a loaded machine.
    waitForTheEnd(1000.0 * double(d.samples.size()) / d.rate * 100.0 / percent);
    // A lit word's number counts the visible records, as its range's slot does; its word is
    // read once the play is over, as the list moves with it.
    SpeedProbe::WalFile& words = *session.WalFileObject();
    for (const NotedHighlight::Lit& w : noted->lit) {
        words.SetCurrentWalRecord(w.rangeIndex + words.FirstVisibleWalRec());
        play.lit.push_back({w.rangeIndex + 1, words.CurrentWord(), w.tick});
    }
    play.longestCallMs = noted->longestCallMs;
    play.loop = noted->lit;
    around.close(opened);
    audio::setOutputBackendName({});
    play.error = bench::speechHighlightError(d, played, play.lit);
    play.unaskedMs = longestUnaskedMs(tonewords::readRecording(played));
    return play;
}

int within5Ms(const tonewords::HighlightError& e) {
    return int(std::count_if(e.errors.begin(), e.errors.end(), [](double ms) { return std::abs(ms) <= 5; }));
}

// Each word lit more than 5 ms from its first sound, with what its thread's loop did as it fell
// due (where every lit word was heard, so that the errors follow the lit words).
void printLateWords(const QString& id, int n, const Play& play) {
    const tonewords::HighlightError& e = play.error;
    if (e.errors.size() != play.lit.size()) return;
    for (size_t i = 0; i < play.lit.size(); ++i) {
        if (std::abs(e.errors[i]) <= 5) continue;
        const NotedHighlight::Lit& w = play.loop[i];
        std::printf("session_highlight_late_word %s %d/%d %d %s %+.2f ms: due at about tick %.0f, lit at %u; its loop waited "
                    "from %u and woke at %u\n",
                    qPrintable(id), n, kPlays, play.lit[i].number, qPrintable(play.lit[i].word), e.errors[i],
                    double(w.tick) - e.errors[i], unsigned(w.tick), unsigned(w.slept), unsigned(w.woke));
    }
}

// Each call of the highlight that took over 2 ms, with what it cost the thread.
void printSlowCalls(const QString& id, int n, const Play& play) {
    for (size_t i = 0; i < play.loop.size(); ++i) {
        const CallCost& c = play.loop[i].call;
        if (c.wallNs <= 2000000) continue;
        std::printf("session_highlight_slow_call %s %d/%d %d %s %.2f ms, on the CPU %.2f ms (%ld minor and %ld major faults, "
                    "%ld waits, %ld preemptions), begun at %.6f s monotonic\n",
                    qPrintable(id), n, kPlays, play.lit[i].number, qPrintable(play.lit[i].word), c.wallNs / 1e6, c.cpuNs / 1e6,
                    c.minorFaults, c.majorFaults, c.switches, c.preemptions, play.loop[i].startedNs / 1e9);
    }
}

void SessionSpeechHighlightError(benchmark::State& state, const QString& id, int percent) {
    const bench::SampleDictation& d = bench::sampleSpeech(id);
    if (d.path.isEmpty()) return state.SkipWithError("the sample generator cannot run here, or the set has no such dictation");
    const QString played = recordingPath(QStringLiteral("session_played_%1_%2").arg(id).arg(percent));
    double worst = 0, total = 0, unasked = 0;
    int measured = 0, within = 0, lit = 0, worstPlay = 0;
    win::DWORD longestCall = 0;
    for (auto _ : state) {
        for (int n = 1; n <= kPlays; ++n) {
            const Play play = playOnce(d, id, percent, played);
            if (!play.problem.isEmpty()) return state.SkipWithError(play.problem.toStdString().c_str());
            const tonewords::HighlightError& e = play.error;
            std::printf("session_highlight_error_ms_speech_play %s %d/%d %.2f %.2f at %d%% (%zu lit, %d measured, %d within 5 ms; "
                        "signed %+.2f to %+.2f; the output unasked for at most %.0f ms, the highlight's call at most %u ms)\n",
                        qPrintable(id), n, kPlays, e.mean, e.worst, percent, play.lit.size(), e.count, within5Ms(e), e.early, e.late,
                        play.unaskedMs, unsigned(play.longestCallMs));
            printLateWords(id, n, play);
            printSlowCalls(id, n, play);
            if (n == 1 || e.worst > worst) {
                worst = e.worst;
                worstPlay = n;
                bench::keepForReading(d, played, percent, play.lit);
            }
            total += e.mean * e.count;
            measured += e.count;
            within += within5Ms(e);
            lit += int(play.lit.size());
            unasked = std::max(unasked, play.unaskedMs);
            longestCall = std::max(longestCall, play.longestCallMs);
        }
    }
    const double mean = measured > 0 ? total / measured : 0;
    state.counters["mean_ms"] = mean;
    state.counters["worst_ms"] = worst;
    state.counters["lit"] = double(lit);
    std::printf("session_highlight_error_ms_speech %s %.2f %.2f at %d%% over %d plays, the worst in play %d (%d lit, %d measured, "
                "%d within 5 ms; the output unasked for at most %.0f ms, the highlight's call at most %u ms)\n",
                qPrintable(id), mean, worst, percent, kPlays, worstPlay, lit, measured, within, unasked, unsigned(longestCall));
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
