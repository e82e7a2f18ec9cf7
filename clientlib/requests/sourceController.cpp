/*
 * Sends one source-control request at a time for a list of dictations, moving on through
 * doNextRequest once an entry's outcome is known, unless entryFailed returns true. A check-in with
 * a doubtful outcome takes a detour: askForTheState keeps the refusal in m_sRefusalBeingChecked
 * and posts a question about the same entry. While that field is set, both form handlers take what
 * arrives as the outcome of the question, so it is set before the question goes out and cleared
 * before the walk moves on. Init comes before controlSourceAsync, because doRequest reads the
 * values it stores.
 */
#include "sourceController.h"

#include "FileAnswer.h"
#include "FormBody.h"

#include "shared/clientutil/ServerHolds.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include "platform/xml/Dom.h"

#include <utility>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// Searched for inside the server's error text, ignoring case, so the wording has to stay the
// server's own; otherwise requestFailed no longer adds its advice to refresh.
const QString kNotLatest =
    QStringLiteral("This is not the latest version of the document. You can only work on the latest version in this mode.");

// The state check applies to these two operations alone; a check-out or unlock that fails is
// reported with the server's text at once.
bool isCheckIn(CONTROL_OPERATION operation) {
    return operation == CONTROL_OPERATION::OP_CHECKIN || operation == CONTROL_OPERATION::OP_CHECKINWITHPENDING;
}
}  // namespace

void sourceController::Init(const QString& servletURL, CONTROL_OPERATION operation, const QString& login,
                            const http::MaskedSecret& password, bool bUsePendingReasons, const QString& sHoldNote,
                            const QString& sClientMachine, qint16 nWorkQueueMode,
                            const QVariant& sPendedDictationOwnerID, bool bUseMTReview) {
    storeConnection(servletURL, login, password);
    m_eOperation = operation;
    m_bUsePendingReasons = bUsePendingReasons;
    m_sHoldNote = sHoldNote;
    m_sClientMachine = sClientMachine;
    m_nWorkQueueMode = nWorkQueueMode;
    m_sPendedDictationOwnerID = sPendedDictationOwnerID.toString();
    m_bUseMTReview = bUseMTReview;
}

bool sourceController::controlSourceAsync(const rt::VbArray<UtteranceInfo>& fileList) {
    Procedure proc(ctx(), QStringLiteral("sourceController.controlSourceAsync"));
    return startWalk(proc, fileList, 1, [&] { doRequest(); });
}

void sourceController::doRequest() {
    Procedure proc(QStringLiteral("sourceController.doRequest"));
    proc.inner([&] {
        const qint16 mode = modQuillonClientUtils::MapModeToServlet(m_nWorkQueueMode, m_bUseMTReview);
        const UtteranceInfo& entry = current();
        // An addendum goes out with an empty linked document, even when its entry carries a
        // LinkedDocumentID.
        const QString linked = entry.IsAddendum ? QString() : entry.LinkedDocumentID;
        GlobalTrace(proc.source(), QStringLiteral("DocumentVersion=") + entry.DocumentVersion);
        proc.step();
        if (m_eOperation == CONTROL_OPERATION::OP_CHECKINWITHPENDING) {
            GlobalTrace(proc.source(), QStringLiteral("Checkin dictation ") + QString::number(entry.UtteranceID) +
                                           QStringLiteral(" with pending note: ") + m_sHoldNote + QStringLiteral("+++"),
                        TRACE_LEVEL::tlHEAVYDEBUG);
            // Only this branch sends the hold note and the owner given to Init, and it leaves the
            // client machine empty. The other branch does the reverse: it sends the machine, an
            // empty note and the fixed owner -1, whatever Init was given.
            quillonForm().controlFile(m_servletURL, entry.LocationID, entry.UtteranceID, qint32(m_eOperation), m_login,
                                      m_password, mode, entry.DocumentVersion, m_bUsePendingReasons, m_sHoldNote,
                                      QString(), linked, m_sPendedDictationOwnerID);
        } else {
            quillonForm().controlFile(m_servletURL, entry.LocationID, entry.UtteranceID, qint32(m_eOperation), m_login,
                                      m_password, mode, entry.DocumentVersion, m_bUsePendingReasons, QString(),
                                      m_sClientMachine, linked, QStringLiteral("-1"));
        }
    });
}

