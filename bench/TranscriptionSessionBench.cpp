// The transcription session on a ten-minute dictation in the local cache: get-next, from the
// cached wave file and word list to an editable document (set-up, draft import, word ranges,
// revision tracking), and play-to-highlight, from the play command to the spoken word framed,
// on the paced null device and the word stand-in offscreen.
#include "bench/support/BenchFiles.h"
#include "platform/audio/OutputBackend.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/StoryView.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/session/cQuillon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

constexpr int kBytesPerSecond = 8000;  // 8-bit mu-law mono
constexpr int kSeconds = 600;
constexpr double kWordSeconds = 0.32, kGapSeconds = 0.08;
constexpr int kWordsPerParagraph = 60;

// A spoken-looking tone with quiet gaps where the word list has its silences.
QByteArray waveFile() {
    QByteArray data(kSeconds * kBytesPerSecond, char(0xFF));
    const int step = int((kWordSeconds + kGapSeconds) * kBytesPerSecond), word = int(kWordSeconds * kBytesPerSecond);
    for (int i = 0; i < data.size(); ++i)
        if (i % step < word) data[i] = char(0x20 + int(40 * std::sin(i * 0.09)));
    QByteArray head = "RIFF....WAVEfmt ";
    const auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); head.append(b, 4); };
    const auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); head.append(b, 2); };
    put32(18); put16(7); put16(1); put32(kBytesPerSecond); put32(kBytesPerSecond); put16(1); put16(8); put16(0);
    head += "data";
    put32(quint32(data.size()));
    qToLittleEndian(quint32(head.size() - 8 + data.size()), head.data() + 4);
    return head + data;
}

// The recognizer's alignment: a word, then a silence, every 0.4 s, a paragraph every 60 words.
QByteArray wordList() {
    QByteArray lines;
    int n = 0, visible = 0, invisible = 0;
    const double step = kWordSeconds + kGapSeconds;
    for (int w = 0; (w + 1) * step <= kSeconds; ++w) {
        const double start = w * step;
        lines += QByteArray::number(++n) + " word" + QByteArray::number(w) + " " + QByteArray::number(start, 'f', 2) + " " +
                 QByteArray::number(start + kWordSeconds, 'f', 2) + " 0.00 0.00 0.75 0\n";
        lines += QByteArray::number(++n) + " <sil> " + QByteArray::number(start + kWordSeconds, 'f', 2) + " " +
                 QByteArray::number(start + step, 'f', 2) + " 0.00 0.00 0.00 -2\n";
        visible += 1;
        invisible += 1;
        if ((w + 1) % kWordsPerParagraph == 0) {
            lines += QByteArray::number(++n) + " <P> " + QByteArray::number(start + step, 'f', 2) + " " +
                     QByteArray::number(start + step, 'f', 2) + " 0.00 0.00 0.00 0\n";
            visible += 1;
        }
    }
    return "# Benchmark dictation\n# numVisible = " + QByteArray::number(visible) + "\n# WalVersion = 2\n# numInvisible = " +
           QByteArray::number(invisible) + "\n" + lines;
}

// The cached dictation's folder, made before any clock runs.
const QString& cacheFolder() {
    static const QString folder = [] {
        bench::inputFile(QStringLiteral("Local_9001.wal"), wordList());
        return QFileInfo(bench::inputFile(QStringLiteral("Local_9001.wav"), waveFile())).path();
    }();
    return folder;
}

// What the add-in gives a session before it opens a dictation document.
struct Surroundings {
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    word::Application app;
    win::HWND container = win::CreateWindowEx(0, QStringLiteral("QuillonContainer"), QStringLiteral("Container"), 0, {}, 0,
                                             [](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
                                                 return win::DefWindowProc(w, m, wp, lp);
                                             });
    Surroundings() {
        prompts.setUnattended(true);
        audio::setOutputBackendName(QStringLiteral("null"));
    }
    ~Surroundings() {
        win::DestroyWindow(container);
        audio::setOutputBackendName({});
    }

    struct Opened {
        word::DocumentPtr doc;
        std::shared_ptr<cQuillon> session;
        QString error;
    };
    // Get-next's work once the files are in the cache: a new document set up and filled.
    Opened open() {
        Opened o;
        o.doc = app.Documents().Add();
        o.doc->ActiveWindow()->widget()->resize(1000, 700);
        o.doc->ActiveWindow()->widget()->show();
        o.doc->CustomDocumentProperties().Add(QStringLiteral("DictationName"), false, QStringLiteral("Local_9001.doc"), 4);
        o.doc->CustomDocumentProperties().Add(QStringLiteral("DictationPath"), false, cacheFolder(), 4);
        o.session = std::make_shared<cQuillon>();
        cQuillon& s = *o.session;
        s.setGlobalLogFile(bench::outputFile(QStringLiteral("QNMT.log")));
        s.setGlobalSummaryLogFile(bench::outputFile(QStringLiteral("Summary.log")));
        s.setLogFilePath(QFileInfo(bench::outputFile(QStringLiteral("QNMT.log"))).path());
        s.setTraceLevel(TRACE_LEVEL::tlMINIMUM);
        s.setQuillonAppPath(cacheFolder());
        s.setQuillonDownloadPath(cacheFolder());
        s.Init(2.0, 100, true);
        s.setHwndEditWindow(qint32(o.doc->ActiveWindow()->editWindow()));
        s.setWordApp(&app);
        s.setWordDoc(o.doc);
        s.setHWndContainer(qint32(container));
        QString noPedal;
        o.error = s.Setup(true, noPedal, QStringLiteral("9001"), QStringLiteral("Clinic"),
                          App_RangeHighlightType::vbrhStandardRectangle, 1);
        if (o.error.isEmpty()) o.error = s.ImportNewFile();
        if (o.error.isEmpty() && !(s.TrackWords().toBool() && o.doc->TrackRevisions())) o.error = QStringLiteral("not editable");
        return o;
    }
    void close(Opened& o) {
        o.session->Cleanup(false);
        o.session.reset();
        o.doc->Close(false);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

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
