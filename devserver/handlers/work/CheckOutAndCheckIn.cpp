#include "devserver/handlers/work/WorkHandlers.h"
#include "devserver/handlers/review/ReviewHandlers.h"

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

Reply controlFile(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    const QString owner = c.data.lockOwner(id);
    const bool heldByOther = !owner.isEmpty() && owner != c.request.login;
    const int operation = int(c.request.number("operation").value_or(0));
    switch (operation) {
    case 1:  // check out
        if (c.data.dictationStatus(id) == QLatin1String(kWithdrawn)) return dictationNotFound(id);
        if (heldByOther) return errorReply(QStringLiteral("Dictation %1 is checked out by another user.").arg(id));
        // A check-out sent again, its answer lost, goes on in the same hold, in its mode.
        if (owner != c.request.login) c.latestUploads.beginHold(id);
        c.data.setLock(id, c.request.login, c.request.text("clientMachine"),
                       owner == c.request.login ? c.data.holdMode(id) : QString::number(c.request.number("mode").value_or(0)));
        // The lock says who holds it; a pended or finished dictation keeps its state under it.
        if (!isSettledState(c.data.dictationStatus(id))) c.data.setDictationText(id, "status.txt", "CheckedOut");
        break;
    case 2:  // check in
    case 4: {  // check in as pending
        if (owner != c.request.login) return errorReply(QStringLiteral("Dictation %1 is not checked out by you.").arg(id));
        // The mode the hold was taken in makes the check-in what it is, whatever it names
        // (the client's pend with a note names none): a review's stays a review.
        const QString heldIn = c.data.holdMode(id);
        const bool review = isReviewMode(heldIn.toLongLong());
        // The note and reasons first, the status last: a refused reason list leaves the
        // dictation checked out, and whoever sees the status changed finds what came with it.
        if (operation == 4) {
            // A check-in that brings no note (the pending reasons come in its place) keeps
            // the note the dictation was pended with.
            if (!c.request.text("holdNote").isEmpty()) c.data.setDictationText(id, "holdNote.txt", c.request.bytes("holdNote"));
            // A pended dictation waits in the pending list, no longer in the queue it came from.
            c.data.setDictationText(id, "modes.txt", "1");
        }
        if (!c.request.text("pendingReasons").isEmpty())
            c.data.setDictationText(id, "pendingReasons.xml", c.request.bytes("pendingReasons"));
        // A check-in whose hold sent the document names who sent it, by login and by name, as
        // the review's own-work rule and the retrieval's transcriptionist choice compare them;
        // a review's check-in keeps the transcriptionist and names the reviewer. What the hold
        // uploaded is what is served from now on.
        if (hasHeldDocuments(c.data, id) && (!review || c.data.dictationValue(id, "documentUploadLogin").isEmpty()))
            c.data.setDictationValues(id, {{QStringLiteral("documentUploadLogin"), c.request.login},
                                           {QStringLiteral("documentUploadFullName"), c.data.fullName(c.request.login)}});
        if (review) nameReviewer(c.data, id, c.request.login);
        checkInHeldDocuments(c.data, id, review ? HeldDocuments::Review : HeldDocuments::Transcription);
        // Checked in from the pending list, the work goes on to the reviews' queues, where
        // checked-in work waits; pended again, it stays in the pending list. A review checked
        // in leaves the queue it was reviewed in, for the retrieval, reviewed.
        if (operation == 2 && c.data.workQueues(id) == QStringList{QStringLiteral("1")})
            c.data.setDictationText(id, "modes.txt", reviewQueues().join(u' ').toUtf8());
        else if (operation == 2 && review) {
            c.data.setDictationText(id, "modes.txt", queuesAfterReview(c.data, id, heldIn).join(u' ').toUtf8());
            c.data.setDictationValues(id, {{QStringLiteral("queueStatus"), QStringLiteral("Reviewed")}});
        }
        c.data.setLock(id, {});
        c.data.setDictationText(id, "status.txt", operation == 2 ? "CheckedIn" : "Pending");
        break;
    }
    case 3:  // undo the check-out
        if (heldByOther) return errorReply(QStringLiteral("Dictation %1 is checked out by another user.").arg(id));
        // A checked-in dictation stays so (pended ones too): an unlock must not put it back
        // in the queue as new. Its holder's unlock gives the lock back and leaves the state.
        // One nobody holds has its lock back already (a release sent again, its answer lost)
        // and nothing of it changes.
        if (owner.isEmpty()) {
            if (isSettledState(c.data.dictationStatus(id)))
                return errorReply(QStringLiteral("Dictation %1 is checked in and cannot be unlocked.").arg(id));
            break;
        }
        if (!isSettledState(c.data.dictationStatus(id)))
            c.data.setDictationText(id, "status.txt", createdAndUnused(c.data, id, c.request.login) ? kWithdrawn : "Available");
        dropHeldDocuments(c.data, id);
        c.data.setLock(id, {});
        break;
    case 5: case 6: case 7: case 8: case 9:  // notifications and review steps change nothing here
        break;
    default:
        return errorReply(QStringLiteral("Unknown operation %1.").arg(operation));
    }
    return ackReply();
}
}  // namespace devserver
