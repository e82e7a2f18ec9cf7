/*
 * Holds the settings of one diagnostics run and answers for them. Command-line pairs and the piped
 * password are put into State first; a getter whose value is still absent then reads the private
 * settings file and keeps the result. The host and the port are both cut from the same stored URL,
 * so the two always agree.
 */
#include "modDiagnostics.h"

#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRegularExpression>

using trace::Procedure;

namespace modDiagnostics {

namespace {

// State belongs to the current trace context, so a ContextScope is opened before these functions
// are used, as main and the test fixture do.
State& state() { return trace::current().module<State>(); }

QString setting(const char* name, const QString& fallback = {}) {
    return builtinsecrets::BuiltInSecret(modAppTrace::AppPath(), QLatin1String(name), fallback);
}

// An empty value counts as given, so "Login=" does not fall back to the setting. The reference
// points into State and shows any later assignment.
const QString& stored(std::optional<QString>& value, const char* name, const QString& fallback = {}) {
    if (!value) value = setting(name, fallback);
    return *value;
}

}  // namespace

void AssignCommandlineParm(const QString& name, const QString& value) {
    Procedure proc("modDiagnostics.AssignCommandlineParm");
    proc.logged([&] {
        proc.step();
        State& s = state();
        const auto is = [&](const char* key) { return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0; };
        if (is("Log")) trace::current().appTrace().detailLogPath = value;
        else if (is("User")) s.user = value;
        else if (is("Institution")) s.institution = value;
        else if (is("Login")) s.login = value;
        else if (is("Password")) s.passwordOnCommandLine = true;
        else if (is("URL")) s.url = value;
        else if (is("ServletAddress")) s.servletAddress = value;
    });
}

QString User() { return state().user; }
QString Institution() { return state().institution; }
QString Login() { return stored(state().login, kUploadLogin, QStringLiteral("logger")); }
QString Password() { return stored(state().password, kUploadPassword); }
namespace {
// A URL= of "host:port", as a technician copies it from the servlet's address, names the
// port too; the host alone goes to the request, which adds the port itself.
const QRegularExpression kHostWithPort(QStringLiteral(R"(^(.+):(\d{1,5})$)"));
}  // namespace

QString URL() {
    // "tools.example:8443" gives the host "tools.example" here and 8443 in ServerPort. Without a
    // colon and one to five digits at the end, the text is returned whole.
    const QString& url = stored(state().url, kWebHost);
    const QRegularExpressionMatch withPort = kHostWithPort.match(url);
    return withPort.hasMatch() ? withPort.captured(1) : url;
}
QString ServletAddress() { return stored(state().servletAddress, kServletPath); }

void SetPasswordFromInput(const QString& password) { state().password = password; }

bool PasswordOnCommandLine() { return state().passwordOnCommandLine; }

qint32 ServerPort() {
    const QRegularExpressionMatch withPort = kHostWithPort.match(stored(state().url, kWebHost));
    // A port in the URL wins over the setting. The setting is read afresh on each call, with 443
    // when it is absent; text that is no number gives 0.
    return withPort.hasMatch() ? withPort.captured(2).toInt() : setting(kServerPort, QStringLiteral("443")).toInt();
}
QString SupportAddress() { return setting(kSupportAddress); }
QString DebuggerDownloadPage() { return setting(kDebuggerPage); }

QString sfnMaskedCommandLine(const QString& commandLine) {
    // Rebuilt from the parsed pairs with single spaces between them: "User=mt1 Password=abc"
    // becomes "User=mt1 Password=******".
    QString masked;
    // The pairs as the parser finds them, so the masked value is exactly the one assigned.
    modParseUtils::ParseCommandLine(commandLine, [&](const QString& name, const QString& value) {
        masked += (masked.isEmpty() ? QString() : QStringLiteral(" ")) + name + QLatin1Char('=') +
                  (name.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0 ? QStringLiteral("******") : value);
    });
    return masked;
}

}  // namespace modDiagnostics
