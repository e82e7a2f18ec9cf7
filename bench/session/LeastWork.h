#pragma once
// The least work of the twins' raw sides, each in the plain system calls it needs: files
// replaced and folders synced as a road's step stores them, a download's audio checked and
// evened out, the offline verifier derived, the process table walked, a helper program
// started and ended, the template page asked for, trace lines appended.
#include "bench/session/BenchRoad.h"
#include "bench/support/BenchFiles.h"

#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <curl/curl.h>
#include <sys/types.h>

#include <algorithm>
#include <utility>

namespace sessionbench {

// A file replaced whole without a sync: a new file beside it written and renamed over it.
void writeRenamed(const QString& place, QByteArrayView bytes);
// The least a download's audio needs, as it must be checked and made playable: the `.pcm` read
// once behind its 1024-byte head, its samples summed for the checksum, their loud level found
// from the mean square of every 50 ms and each sample evened out by a table, then written
// behind a WAVE head.
bool checkedAndEvenedOut(const QString& pcm, const QString& wav);
// The verifier for offline work as the library derives it: a fresh salt, 100,000 rounds.
QByteArray derivedVerifier(const QByteArray& password);
// The least of a walk of the process table for the programs a step asks about: each
// process's program read from its link, in plain calls; how many run.
int programsRunning(const QByteArrayList& programs);
// The least of the login's start of one of the build's programs: started hidden with the
// login's arguments and, where the login waits for it (its process monitor), waited for until
// it reports that its event loop runs (within the login's five seconds); its id, so that it is
// ended after the clock stops.
pid_t startedProgram(const char* name, QByteArrayList arguments, bool waitForTheReport);
// The arguments the login started its system-state logger with, from its trace line, its
// application folder's places now the same places in `stores`; none when it started none.
QByteArrayList snapshotArguments(const QByteArrayList& lines, const QString& appFolder, const QString& stores);
// The login's exchange for the template page: a GET over TLS to the servlet's own address,
// which answers in plain HTTP, so that the handshake fails there as the login's does.
void askForTheTemplatePage(CURL* page, const QString& servletBase);
void endProgram(pid_t pid);
// The trace lines of a step appended to a log, one write each, each to the file now at the
// log's path (the least that follows a log rotated meanwhile: the path looked at, a line).
void appendLines(const QString& log, const QByteArrayList& lines);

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

}  // namespace sessionbench
