/*
 * Gives each diagnostics test its own application folder, trace component, loopback servlet and
 * scripted prompts, so that a whole upload can run and be inspected. The constructor sets the
 * paths, opens the scope and writes the settings; the helpers then place dumps and read back logs,
 * zips and the requests the servlet received.
 */
#pragma once
// A diagnostics program's component in a temporary application folder, its settings
// pointing at the development servlet on loopback, and scripted message boxes.
#include "tools/diagnostics/modDiagnostics.h"
#include "tools/routeprobe/tests/SupportServlet.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/IniFiles.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace diagnosticstest {

class DiagnosticsFixture : public ::testing::Test {
protected:
    DiagnosticsFixture()
        : m_component("QuillonDiagnostics", "QuillonDiagnostics"), m_servlet(m_folder.file("work")), m_prompts(),
          m_promptOverride(m_prompts) {
        auto& state = m_component.appTrace();
        state.appPath = m_folder.path();
        state.modulePath = m_folder.path();
        state.logFolder = m_folder.file("Logs");
        state.detailLogPath = m_folder.file("Logs/detail.log");
        state.traceLevel = 4;
        QDir().mkpath(m_folder.file("Logs"));
        // Opened after the paths are set, so code that asks for the current context finds the
        // temporary folder. This is why m_scope is an optional.
        m_scope.emplace(m_component);
        // This is the fallback name of modDiagnostics::Login. No login setting is written below,
        // so uploads show that the fallback works.
        m_servlet.server().data().addUser("logger", "dump pass");
        const QString settings = m_folder.file(builtinsecrets::kFileName);
        const auto set = [&](const char* key, const QString& value) {
            win::WritePrivateProfileString("Secrets", key, value, settings);
        };
        set(modDiagnostics::kWebHost, "127.0.0.1");
        set(modDiagnostics::kServletPath, devserver::DevServer::servletPath);
        set(modDiagnostics::kServerPort, QString::number(m_servlet.server().port()));
        set(modDiagnostics::kUploadPassword, "dump pass");
        set(modDiagnostics::kSupportAddress, "support@quillon.example");
    }
    // Writes a file under the application folder, its folders made.
    QString put(const QString& relative, const QByteArray& content = "dump") {
        const QString path = m_folder.file(relative);
        QDir().mkpath(QFileInfo(path).path());
        m_folder.write(relative, content);
        return path;
    }
    bool exists(const QString& relative) const { return QFile::exists(m_folder.file(relative)); }
    QString detail() const { return QString::fromUtf8(m_folder.read("Logs/detail.log")); }
    // The errors log takes its name from the detail log: detail.log gives detailErrors.log.
    QString errors() const { return QString::fromUtf8(m_folder.read("Errors/detailErrors.log")); }
    QStringList zips() const { return QDir(m_folder.file("DumpsToUpload")).entryList(QDir::Files, QDir::Name); }
    QStringList sentFiles() const {
        QStringList names;
        // Takes the first file of each upload request; a request without files adds an empty
        // entry, so it still shows in a comparison.
        for (const auto& request : m_servlet.requests(3)) names << request.files.value(0).fileName;
        return names;
    }

    // Members are built in this order and destroyed in reverse. The folder comes first because the
    // servlet's work folder lies in it, and the scope follows the component it refers to.
    testsupport::TempFolder m_folder;
    trace::Context m_component;
    std::optional<trace::ContextScope> m_scope;
    supporttest::SupportServlet m_servlet;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_promptOverride;
};

}  // namespace diagnosticstest
