#include "modShellExecute.h"

#include "platform/win/Files.h"
#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace modShellExecute {
namespace {
class DesktopShell : public Shell {
public:
    bool open(const QUrl& address) override {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QDesktopServices::openUrl(address);
    }
    QString htmlOpener() override {
        for (const char* program : {"xdg-open", "sensible-browser", "x-www-browser"}) {
            const QString found = QStandardPaths::findExecutable(QLatin1String(program));
            if (!found.isEmpty()) return found;
        }
        return {};
    }
};

Shell*& current() {
    static DesktopShell desktop;
    static Shell* active = &desktop;
    return active;
}

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}
}  // namespace

Shell& shell() { return *current(); }
ShellOverride::ShellOverride(Shell& replacement) : m_previous(current()) { current() = &replacement; }
ShellOverride::~ShellOverride() { current() = m_previous; }

QVariant TrimNull(const QString& text) { return modAppTrace::StripNulls(text); }

QString GetTempDir() {
    Procedure proc(QStringLiteral("modShellExecute.GetTempDir"));
    return proc.inner([&] {
        QString path;
        win::GetTempPath(path);
        return TrimNull(path).toString();
    });
}

QVariant sfnBrowserPath() {
    Procedure proc(QStringLiteral("modShellExecute.sfnBrowserPath"));
    return proc.inner([&] {
        proc.step();
        const QString path = TrimNull(shell().htmlOpener()).toString();
        if (path.isEmpty()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No association found."), 2, true, true);
            return QVariant(QString());
        }
        if (QFileInfo::exists(path)) return QVariant(QLatin1Char('"') + path + QLatin1Char('"'));
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("FindExecutable returned a path which could not be found: ") + path,
                                     2, true, true);
        return QVariant(path);
    });
}

void LaunchBrowser(const QString& address, qint32 showCommand) {
    // The desktop's handler shows its window as it sees fit; a browser started here shows normally.
    Q_UNUSED(showCommand)
    Procedure proc(QStringLiteral("modShellExecute.LaunchBrowser"));
    proc.inner([&] {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("URL = ") + address);
        const QUrl url(address);
        if (!isWebAddress(url)) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Refused to open ") + address +
                                             QStringLiteral(": only http and https addresses are opened."),
                                         2, true, true);
            return;
        }
        if (shell().open(url)) return;
        proc.step();
        GlobalTrace(proc.source(), address + QStringLiteral(" extension not associated with browser"));
        const QString found = sfnBrowserPath().toString();
        // Without a browser the address itself is never run as a program.
        if (found.isEmpty()) rt::raise(-1, QStringLiteral("No browser was found to open ") + address);
        GlobalTrace(proc.source(), QStringLiteral("Shelling to ") + found + QLatin1Char(' ') + address);
        const QString browser = found.startsWith(QLatin1Char('"')) ? found.mid(1, found.size() - 2) : found;
        proc.step();
        win::STARTUPINFO startup;
        startup.dwFlags = win::STARTF_USESHOWWINDOW;
        startup.wShowWindow = win::SW_SHOWNORMAL;
        win::PROCESS_INFORMATION info;
        if (!win::CreateProcessWithArguments({browser, url.toString(QUrl::FullyEncoded)}, 0, {}, startup, info))
            rt::raise(-1, QStringLiteral("Error ") + QString::number(win::GetLastError()) +
                              QStringLiteral(" returned from CreateProcess"));
    });
}

}  // namespace modShellExecute
