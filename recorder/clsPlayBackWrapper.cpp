#include "recorder/clsPlayBackWrapper.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Windows.h"
#include "shared/toolkit/ZipOneFile.h"
#include "recorder/RecorderContext.h"
#include "recorder/forms/frmSelectScript.h"
#include "recorder/journal/modJournalPlayback.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace recorder {
namespace {
namespace jp = modJournalPlayback;
const QString kClass = QStringLiteral("clsPlayBackWrapper.");
constexpr quint64 kLeastFreeBytes = 20000000;

std::function<quint64(const QString&)>& freeSpaceSource() {
    static std::function<quint64(const QString&)> source;
    return source;
}

// "Dec17_0905": today and the time, as the run's folders are named.
QString stamp() { return QLocale(QLocale::English).toString(rt::now(), QStringLiteral("MMMdd_HHmm")); }

QStringList filesOf(const QString& folder, const QString& pattern = QStringLiteral("*.*")) {
    QStringList names;
    for (const win::FindData& entry : win::findFiles(folder + QLatin1Char('/') + pattern))
        if (!(entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY))
            names << entry.fileName;
    return names;
}

QString in(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }
}  // namespace

quint64 ulfnDiskFreeSpace(const QString& path) {
    if (freeSpaceSource()) return freeSpaceSource()(path);
    quint64 free = 0;
    return win::GetDiskFreeSpaceEx(path, &free, nullptr, nullptr) ? free : 0;
}

void clsPlayBackWrapper::setFreeSpaceSource(std::function<quint64(const QString&)> source) {
    freeSpaceSource() = std::move(source);
}

clsPlayBackWrapper::clsPlayBackWrapper() {
    trace::ContextScope scope(context());
    m_genericWindow = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("frmWndProc"), 0, {}, 0,
                                          win::DefWindowProc);
    setWaitingOnEvent(false);
}

clsPlayBackWrapper::~clsPlayBackWrapper() {
    trace::ContextScope scope(context());
    jp::ForgetPlayBack(this);
    m_scriptNameSubscription = {};
    if (m_genericWindow) {
        win::DestroyWindow(m_genericWindow);
        trace(QStringLiteral("frmWndProc.Form_Unload"), QStringLiteral("Unloading form"));
    }
}

void clsPlayBackWrapper::setWaitingOnEvent(bool value) {
    m_waitingOnEvent = value;
    jp::SetWaitingOnPreviousEvent(value);
}

void clsPlayBackWrapper::Fire_FilterUnhooked() {
    m_events.reset();
    FilterUnhooked.fire();
}

void clsPlayBackWrapper::InitializeLogging(const QString& sLogDir, const QString& sTracefile, const QString& sSummaryFile,
                                           qint32 eTraceLevel, const QString& sScriptDir) {
    trace::Procedure proc(context(), kClass + QStringLiteral("InitializeLogging"));
    proc.topLevel([&] {
        proc.step();
        if (!QDir(sLogDir).exists() && !QDir().mkpath(sLogDir)) rt::raise(rt::err::PathNotFound);
        setUpLogging(sLogDir, sTracefile, sSummaryFile, eTraceLevel);
        proc.step();
        const QString counter = in(sLogDir, QStringLiteral("Session.cnt"));
        qint32 session = 1;
        QFile file(counter);
        if (file.open(QIODevice::ReadOnly)) {
            const QString first = QString::fromLatin1(file.readLine()).trimmed().section(QLatin1Char(','), 0, 0);
            session = first.toInt() + 1;
            file.close();
        }
        if (!win::replaceFileAtomically(counter, QByteArray::number(session) + "\r\n")) rt::raise(rt::err::PathFileAccessError);
        jp::SetSessionNumber(session);
        proc.ignoring([&] {
            m_resultFolder = in(sScriptDir, stamp());
            QDir().mkpath(m_resultFolder);
            InitializeScriptComparisonLog(in(m_resultFolder, QStringLiteral("ScriptComparison.log")));
        });
    });
}

void clsPlayBackWrapper::SelectScript(const QString& sRegressionRootDir) {
    trace::Procedure proc(context(), kClass + QStringLiteral("SelectScript"));
    proc.topLevel([&] {
        proc.step();
        if (!m_selectForm) {
            m_selectForm = std::make_unique<frmSelectScript>();
            m_scriptNameSubscription = m_selectForm->ScriptName.subscribe([this](QStringList& scripts, qint32& repeats, bool& downloads) {
                m_stressTest = repeats >= 2;
                bool stress = m_stressTest;
                SelectedScripts.fire(scripts, downloads, stress, repeats);
            });
        }
        m_selectForm->SetupForm(sRegressionRootDir);
        m_selectForm->show();
    });
}

