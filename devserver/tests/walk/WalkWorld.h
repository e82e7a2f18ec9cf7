#pragma once
// A data folder made from outside, as the demo makes one (the sample generator's dictations
// of every state, `--seed-demo`, `--add-user` for each login), served by the servlet in
// process on loopback; the walk's own picture of the folder, what changed since a picture,
// and the folder put back as it stood when it was kept.
#include "WalkWire.h"

#include "devserver/DevServer.h"
#include "tests/support/TempFolder.h"

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace devserver::walk {

struct FileState {
    qulonglong inode = 0, size = 0;
    qint64 modified = 0, changed = 0;  // nanoseconds
    std::optional<QByteArray> content;  // read for files up to a few MiB
    bool sameStat(const FileState& other) const {
        return inode == other.inode && size == other.size && modified == other.modified && changed == other.changed;
    }
};
using Picture = std::map<QString, FileState>;  // by path below the data folder

struct Change {
    QString path;
    const char* kind;  // "added", "changed", "removed"
    QByteArray before, after;
};

// The changes told as the same whatever the time, the text new at every send, or the number
// a new dictation took: what two sends that did the same work left alike.
QStringList normalized(const std::vector<Change>& changes);
QString described(const std::vector<Change>& changes);

class World {
public:
    World();
    ~World();

    Answer send(const QString& login, const Fields& fields, Body body = Body::Form);

    Picture picture();
    std::vector<Change> changesSince(const Picture& before);
    // Keeps the folder as it stands; restore() puts it back so.
    void keep();
    // A servlet that stored an upload is started again: it numbers uploads and keeps the latest
    // of each hold in memory, which the folder put back no longer matches.
    void restore();
    const Picture& kept() const { return m_kept; }
    // The servlet stopped and started again on the folder as it stands.
    void restartServer() { startServer(); }

    QString root() const { return m_root; }
    std::vector<QString> dictations() const;
    QByteArray fileText(const QString& relative) const;

private:
    void startServer();

    testsupport::TempFolder m_temp;  // the application data home kept apart
    QTemporaryDir m_folder;
    QString m_root, m_keptCopy;
    std::unique_ptr<DevServer> m_server;
    Picture m_last, m_kept;
};

inline constexpr const char* kPassword = "walk pass";

// The demo's data folder as its own programs make one, into `data`: the sample generator's
// dictations of every state, `--seed-demo`, `--add-user` for each login (kPassword) and each
// login's first profile. Throws what failed.
void makeTheDemoFolder(const QString& data);

}  // namespace devserver::walk
