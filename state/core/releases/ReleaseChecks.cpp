// The first run after an installation: a one-time clean-up behind a flag and a tag, and the
// release notes of a version the user has not seen them for.
#include "state/core/clsStateMain.h"

#include "platform/runtime/Clock.h"
#include "platform/win/PrivateFiles.h"
#include "state/settings/clsSettings.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>

namespace QNMTState {

namespace {

// A missing file counts as a failure, as the runtime's Kill has it.
void kill(const QString& path) {
    if (!QFile::exists(path)) rt::raise(53, QStringLiteral("File not found"));
    if (!QFile::remove(path)) rt::raise(75, QStringLiteral("Path/File access error"));
}

}  // namespace

bool clsStateMain::bfnIsNewRelease() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnIsNewRelease"));
    return proc.topLevel([&] {
        const QString flag = m_sAppPath + QStringLiteral("/NewRelease.flg");
        if (!QFile::exists(flag)) return false;
        if (!QFile::exists(m_sAppPath + QStringLiteral("/Release5.tag"))) return true;
        kill(flag);
        return false;
    });
}

void clsStateMain::WriteReleaseTag() {
    const QString tag = m_sAppPath + QStringLiteral("/Release5.tag");
    const QByteArray line = rt::now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")).toUtf8() + "\r\n";
    if (!win::replaceFileAtomically(tag, line)) rt::raise(75, QStringLiteral("Path/File access error"));
}

void clsStateMain::CheckForNewRelease() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CheckForNewRelease"));
    if (!bfnIsNewRelease()) return;
    std::optional<rt::Error> last;
    const auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (const rt::Error& error) {
            last = error;
        }
    };
    attempt([&] { kill(m_sAppPath + QStringLiteral("/NewRelease.flg")); });
    attempt([&] { WriteReleaseTag(); });
    attempt([&] {
        const QStringList contacts = QDir(m_sAppPath).entryList({QStringLiteral("Contact*.*")}, QDir::Files | QDir::Hidden);
        if (contacts.isEmpty()) rt::raise(53, QStringLiteral("File not found"));
        for (const QString& name : contacts) kill(m_sAppPath + QLatin1Char('/') + name);
    });
    attempt([&] { kill(m_sLogsFolder + QStringLiteral("/LogShipper.log")); });
    attempt([&] { kill(m_sLogsFolder + QStringLiteral("/LogShipperSummary.log")); });
    if (last)
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error %1 while deleting contact files:\r\n%2")
                                                        .arg(last->number())
                                                        .arg(last->description()),
                                     4);
}

void clsStateMain::CheckForNewHeadlines() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CheckForNewHeadlines"));
    proc.logged([&] {
        if (!m_objOptions) return;
        proc.step();
        const QString running = modAppTrace::Version();
        const QString seen = m_objOptions->MostRecentReleaseNoteVersion();
        const QString compared = QStringLiteral("The current version (") + running +
                                 QStringLiteral(") %1 the version of the most recently viewed release notes (") + seen +
                                 QLatin1Char(')');
        if (bfnVersionIsLater(running, seen)) {
            modAppTrace::GlobalTrace(proc.source(), compared.arg(QStringLiteral("is later than")));
            proc.step();
            m_objOptions->setShowReleaseNotes(true);
            m_objOptions->setMostRecentReleaseNoteVersion(running);
            PostSendOptions(false);
        } else {
            modAppTrace::GlobalTrace(proc.source(), compared.arg(QStringLiteral("is not later than")) +
                                                        QStringLiteral(".  ShowReleaseNotes=") +
                                                        (m_objOptions->ShowReleaseNotes() ? QStringLiteral("True")
                                                                                          : QStringLiteral("False")));
        }
    });
}

void clsStateMain::ShowDueReleaseNotes() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowDueReleaseNotes"));
    proc.logged([&] {
        // Due are the notes of the running version, which the headline check recorded; a
        // profile that never saw any (a new user's) has none due.
        if (!m_objOptions || WorkingOffline() || !m_objOptions->ShowReleaseNotes() ||
            m_objOptions->MostRecentReleaseNoteVersion() != modAppTrace::Version())
            return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Showing the release notes of version ") + modAppTrace::Version());
        LaunchFeatureNotesLink();
        proc.step();
        m_objOptions->setShowReleaseNotes(false);
        PostSendOptions(false);
    });
}

}  // namespace QNMTState
