// The download cache rebuilt from the record files of the download folder.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

// Fills the current download collection from the .cfg files found on disk.
// ReadConfigFilesToObjectCollection reads each file into a record and passes it through a chain of
// tests whose order matters: unreadable or incomplete sets go to CrashDocs, checked-in ones are
// deleted, and those of another mode, server or login stay in the folder without being added. What
// passes is added under its file path. Dictations held back because of their server are noted in
// m_keptForOtherServers.
const QString kSource = QStringLiteral("clsStateMain.ReadConfigFilesToObjectCollection");
// A single bit of the login's privilege number. A value of 513 has it set (512 + 1), 511 does not.
constexpr qint32 kSpecialLoginPrivilege = 0x200;

// A set that cannot be worked on may still hold the transcriptionist's edited document:
// it is kept aside in CrashDocs, under a numbered name where one of that name is there.
void MoveAllFilesToCrashDocs(const QString& appPath, const QString& folder, const QString& id) {
    const QString crashDocs = appPath + QStringLiteral("/CrashDocs");
    QDir().mkpath(crashDocs);
    for (const QFileInfo& file : filesOfDictation(folder, id)) {
        QString target = crashDocs + QLatin1Char('/') + file.fileName();
        // Each file gets its own number: if Local_5.doc is there, the new one becomes
        // Local_5.doc.1, then Local_5.doc.2. The files of one set can therefore end up with
        // different numbers.
        for (qint32 n = 1; QFileInfo::exists(target); ++n)
            target = crashDocs + QLatin1Char('/') + file.fileName() + QLatin1Char('.') + QString::number(n);
        trace2(kSource, QStringLiteral("Moving ") + file.filePath() + QStringLiteral(" to ") + target);
        // A file that cannot be moved is logged and stays in the download folder; the rest of the
        // set is still moved.
        if (!QFile::rename(file.filePath(), target))
            modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("Unable to move ") + file.filePath() +
                                                      QStringLiteral(" to ") + target);
    }
}

}  // namespace

QString clsStateMain::sfnFileRootFromUtteranceID(const QString& sUtteranceID) const {
    trace::Procedure proc(QStringLiteral("clsStateMain.sfnFileRootFromUtteranceID"));
    return proc.inner([&] {
        // Only puts the path together; whether such a file exists is not checked.
        return m_sDownloadPath + QLatin1Char('/') + modQuillonClientUtils::sfnFileNameFromUtterance(sUtteranceID);
    });
}