void sourceController::quillonForm_RequestComplete(QString& response) {
    Procedure proc(ctx(), QStringLiteral("sourceController.quillonForm_RequestComplete"));
    proc.topLevel([&] {
        // Tested first, because the answer to the state question is no check-in acknowledgement
        // and would otherwise start another question about the same entry.
        if (m_sRefusalBeingChecked) return answerStateCheck(proc, response);
        // The local copy goes once the dictation is checked in: an empty or strange answer
        // is no proof of that, and the server is asked what it holds.
        if (isCheckIn(m_eOperation) && !isAcknowledgement(response)) return askForTheState(proc, notAcknowledged());
        GlobalTrace(proc.source(), QStringLiteral("Request complete."));
        ++m_nUtterancesCompleted;
        doNextRequest();
    });
}

void sourceController::quillonForm_RequestError(QString& errorMessage) {
    Procedure proc(ctx(), QStringLiteral("sourceController.quillonForm_RequestError"));
    proc.topLevel([&] {
        if (m_sRefusalBeingChecked) {
            // The state could not be learned: the refusal stands as the server gave it.
            GlobalTrace(proc.source(), QStringLiteral("State check failed: ") + errorMessage);
            // The exchange empties the field before entryDone can send the next request, whose
            // answer would otherwise be read as a state answer for the wrong dictation.
            return entryDone(proc, *std::exchange(m_sRefusalBeingChecked, std::nullopt));
        }
        requestFailed(proc, errorMessage);
    });
}

// Sorts a refusal into one to check and one to report. The advice to refresh is added to
// errorMessage first, so it is part of whichever text is kept or reported afterwards.
void sourceController::requestFailed(Procedure& proc, QString& errorMessage) {
    if (errorMessage.contains(kNotLatest, Qt::CaseInsensitive))
        errorMessage += QStringLiteral(" Please refresh your workqueue and try again. ");
    proc.step();
    // A check-in refused as "not checked out" may follow one whose answer was lost: the
    // server is asked what it holds before the refusal is believed. So is one answered with
    // nothing, which proves no check-in either way.
    if (isCheckIn(m_eOperation) && errorMessage.contains(QLatin1String("not checked out"), Qt::CaseInsensitive))
        return askForTheState(proc, errorMessage);
    // The empty-answer text is replaced by the missing-acknowledgement one, so an empty answer
    // reads the same whether it arrives here or in the completion handler.
    if (isCheckIn(m_eOperation) && errorMessage.endsWith(kEmptyAnswerText)) return askForTheState(proc, notAcknowledged());
    entryDone(proc, errorMessage);
}

QString sourceController::notAcknowledged() {
    return quillonForm().refusalText(QStringLiteral("The server did not acknowledge the check-in."));
}

void sourceController::askForTheState(Procedure& proc, const QString& refusal) {
    // Set before the post, since this field alone tells the handlers that the next outcome belongs
    // to the question. m_index stays put, so current() is still the doubtful entry when the answer
    // comes.
    m_sRefusalBeingChecked = refusal;
    const QString id = QString::number(current().UtteranceID);
    GlobalTrace(proc.source(), QStringLiteral("Asking the server for the state of dictation ") + id);
    postEntry(formBody(ServletRequest::DictationProperties, {{QStringLiteral("utteranceID"), id}}),
              QStringLiteral("Error retrieving the state of utterance ") + id);
}

