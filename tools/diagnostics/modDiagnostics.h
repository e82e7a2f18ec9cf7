#pragma once
// modDiagnostics: the diagnostics program's settings. A command line gives the user, the
// institution and the upload account; what it leaves out comes from the user's private
// settings file, where the upload account, the server and the support address are kept.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace modDiagnostics {

struct State {
    QString user, institution;
    std::optional<QString> login, password, url, servletAddress;
    bool passwordOnCommandLine = false;
};

// Stores the value of a known key (compared without regard to case); others are ignored.
// A Password pair is not taken: a command line is there for every user to read. It is
// only noted (PasswordOnCommandLine), so that the run is refused.
void AssignCommandlineParm(const QString& name, const QString& value);

QString User();
QString Institution();
// The command line's value, else the setting's, stored on the first read.
QString Login();
QString Password();
// The host alone; a URL= of "host:port" gives its port to ServerPort.
QString URL();
QString ServletAddress();
// The password for the run, read from standard input.
void SetPasswordFromInput(const QString& password);
bool PasswordOnCommandLine();

// Settings without a command-line key (the port also from a URL= of "host:port").
qint32 ServerPort();
QString SupportAddress();
QString DebuggerDownloadPage();

// The command line as traced: the value of every Password pair shown as "******".
QString sfnMaskedCommandLine(const QString& commandLine);

// Names of the settings in the user's private settings file.
inline constexpr const char* kUploadLogin = "DiagnosticsUploadLogin";
inline constexpr const char* kUploadPassword = "DiagnosticsUploadPassword";
inline constexpr const char* kWebHost = "DiagnosticsWebHost";
inline constexpr const char* kServletPath = "DiagnosticsServletPath";
inline constexpr const char* kServerPort = "DiagnosticsServerPort";
inline constexpr const char* kSupportAddress = "DiagnosticsSupportAddress";
inline constexpr const char* kDebuggerPage = "DiagnosticsDebuggerDownloadPage";

}  // namespace modDiagnostics
