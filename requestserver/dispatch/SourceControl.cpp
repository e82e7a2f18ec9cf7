// The source-control operations of a request (check-out, check-in, check-in with a pending
// note, undoing a check-out, load notification and the viewing steps): which one an action
// sends, and what a check-in does to its dictation before it is sent.
#include "clsDatabaseRequest.h"

#include "platform/runtime/Convert.h"
#include "platform/xml/XmlChars.h"
#include "requestserver/record/RecordTrace.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The record's notes as they go with the check-in; a record written before its notes kept
// to what XML can hold is held to it here.
QString sfnHoldNote(const QString& notes) {
    // The result is four lines joined by CR LF, with none after the closing tag. For the notes
    // "Check dose" they are the XML declaration, the opening tag, "Check dose" and the closing
    // tag.
    return QStringLiteral("<?xml version=\"1.0\" ?>") + kCrLf + QStringLiteral("<holdNote>") + kCrLf +
           xml::xmlValueText(notes, QStringLiteral("holdNote")) + kCrLf + QStringLiteral("</holdNote>");
}
}  // namespace

// A request without a work queue counts as Normal, so its actions get the plain operations and not
// the review ones.
qint16 clsDatabaseRequest::SourceControlMode() const {
    return m_objWorkQueue ? m_objWorkQueue->WorkQueueMode() : qint16(WorkQueueModeType::Normal);
}

// The work-queue mode picks between two sets of operations: in RDR mode a check-out starts viewing
// and an undone check-out returns the review. An empty result means the action has no
// source-control operation in this mode; it is not an error.
std::optional<CONTROL_OPERATION> clsDatabaseRequest::SourceControlOperation(DBR_REQUEST_TYPE eAction) const {
    const qint16 mode = SourceControlMode();
    const bool review = mode == qint16(WorkQueueModeType::RDR);
    switch (eAction) {
    case DBR_REQUEST_TYPE::DBR_CHECKOUT:
        return review ? CONTROL_OPERATION::OP_STARTVIEWING : CONTROL_OPERATION::OP_CHECKOUT;
    case DBR_REQUEST_TYPE::DBR_CHECKIN:
        if (!review) return CONTROL_OPERATION::OP_CHECKIN;
        // In RDR mode a check-in goes out only as a correction, and only once the version is
        // graded; an ungraded one has no operation.
        return m_bIsVersionGraded ? std::optional(CONTROL_OPERATION::OP_CORRECTION) : std::nullopt;
    case DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING:
        return CONTROL_OPERATION::OP_CHECKINWITHPENDING;
    case DBR_REQUEST_TYPE::DBR_UNCHECKOUT:
        return review ? CONTROL_OPERATION::OP_RETURNREVIEW : CONTROL_OPERATION::OP_UNCHECKOUT;
    case DBR_REQUEST_TYPE::DBR_LOADNOTIFICATION:
        if (review) return CONTROL_OPERATION::OP_STARTVIEWING;
        // In these two modes loading a dictation has no operation; outside them and RDR it sends
        // the load notification.
        if (mode == qint16(WorkQueueModeType::MTReviewOriginal) || mode == qint16(WorkQueueModeType::MTReviewCurrent))
            return std::nullopt;
        return CONTROL_OPERATION::OP_LOADNOTIFICATION;
    case DBR_REQUEST_TYPE::DBR_RDR_ENDVIEWING:
        return CONTROL_OPERATION::OP_FINISHVIEWING;
    default:
        return std::nullopt;
    }
}

// Drops the last four characters, room for a dot and a three-letter extension, and takes what
// follows the last underscore: "A_1234.xml" gives "1234". Without an underscore all that is left
// of the name comes back, and a name of four characters or fewer gives an empty text.
QString clsDatabaseRequest::sfnUtteranceFromFileName(const QString& name) {
    const QString rest = name.left(qMax<qsizetype>(0, name.size() - 4));
    return rest.mid(rest.lastIndexOf(QLatin1Char('_')) + 1);
}