// Decides whether the doubtful check-in counts as done or its refusal stands with the server's
// state added. A refusal must be waiting, as the optional is read without a test; the completion
// handler checks that before calling.
void sourceController::answerStateCheck(Procedure& proc, const QString& response) {
    const QString refusal = *std::exchange(m_sRefusalBeingChecked, std::nullopt);
    const ServerState state = serverState(response);
    const bool pending = m_eOperation == CONTROL_OPERATION::OP_CHECKINWITHPENDING;
    const UtteranceInfo& entry = current();
    const QString id = QString::number(entry.UtteranceID);
    // A dictation somebody holds is not checked in, whatever its status says. Pending counts only
    // when this operation was a check-in with pending: after a plain check-in, Pending without an
    // owner gives false and is later worded "in the state Pending".
    const bool checkedIn =
        state.owner.isEmpty() && (state.status == QLatin1String("CheckedIn") || (pending && state.status == QLatin1String("Pending")));
    // Checked in is this client's own check-in only as the version it sent, and by its login
    // where the server names the uploader: anyone else's leaves this copy the only one.
    const bool ours = checkedIn && state.version == entry.DocumentVersion &&
                      (state.uploader.isEmpty() || state.uploader.compare(m_login, Qt::CaseInsensitive) == 0);
    if (ours) {
        GlobalTrace(proc.source(), QStringLiteral("Dictation ") + id + QStringLiteral(" is ") + state.status +
                                       QStringLiteral(" on the server: the check-in sent before went through."));
        ++m_nUtterancesCompleted;
        doNextRequest();
        return;
    }
    const QString uploader = state.uploader.isEmpty() ? QString() : QStringLiteral(" by ") + state.uploader;
    // Still locked to this login, the check-in did not happen and may be sent again.
    const QString held = state.owner.compare(m_login, Qt::CaseInsensitive) == 0 ? QStringLiteral("still locked to you")
                         : !state.owner.isEmpty() ? QStringLiteral("checked out by ") + state.owner
                         : checkedIn ? QStringLiteral("as version ") + (state.version.isEmpty() ? QStringLiteral("unknown") : state.version) +
                                           QStringLiteral(", ") +
                                           (pending && state.status == QLatin1String("Pending") ? QStringLiteral("pended")
                                                                                                 : QStringLiteral("checked in")) +
                                           uploader
                         : state.status == QLatin1String("Available") ? QStringLiteral("checked out by nobody")
                         : state.status.isEmpty()                     ? QStringLiteral("in an unknown state")
                                                                      : QStringLiteral("in the state ") + state.status;
    entryDone(proc, refusal + modQuillonClientUtils::sfnServerHolds(id, held));
}

// A true result from entryFailed ends the handling here. Otherwise the failed entry is counted as
// completed too, so m_nUtterancesCompleted is no count of successes.
void sourceController::entryDone(Procedure& proc, const QString& errorMessage) {
    if (entryFailed(proc, errorMessage)) return;
    ++m_nUtterancesCompleted;
    doNextRequest();
}

// An answer that is not well-formed XML yields four empty strings. Such a state can't pass for a
// check-in, because the status has to match a word.
sourceController::ServerState sourceController::serverState(const QString& response) {
    xml::Document document;
    if (!document.loadXML(response)) return {};
    const auto text = [&](const char* name) {
        return document.selectSingleNode(QStringLiteral("InfoResponse/WorkQueueItem/") + QLatin1String(name)).text().trimmed();
    };
    // Filled by position: the order must follow the fields of ServerState, which are all strings,
    // so a swap would compile unnoticed.
    return {text("sourceControlStatus"), text("checkedOutBy"), text("documentVersion"), text("documentUploadLogin")};
}

void sourceController::doNextRequest() {
    Procedure proc(QStringLiteral("sourceController.doNextRequest"));
    proc.inner([&] {
        // Moved only after the entry's outcome is settled, since current() and the state check
        // depend on the old index.
        ++m_index;
        proc.step();
        continueWalk(proc, QStringLiteral("RequestComplete"), [&] { doRequest(); });
    });
}

}  // namespace clientlib
