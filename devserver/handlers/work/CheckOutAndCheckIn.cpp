#include "devserver/Servlet.h"

#include "devserver/rules/WorkQueues.h"
#include "devserver/store/CheckedInDocuments.h"
#include "devserver/store/ReceivedUploads.h"

namespace devserver {
namespace {

// Made by the login's create, which alone names its maker, and nothing of it went up.
bool createdAndUnused(const DataFolder& data, const QString& id, const QString& login) {
    return data.dictationValue(id, "createdBy") == login && receivedUploads(data, id).isEmpty();
}

}  // namespace

Reply Servlet::controlFile(const ReadRequest& r) {
    const QString id = r.text("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const QString owner = m_data.lockOwner(id);
    const bool heldByOther = !owner.isEmpty() && owner != r.login;
    const int operation = int(r.number("operation").value_or(0));
    switch (operation) {
    case 1:  // check out
        if (m_data.dictationStatus(id) == QLatin1String(kWithdrawn)) return dictationNotFound(id);
        if (heldByOther) return errorReply(QStringLiteral("Dictation %1 is checked out by another user.").arg(id));
        // A check-out sent again, its answer lost, goes on in the same hold, in its mode.
        if (owner != r.login) m_latestUploads.beginHold(id);
        m_data.setLock(id, r.login, r.text("clientMachine"),
                       owner == r.login ? m_data.holdMode(id) : QString::number(r.number("mode").value_or(0)));
        // The lock says who holds it; a pended or finished dictation keeps its state under it.
        if (!isSettledState(m_data.dictationStatus(id))) m_data.setDictationText(id, "status.txt", "CheckedOut");
        break;
    case 2:  // check in
    case 4: {  // check in as pending
        if (owner != r.login) return errorReply(QStringLiteral("Dictation %1 is not checked out by you.").arg(id));
        // The mode the hold was taken in makes the check-in what it is, whatever it names
        // (the client's pend with a note names none): a review's stays a review.
        const QString heldIn = m_data.holdMode(id);
        const bool review = isReviewMode(heldIn.toLongLong());
        // The note and reasons first, the status last: a refused reason list leaves the
        // dictation checked out, and whoever sees the status changed finds what came with it.
        if (operation == 4) {
            // A check-in that brings no note (the pending reasons come in its place) keeps
            // the note the dictation was pended with.
            if (!r.text("holdNote").isEmpty()) m_data.setDictationText(id, "holdNote.txt", r.bytes("holdNote"));
            // A pended dictation waits in the pending list, no longer in the queue it came from.
            m_data.setDictationText(id, "modes.txt", "1");
        }
        if (!r.text("pendingReasons").isEmpty())
            m_data.setDictationText(id, "pendingReasons.xml", r.bytes("pendingReasons"));
        // A check-in whose hold sent the document names who sent it, by login and by name, as
        // the review's own-work rule and the retrieval's transcriptionist choice compare them;
        // a review's check-in keeps the transcriptionist and names the reviewer. What the hold
        // uploaded is what is served from now on.
        if (hasHeldDocuments(m_data, id) && (!review || m_data.dictationValue(id, "documentUploadLogin").isEmpty()))
            m_data.setDictationValues(id, {{QStringLiteral("documentUploadLogin"), r.login},
                                           {QStringLiteral("documentUploadFullName"), m_data.fullName(r.login)}});
        if (review) nameReviewer(m_data, id, r.login);
        checkInHeldDocuments(m_data, id, review ? HeldDocuments::Review : HeldDocuments::Transcription);
        // Checked in from the pending list, the work goes on to the reviews' queues, where
        // checked-in work waits; pended again, it stays in the pending list. A review checked
        // in leaves the queue it was reviewed in, for the retrieval, reviewed.
        if (operation == 2 && m_data.workQueues(id) == QStringList{QStringLiteral("1")})
            m_data.setDictationText(id, "modes.txt", reviewQueues().join(u' ').toUtf8());
        else if (operation == 2 && review) {
            m_data.setDictationText(id, "modes.txt", queuesAfterReview(m_data, id, heldIn).join(u' ').toUtf8());
            m_data.setDictationValues(id, {{QStringLiteral("queueStatus"), QStringLiteral("Reviewed")}});
        }
        m_data.setLock(id, {});
        m_data.setDictationText(id, "status.txt", operation == 2 ? "CheckedIn" : "Pending");
        break;
    }
    case 3:  // undo the check-out
        if (heldByOther) return errorReply(QStringLiteral("Dictation %1 is checked out by another user.").arg(id));
        // A checked-in dictation stays so (pended ones too): an unlock must not put it back
        // in the queue as new. Its holder's unlock gives the lock back and leaves the state.
        // One nobody holds has its lock back already (a release sent again, its answer lost)
        // and nothing of it changes.
        if (owner.isEmpty()) {
            if (isSettledState(m_data.dictationStatus(id)))
                return errorReply(QStringLiteral("Dictation %1 is checked in and cannot be unlocked.").arg(id));
            break;
        }
        if (!isSettledState(m_data.dictationStatus(id)))
            m_data.setDictationText(id, "status.txt", createdAndUnused(m_data, id, r.login) ? kWithdrawn : "Available");
        dropHeldDocuments(m_data, id);
        m_data.setLock(id, {});
        break;
    case 5: case 6: case 7: case 8: case 9:  // notifications and review steps change nothing here
        break;
    default:
        return errorReply(QStringLiteral("Unknown operation %1.").arg(operation));
    }
    return ackReply();
}
}  // namespace devserver
