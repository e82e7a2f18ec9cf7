#pragma once
// The uploader's component in a temporary application folder ("<temp>/app", its logs in
// "Logs"), every trace line in a detail log the test reads back, and, when asked, the
// development servlet over HTTPS on loopback with the upload account "mt1".
#include "devserver/DevServer.h"
#include "devserver/tests/TestCertificates.h"
#include "shared/trace/Context.h"
#include "tests/support/SentRequests.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace logshippertest {

class UploaderFixture {
public:
    UploaderFixture() : m_context("LogShipper", "LogShipper") {
        QDir().mkpath(app() + "/Logs");
        QDir().mkpath(app() + "/Errors");
        auto& state = m_context.appTrace();
        state.appPath = app();
        state.modulePath = app();
        state.logFolder = app() + "/Logs";
        state.errorsFolder = app() + "/Errors";
        state.detailLogPath = m_folder.file("detail.log");
        state.summaryLogPath = m_folder.file("summary.log");
        state.displayErrors = false;
        state.traceLevel = 2;
        m_scope.emplace(m_context);
    }
    ~UploaderFixture() {
        if (m_servlet) {
            m_servlet->stop();
            testsupport::noteSentRequests(m_servlet->log().entries());
        }
        qunsetenv("QUILLON_CA_FILE");
    }
    // Where the uploader started by a test finds its application folder too.
    QString app() const { return m_folder.file("appdata/Norvane/QuillonMTV10"); }
    QString logs() const { return app() + "/Logs"; }
    const testsupport::TempFolder& folder() const { return m_folder; }
    trace::Context& context() { return m_context; }
    QString log() const { return QString::fromUtf8(m_folder.read("detail.log")); }
    void setTraceLevel(qint32 level) { m_context.appTrace().traceLevel = level; }

    // Writes a file (folders made) and gives its path.
    QString write(const QString& path, const QByteArray& content = "text") const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    devserver::DevServer& servlet() {
        if (!m_servlet) {
            const auto certificates = devserver::testing::makeTestCertificates(m_folder.file("certs"));
            devserver::ServerOptions options;
            options.dataFolder = m_folder.file("data");
            options.https = true;
            options.certificateFile = certificates.certificateFile;
            options.keyFile = certificates.keyFile;
            options.logSettings.keepSentValues = true;
            m_servlet = std::make_unique<devserver::DevServer>(options);
            m_servlet->data().addUser("mt1", "up load");
            m_servlet->start();
            qputenv("QUILLON_CA_FILE", certificates.caFile.toLocal8Bit());
        }
        return *m_servlet;
    }
    // The servlet's address as the uploader's command line gives it.
    QString servletUrl() { return servlet().servletUrl(); }
    QString host() { return "127.0.0.1:" + QString::number(servlet().port()); }

private:
    testsupport::TempFolder m_folder;
    trace::Context m_context;
    std::optional<trace::ContextScope> m_scope;
    std::unique_ptr<devserver::DevServer> m_servlet;
};

}  // namespace logshippertest