void clsStateMain::ReadConfigFilesToObjectCollection() {
    trace::Procedure proc(*m_context, kSource);
    proc.topLevel([&] {
        proc.step();
        // Without a connection this is empty, and every record that names a server then counts as
        // belonging to another one.
        const QString currentURL = m_servers[0].connection ? m_servers[0].connection->CurrentDatabaseURL() : QString();
        modAppTrace::GlobalSummaryLog(kSource, QStringLiteral("Current URL: ") + currentURL);
        // Built anew on each run, so repeated runs do not list a dictation twice.
        m_keptForOtherServers.clear();
        auto cache = CurrentDownloadCollection();
        if (!cache) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        const QString privileges = LoginPrivileges();
        // Text that is no decimal number converts to 0, which leaves the bit unset and the
        // stricter tests in force.
        const bool special = (privileges.toLongLong() & kSpecialLoginPrivilege) != 0;
        // The names are collected before the loop, so files deleted or moved away during it do not
        // disturb the walk. Hidden files are included.
        const QStringList names =
            QDir(m_sDownloadPath).entryList({QStringLiteral("*.cfg")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names) {
            proc.step();
            const QString path = m_sDownloadPath + QLatin1Char('/') + name;
            trace2(kSource, QStringLiteral("Inputting: ") + path);
            auto record = Server(DBRQUEUE::qNormal)->NewUtteranceObject();
            try {
                record->ReadConfigFileToObject(path);
            } catch (const rt::Error& error) {
                modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("Error %1 reading configuration file to object: %2")
                                                          .arg(error.number())
                                                          .arg(error.description()));
                // The record could not be read, so the dictation's number has to come from the
                // file name.
                MoveAllFilesToCrashDocs(m_sAppPath, m_sDownloadPath, sfnUtteranceFromFileName(path));
                continue;
            }
            const QString id = QString::number(record->UtteranceID());
            // Comes before the test for missing files: a dictation already checked in is deleted
            // even if its set is incomplete, and does not end up in CrashDocs.
            if (record->StatusCode() == UTTERANCE_STATUS_CODE::USCODE_CHECKIN_COMPLETED) {
                DeleteAllFilesForUtterance(id);
                continue;
            }
            // This test and the one above apply to every set in the folder, whichever login or
            // work mode it belongs to, because those are compared only further down.
            if (!HaveFilesNecessaryForTranscription(id, QString::number(record->locationID()))) {
                MoveAllFilesToCrashDocs(m_sAppPath, m_sDownloadPath, id);
                continue;
            }
            // Left on disk untouched, to be found by a run in the matching mode.
            if (record->WorkQueueMode() != WorkQueueMode()) continue;
            // With the privilege bit set, neither the server nor the login of the record is
            // compared.
            if (special) {
                modAppTrace::GlobalSummaryLog(kSource, QStringLiteral("Adding utterance: ") + id + QStringLiteral(" URL: ") +
                                                           record->DatabaseURL());
                cache->AddCompleteObject(record, path);
                continue;
            }
            trace2(kSource, id + QStringLiteral(" is QAMode file.  LoginPrivileges = ") + privileges);
            const QString url = record->DatabaseURL().trimmed();
            // A record without a URL passes. The offline authorization is asked for only when the
            // URLs really differ, and if granted it lets the record through to the login test.
            if (!url.isEmpty() && url.compare(currentURL, Qt::CaseInsensitive) != 0 &&
                !modQuillonClientUtils::bfnAuthorizedForOfflineWork(m_sTranscriptionist, m_sPassword)) {
                // Only the user's own dictations, or those without a login, are noted; another
                // person's are passed over silently.
                const QString login = record->Login().trimmed();
                if (login.isEmpty() || login.compare(m_sTranscriptionist, Qt::CaseInsensitive) == 0)
                    m_keptForOtherServers.emplace_back(id, url);
                continue;
            }
            trace2(kSource, QStringLiteral("Utterance Login = ") + record->Login() + QStringLiteral(". Current Login = ") +
                                m_sTranscriptionist);
            // A blank login counts as belonging to whoever is logged in. Letter case and
            // surrounding spaces make no difference.
            const QString login = record->Login().trimmed();
            if (!login.isEmpty() && login.compare(m_sTranscriptionist, Qt::CaseInsensitive) != 0) {
                trace2(kSource, QStringLiteral("Dictation ") + id + QStringLiteral(" belongs to transcriptionist: ") +
                                    record->Login() + QStringLiteral(". Current transcriptionist: ") + m_sTranscriptionist);
                continue;
            }
            modAppTrace::GlobalSummaryLog(kSource, QStringLiteral("Adding utterance for ") + m_sTranscriptionist +
                                                       QStringLiteral(": ") + id + QStringLiteral(" URL: ") +
                                                       record->DatabaseURL() + QStringLiteral(" (Transcriptionist: ") +
                                                       record->Login() + QStringLiteral(")"));
            try {
                cache->AddCompleteObject(record, path);
            } catch (const rt::Error& error) {
                // Only the duplicate key is handled here; any other error ends the run through the
                // outer procedure.
                if (error.number() != rt::err::KeyAlreadyAssociated) throw;
                modAppTrace::GlobalErrorsLog(kSource, QStringLiteral("Utterance ") + id +
                                                          QStringLiteral(" is already in the collection. Replacing with "
                                                                         "latest version."));
                // The old entry must go first, since adding under a key in use raises the error
                // just caught. The file read later wins.
                cache->Remove(QStringLiteral("U") + id, record->DocumentVersion());
                cache->AddCompleteObject(record, path);
            }
        }
    });
}

}  // namespace QNMTState
