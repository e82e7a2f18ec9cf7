// The work kept in the download folder for another server address: a dictation of the same
// number from this address must never replace its files, so it is neither checked out nor
// downloaded here, and a get-next passes it over for the next one.
#include "clsDatabaseRequest.h"

#include "platform/runtime/Error.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

namespace ReqServer {

using modAppTrace::GlobalTrace;

namespace {

// The address a record file names; empty when it names none or does not read (the login's
// rebuild sets such a file aside).
QString addressInRecordFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    clsUtteranceObject record;
    try {
        record.ReadConfigFileToObject(path);
    } catch (const rt::Error&) {
        return {};
    }
    return record.DatabaseURL().trimmed();
}

bool isOtherAddress(const QString& address, const QString& currentURL) {
    return !address.isEmpty() && address.compare(currentURL.trimmed(), Qt::CaseInsensitive) != 0;
}

bool takesTheDictationsFiles(DBR_REQUEST_TYPE action) {
    return action == DBR_REQUEST_TYPE::DBR_CHECKOUT || action == DBR_REQUEST_TYPE::DBR_CHECKOUTSOFT ||
           action == DBR_REQUEST_TYPE::DBR_DOWNLOAD;
}

}  // namespace

QString clsDatabaseRequest::KeptForAnotherAddress(qint32 utteranceID) const {
    if (!m_objConnectionInfo) return {};
    const QString address = addressInRecordFile(m_objConnectionInfo->DownloadPath() + QStringLiteral("/Local_") +
                                                QString::number(utteranceID) + QStringLiteral(".cfg"));
    return isOtherAddress(address, m_objConnectionInfo->CurrentDatabaseURL()) ? address : QString();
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
        if (isOtherAddress(addressInRecordFile(folder.filePath(name)), m_objConnectionInfo->CurrentDatabaseURL())) ++kept;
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
                                           address + QStringLiteral(" with the user's work on them."));
        m_colUtterances->Remove(record->ID(), record->DocumentVersion());
    }
}

void clsDatabaseRequest::MarkWorkKeptForOtherAddresses() {
    if (!m_colUtterances || !takesTheDictationsFiles(m_eCurrentAction)) return;
    for (const auto& record : m_colUtterances->NewEnum()) {
        if (!bfnEligible(*record)) continue;
        const QString address = KeptForAnotherAddress(record->UtteranceID());
        if (address.isEmpty()) continue;
        const QString folder = m_objConnectionInfo->DownloadPath();
        record->SetErrorString(QStringLiteral("Dictation %1 was not downloaded: this computer keeps dictation %1 of ")
                                   .arg(record->UtteranceID()) +
                               address + QStringLiteral(", in ") + folder +
                               QStringLiteral(", with your work on it.  Log in to that address to finish and upload it first."));
        GlobalTrace(QStringLiteral("clsDatabaseRequest.MarkWorkKeptForOtherAddresses"), record->ErrorString());
    }
}

}  // namespace ReqServer
