// The end of a download: the server's per-dictation errors go on the records, the audio of
// each downloaded dictation is decoded and converted to the wave file the editor plays, and
// the others take the downloaded status. A checksum failure downloads the dictations again.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"

#include "native/wavekit/LastError.h"
#include "native/wavekit/PcmToWav.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/sphere/SphereDecoder.h"
#include "requestserver/process/modDBRUtils.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QFileInfo>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// A .pcm file of exactly this many bytes counts as empty: it skips the decoder but still goes
// through the conversion.
constexpr qint64 kEmptySphereFile = 1024;
// Counts the first try as well, so a conversion is repeated at most twice.
constexpr int kConversionAttempts = 3;
constexpr qint16 kErrorRoom = 200;

// The exit status of a console program whose window was closed, as the converter prints it.
const QString kConsoleClosed = QStringLiteral("1073741510");

template <typename ReadError>
QString outsideError(ReadError readError) {
    // Zero-filled and one byte longer than the room announced to the reader, so even a text that
    // fills all 200 bytes is followed by a zero.
    QByteArray buffer(kErrorRoom + 1, '\0');
    readError(buffer.data(), kErrorRoom);
    return modDBRUtils::sfnCSTRToBSTR(buffer, kErrorRoom);
}

}  // namespace

// The common stem of a dictation's local files: with the download path D and the key 57 it is
// D/Local_57, and the callers append .pcm, .wal, .doc or .pr to it.
QString clsDatabaseRequest::sfnFileRootFromUtterance(const QString& sKey) const {
    return (m_objConnectionInfo ? m_objConnectionInfo->DownloadPath() : QString()) + QStringLiteral("/Local_") + sKey;
}

// Keeps the audio and document steps to the dictations listed in this request, as the collection
// may hold others. With an empty list those steps pass over every record.
bool clsDatabaseRequest::bfnInUtteranceList(qint32 lUtteranceID) const {
    for (const UtteranceInfo& entry : m_arrUtteranceInfo)
        if (entry.UtteranceID == lUtteranceID) return true;
    return false;
}

