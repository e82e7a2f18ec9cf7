#include "HolderRule.h"

#include "WorkQueues.h"

#include "shared/enums/ServletRequests.h"

#include <algorithm>

namespace devserver {
namespace {

// How the server holds a dictation nobody has checked out, in the words the client shows.
QString heldByNobody(const DataFolder& data, const QString& id) {
    const QString status = data.dictationStatus(id);
    if (!isSettledState(status)) return QStringLiteral("checked out by nobody");
    const QString version = data.dictationValue(id, "documentVersion"), uploader = data.dictationValue(id, "documentUploadLogin");
    return (version.isEmpty() ? QString() : QStringLiteral("as version %1, ").arg(version)) +
           (status == QLatin1String("Pending") ? QStringLiteral("pended") : QStringLiteral("checked in")) +
           (uploader.isEmpty() ? QString() : QStringLiteral(" by ") + uploader);
}

// The mode a request names, transcription when it names none.
QString modeOf(const ReadRequest& r) { return QString::number(r.number("mode").value_or(0)); }

// The reviewed-dictation retrieval (mode 3) views a dictation of its queue without checking it
// out, and sends its revised markup so: from a login that works that queue, of work it offers.
bool retrievalRevision(const DataFolder& data, const ReadRequest& r, const QString& id) {
    const QString retrieval = QStringLiteral("3");
    return r.requestNumber == int(ServletRequest::DictationUpload) && r.number("mode") == 3 &&
           offersWork(data, id, r.login, retrieval);
}

// Whether the login sent the dictation's document, as its check-in recorded it.
bool transcribedBy(const DataFolder& data, const QString& id, const QString& login) {
    return data.dictationValue(id, "documentUploadLogin") == login;
}

// An amendment checks out the earlier dictation that one the login holds was linked to,
// wherever its own queue has it; only a checked-in one, as only those are offered to link to,
// so a link never takes work that is still on its way through a queue.
bool amendedByItsLinkHolder(const DataFolder& data, const QString& id, const QString& login) {
    if (data.dictationStatus(id) != QLatin1String("CheckedIn")) return false;
    const QStringList all = data.dictations();
    return std::any_of(all.begin(), all.end(), [&](const QString& linked) {
        return linked != id && data.lockOwner(linked) == login && data.dictationText(linked, QStringLiteral("parent.txt")).trimmed() == id;
    });
}

QString refusal(const QString& id, const QString& why, const QString& held) {
    return QStringLiteral("Dictation %1 %2. The server holds dictation %1 %3.").arg(id, why, held);
}

// Why the request is not taken from its login for the dictation, by the rule of its row.
std::optional<QString> refusalOf(const DataFolder& data, const ReadRequest& r, ServletHolderRule rule, const QString& id) {
    const QString holder = data.lockOwner(id);
    const bool operation = rule == ServletHolderRule::QueueOfItsMode;
    // A check-out, check-in, pend or unlock tells its own refusal of a held dictation.
    if (!holder.isEmpty() && holder != r.login && !operation)
        return refusal(id, QStringLiteral("is not checked out by you"), QStringLiteral("checked out by ") + holder);
    // A dictation the folder lacks is the handler's to answer.
    if (!data.hasDictation(id)) return std::nullopt;
    const QString held = holder.isEmpty() ? heldByNobody(data, id) : QStringLiteral("checked out by ") + holder;
    switch (rule) {
    case ServletHolderRule::Anyone:
    case ServletHolderRule::NotWhileAnotherHolds:
        return std::nullopt;
    case ServletHolderRule::QueueOfItsMode: {
        const std::optional<qint64> operation = r.number("operation");
        if ((operation == 1 || operation == 2 || operation == 4) && holder == r.login) {
            // A hold has the one mode it was taken in, which makes its check-in what it is: a
            // check-in, pend or check-out sent again that names another is refused; one that
            // names none (the client's pend with a note) is the hold's.
            const QString heldIn = data.holdMode(id);
            if (r.has(QStringLiteral("mode")) && modeOf(r) != heldIn)
                return refusal(id, QStringLiteral("is checked out by you in mode %1, not in mode %2").arg(heldIn, modeOf(r)), held);
            // A review's check-in names its holder as the reviewer: only of work a queue of that
            // review the holder works offers, and not of work the holder sent itself.
            if (operation != 1 && isReviewMode(heldIn.toLongLong())) {
                if (!offersWork(data, id, r.login, heldIn))
                    return refusal(id, QStringLiteral("is in no queue of mode %1 that you work").arg(heldIn), held);
                if (transcribedBy(data, id, r.login)) return refusal(id, QStringLiteral("is your own work, which you cannot review"), held);
            }
        }
        // Only a check-out takes work; a withdrawn dictation is answered as one unknown.
        if (operation != 1 || !holder.isEmpty() || data.dictationStatus(id) == QLatin1String(kWithdrawn)) return std::nullopt;
        const QString mode = modeOf(r);
        if (offersWork(data, id, r.login, mode) || amendedByItsLinkHolder(data, id, r.login)) return std::nullopt;
        if (!worksQueue(data, r.login, mode))
            return refusal(id, QStringLiteral("is not yours to check out: you work no queue of mode %1").arg(mode), held);
        return refusal(id, QStringLiteral("is not in the queue of mode %1").arg(mode), held);
    }
    case ServletHolderRule::ReviewerOfItsQueue:
        if (!reviewQueueOffers(data, id, r.login)) return refusal(id, QStringLiteral("is in no queue of checked-in work you work"), held);
        return std::nullopt;
    case ServletHolderRule::ReviewerOfOthersWork: {
        // A score or grades are a review's: the pending list gives none.
        const QStringList& reviews = reviewQueues();
        if (std::none_of(reviews.begin(), reviews.end(), [&](const QString& mode) { return offersWork(data, id, r.login, mode); }))
            return refusal(id, QStringLiteral("is in no review queue you work"), held);
        if (transcribedBy(data, id, r.login)) return refusal(id, QStringLiteral("is your own work, which you cannot review"), held);
        return std::nullopt;
    }
    case ServletHolderRule::HolderOnly:
        if (!holder.isEmpty() || retrievalRevision(data, r, id)) return std::nullopt;
        return refusal(id, QStringLiteral("is not checked out by you"), held);
    }
    return std::nullopt;
}

}  // namespace

// A request is taken from a login only for the work its own queue gives it, by its row's
// rule: a write to a dictation another login holds is refused, as a check-in is, in the words
// the client shows with the holder named. The readers stay open to every login.
std::optional<QString> holderRefusal(const DataFolder& data, const ReadRequest& r) {
    const ServletRequestRow* row = findServletRequest(r.requestNumber);
    const ServletHolderRule rule = row ? row->holders : ServletHolderRule::Anyone;
    if (rule == ServletHolderRule::Anyone) return std::nullopt;
    for (const QString& id : r.texts(QStringLiteral("utteranceID")))
        if (std::optional<QString> refused = refusalOf(data, r, rule, id)) return refused;
    return std::nullopt;
}
}  // namespace devserver
