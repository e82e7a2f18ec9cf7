#pragma once
// A private folder per test, removed afterwards; also points the application-data
// home there so nothing a test does reaches the user's own files.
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
