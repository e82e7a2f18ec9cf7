// The transcription session on a ten-minute dictation in the local cache: get-next, from the
// cached wave file and word list to an editable document (set-up, draft import, word ranges,
// revision tracking), and play-to-highlight, from the play command to the spoken word framed,
// on the paced null device and the word stand-in offscreen.
//
// And the editor's road against the development servlet on loopback, each beside the least
// its work needs: get next of the cached dictation (beside reading its files and loading its
// document into the word stand-in), get next of the dictation downloaded from the servlet and
// the log-in to the main window (each beside the same requests sent with libcurl alone); the
// two sides of each in turn, so that a load meets both alike.
#include "bench/support/Alternated.h"
#include "bench/support/BenchFiles.h"
#include "bench/support/SampleSpeech.h"
#include "devserver/seed/DemoInstitution.h"
#include "editor/app/tests/EditorRoad.h"
#include "addin/QuillonConnector.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/toolkit/QuillonUtils.h"
#include "state/core/clsStateMain.h"
#include "transcription/session/AddinSession.h"
#include "platform/audio/MuLaw.h"
#include "platform/audio/OutputBackend.h"
#include "platform/prompt/Prompt.h"
#include "platform/sphere/SphereDecoder.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/StoryView.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/session/cQuillon.h"
#include "native/speedprobe/WalFile.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <functional>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <curl/curl.h>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <optional>
#include <span>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int kBytesPerSecond = 8000;  // 8-bit mu-law mono
constexpr int kSeconds = 600;
constexpr double kWordSeconds = 0.32, kGapSeconds = 0.08;
constexpr int kWordsPerParagraph = 60;

// A spoken-looking tone with quiet gaps where the word list has its silences (mu-law).
QByteArray samples(int seconds = kSeconds) {
    QByteArray data(qsizetype(seconds) * kBytesPerSecond, char(0xFF));
    const int step = int((kWordSeconds + kGapSeconds) * kBytesPerSecond), word = int(kWordSeconds * kBytesPerSecond);
    for (int i = 0; i < data.size(); ++i)
        if (i % step < word) data[i] = char(0x20 + int(40 * std::sin(i * 0.09)));
    return data;
}

