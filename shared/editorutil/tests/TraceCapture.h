#pragma once
// Sends the current component's trace lines to a detail log in a test folder, at a
// chosen trace level, and reads them back.
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QFile>

class TraceCapture {
public:
    explicit TraceCapture(const testsupport::TempFolder& folder, qint32 level = 4)
        : m_path(folder.file("detail.log")), m_saved(trace::current().appTrace()) {
        auto& state = trace::current().appTrace();
        state.detailLogPath = m_path;
        state.traceLevel = level;
    }
    ~TraceCapture() { trace::current().appTrace() = m_saved; }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    QString text() const {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool contains(const QString& part) const { return text().contains(part); }
    void clear() const { QFile::remove(m_path); }

private:
    QString m_path;
    modAppTrace::ModuleState m_saved;
};