// The operation is taken by reference because a plain check-in that turns out to carry a note
// leaves here as OP_CHECKINWITHPENDING; a caller has to use the value as it stands after the call.
// An operation without a case of its own gets empty arguments.
clsDatabaseRequest::SourceControlArguments clsDatabaseRequest::PrepareSourceControl(CONTROL_OPERATION& eOperation) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.DoSourceControlOperation"));
    return proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("operation =") + QString::number(qint32(eOperation)));
        SourceControlArguments arguments;
        const QString machine = m_objConnectionInfo ? m_objConnectionInfo->MachineID() : QString();
        // Raises ObjectNotSet when the request has no collection or no first record, so the cases
        // below can use the result unchecked.
        const auto first = [&] {
            proc.step();
            const auto record = m_colUtterances ? m_colUtterances->Item(QStringLiteral("1"), QString()) : nullptr;
            if (!record) rt::raise(rt::err::ObjectNotSet);
            return record;
        };
        switch (eOperation) {
        case CONTROL_OPERATION::OP_CHECKIN:
        case CONTROL_OPERATION::OP_CHECKINWITHPENDING: {
            // The refresh comes before the notes are read, and the record it returns may be a
            // different object from the one passed in.
            const auto record = refreshForCheckIn(first());
            // The transcriptionist's note joins the pending note, and a note makes it a pended check-in.
            const QString norvanist = record->NorvanistNotes().toString();
            if (!record->Notes().toString().isEmpty() || !norvanist.isEmpty()) {
                if (!norvanist.isEmpty()) {
                    record->AddHoldNoteItem(PENDING_NOTE_TYPE::pntNorvanistMessage, norvanist, 4, QString());
                    // Cleared once moved, so that preparing the same record again does not add the
                    // same note twice.
                    record->SetNorvanistNotes(QString());
                }
                // Notes are read again here, after the addition, so that the document includes the
                // note just joined.
                arguments.sHoldNote = sfnHoldNote(record->Notes().toString());
                eOperation = CONTROL_OPERATION::OP_CHECKINWITHPENDING;
            }
            // Also reached when the action itself asked for a pending check-in. With no note at
            // all, the hold note stays empty while the owner and machine are still filled in.
            if (eOperation == CONTROL_OPERATION::OP_CHECKINWITHPENDING) {
                const QString owner = record->PendedDictationOwnerID().toString();
                if (!owner.isEmpty()) arguments.sPendedDictationOwnerID = owner;
                arguments.sClientMachine = machine;
                GlobalTrace(proc.source(), QStringLiteral("Checkin dictation ") + QString::number(record->UtteranceID()) +
                                               QStringLiteral(" with pending note: ") + loggableValue(arguments.sHoldNote));
            }
            proc.step();
            // Set only after the refresh, since rereading the file afterwards could put an earlier
            // status code back.
            UpdateStatusCodes(UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED, QString());
            break;
        }
        case CONTROL_OPERATION::OP_CHECKOUT:
            arguments.sClientMachine = machine;
            // The record is needed only for the trace, yet fetching it also makes a check-out
            // without a dictation fail here.
            GlobalTrace(proc.source(), QStringLiteral("Checkout dictation ") + QString::number(first()->UtteranceID()) +
                                           QStringLiteral(" using MachineID: ") + machine);
            break;
        case CONTROL_OPERATION::OP_LOADNOTIFICATION:
        case CONTROL_OPERATION::OP_STARTVIEWING:
            arguments.sClientMachine = machine;
            break;
        default:
            break;
        }
        return arguments;
    });
}

// Rereads the record from its file, with three fallbacks: the backup of what was in memory, then a
// blank record holding just the number from the file name, and finally the record passed in when
// no replacement can be put into the collection.
std::shared_ptr<clsUtteranceObject> clsDatabaseRequest::refreshForCheckIn(std::shared_ptr<clsUtteranceObject> record) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.DoSourceControlOperation"));
    const QString path = record->ConfigFile();
    // A record that has no file has nothing to be refreshed from (and no place for a backup).
    if (path.trimmed().isEmpty()) return record;
    const QString backup = path + QStringLiteral(".sav");
    proc.step();
    // Written before the reread, because a read that fails midway may leave the record partly
    // overwritten.
    record->WriteObjectToConfigFile(backup);
    // Has to be called from inside a catch block, as it reads the error being handled.
    const auto logReadError = [&](const QString& file) {
        const rt::Error error = rt::currentAsError();
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error ") + QString::number(error.number()) +
                                                        QStringLiteral(" reading ") + file + QStringLiteral(": ") +
                                                        error.description(),
                                     2, true, true);
    };
    try {
        record->ReadConfigFileToObject(path);
    } catch (...) {
        logReadError(path);
        auto replacement = std::make_shared<clsUtteranceObject>();
        try {
            replacement->ReadConfigFileToObject(backup);
        } catch (...) {
            logReadError(backup);
            // A fresh object again, as the failed read of the backup may have filled part of this
            // one.
            replacement = std::make_shared<clsUtteranceObject>();
            // A file name that yields no number is tolerated, and the record then keeps its
            // initial number.
            proc.ignoring([&] { replacement->SetUtteranceID(rt::CLng(sfnUtteranceFromFileName(path))); });
        }
        // The replacement is used only when it really went into the collection; otherwise the
        // caller and the collection would hold different records.
        if (proc.ignoring([&] { return replaceFirstDictation(replacement, path); })) record = replacement;
    }
    QFile::remove(backup);
    return record;
}

// Reports failure by throwing, after restoring the old content; the true result lets a caller that
// ignores errors tell success from failure. The collection must hold at least one record, because
// the restore uses the front one.
bool clsDatabaseRequest::replaceFirstDictation(const std::shared_ptr<clsUtteranceObject>& replacement,
                                               const QString& sConfigFile) {
    // The collection is the client's own object: it is refilled in place, in its order, and
    // holds what it held before when the replacement cannot go in.
    const auto records = m_colUtterances->NewEnum();
    // The list is taken before the collection is emptied. The loop starts at 1 because entry 0 is
    // the one `first` supplies.
    const auto refill = [&](auto&& first) {
        m_colUtterances->ReInitialize();
        first();
        for (size_t i = 1; i < records.size(); ++i)
            m_colUtterances->AddCompleteObject(records[i], records[i]->ConfigFile());
    };
    try {
        // Added under the path passed in, since a replacement built from scratch may have no file
        // name of its own.
        refill([&] { m_colUtterances->AddCompleteObject(replacement, sConfigFile); });
    } catch (...) {
        refill([&] { m_colUtterances->AddCompleteObject(records.front(), records.front()->ConfigFile()); });
        throw;
    }
    return true;
}

}  // namespace ReqServer
