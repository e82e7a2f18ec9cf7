#pragma once
// The editor's road against the development servlet on loopback, as the session twins run it:
// a fresh editor logged in by batch against its own servlet, which keeps what each request
// sent; the steps the timed roads share; what a step sent and wrote, recorded to be done again
// by the raw sides; and how a twin's line is registered.
#include "bench/support/Alternated.h"
#include "devserver/seed/DemoInstitution.h"
#include "editor/app/tests/EditorRoad.h"
#include "platform/audio/OutputBackend.h"
#include "shared/toolkit/QuillonUtils.h"
#include "state/core/clsStateMain.h"
#include "transcription/session/AddinSession.h"
#include "addin/QuillonConnector.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/editorutil/ContainerCommands.h"
#include "bench/session/BenchDictation.h"
#include "bench/support/BenchFiles.h"
#include "tests/support/TempFolder.h"

#include <QByteArrayList>
#include <QFile>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sessionbench {

constexpr const char* kLogin = "demo";
constexpr const char* kPassword = "s3cret&pass";
constexpr int kRoadMs = 60000;  // a road that takes longer has failed

// The editor of the road tests, logged in by batch against its own servlet, which keeps what
// each request sent so that the same requests can be sent again.
class Road : public roadtest::EditorRoad {
public:
    Road() {
        // Its application folder and its servlet's, as they end, are emptied and kept until the
        // run ends: a folder removed would make the files of the roads after it slower to make.
        testsupport::TempFolder::keepSpentFoldersIn(bench::outputFile(QStringLiteral("spent-roads")));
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
        serveDictation(enginetest::Dictation{samples(), wordList(), {}, {}}, id);
        makeTheSetWhole(id);
        server->data().addDictationFile(id, ".tem", "{\\rtf1 Clinic Note\\par}");
    }
    // What a download leaves in the cache: the dictation's files and its record, in an
    // application folder that holds what an installed program's does.
    void putInTheCache(qint32 id) {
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

// libcurl's write callback that counts the bytes of an answer into a qint64 and keeps none.
size_t discard(char*, size_t size, size_t count, void* received);
// The requests again, one after the other on one connection, as form posts with the
// user's Basic login; the bytes of the answers.
qint64 sendAgain(const QString& base, const QList<devserver::LoggedRequest>& requests);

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
bool nothingBefore(Road&);
bool logIn(Road& road);
bool loggedInWithADictationOnTheServlet(Road& road);
bool getNext(Road& road);
bool loggedInWithADictationInTheCache(Road& road);

// A servlet of its own on the data, started: one that has checked no password yet.
std::unique_ptr<devserver::DevServer> startedServlet(const QString& data);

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

// Pairs enough that the median stands when a side's syncs stall in one or two of them.
constexpr int kPairs = 9;
// A twin's line: its two sides in turn, each from a fresh start, its pairs compared.
void registerInTurn(const std::string& name, std::function<void(benchmark::State&)> pairs);

}  // namespace sessionbench
