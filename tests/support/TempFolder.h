#pragma once
// A private folder per test, removed afterwards (or kept emptied where a bench asks); also
// points the application-data home there so nothing a test does reaches the user's own files.
#include "StartedProcesses.h"

#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    QString path() const { return m_dir.path(); }
    // For a process that makes folders one after another and times what each does (the
    // session bench's roads): each folder, as it ends, has its files emptied and goes into
    // `spent` instead of being removed, so that no inode of it is freed until `spent` goes. On
    // a file system without a journal a new file's inode passes over every one freed in the
    // last minute (six while its table is unwritten): each folder removed made the files of
    // the ones after it slower. Empty (the default): each is removed as it ends.
    static void keepSpentFoldersIn(const QString& spent);
    QString file(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& content) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousAppData;
    std::optional<EndsWhatItStarted> m_startedMeanwhile;
};

// The folder where the build puts every program, for tests that start one.
QString binaryFolder();

}  // namespace testsupport