void clsPlayBackWrapper::PrepareForPlayBack(const QString& sScriptName, const QString& sScriptPath, bool bRetrieveDownloads) {
    trace::Procedure proc(context(), kClass + QStringLiteral("PrepareForPlayBack"));
    proc.topLevel([&] {
        proc.step();
        jp::InitializePlaybackModuleVariables(true);
        if (bRetrieveDownloads) {
            trace(QStringLiteral("clsPlayBackWrapper.InitializePlayBack"), QStringLiteral("Retrieving downloads for ") + sScriptName);
            if (!RetrieveDownloads(sScriptPath)) {
                m_events.reset();
                jp::InitializePlaybackModuleVariables(false);
                return;
            }
        }
        proc.step();
        m_events = std::make_shared<clsPlayBackEvents>();
        qint32 code = 0;
        QString failure;
        try {
            code = jp::efnRetrieveScript(this, sScriptName);
        } catch (...) {
            // A script that cannot be read is reported, and the downloads come back at once.
            const rt::Error error = rt::currentAsError();
            code = error.number();
            failure = proc.topLevelText(error);
        }
        if (code == 0) return;
        proc.step();
        if (!failure.isEmpty()) modAppTrace::ErrMsgBox(failure);
        box(QStringLiteral("Unable to retrieve ") + sScriptName + QStringLiteral(".  Return Code = ") + QString::number(code));
        if (bRetrieveDownloads) RestoreDownloads();
        m_events.reset();
        jp::InitializePlaybackModuleVariables(false);
    });
}

bool clsPlayBackWrapper::RetrieveDownloads(const QString& sScriptPath) {
    const QString source = QStringLiteral("clsPlayBackWrapper.RetrieveDownloads");
    const QString downloads = sfnQuillonDownloadPath();
    trace(source, QStringLiteral("QuillonDownloadPath: ") + downloads);
    const QString aside = in(downloads, stamp());
    trace(source, QStringLiteral("Moving currend QN downloads temporarily to ") + aside);
    QDir().mkpath(aside);
    m_tempDownloadFolder = aside;
    m_copiedIn.clear();
    // Every download set aside is checked: one that cannot be moved stops the run, and
    // what moved goes back, so the client's downloads stay as they were.
    QStringList moved;
    for (const QString& name : filesOf(downloads)) {
        if (!QFile::rename(in(downloads, name), in(aside, name))) {
            logError(source, QStringLiteral("Unable to move ") + in(downloads, name) + QStringLiteral(" to ") + aside +
                                 QStringLiteral("; the playback does not start."));
            for (const QString& back : moved) QFile::rename(in(aside, back), in(downloads, back));
            QDir().rmdir(aside);
            m_tempDownloadFolder.clear();
            box(QStringLiteral("Unable to set the download ") + name + QStringLiteral(" aside. The script is not played."));
            return false;
        }
        moved << name;
    }
    trace(source, QStringLiteral("Moving script downloads temporarily into ") + downloads);
    const QString saved = in(sScriptPath, QStringLiteral("Downloads"));
    for (const QString& name : filesOf(saved)) {
        trace(source, QStringLiteral("Moving ") + name);
        if (QFile::copy(in(saved, name), in(downloads, name))) m_copiedIn << name;
    }
    return true;
}

void clsPlayBackWrapper::RestoreDownloads() {
    if (m_tempDownloadFolder.isEmpty()) return;
    const QString source = QStringLiteral("clsPlayBackWrapper.RetrieveDownloads");
    trace(source, QStringLiteral("Restoring downloads from ") + m_tempDownloadFolder);
    const QString downloads = sfnQuillonDownloadPath();
    // Only what the script brought goes: a download that arrived during the run stays.
    for (const QString& name : std::as_const(m_copiedIn)) QFile::remove(in(downloads, name));
    bool allBack = true;
    for (const QString& name : filesOf(m_tempDownloadFolder)) {
        if (!QFile::rename(in(m_tempDownloadFolder, name), in(downloads, name))) {
            allBack = false;
            logError(source, QStringLiteral("Unable to move ") + name + QStringLiteral(" back from ") + m_tempDownloadFolder +
                                 QStringLiteral("; it stays there."));
        }
    }
    if (allBack) QDir().rmdir(m_tempDownloadFolder);
    m_tempDownloadFolder.clear();
    m_copiedIn.clear();
}

