// Get next, the editor's beside the least its work needs, the two in turn so that a load
// meets both alike: of the cached dictation (beside reading its files and loading its document
// into the word stand-in) and of the dictation downloaded from the servlet (beside the same
// requests sent with libcurl alone); durably, also what each must store.
#include "bench/session/BenchDictation.h"
#include "bench/session/BenchRoad.h"
#include "bench/session/LeastWork.h"
#include "bench/support/BenchFiles.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/StoryView.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QSet>
#include <benchmark/benchmark.h>

#include <optional>

namespace sessionbench {
namespace {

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

const bool registered = [] {
    registerInTurn("get_next_cached", [](benchmark::State& s) { GetNextCachedInTurn(s, Stores::Nothing); });
    registerInTurn("get_next_cached_durable", [](benchmark::State& s) { GetNextCachedInTurn(s, Stores::OfACachedGetNext); });
    registerInTurn("get_next_download", [](benchmark::State& s) { GetNextDownloadedInTurn(s, false); });
    registerInTurn("get_next_download_durable", [](benchmark::State& s) { GetNextDownloadedInTurn(s, true); });
    return true;
}();

}  // namespace
}  // namespace sessionbench
