/*
 * Runs a private cupsd for one test and captures what is printed to it. The constructor does the
 * whole start: it lays out a cups folder, writes the configuration and the capture backend,
 * launches the daemon and waits for its socket. A step that fails leaves its reason in
 * m_unavailable instead of throwing, so a test has to ask for that before it adds queues. addQueue
 * then ties a queue to an output file, the backend appends the queue's jobs there, and waitForJob
 * polls that same file. The destructor ends the daemon together with its jobs.
 */
#include "PrivatePrintService.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <unistd.h>

namespace testsupport {

namespace {
const QStringList kAdminFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

// PATH is searched first, then the administrator folders, since an ordinary user's PATH often
// lacks the sbin ones. An empty result means the program was found in neither.
QString tool(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, kAdminFolders) : found;
}

bool write(const QString& path, const QByteArray& text, QFile::Permissions permissions) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.setPermissions(permissions);
}

// The helpers the service starts its jobs through.
const QString kJobRunners = QStringLiteral("/usr/lib/cups/daemon");

// The service writes nothing for a raw queue on a file device, so each queue's device is
// this backend, which appends the job to the file its address names. Private to the user
// who runs the test, it runs as that user (root included) and may write into the test's
// folder.
const QByteArray kCaptureBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'file capture "Unknown" "Test capture"'; exit 0; }
out=${DEVICE_URI#capture:}
if [ -n "$6" ]; then cat "$6" >> "$out"; else cat >> "$out"; fi
)";
}  // namespace

PrivatePrintService::PrivatePrintService(const QString& folder) : m_folder(folder + QStringLiteral("/cups")) { start(); }

PrivatePrintService::~PrivatePrintService() {
    // A process that never started has id 0, and kill with 0 signals the caller's own group, which
    // would end the test run itself.
    if (m_daemon.state() == QProcess::NotRunning) return;
    ::kill(-static_cast<pid_t>(m_daemon.processId()), SIGKILL);
    // Reaps the killed daemon before m_daemon is destroyed, as QProcess must not be destroyed
    // while its process runs.
    m_daemon.waitForFinished(3000);
}

QString PrivatePrintService::socket() const { return m_folder + QStringLiteral("/cups.sock"); }

void PrivatePrintService::start() {
    const QString daemon = tool(QStringLiteral("cupsd"));
    if (daemon.isEmpty() || tool(QStringLiteral("lpadmin")).isEmpty() || !QFileInfo::exists(kJobRunners)) {
        m_unavailable = QStringLiteral("cupsd or lpadmin is not installed");
        return;
    }
    const QString serverBin = m_folder + QStringLiteral("/bin");
    for (const char* sub : {"spool", "log", "cache", "state", "tmp", "bin/backend"}) QDir().mkpath(m_folder + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(m_folder + QStringLiteral("/tmp"), QFile::Permissions(0x7777));
    // ServerBin points into the test's folder so that cupsd finds the capture backend there. It
    // then looks for its own helpers under the same root, hence this link to the installed ones.
    QFile::link(kJobRunners, serverBin + QStringLiteral("/daemon"));
    const QString conf = m_folder + QStringLiteral("/cupsd.conf"), files = m_folder + QStringLiteral("/cups-files.conf");
    const QByteArray root = m_folder.toUtf8();
    const bool written =
        write(conf,
              "Listen " + socket().toUtf8() +
                  "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                  // Its queues are added by whoever runs the test: a user outside the
                  // service's system group too.
                  "DefaultPolicy open\n<Policy open>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) &&
        write(files,
              "ServerRoot " + root + "\nServerBin " + serverBin.toUtf8() + "\nRequestRoot " + root +
                  "/spool\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nTempDir " + root +
                  "/tmp\nErrorLog " + root + "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                  "/log/page_log\nPrintcap " + root + "/printcap\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) &&
        write(serverBin + QStringLiteral("/backend/capture"), kCaptureBackend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!written) {
        m_unavailable = QStringLiteral("the service's files could not be written in ") + m_folder;
        return;
    }
    m_daemon.setProgram(daemon);
    // With -f cupsd stays in the foreground, so the process QProcess knows is the daemon itself
    // and its id is also the group's id that the destructor signals.
    m_daemon.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), files});
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A group of its own, so its end takes every job process with it.
    m_daemon.setChildProcessModifier([] { ::setsid(); });
    m_daemon.start();
    if (!m_daemon.waitForStarted(3000)) {
        m_unavailable = QStringLiteral("cupsd did not start: ") + m_daemon.errorString();
        return;
    }
    // A started process is not yet listening, so the socket's appearance is taken as the sign that
    // clients can connect.
    const QDeadlineTimer deadline(5000);
    while (!QFileInfo::exists(socket()) && m_daemon.state() == QProcess::Running && !deadline.hasExpired()) QThread::msleep(20);
    if (!QFileInfo::exists(socket())) m_unavailable = QStringLiteral("cupsd did not open its socket; see ") + m_folder + QStringLiteral("/log");
}

// CUPS_SERVER steers lpadmin to the private socket rather than the system's service. The -E has to
// follow -p: there it enables the queue, before it would ask for encryption. An output of /t/out
// gives the address capture:/t/out, whose scheme picks the backend and whose rest is the file it
// appends to.
bool PrivatePrintService::addQueue(const QString& name, const QString& output) {
    QProcess admin;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socket());
    admin.setProcessEnvironment(environment);
    admin.start(tool(QStringLiteral("lpadmin")),
                {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("capture:") + output,
                 QStringLiteral("-m"), QStringLiteral("raw")});
    return admin.waitForFinished(5000) && admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0;
}

// A missing or empty file has size 0 and keeps the loop going. With a job of 4000 bytes the sizes
// seen run 0, 4000, 4000, and the loop ends on the repeat. An output that already holds an earlier
// job counts as whole at once, so each job waited for needs a fresh file. After 8 seconds whatever
// is there is returned, perhaps nothing.
QByteArray PrivatePrintService::waitForJob(const QString& output) const {
    const QDeadlineTimer deadline(8000);
    qint64 size = 0;
    // The backend may still be copying: the job is whole when the file stops growing.
    for (qint64 seen = -1; (size == 0 || size != seen) && !deadline.hasExpired(); size = QFileInfo(output).size()) {
        seen = size;
        QThread::msleep(100);
    }
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace testsupport