// Returns true as soon as the converter reports 0. On false the reason stays on the record as its
// error text, and that text is what makes the later steps of the completion pass over it. Only a
// closed console window leads to another try; any other failure ends at once.
bool clsDatabaseRequest::ConvertDownloadedAudio(clsUtteranceObject& record, const QString& root, QByteArrayView audio,
                                                Procedure& proc) {
    for (int attempt = 0;; ++attempt) {
        // A literal dictation without a word alignment is transcribed from its segments.
        const bool literal = record.UtteranceType().toInt() == qint32(UTTERANCE_TYPE::UTYPE_LITERAL) &&
                             !QFileInfo::exists(root + QStringLiteral(".wal"));
        GlobalTrace(proc.source(), literal ? QStringLiteral("Calling ProcessPCMforQuillon. Literal = TRUE.")
                                           : QStringLiteral("Calling ProcessPCMforQuillon. Literal = FALSE."));
        const int result = WaveKit::ProcessPCMContentForQuillon(root + QStringLiteral(".pcm"), audio, literal);
        if (result == 0) {
            GlobalTrace(proc.source(), QStringLiteral("ProcessPCMforQuillon completed successfully"));
            return true;
        }
        GlobalTrace(proc.source(), QStringLiteral("ProcessPCMforQuillon returned ") + QString::number(result));
        const QString text = outsideError(ProcessPCMError);
        record.SetErrorString(text);
        // Attempts count from 0: after a closed window at 0 and 1 the loop goes on, at 2 the sum
        // reaches 3 and the last error text stays on the record.
        if (attempt + 1 >= kConversionAttempts || !text.contains(kConsoleClosed)) return false;
        // Cleared before the next try, since a success doesn't clear it and the record would then
        // be treated as failed.
        record.SetErrorString(QString());
        modAppTrace::MsgBox(QStringLiteral("Someone appears to have closed the DOS Window before it finished processing "
                                           "the literal file.\r\nQuillon will now attempt to process it again."),
                            prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon Warning"), 3);
    }
}

// An empty result means the walk is over, even if single records failed; their reasons are on the
// records. A text means a checksum failure: the walk stops there and the caller has to download
// again.
QString clsDatabaseRequest::NormalizeDownloads(const std::shared_ptr<clsUtterances>& colUtterances) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.NormalizeDownloads"));
    return proc.topLevel([&]() -> QString {
        if (!colUtterances) return QString();
        for (const auto& record : colUtterances->NewEnum()) {
            if (!record->ErrorString().isEmpty() || !bfnInUtteranceList(record->UtteranceID())) continue;
            const QString id = QString::number(record->UtteranceID());
            GlobalTrace(proc.source(), QStringLiteral("Normalizing utterance ") + id);
            const QString root = sfnFileRootFromUtterance(id);
            const QString audio = root + QStringLiteral(".pcm");
            proc.step();
            // A missing file raises an error and so ends the walk for the records after it too,
            // whereas a file that cannot be opened costs only its own record.
            if (!QFileInfo(audio).isFile()) rt::raise(rt::err::FileNotFound, QStringLiteral("File not found: ") + audio);
            // Read once: the checksum and the conversion take the same bytes.
            QFile file(audio);
            if (!file.open(QIODevice::ReadOnly)) {
                record->SetErrorString(QStringLiteral("Unable to read ") + audio + QStringLiteral(": ") + file.errorString());
                continue;
            }
            const QByteArray content = file.readAll();
            const qint64 length = content.size();
            if (length == kEmptySphereFile) {
                GlobalTrace(proc.source(), audio + QStringLiteral(" is an empty file. Skipping SphereDecode"));
            } else {
                GlobalTrace(proc.source(), audio + QStringLiteral(" is ") + QString::number(length) + QStringLiteral(" bytes"));
                // Only the return code counts here: the converter below is given the content as it
                // was read, not a decoded copy.
                if (SphereDecodeContent(content) != 0) {
                    const QString text = outsideError(SphereError);
                    // Compared in upper case, so the decoder's spelling doesn't matter. This one
                    // failure concerns the transfer and is answered by a new download; other
                    // decoder errors stay with the record.
                    if (text.toUpper().contains(QStringLiteral("WRITE VERIFICATION OF CHECKSUM FAILED"))) {
                        // The record must carry no error text into the next round, or the check at
                        // the top of the loop would skip it.
                        record->SetErrorString(QString());
                        return QStringLiteral("Checksum error occurred during download of utterance ") + id;
                    }
                    record->SetErrorString(text);
                    continue;
                }
                GlobalTrace(proc.source(), QStringLiteral("SphereDecode completed successfully"));
            }
            // The reason is already on the record, and the download time below is set only for a
            // converted dictation.
            if (!ConvertDownloadedAudio(*record, root, content, proc)) continue;
            record->SetDownloadTime(rt::Format(rt::now(), modDBRUtils::DateAndTimeFormat()));
            GlobalTrace(proc.source(), QStringLiteral("After normalizing utterance ") + id);
        }
        return QString();
    });
}

void clsDatabaseRequest::WritePendingReasonFiles() {
    if (!m_bUsePendingReasons || !m_colUtterances) return;
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.WritePendingReasonFiles"));
    proc.logged([&] {
        // A check-in asks for the file; a dictation without reasons has an empty one.
        for (const auto& record : m_colUtterances->NewEnum()) {
            if (!record->ErrorString().isEmpty()) continue;
            QFile file(sfnFileRootFromUtterance(QString::number(record->UtteranceID())) + QStringLiteral(".pr"));
            // A file already there is left as it is, since it may hold reasons; only a missing one
            // is created.
            if (file.exists()) continue;
            proc.step();
            // Opening for writing is what creates the empty file, and it closes when the object
            // leaves the loop body. NewOnly makes the open fail rather than truncate a file that
            // appeared since the check.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) rt::raise(rt::err::PathNotFound, file.fileName());
        }
    });
}

