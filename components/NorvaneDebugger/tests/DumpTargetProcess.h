#pragma once
// The dump target started for a test: a 1 GiB file of its folder mapped and read, 3 GiB of
// address space reserved or untouched, and a marker in its own memory. Also reads a gzip file.
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <zlib.h>

namespace dumptest {

inline constexpr const char* kMarker = "dump-target-own-memory";

class DumpTargetProcess {
public:
    explicit DumpTargetProcess(const testsupport::TempFolder& folder) {
        QFile mapped(folder.file(QStringLiteral("mapped.bin")));
        if (mapped.open(QIODevice::WriteOnly)) mapped.resize(qint64(1) << 30);
        mapped.close();
        m_process.start(testsupport::binaryFolder() + QStringLiteral("/dump_target"), {mapped.fileName()});
        m_ready = m_process.waitForStarted() && m_process.waitForReadyRead(60000) && m_process.readLine().startsWith("ready");
    }
    ~DumpTargetProcess() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_ready; }
    // Once a debugger holds it: it faults, and ends by the fault.
    void fault() {
        m_process.write("f");
        m_process.waitForBytesWritten();
    }
    bool endedByAFault(int ms) {
        return m_process.waitForFinished(ms) && m_process.exitStatus() == QProcess::CrashExit;
    }
    qint32 id() const { return qint32(m_process.processId()); }

private:
    QProcess m_process;
    bool m_ready = false;
};

// The content of a gzip file, empty when it is not one.
inline QByteArray gunzipped(const QString& path) {
    gzFile in = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!in) return {};
    QByteArray content;
    char piece[1 << 16];
    int read = 0;
    while ((read = gzread(in, piece, sizeof piece)) > 0) content.append(piece, read);
    const bool whole = read == 0 && gzdirect(in) == 0;
    gzclose(in);
    return whole ? content : QByteArray();
}

}  // namespace dumptest
