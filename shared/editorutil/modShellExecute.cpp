/*
 * Opens http and https addresses in a browser and finds the temporary folder. LaunchBrowser checks
 * the address and hands it to the current Shell; only when that returns false does it ask
 * sfnBrowserPath for a program and start it with the address as argument. The current Shell is one
 * static pointer, at first the xdg-open handler, which ShellOverride swaps for its own lifetime.
 * An opener that starts but later ends badly is reported from its finished signal, after
 * LaunchBrowser has returned.
 */
#include "modShellExecute.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/Files.h"
#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace modShellExecute {
namespace {
// What the desktop's opener's status means (its manual's exit codes), as she reads it.
struct OpenerStatus {
    int code;
    const char* reason;
};
constexpr OpenerStatus kOpenerStatuses[] = {
    {1, "the desktop did not understand the request"},
    {2, "the address was not found"},
    {3, "this computer has no program that opens web pages"},
    {4, "the program that opens web pages could not open it"},
};

// The table is consulted only after a normal exit, because the code means nothing after a crash. A
// normal exit with 3 reads "this computer has no program that opens web pages"; a normal exit with
// 7 is not in the table and gives the general text ending in "status 7".
QString openerReason(int code, QProcess::ExitStatus status) {
    if (status == QProcess::NormalExit)
        for (const OpenerStatus& known : kOpenerStatuses)
            if (known.code == code) return QLatin1String(known.reason);
    return QStringLiteral("the desktop's opener of web pages ended with status ") + QString::number(code);
}

// A page she asked for that no browser showed is told, not lost.
void tellNotOpened(const QUrl& address, const QString& reason) {
    modAppTrace::MsgBox(QStringLiteral("Quillon MT could not open ") + address.toString() + QStringLiteral(": ") + reason +
                            QStringLiteral(".\r\n\r\nPlease open that address in your web browser yourself."),
                        prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon MT"));
}

// The desktop's standard opener of addresses (xdg-open), watched: it ends with a status of its
// own once it has handed the address on, or failed to, though the browser it starts may keep it
// running for long. Both are left running when the program ends.
class DesktopShell : public Shell {
public:
    // True means that the opener was started, not that a page appeared. False makes LaunchBrowser
    // try its own browser search.
    bool open(const QUrl& address) override {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        // The finished signal is delivered through the application's event loop, so without an
        // application object the outcome could not be watched.
        if (opener.isEmpty() || !QCoreApplication::instance()) return false;
        auto* process = new QProcess;
        process->setProgram(opener);
        process->setArguments({address.toString(QUrl::FullyEncoded)});
        // The opener writes to this program's own output streams, so no pipe has to be read here,
        // and its input is the null device.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        // The signal arrives later, when another component may be current, so the one that asked
        // is remembered and made current again for the message. The pointer does not own the
        // context, which must still exist at that time.
        trace::Context* component = &trace::current();
        QObject::connect(process, &QProcess::finished, process, [process, address, component](int code, QProcess::ExitStatus status) {
            // The process object is the sender of this signal, so it is deleted later from the
            // event loop and not inside its own emission.
            process->deleteLater();
            if (status == QProcess::NormalExit && code == 0) return;
            trace::ContextScope scope(*component);
            tellNotOpened(address, openerReason(code, status));
        });
        process->start();
        if (process->waitForStarted()) return true;
        // QProcess emits no finished signal for a program that failed to start, so the lambda
        // never runs and the object, which has no parent, is deleted here.
        delete process;
        return false;
    }
    QString htmlOpener() override {
        // The order is the preference: the first program found on the search path is returned, and
        // an empty text when none is.
        for (const char* program : {"xdg-open", "sensible-browser", "x-www-browser"}) {
            const QString found = QStandardPaths::findExecutable(QLatin1String(program));
            if (!found.isEmpty()) return found;
        }
        return {};
    }
};

// Returns the pointer by reference so that ShellOverride can assign through it. The statics are
// built on first use, which makes the order of initialization between source files irrelevant.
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
// The previous pointer is saved before the body replaces it. The replacement is not owned and must
// outlive the override, and nested overrides must end in reverse order, or an earlier Shell would
// be put back too soon.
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
        // The quotes appear only when the file exists; LaunchBrowser takes them off again before
        // starting the program.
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
        // A refused address is logged and the call returns normally, whereas finding no browser
        // raises an error to be handled by the caller.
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
        // The program goes into an argument list, where quotes would count as part of its name. A
        // quoted path of 12 characters, "/usr/bin/x", becomes mid(1, 10), which is /usr/bin/x
        // without them.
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
