// The log-in to the main window, the editor's beside the least its work needs (the same
// requests sent with libcurl alone; durably, also what the login stores and starts), the two
// in turn so that a load meets both alike.
#include "bench/session/BenchRoad.h"
#include "bench/session/LeastWork.h"
#include "bench/support/BenchFiles.h"
#include "shared/toolkit/QuillonUtils.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <span>

namespace sessionbench {
namespace {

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

const bool registered = [] {
    registerInTurn("login_to_window", [](benchmark::State& s) { LogInInTurn(s, false); });
    registerInTurn("login_to_window_durable", [](benchmark::State& s) { LogInInTurn(s, true); });
    return true;
}();

}  // namespace
}  // namespace sessionbench