// What the download brought tells the user's revisions already sent from those of this
// session: the editor re-saves the document it opens, and its revisions name her either way.
void clsDatabaseRequest::KeepDownloadedDocuments() {
    if (!m_colUtterances) return;
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.KeepDownloadedDocuments"));
    proc.logged([&] {
        for (const auto& record : m_colUtterances->NewEnum()) {
            if (!record->ErrorString().isEmpty() || !bfnInUtteranceList(record->UtteranceID())) continue;
            const QString root = sfnFileRootFromUtterance(QString::number(record->UtteranceID()));
            const QString kept = root + ::modQuillonClientUtils::DownloadedDocumentExtension;
            proc.step();
            // QFile::copy doesn't overwrite, so the earlier copy has to go first. It goes even
            // when no .doc came, so that a copy from an earlier download cannot pass for this
            // one's.
            QFile::remove(kept);
            if (QFileInfo::exists(root + QStringLiteral(".doc")) && !QFile::copy(root + QStringLiteral(".doc"), kept))
                rt::raise(rt::err::PathFileAccessError, QStringLiteral("Unable to keep the downloaded document as ") + kept);
        }
    });
}

void clsDatabaseRequest::m_Fud_StatusUpdate(const QString& sStatus) {
    HandleStatusUpdate(QStringLiteral("clsDatabaseRequest.m_Fud_StatusUpdate"), sStatus);
}

// True means a communications failure was found and the retry is already set up, so the caller
// must return without finishing the request. False means the errors are on their records and the
// completion goes on for the others.
bool clsDatabaseRequest::bfnRetriedAfterDownloadErrors(const rt::VbArray<QString>& errorMessages,
                                                       qint16 utterancesCompleted) {
    // The text-file download marks its failures as the download's too.
    return bfnRetriedAfterListErrors(errorMessages, DBR_REQUEST_TYPE::DBR_DOWNLOAD, utterancesCompleted,
                                     UTTERANCE_STATUS::US_DOWNLOADED, UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
}

// The order matters: the server's errors go on the records first, then the audio is converted, and
// only then do status, kept document and reasons file follow for records still without error text.
// Both retry paths return before the request timer is enabled.
void clsDatabaseRequest::m_Fud_DownloadComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                                qint16 utterancesCompleted) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_Fud_DownloadComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering fud_DownloadComplete"));
        proc.step();
        if (bErrorsEncountered && bfnRetriedAfterDownloadErrors(errorMessages, utterancesCompleted)) return;
        const QString checksum = NormalizeDownloads(m_colUtterances);
        // The collection cannot be null inside this branch, because NormalizeDownloads returns an
        // empty text for a null one. Records converted before the failing one are set back as
        // well: with m_nCurrentRequest at 3, each gets 2 as its last completed action.
        if (!checksum.isEmpty()) {
            // Every dictation of the request is downloaded again.
            for (const auto& record : m_colUtterances->NewEnum()) record->SetLastActionCompleted(qint16(m_nCurrentRequest - 1));
            SetupRequestForRetry(checksum, nullptr);
            return;
        }
        // Has to come after the conversion: a record that failed there now has error text and
        // keeps its old status.
        ApplyStatusUpdates(UTTERANCE_STATUS::US_DOWNLOADED);
        KeepDownloadedDocuments();
        WritePendingReasonFiles();
        RequiredServer().EnableRequestTimer();
    });
}

// The text-file counterpart of m_Fud_DownloadComplete: it converts no audio and, unless a retry is
// needed, changes no status, so keeping the documents is all that is left before the timer is
// enabled.
void clsDatabaseRequest::m_objDownloadText_DownloadComplete(bool bErrorsEncountered,
                                                            const rt::VbArray<QString>& errorMessages,
                                                            qint16 utterancesCompleted) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_objDownloadText_DownloadComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering m_objDownloadText_DownloadComplete"));
        if (bErrorsEncountered) {
            GlobalTrace(proc.source(), QStringLiteral("m_objDownloadText_DownloadComplete errorsEncountered"));
            proc.step();
            if (bfnRetriedAfterDownloadErrors(errorMessages, utterancesCompleted)) return;
        }
        // Also reached when errors were reported but none was a communications failure; the
        // records that carry an error text are passed over inside.
        KeepDownloadedDocuments();
        GlobalTrace(proc.source(), QStringLiteral("Leaving m_objDownloadText_DownloadComplete"));
        RequiredServer().EnableRequestTimer();
    });
}

}  // namespace ReqServer