void clsPlayBackWrapper::HookPlayBack(qint32 hInstance, qint32 hWordThreadID, bool bRetrieveDownloads, bool bStressTest) {
    trace::Procedure proc(context(), kClass + QStringLiteral("HookPlayBack"));
    proc.topLevel([&] {
        proc.step();
        // Without a loaded script the hook would wait for events that never come.
        const qint32 code = m_events ? jp::lfnInitializePlayBack(this, hInstance, hWordThreadID, bStressTest) : -1;
        if (code == 0) return;
        box(QStringLiteral("Unable to establish hook for script playback.  Return code: ") + QString::number(code));
        if (bRetrieveDownloads) RestoreDownloads();
    });
}

void clsPlayBackWrapper::Fire_PlaybackComplete() {
    trace::Procedure proc(context(), kClass + QStringLiteral("Fire_PlaybackComplete"));
    proc.ignoring([&] {
        if (m_stressTest) return;
        const auto& t = context().appTrace();
        QFile::copy(t.detailLogPath, in(m_resultFolder, t.detailLogPath.right(14)));
        QFile::copy(t.summaryLogPath, in(m_resultFolder, t.summaryLogPath.right(21)));
    });
    PlaybackComplete.fire();
}

void clsPlayBackWrapper::CopySessionLogs(qint32 lSession) {
    trace::Procedure proc(context(), kClass + QStringLiteral("CopySessionLogs"));
    proc.ignoring([&] {
        const auto& t = context().appTrace();
        const QString drive = m_resultFolder.size() > 2 && m_resultFolder[2] == QLatin1Char('\\') ? m_resultFolder.left(3) : m_resultFolder;
        const quint64 free = ulfnDiskFreeSpace(drive);
        if (free < kLeastFreeBytes) {
            // The detail log stays where it is: it may be all there is of the run.
            logError(proc.source(), QStringLiteral("Only %1 bytes free on %2: the session logs are not copied or compressed.")
                                        .arg(free).arg(drive));
            return;
        }
        const QString detail = t.detailLogPath;
        const QString root = detail.mid(detail.size() - 14, 10);
        const QString target = in(m_resultFolder, root + QString::number(lSession) + QStringLiteral(".log"));
        QFile::remove(target);
        if (!QFile::rename(detail, target) && !QFile::copy(detail, target))
            logError(proc.source(), QStringLiteral("Unable to move ") + detail + QStringLiteral(" to ") + target);
        QFile::remove(in(m_resultFolder, t.summaryLogPath.right(21)));
        QFile::copy(t.summaryLogPath, in(m_resultFolder, t.summaryLogPath.right(21)));
        CompressLogs();
    });
}

void clsPlayBackWrapper::CompressLogs() {
    for (const QString& name : filesOf(m_resultFolder, QStringLiteral("*.log"))) CompressFile(name);
}

void clsPlayBackWrapper::CompressFile(const QString& name) {
    trace::ContextScope scope(context());
    modAppTrace::GlobalSummaryLog(QStringLiteral("clsPlayBackWrapper.CompressFile"), QStringLiteral("Beginning compress of ") + name);
    const QString log = in(m_resultFolder, name);
    // A log goes only once its zip is written.
    if (!toolkit::zipOneFile(log, log.chopped(3) + QStringLiteral("zip"))) {
        logError(QStringLiteral("clsPlayBackWrapper.CompressFile"), QStringLiteral("Unable to compress ") + log + QStringLiteral("; it is kept."));
        return;
    }
    QFile file(log);
    if (!file.remove())
        logError(QStringLiteral("clsPlayBackWrapper.CompressLogs"),
                 QStringLiteral("Error %1 deleting %2 \\ %3\r\n%4").arg(qint32(file.error())).arg(m_resultFolder, name, file.errorString()));
}

void clsPlayBackWrapper::UnhookCBTFilters() {
    trace::Procedure proc(context(), kClass + QStringLiteral("UnhookCBTFilters"));
    proc.topLevel([&] {
        proc.step();
        modWordCBT::UnhookWordCBTPlayBack();
    });
}

}  // namespace recorder