QByteArray waveFile(int seconds = kSeconds) {
    const QByteArray data = samples(seconds);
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
QByteArray wordList(int seconds = kSeconds) {
    QByteArray lines;
    int n = 0, visible = 0, invisible = 0;
    const double step = kWordSeconds + kGapSeconds;
    for (int w = 0; (w + 1) * step <= seconds; ++w) {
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

// The cached dictations' folder, made before any clock runs: the ten-minute dictation 9001,
// and for the sizes of how get-next grows dictation <n> of n seconds.
const QString& cacheFolder() {
    static const QString folder = [] {
        bench::inputFile(QStringLiteral("Local_9001.wal"), wordList());
        return QFileInfo(bench::inputFile(QStringLiteral("Local_9001.wav"), waveFile())).path();
    }();
    return folder;
}
QString cachedDictation(int seconds) {
    const QString id = QString::number(seconds);
    bench::inputFile(QStringLiteral("Local_%1.wal").arg(id), wordList(seconds));
    bench::inputFile(QStringLiteral("Local_%1.wav").arg(id), waveFile(seconds));
    return id;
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
    Opened open(const QString& id = QStringLiteral("9001")) {
        Opened o;
        o.doc = app.Documents().Add();
        o.doc->ActiveWindow()->widget()->resize(1000, 700);
        o.doc->ActiveWindow()->widget()->show();
        o.doc->CustomDocumentProperties().Add(QStringLiteral("DictationName"), false, QStringLiteral("Local_%1.doc").arg(id), 4);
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
        o.error = s.Setup(true, noPedal, id, QStringLiteral("Clinic"),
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

// Once per speed, not timed: the sample dictation 101 played by the session from its start to
// its end through the file output, at 50, 100 and 200 percent of normal speed, and the
// highlight's error read from outside: the word framed, read from the highlight between
// events, against where the file output first played that word's opening whole.
void SessionSpeechHighlightError(benchmark::State& state) {
    const bench::SampleDictation& speech = bench::sampleSpeech();
    if (speech.path.isEmpty()) {
        state.SkipWithError("the sample generator cannot run here");
        return;
    }
    const qint64 percent = state.range(0);
    const QString played = bench::outputFile(QStringLiteral("session_played_%1").arg(percent));
    tonewords::HighlightError e;
    for (auto _ : state) {
        Surroundings around;
        audio::setOutputBackendName(QStringLiteral("file:") + played);
        Surroundings::Opened opened = around.open(QStringLiteral("101"));
        if (!opened.error.isEmpty()) {
            state.SkipWithError(opened.error.toStdString().c_str());
            around.close(opened);
            return;
        }
        cQuillon& session = *opened.session;
        session.setAudioControlEnabled(true);
        session.setAudioSpeed(qint16(10000 / percent));  // the length played, in percent
        const auto highlight = session.HighlightRangeObject();
        const auto framed = [&] { return highlight->PreviousRect().Valid ? highlight->PreviousRect().FirstRangeIndex : -1; };
        std::vector<bench::LitWord> lit;
        const auto note = [&](qint32 index) { lit.push_back({index, {}, win::GetTickCount()}); };
        session.PlaySound();
        QElapsedTimer bound;
        bound.start();
        qint32 last = framed();
        if (last >= 0) note(last);
        while (bound.elapsed() < 60000 && (bound.elapsed() < 500 || !modWavePlayer::PlayerStopped())) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (const qint32 now = framed(); now != last && now >= 0) note(last = now);
        }
        // The framed word's index counts the visible records, which are the played ones; the
        // word is read once the play is over, as the list moves with it.
        SpeedProbe::WalFile& words = *session.WalFileObject();
        for (bench::LitWord& w : lit) {
            words.SetCurrentWalRecord(w.number + words.FirstVisibleWalRec());
            w.word = words.CurrentWord();
            w.number += 1;
        }
        around.close(opened);
        audio::setOutputBackendName({});
        e = bench::speechHighlightError(played, lit);
        bench::keepForReading(played, percent, lit);
    }
    state.counters["mean_ms"] = e.mean;
    state.counters["worst_ms"] = e.worst;
    std::printf("session_highlight_error_ms_speech %.2f %.2f at %d%% (%d words, %d within 20 ms; signed %+.2f to %+.2f)\n", e.mean,
                e.worst, int(percent), e.count, e.within20, e.early, e.late);
}
BENCHMARK(SessionSpeechHighlightError)->Name("session_highlight_error_speech")->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the editor's road ----

constexpr const char* kLogin = "demo";
constexpr const char* kPassword = "s3cret&pass";
constexpr int kRoadMs = 60000;  // a road that takes longer has failed

// Each road has an application folder of its own, which goes with it; the folder the
// process's named objects and windows share must outlive them all.
const struct RuntimeFolder {
    QTemporaryDir folder;
    RuntimeFolder() { qputenv("QUILLON_RUNTIME_DIR", folder.filePath(QStringLiteral("runtime")).toLocal8Bit()); }
} runtimeFolder;

// The editor of the road tests, logged in by batch against its own servlet, which keeps what
// each request sent so that the same requests can be sent again.
class Road : public roadtest::EditorRoad {
public:
    Road() {
        // An installed editor's module folder is the folder of its programs, which holds the
        // process monitor it starts at login; its start names that folder in the application
        // folder for every other component.
        const QString programs = testsupport::binaryFolder();
        writeApp(QStringLiteral("ModulePath.txt"), programs.toUtf8() + "\r\n");
        editor::editorContext().appTrace().modulePath = programs;
        server = std::make_unique<devserver::DevServer>(
            devserver::ServerOptions{.dataFolder = serverData.path(), .logSettings = {.keepSentValues = true}});
        // The institution's lists, which a server always has: without them the login's
        // institution file lacks the switches it reads, each an error line.
        devserver::seedDemoLists(server->data());
        startServlet();
        audio::setOutputBackendName(QStringLiteral("null"));
        transcription::ServeAddinSessions();
    }
    ~Road() override {
        addin::setSessionFactory({});
        audio::setOutputBackendName({});
    }
    void TestBody() override {}

    // What the window still does after it appears (the process checks of its start-up
    // chain) is over before a person's first click: a timed get next starts after it.
    void settle() { waitFor([] { return false; }, 500); }
    // Out of line, for the profiler as below.
    [[gnu::noinline]] bool logInToTheWindow() {
        logIn();
        return waitFor([&] { return initialized > 0 && QFile::exists(appFile("QNMTMessageHwnd.txt")); }, kRoadMs);
    }
    // Whole, as a server's dictation is: its record names its location and version, and it
    // has the template-name and auxiliary files. A part missing is reported (a second after
    // its request, or as an error line), which is not what a download costs.
    void putOnTheServlet(const QString& id) {
        serveDictation(enginetest::Dictation{samples(), wordList(), {}}, id);
        makeTheSetWhole(id);
        server->data().addDictationFile(id, ".tem", "{\\rtf1 Clinic Note\\par}");
    }
    // What a download leaves in the cache: the dictation's files and its record, in an
    // application folder that holds what an installed program's does.
    void putInTheCache(qint32 id) {
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/version.txt"), appFile("version.txt"));
        QNMTState::clsStateMain& state = link->state();
        const QString root = state.DownloadPath() + QStringLiteral("/Local_%1.").arg(id);
        for (const auto& [extension, content] : {std::pair{"wav", waveFile()}, {"wal", wordList()}}) {
            QFile file(root + QLatin1String(extension));
            if (file.open(QIODevice::WriteOnly)) file.write(content);
        }
        auto record = std::make_shared<ReqServer::clsUtteranceObject>();
        record->SetUtteranceID(id);
        record->SetlocationID(1);
        state.AddToDownloadedObjectList(record);
    }
    // Get next by its command, until the document can be edited.
    // Out of line, so that a profiler can count the timed part alone (callgrind --toggle-collect).
    [[gnu::noinline]] bool getNextToAnEditableDocument() {
        win::SendMessage(container->CommandWindow(), ContainerCommand::GetNextDictation, 0, 0);
        return waitFor([&] { return document().QuillonDocumentLoaded() && document().CurrentDoc()->TrackRevisions(); },
                       kRoadMs);
    }
    QList<devserver::LoggedRequest> requestsSince(qsizetype first) const { return server->log().entries().mid(first); }
    qsizetype requestsSoFar() const { return server->log().entries().size(); }
    QString servletBase() const { return server->baseUrl(); }
    QString servletData() const { return serverData.path(); }
    word::DocumentPtr editedDocument() { return document().CurrentDoc(); }
    QString fileOfTheApplication(const QString& name) const { return appFile(name); }
    QString applicationFolder() const { return appPath(); }
    QString failure() const { return boxTexts().join('\n') + detailLog().right(2000); }
    // The trace lines the road's steps wrote, each as the detail log holds it.
    QByteArrayList traceLines() const {
        QByteArrayList lines;
        static const QRegularExpression stamp(QStringLiteral("\r\n(?=\\d\\d-\\d\\d-\\d\\d \\d\\d:)"));
        for (const QString& line : detailLog().split(stamp, Qt::SkipEmptyParts)) lines << line.toUtf8() + "\r\n";
        return lines;
    }
};

std::string escaped(CURL* curl, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    char* e = curl_easy_escape(curl, utf8.constData(), int(utf8.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

size_t discard(char*, size_t size, size_t count, void* received) {
    *static_cast<qint64*>(received) += qint64(size * count);
    return size * count;
}

// The requests again, one after the other on one connection, as form posts with the
// user's Basic login; the bytes of the answers.
qint64 sendAgain(const QString& base, const QList<devserver::LoggedRequest>& requests) {
    CURL* curl = curl_easy_init();
    qint64 received = 0;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, kPassword);
    for (const devserver::LoggedRequest& request : requests) {
        const std::string url = (base + request.path).toStdString();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        std::string body;
        curl_mime* mime = nullptr;
        if (request.files.isEmpty()) {
            for (const auto& [name, value] : request.fields)
                body += (body.empty() ? "" : "&") + escaped(curl, name) + "=" + escaped(curl, value);
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
        } else {
            mime = curl_mime_init(curl);
            for (const auto& [name, value] : request.fields) {
                curl_mimepart* part = curl_mime_addpart(mime);
                curl_mime_name(part, name.toUtf8().constData());
                curl_mime_data(part, value.toUtf8().constData(), CURL_ZERO_TERMINATED);
            }
            for (const devserver::FilePart& file : request.files) {
                curl_mimepart* part = curl_mime_addpart(mime);
                curl_mime_name(part, file.field.toUtf8().constData());
                curl_mime_filename(part, file.fileName.toUtf8().constData());
                curl_mime_data(part, file.content.constData(), size_t(file.content.size()));
            }
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        }
        curl_easy_perform(curl);
        curl_mime_free(mime);
    }
    curl_easy_cleanup(curl);
    return received;
}

// A road from a fresh editor that `before` made ready: the time of `timed` alone; the state
// told why when the road failed.
template <class Before, class Timed>
bench::StepTime roadOnce(benchmark::State& state, Before before, Timed timed) {
    auto road = std::make_unique<Road>();
    const bool ready = before(*road);
    bool done = false;
    const bench::StepTime time = bench::timeOf([&] { done = ready && timed(*road); });
    if (!done) state.SkipWithError((QStringLiteral("the road failed: ") + road->failure()).toStdString().c_str());
    return time;
}

// The steps the timed roads and their recorded requests share.
bool nothingBefore(Road&) { return true; }
bool logIn(Road& road) { return road.logInToTheWindow(); }
bool loggedInWithADictationOnTheServlet(Road& road) {
    road.putOnTheServlet(QStringLiteral("4711"));
    if (!road.logInToTheWindow()) return false;
    road.settle();
    return true;
}
bool getNext(Road& road) { return road.getNextToAnEditableDocument(); }

bool loggedInWithADictationInTheCache(Road& road) {
    if (!road.logInToTheWindow()) return false;
    road.putInTheCache(9001);
    road.settle();
    return true;
}

// A servlet of its own on the data, started: one that has checked no password yet.
std::unique_ptr<devserver::DevServer> startedServlet(const QString& data) {
    auto servlet = std::make_unique<devserver::DevServer>(devserver::ServerOptions{.dataFolder = data});
    servlet->start();
    return servlet;
}

// What one step of a road sent and wrote: its requests, as the editor sent them, and its
// trace lines, as the detail log holds them.
struct Recording {
    QList<devserver::LoggedRequest> requests;
    QByteArrayList lines;
};

// The recording of a road's step once `before` made it ready; none, and the state told why,
// when the road failed.
template <class Before, class Recorded>
std::optional<Recording> recordedStep(benchmark::State& state, Road& road, Before before, Recorded recorded) {
    qsizetype firstRequest = 0, firstLine = 0;
    if (!before(road) || (firstRequest = road.requestsSoFar(), firstLine = road.traceLines().size(), !recorded(road))) {
        state.SkipWithError((QStringLiteral("the road failed: ") + road.failure()).toStdString().c_str());
        return std::nullopt;
    }
    return Recording{road.requestsSince(firstRequest), road.traceLines().mid(firstLine)};
}

// What a login replaces durably, by its place in the application folder, and how often: each
// option value is written at once, so an option file takes a replace for every value set
// (the session statistics' file, replaced without a sync, and the lists' archives, staged as
// they come, are not among them). "*" stands for the folder's other files: the upload
// parameters' file is named by the hour.
constexpr std::pair<const char*, int> kLoginReplaces[] = {
    {"LocalOptions.xml", 13}, {"MachineInfo_AppID5.xml", 9}, {"LoginSpecific.xml", 4}, {"Registry/HKCR.hive", 4},
    {"Registry/HKCU.hive", 3}, {"DebugInfo.ini", 3}, {"Logs/UploadParamFiles/detail.xml", 2},
    {"Logs/UploadParamFiles/detail.log.xml", 2}, {"Logs/UploadParamFiles/*", 2}, {"ContactDeltas_1_1_prodURL.xml", 2},
    {"QuillonMT.pid", 1}, {"WordPID.txt", 1}, {"Winword.pid", 1}, {"V9ContactsRetrieved.flg", 1},
    {"TplLastMod_1_1_prodURL.txt", 1}, {"SearchLists_1_1.xml", 1}, {"Request206.ts", 1}, {"QueueGrid_RDR.xml", 1},
    {"QueueGridOriginal_RDR.xml", 1}, {"OfflineVerifiers/64656d6f.key", 1}, {"NewCompress.bat", 1}, {"LoginRealm.xml", 1},
    {"Keybindings.xml", 1}, {"DictLastMod.txt", 1}, {"DebugInfo.flg", 1}, {"ContactList_1_1_prodURL_1.xml", 1},
    {"ContactList_1_1_prodURL.ts", 1}, {"ContactList_1_1_prodURL.suc", 1}, {"CommTrace.bat", 1},
    {"AppConsoleFeatures_1_1_prodURL.xml", 1}};

// And how often it syncs each folder: once at the end of each step that stores there, so that
// what the step stored outlasts a power loss before the next begins.
constexpr std::pair<const char*, int> kLoginFolderSyncs[] = {
    {"", 13}, {"Registry", 6}, {"Logs/UploadParamFiles", 2}, {"OfflineVerifiers", 1}};

// What it replaces whole without a sync, and how often: the session statistics' file for each
// count (each read first, as a count is its value read and raised), and the lists' archives
// staged as they come.
constexpr std::pair<const char*, int> kLoginCounts[] = {{"Logs/Session.ini", 13}};
constexpr std::pair<const char*, int> kLoginStaged[] = {
    {"SearchLists_1_1.zip", 1}, {"ContactList_1_1_prodURL_1.zip", 1}, {"ContactDeltas_1_1_prodURL.zip", 1}};

// The same of a get next that downloads, and what it stores beside: the answer files staged
// beside their places and renamed whole (not synced), and the dictation's files as they came
// copied into Originals, each synced.
constexpr std::pair<const char*, int> kDownloadReplaces[] = {
    {"Downloads/Local_4711.cfg", 3}, {"Logs/UploadParamFiles/detail.xml", 1}, {"Downloads/copy_Local_4711.doc", 1},
    {"Downloads/Local_4711.doc", 1}, {"Downloads/Local_4711.hd3", 1}, {"CurrentUtteranceID.txt", 1}};
constexpr std::pair<const char*, int> kDownloadFolderSyncs[] = {{"Downloads", 3}, {"Originals", 1}};
constexpr const char* kDownloadStaged[] = {"Local_4711.pcm", "Local_4711.wal", "Local_4711.tem", "Local_4711.off", "Local_4711.aux"};
constexpr const char* kDownloadOriginals[] = {"Local_4711.wav", "Local_4711.wal", "Local_4711.tem", "Local_4711.pcm",
                                              "Local_4711.off", "Local_4711.hd3", "Local_4711.cfg", "Local_4711.aux"};

// A file replaced whole without a sync: a new file beside it written and renamed over it.
void writeRenamed(const QString& place, QByteArrayView bytes) {
    QFile staged(place + QStringLiteral(".part"));
    if (staged.open(QIODevice::WriteOnly | QIODevice::Truncate)) staged.write(bytes.data(), bytes.size()), staged.close();
    ::rename(QFile::encodeName(staged.fileName()).constData(), QFile::encodeName(place).constData());
}

// The least a road's step stores: each file it replaces durably written whole, synced and
// renamed into place as often as it replaces it, in the least plain system calls, and each
// folder synced as often; the bytes are those the road left, in a folder laid out as the
// application folder.
class LeastStores {
public:
    template <size_t N, size_t M>
    LeastStores(Road& road, const QString& name, const std::pair<const char*, int> (&replaces)[N],
                const std::pair<const char*, int> (&folderSyncs)[M])
        : stores(bench::outputFile(name)) {
        for (const auto& [folder, times] : folderSyncs) syncs.append({QLatin1String(folder), times});
        for (const auto& [place, times] : replaces) {
            const QString name = QLatin1String(place);
            QStringList places{name};
            if (name.endsWith(QLatin1Char('*'))) {
                const QString folder = QFileInfo(name).path();
                places.clear();
                for (const QString& file : QDir(road.fileOfTheApplication(folder)).entryList(QDir::Files))
                    if (std::none_of(std::begin(replaces), std::end(replaces),
                                     [&](const auto& listed) { return folder + '/' + file == QLatin1String(listed.first); }))
                        places.append(folder + '/' + file);
            }
            for (const QString& each : std::as_const(places)) stored.append({each, bytesOf(road, each), times});
        }
        for (const auto& [folder, times] : std::as_const(syncs)) QDir().mkpath(stores + '/' + folder);
        for (const Stored& each : std::as_const(stored)) QDir().mkpath(QFileInfo(path(each.place)).absolutePath());
    }
    static QByteArray bytesOf(Road& road, const QString& place) { return bytesOf(road.fileOfTheApplication(place)); }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString path(const QString& place) const { return stores + '/' + place; }
    QString folder() const { return stores; }
    void store() const {
        for (const Stored& each : stored)
            for (int i = 0; i < each.times; ++i) bench::writeSynced(path(each.place), each.bytes);
    }
    void syncFolders() const {
        for (const auto& [folder, times] : syncs)
            for (int i = 0; i < times; ++i) bench::syncFolder(path(folder));
    }

private:
    struct Stored {
        QString place;
        QByteArray bytes;
        int times;
    };
    QList<Stored> stored;
    QList<std::pair<QString, int>> syncs;
    const QString stores;
};

// The least a download's audio needs, as it must be checked and made playable: the `.pcm` read
// once behind its 1024-byte head, its samples summed for the checksum, their loud level found
// from the mean square of every 50 ms and each sample evened out by a table, then written
// behind a WAVE head.
bool checkedAndEvenedOut(const QString& pcm, const QString& wav) {
    QFile in(pcm);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray data = in.readAll();
    if (data.size() <= 1024) return false;
    // The samples through a plain pointer: a QByteArray's own index checks its sharing at each byte.
    auto* const samples = reinterpret_cast<quint8*>(data.data());
    benchmark::DoNotOptimize(SphereSampleSum(QByteArrayView(data).sliced(1024)));
    std::array<qint32, 256> square{};
    for (int c = 0; c < 256; ++c) square[size_t(c)] = qint32(std::pow(audio::muLawToLinear(quint8(c)), 2) / 4);
    const qsizetype frame = 400;
    std::vector<double> level;
    for (qsizetype at = 1024; at + frame <= data.size(); at += frame) {
        qint64 total = 0;
        for (qsizetype i = at; i < at + frame; ++i) total += square[samples[i]];
        level.push_back(std::sqrt(double(total) / frame));
    }
    std::nth_element(level.begin(), level.begin() + qptrdiff(level.size() * 9 / 10), level.end());
    const double gain = level.empty() || level[level.size() * 9 / 10] <= 0 ? 1 : std::min(1024 / level[level.size() * 9 / 10], 2000.0);
    std::array<quint8, 256> evened{};
    for (int c = 0; c < 256; ++c) evened[size_t(c)] = audio::linearToMuLaw(qint16(std::clamp(audio::muLawToLinear(quint8(c)) * gain, -32768.0, 32767.0)));
    for (qsizetype i = 1024; i < data.size(); ++i) samples[i] = evened[samples[i]];
    QByteArray wave(44, '\0');  // the head's bytes, as many
    wave += QByteArrayView(data).sliced(1024);
    QFile out(wav);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(wave) == wave.size();
}

// The verifier for offline work as the library derives it: a fresh salt, 100,000 rounds.
QByteArray derivedVerifier(const QByteArray& password) {
    unsigned char salt[16], key[32];
    RAND_bytes(salt, sizeof salt);
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), salt, sizeof salt, 100000, EVP_sha256(), sizeof key, key);
    return QByteArray(reinterpret_cast<const char*>(key), sizeof key);
}

// The least of a walk of the process table for the programs a step asks about: each
// process's program read from its link, in plain calls; how many run.
int programsRunning(const QByteArrayList& programs) {
    int running = 0;
    DIR* listing = ::opendir("/proc");
    if (!listing) return running;
    char target[4096];
    while (const dirent* item = ::readdir(listing)) {
        if (item->d_name[0] < '1' || item->d_name[0] > '9') continue;
        const ssize_t n = ::readlinkat(::dirfd(listing), (QByteArray(item->d_name) + "/exe").constData(), target, sizeof target);
        if (n <= 0) continue;
        const QByteArrayView path(target, n);
        const QByteArrayView program = path.sliced(path.lastIndexOf('/') + 1);
        running += int(std::count(programs.begin(), programs.end(), program));
    }
    ::closedir(listing);
    return running;
}

// The least of the login's start of one of the build's programs: started hidden with the
// login's arguments and, where the login waits for it (its process monitor), waited for until
// it reports that its event loop runs (within the login's five seconds); its id, so that it is
// ended after the clock stops.
pid_t startedProgram(const char* name, QByteArrayList arguments, bool waitForTheReport) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return -1;
    constexpr int kReadyFd = 100;  // the child's end, kept open across its start
    QByteArray program = QFile::encodeName(testsupport::binaryFolder() + '/' + QLatin1String(name));
    QByteArray readyFd = "QUILLON_READY_FD=" + QByteArray::number(kReadyFd), hidden = "QUILLON_SHOW_WINDOW=0";
    std::vector<char*> environment;
    for (char** each = environ; *each; ++each) environment.push_back(*each);
    if (waitForTheReport) environment.push_back(readyFd.data());
    environment.insert(environment.end(), {hidden.data(), nullptr});
    std::vector<char*> argv{program.data()};
    for (QByteArray& each : arguments) argv.push_back(each.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (waitForTheReport) posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environment.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    pollfd reported{ready[0], POLLIN, 0};
    char mark = 0;
    if (waitForTheReport && pid > 0 && ::poll(&reported, 1, 5000) == 1) benchmark::DoNotOptimize(::read(ready[0], &mark, 1));
    ::close(ready[0]);
    return pid;
}

// The arguments the login started its system-state logger with, from its trace line, its
// application folder's places now the same places in `stores`; none when it started none.
QByteArrayList snapshotArguments(const QByteArrayList& lines, const QString& appFolder, const QString& stores) {
    static const QRegularExpression started(QStringLiteral("Starting \\S*SysSnapshot (AppDir=[^\\r\\n]*)"));
    for (const QByteArray& line : lines)
        if (const QRegularExpressionMatch found = started.match(QString::fromUtf8(line)); found.hasMatch())
            return found.captured(1).replace(appFolder, stores).toUtf8().split(' ');
    return {};
}

// The system's authorities, read at the first use in a run and kept, as the program keeps its
// own (libcurl reads them again for every transfer).
CURLcode withTheKeptAuthorities(CURL*, void* context, void*) {
    static X509_STORE* const kept = [] {
        X509_STORE* store = X509_STORE_new();
        const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
        X509_STORE_load_locations(store, curl->cainfo, curl->capath);
        return store;
    }();
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), kept);
    return CURLE_OK;
}

// The login's exchange for the template page: a GET over TLS to the servlet's own address,
// which answers in plain HTTP, so that the handshake fails there as the login's does.
void askForTheTemplatePage(CURL* page, const QString& servletBase) {
    const std::string url = QString(servletBase).replace(0, 4, QStringLiteral("https")).toStdString() +
                            "/search/listfiles.pl?institution=DevInstitution";
    curl_easy_setopt(page, CURLOPT_URL, url.c_str());
    curl_easy_setopt(page, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    curl_easy_setopt(page, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    curl_easy_setopt(page, CURLOPT_SSL_CTX_FUNCTION, withTheKeptAuthorities);
    curl_easy_setopt(page, CURLOPT_WRITEFUNCTION, discard);
    qint64 received = 0;
    curl_easy_setopt(page, CURLOPT_WRITEDATA, &received);
    benchmark::DoNotOptimize(curl_easy_perform(page));
}

void endProgram(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The trace lines of a step appended to a log, one write each, each to the file now at the
// log's path (the least that follows a log rotated meanwhile: the path looked at, a line).
void appendLines(const QString& log, const QByteArrayList& lines) {
    const QByteArray name = QFile::encodeName(log);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    for (const QByteArray& line : lines) {
        struct stat now {};
        benchmark::DoNotOptimize(::stat(name.constData(), &now));
        benchmark::DoNotOptimize(::write(fd, line.constData(), size_t(line.size())));
    }
    ::close(fd);
}

// The least a login does: its requests sent again to a servlet started afresh on a copy of
// the data the editor's login left, and the verifier derived. Durably, also what the login
// stores, as `LeastStores` does, and the rest of its required work that the plain side leaves
// out: the two walks of the process table (for running monitors to end before one is started,
// and for another editor of the folder), the start of its process monitor and of its
// system-state logger, its exchange for the template page, its trace lines appended to the
// detail log, its counts and its lists' archives.
class LeastLogin {
public:
    // What the editor's login sent and left, read from a road of its own, which is gone before
    // any login is timed (its monitor too, which a timed login would find running).
    LeastLogin(benchmark::State& state, bool durably) : durably(durably) {
        Road road;
        login = recordedStep(state, road, nothingBefore, logIn);
        if (!login) return;
        if (!bench::copyFolder(road.servletData(), data)) {
            state.SkipWithError("the servlet's data could not be copied");
            return;
        }
        stores.emplace(road, QStringLiteral("login-stores"), kLoginReplaces, kLoginFolderSyncs);
        using Table = std::span<const std::pair<const char*, int>>;
        for (const auto& [table, readFirst] : {std::pair{Table(kLoginCounts), true}, std::pair{Table(kLoginStaged), false}})
            for (const auto& [place, times] : table)
                unsynced.append({stores->path(QLatin1String(place)), LeastStores::bytesOf(road, QLatin1String(place)), times, readFirst});
        for (const QString& name : QuillonUtils::EditorProgramNames()) editorPrograms << QFile::encodeName(name);
        snapshot = snapshotArguments(login->lines, road.applicationFolder(), stores->folder());
        ready = true;
    }

    // One login; the clock runs over the login's work alone.
    bench::StepTime run() {
        const std::unique_ptr<devserver::DevServer> afresh = startedServlet(data);
        QFile::remove(log);
        bench::StepClock clock;
        clock.start();
        pid_t monitor = -1;
        if (durably) {
            benchmark::DoNotOptimize(programsRunning(monitors));
            benchmark::DoNotOptimize(programsRunning(editorPrograms));
            monitor = startedProgram("QNMTProcMon", {"Logroot=Dec19_0511", "ShutDownEventName=QNMTProcMonShutDown"}, true);
        }
        benchmark::DoNotOptimize(sendAgain(afresh->baseUrl(), login->requests));
        benchmark::DoNotOptimize(derivedVerifier(kPassword));
        pid_t logger = -1;
        if (durably) {
            if (!snapshot.isEmpty()) logger = startedProgram("SysSnapshot", snapshot, false);
            askForTheTemplatePage(page.get(), afresh->baseUrl());
            appendLines(log, login->lines);
            for (const Unsynced& each : std::as_const(unsynced))
                for (int i = 0; i < each.times; ++i) {
                    if (each.readFirst) benchmark::DoNotOptimize(LeastStores::bytesOf(each.path));
                    writeRenamed(each.path, each.bytes);
                }
            stores->store();
            stores->syncFolders();
        }
        clock.stop();
        endProgram(monitor);
        endProgram(logger);
        return clock.time();
    }

    bool ready = false;
    const bool durably;
    std::optional<Recording> login;

private:
    struct Unsynced {
        QString path;
        QByteArray bytes;
        int times;
        bool readFirst;
    };
    const QString data = bench::outputFile(durably ? QStringLiteral("servlet-after-login-durable") : QStringLiteral("servlet-after-login"));
    const QString log = bench::outputFile(QStringLiteral("login-detail.log"));
    std::optional<LeastStores> stores;
    QList<Unsynced> unsynced;
    const QByteArrayList monitors{"QNMTProcMon"};
    QByteArrayList editorPrograms;
    QByteArrayList snapshot;  // the system-state logger's arguments
    const std::unique_ptr<CURL, void (*)(CURL*)> page{curl_easy_init(), curl_easy_cleanup};
};

// Logins of the editor and of the least login in turn, each from a fresh start: one login of
// either swings with a sync that stalls, the median of their pairs does not.
void LogInInTurn(benchmark::State& state, bool durably) {
    LeastLogin least(state, durably);
    if (!least.ready) return;
    bench::alternateTimed(state, [&] { return roadOnce(state, nothingBefore, logIn); }, [&] { return least.run(); });
    state.counters["trace_lines"] = durably ? double(least.login->lines.size()) : 0;
    state.counters["requests"] = double(least.login->requests.size());
}

// What a cached get next leaves stored, by its place in the application folder: the files
// written whole (in the order, and as often, as the editor writes them) and the dictation's
// files copied into the Originals folder.
constexpr const char* kWrittenFiles[] = {"Downloads/Local_9001.cfg",         "CurrentUtteranceID.txt",
                                         "Logs/Session.ini",                 "Downloads/copy_Local_9001.doc",
                                         "Downloads/Local_9001.doc",         "Logs/UploadParamFiles/detail.xml",
                                         "Downloads/Local_9001.cfg",         "Logs/Session.ini"};
constexpr const char* kCopiedFiles[] = {"Local_9001.cfg", "Local_9001.wal", "Local_9001.wav"};

// How much of what get next stores the least work stores too.
enum class Stores {
    Nothing,
    OfACachedGetNext,  // the copies into Originals and every file written whole
    OfADownload,       // those, and the dictation's audio and word list as downloaded
};

// The least a cached get next does: the dictation's files read and its document, as the
// editor made it, loaded into the word stand-in and laid out in a view as large as the
// editor's, since an editable document is one on the screen. Storing, also what the editor
// must store, in the least plain system calls: the copies into Originals (each a clone where
// the file system has one) and every file it writes whole, each synced and renamed into
// place, and then each folder they went to synced once; and the trace lines it is given
// appended to a detail log.
class LeastGetNext {
public:
    // What the editor's get next of a cached dictation left, read from a road of its own.
    explicit LeastGetNext(benchmark::State& state) {
        Road road;
        const std::optional<Recording> getNextOfTheCache = recordedStep(state, road, loggedInWithADictationInTheCache, getNext);
        if (!getNextOfTheCache) return;
        lines = getNextOfTheCache->lines;
        road.editedDocument()->SaveAs(rtf, word::SaveFormat::Rtf);
        viewSize = road.editedDocument()->ActiveWindow()->widget()->size();
        const auto bytesOf = [&](const QString& place) {
            QFile file(road.fileOfTheApplication(place));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        for (const char* place : kWrittenFiles) written.append({QLatin1String(place), bytesOf(QLatin1String(place))});
        for (const char* name : kCopiedFiles) copied.append({QLatin1String(name), bytesOf(QStringLiteral("Originals/") + QLatin1String(name))});
        for (const char* folder : {"Downloads", "Originals", "Logs/UploadParamFiles"}) QDir().mkpath(stores + '/' + folder);
        for (const auto& [name, bytes] : std::as_const(copied)) bench::writeDurably(stores + QStringLiteral("/Downloads/") + name, bytes);
        app.emplace();  // once the road's editor and its own word application are gone
        ready = true;
    }

    // The timed part; the document stays open until `close`.
    void run(Stores what, const QByteArrayList& traceLines) {
        if (!traceLines.isEmpty()) appendLines(log, traceLines);
        QSet<QString> folders;
        if (what == Stores::OfADownload)
            for (const auto& [name, bytes] : {std::pair{"Local_9001.wav", &downloadedWave}, std::pair{"Local_9001.wal", &downloadedWords}})
                if (bench::writeSynced(stores + QStringLiteral("/Downloads/") + QLatin1String(name), *bytes))
                    folders.insert(stores + QStringLiteral("/Downloads"));
        for (const QString& path : {wave, words}) {
            QFile file(path);
            benchmark::DoNotOptimize(file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0);
        }
        if (what != Stores::Nothing) {
            for (const auto& [name, bytes] : std::as_const(copied)) {
                const QString copy = stores + QStringLiteral("/Originals/") + name;
                if (bench::copySynced(stores + QStringLiteral("/Downloads/") + name, copy)) folders.insert(QFileInfo(copy).absolutePath());
            }
            for (const auto& [place, bytes] : std::as_const(written))
                if (bench::writeSynced(stores + '/' + place, bytes)) folders.insert(QFileInfo(stores + '/' + place).absolutePath());
            for (const QString& folder : std::as_const(folders)) bench::syncFolder(folder);
        }
        doc = app->Documents().Open(rtf);
        word::StoryView* view = doc->ActiveWindow()->widget();
        view->resize(viewSize);
        view->show();
        benchmark::DoNotOptimize(view->document()->documentLayout()->documentSize());
        benchmark::DoNotOptimize(doc->Range()->Text().size());
    }
    void close() {
        doc->Close(false);
        doc.reset();
        QFile::remove(log);
        QCoreApplication::processEvents();
    }

    bool ready = false;
    QByteArrayList lines;  // the trace lines of the cached get next

private:
    const QString rtf = bench::outputFile(QStringLiteral("Local_9001.rtf"));
    const QString log = bench::outputFile(QStringLiteral("get-next-detail.log"));
    const QString wave = bench::inputFile(QStringLiteral("Local_9001.wav"), waveFile());
    const QString words = bench::inputFile(QStringLiteral("Local_9001.wal"), wordList());
    // The stored files go to a folder of their own, laid out as the application folder.
    const QString stores = bench::outputFile(QStringLiteral("durable"));
    QSize viewSize;
    QList<std::pair<QString, QByteArray>> written;  // place, bytes
    QList<std::pair<QString, QByteArray>> copied;
    const QByteArray downloadedWave = waveFile(), downloadedWords = wordList();
    std::optional<word::Application> app;
    word::DocumentPtr doc;
};

// Cached get nexts of the editor and of the least get next in turn, each timed alone.
void GetNextCachedInTurn(benchmark::State& state, Stores what) {
    LeastGetNext least(state);
    if (!least.ready) return;
    const QByteArrayList lines = what == Stores::Nothing ? QByteArrayList() : least.lines;
    bench::alternateTimed(
        state, [&] { return roadOnce(state, loggedInWithADictationInTheCache, getNext); },
        [&] {
            const bench::StepTime time = bench::timeOf([&] { least.run(what, lines); });
            least.close();
            return time;
        });
    state.counters["trace_lines"] = double(lines.size());
}

// Get next's requests sent again by libcurl, to a servlet on a copy of the data the editor's
// left, its password checked once before the clock runs as the editor's was; and the least a
// get next does with what they bring, stored as a download stores it. Durably, also what the
// editor's download stores, in the least plain system calls: its answer files staged and
// renamed, its audio checked and evened out, the dictation's files copied into Originals and
// its records and documents replaced, each synced (`LeastStores`), and its folders synced,
// and its trace lines appended to a detail log.
void GetNextDownloadedInTurn(benchmark::State& state, bool durably) {
    std::optional<Recording> download;
    std::optional<LeastStores> stores;
    QList<std::pair<QString, QByteArray>> answers;  // the answer files, as they came
    const QString data = bench::outputFile(durably ? QStringLiteral("servlet-after-get-next-durable") : QStringLiteral("servlet-after-get-next"));
    {
        Road road;
        download = recordedStep(state, road, loggedInWithADictationOnTheServlet, getNext);
        if (!download) return;
        if (!bench::copyFolder(road.servletData(), data)) return state.SkipWithError("the servlet's data could not be copied");
        stores.emplace(road, QStringLiteral("download-stores"), kDownloadReplaces, kDownloadFolderSyncs);
        for (const char* name : kDownloadStaged)
            answers.append({QLatin1String(name), LeastStores::bytesOf(road, QStringLiteral("Downloads/") + QLatin1String(name))});
    }
    LeastGetNext least(state);
    if (!least.ready) return;
    const std::unique_ptr<devserver::DevServer> servlet = startedServlet(data);
    sendAgain(servlet->baseUrl(), download->requests.mid(0, 1));
    const auto downloaded = [&](const char* name) { return stores->path(QStringLiteral("Downloads/") + QLatin1String(name)); };
    const auto leastWork = [&] {
        benchmark::DoNotOptimize(sendAgain(servlet->baseUrl(), download->requests));
        if (!durably) {
            least.run(Stores::OfADownload, {});
            return;
        }
        for (const auto& [name, bytes] : std::as_const(answers))
            writeRenamed(stores->path(QStringLiteral("Downloads/") + name), bytes);
        if (!checkedAndEvenedOut(downloaded("Local_4711.pcm"), downloaded("Local_4711.wav")))
            state.SkipWithError("the downloaded audio could not be read");
        least.run(Stores::Nothing, download->lines);
        stores->store();
        for (const char* name : kDownloadOriginals)
            bench::copySynced(downloaded(name), stores->path(QStringLiteral("Originals/") + QLatin1String(name)));
        stores->syncFolders();
    };
    const auto leastGetNext = [&] {
        const bench::StepTime time = bench::timeOf(leastWork);
        least.close();
        return time;
    };
    bench::alternateTimed(state, [&] { return roadOnce(state, loggedInWithADictationOnTheServlet, getNext); }, leastGetNext);
    state.counters["requests"] = double(download->requests.size());
    state.counters["trace_lines"] = durably ? double(download->lines.size()) : 0;
}

// Pairs enough that the median stands when a side's syncs stall in one or two of them.
constexpr int kPairs = 9;

const bool roadRegistered = [] {
    // A line: its two sides in turn, each from a fresh start, its pairs compared.
    const auto inTurn = [](const std::string& name, std::function<void(benchmark::State&)> pairs) {
        benchmark::RegisterBenchmark((name + "/alternated").c_str(), std::move(pairs))->Unit(benchmark::kMillisecond)->Iterations(kPairs);
    };
    inTurn("get_next_cached", [](benchmark::State& s) { GetNextCachedInTurn(s, Stores::Nothing); });
    inTurn("get_next_cached_durable", [](benchmark::State& s) { GetNextCachedInTurn(s, Stores::OfACachedGetNext); });
    inTurn("get_next_download", [](benchmark::State& s) { GetNextDownloadedInTurn(s, false); });
    inTurn("get_next_download_durable", [](benchmark::State& s) { GetNextDownloadedInTurn(s, true); });
    inTurn("login_to_window", [](benchmark::State& s) { LogInInTurn(s, false); });
    inTurn("login_to_window_durable", [](benchmark::State& s) { LogInInTurn(s, true); });
    return true;
}();

}  // namespace
