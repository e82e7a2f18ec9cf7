#pragma once
// The application folder of a test with its Downloads and Originals folders, and the
// errors log and trace of the current component, for the header tests.
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

namespace headertest {

class HeaderFolder {
public:
    explicit HeaderFolder(qint32 traceLevel = 2) : m_saved(trace::current().appTrace()) {
        auto& state = trace::current().appTrace();
        state.appPath = m_temp.path();
        state.detailLogPath = m_temp.file("detail.log");
        state.traceLevel = traceLevel;
        state.logFolder = m_temp.file("Logs");
        state.errorsFolder.reset();
        QDir(m_temp.path()).mkpath("Downloads");
        QDir(m_temp.path()).mkpath("Originals");
        modAppTrace::SuppressMessageBoxes(false);
    }
    ~HeaderFolder() { trace::current().appTrace() = m_saved; }
    HeaderFolder(const HeaderFolder&) = delete;
    HeaderFolder& operator=(const HeaderFolder&) = delete;

    QString path(const QString& name) const { return m_temp.file(name); }
    void write(const QString& name, const QByteArray& content) const { m_temp.write(name, content); }
    QByteArray read(const QString& name) const { return m_temp.read(name); }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }
    QString trace() const { return QString::fromUtf8(readAll(m_temp.file("detail.log"))); }
    // The errors logged, as the trace records each ("GlobalErrorsLog >>> " source, tab, text).
    QString errors() const {
        QString all;
        for (const QString& part : trace().split(QStringLiteral("GlobalErrorsLog >>> ")).mid(1)) all += part;
        return all;
    }
    // How many errors the source logged.
    qint32 errorCount(const QString& source) const {
        return qint32(trace().count(QStringLiteral("GlobalErrorsLog >>> ") + source + QLatin1Char('\t')));
    }

private:
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    testsupport::TempFolder m_temp;
    modAppTrace::ModuleState m_saved;
};

}  // namespace headertest
