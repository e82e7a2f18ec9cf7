// The work kept in the download folder for another server address: a dictation of the same
// number from this address must never replace its files, so it is neither checked out nor
// downloaded here, and a get-next passes it over for the next one.
#include "clsDatabaseRequest.h"

#include "requestserver/record/KeptDictation.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <algorithm>

namespace ReqServer {

using modAppTrace::GlobalTrace;

namespace {

bool takesTheDictationsFiles(DBR_REQUEST_TYPE action) {
    return action == DBR_REQUEST_TYPE::DBR_CHECKOUT || action == DBR_REQUEST_TYPE::DBR_CHECKOUTSOFT ||
           action == DBR_REQUEST_TYPE::DBR_DOWNLOAD;
}

// Whose work the files hold, as the refusal tells it: the user's own, whom the record names
// or that names nobody, is hers to finish there; another's waits for that login.
QString whoseWorkAndWhatNext(const KeptDictation& kept, const QString& login) {
    if (kept.login.isEmpty() || kept.login.compare(login, Qt::CaseInsensitive) == 0)
        return QStringLiteral("with your work on it.  Log in to that address to finish and upload it first.");
    return QStringLiteral("with the work of ") + kept.login + QStringLiteral(" on it.  It can be downloaded here once ") +
           kept.login + QStringLiteral(" has finished and uploaded it at that address.");
}

std::optional<KeptDictation> keptDictationOf(const clsConnectInfo* connection, qint32 utteranceID) {
    if (!connection) return std::nullopt;
    return KeptDictationIn(connection->DownloadPath() + QStringLiteral("/Local_") + QString::number(utteranceID) +
                               QStringLiteral(".cfg"),
                           connection->CurrentDatabaseURL());
}

}  // namespace

QString clsDatabaseRequest::KeptForAnotherAddress(qint32 utteranceID) const {
    const auto kept = keptDictationOf(m_objConnectionInfo.get(), utteranceID);
    return kept ? kept->address : QString();
}

qint16 clsDatabaseRequest::RowsToAskFor() const {
    const qint16 asked = m_objWorkQueue ? m_objWorkQueue->NumToRetrieve() : -1;
    const bool checksOut = std::any_of(m_arrRequests.begin(), m_arrRequests.end(), [](qint32 action) {
        return takesTheDictationsFiles(DBR_REQUEST_TYPE(action));
    });
    if (asked < 1 || !checksOut || !m_objConnectionInfo) return asked;
    const QDir folder(m_objConnectionInfo->DownloadPath());
    qint32 kept = 0;
    for (const QString& name : folder.entryList({QStringLiteral("Local_*.cfg")}, QDir::Files | QDir::Hidden))
        if (KeptDictationIn(folder.filePath(name), m_objConnectionInfo->CurrentDatabaseURL())) ++kept;
    return qint16(asked + kept);
}

void clsDatabaseRequest::DropWorkKeptForOtherAddresses(trace::Procedure& proc) {
    const qint32 asked = m_objWorkQueue ? m_objWorkQueue->NumToRetrieve() : -1;
    if (asked < 1 || !m_colUtterances) return;
    qint32 taken = 0;
    for (const auto& record : m_colUtterances->NewEnum()) {
        const QString address = KeptForAnotherAddress(record->UtteranceID());
        if (address.isEmpty() && ++taken <= asked) continue;
        if (!address.isEmpty())
            GlobalTrace(proc.source(), QStringLiteral("Passing over dictation %1: this computer keeps the files of dictation %1 of ")
                                               .arg(record->UtteranceID()) +
                                           address + QStringLiteral(" with work on them."));
        m_colUtterances->Remove(record->ID(), record->DocumentVersion());
    }
}

void clsDatabaseRequest::MarkWorkKeptForOtherAddresses() {
    if (!m_colUtterances || !takesTheDictationsFiles(m_eCurrentAction)) return;
    for (const auto& record : m_colUtterances->NewEnum()) {
        if (!bfnEligible(*record)) continue;
        const auto kept = keptDictationOf(m_objConnectionInfo.get(), record->UtteranceID());
        if (!kept) continue;
        record->SetErrorString(QStringLiteral("Dictation %1 was not downloaded: this computer keeps dictation %1 of ")
                                   .arg(record->UtteranceID()) +
                               kept->address + QStringLiteral(", in ") + m_objConnectionInfo->DownloadPath() +
                               QStringLiteral(", ") + whoseWorkAndWhatNext(*kept, m_objConnectionInfo->Transcriptionist()));
        GlobalTrace(QStringLiteral("clsDatabaseRequest.MarkWorkKeptForOtherAddresses"), record->ErrorString());
    }
}

}  // namespace ReqServer
