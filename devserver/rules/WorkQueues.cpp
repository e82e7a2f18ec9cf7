#include "WorkQueues.h"

#include <algorithm>

namespace devserver {
namespace {

const QString kTranscription = QStringLiteral("0"), kPendingList = QStringLiteral("1");
const QStringList kReviewQueues = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
const QStringList kCheckedInWorkQueues = QStringList{kPendingList} + kReviewQueues;

// Whether the queue of the mode offers a dictation in the state, whose modes.txt names
// `named` (none: it is in every queue).
bool offers(const QString& mode, const QString& status, const std::optional<QStringList>& named) {
    if ((named && !named->contains(mode)) || status == QLatin1String(kWithdrawn)) return false;
    if (mode == kTranscription) return !isSettledState(status);
    if (!isCheckedInWorkQueue(mode)) return false;
    // A dictation in every queue is in the pending list once pended, in the others once checked in.
    return named.has_value() || status == (mode == kPendingList ? QLatin1String("Pending") : QLatin1String("CheckedIn"));
}

}  // namespace

bool isSettledState(const QString& status) {
    return status == QLatin1String("CheckedIn") || status == QLatin1String("Pending");
}

bool isReviewMode(std::optional<qint64> mode) { return mode >= 2 && mode <= 5; }

bool isCheckedInWorkQueue(const QString& mode) { return kCheckedInWorkQueues.contains(mode); }

bool queueOffers(const DataFolder& data, const QString& id, const QString& mode) {
    return data.hasDictation(id) && offers(mode, data.dictationStatus(id), data.workQueues(id));
}

bool worksQueue(const DataFolder& data, const QString& login, const QString& mode) {
    // A login the folder gives no queues works what every login may: transcription. More
    // is given only by name, so a login added by hand never takes over reviewed work.
    const std::optional<QByteArray> queues = data.loginFile(login, QStringLiteral("queues.txt"));
    return queues ? DataFolder::queueNames(*queues).contains(mode) : mode == kTranscription;
}

const QStringList& reviewQueues() { return kReviewQueues; }

// The dictation's files read once for all the queues: every change of one has it looked at again.
QStringList queuesOffering(const DataFolder& data, const QString& id) {
    if (!data.hasDictation(id)) return {};
    const QString status = data.dictationStatus(id);
    const std::optional<QStringList> named = data.workQueues(id);
    QStringList queues;
    for (const QString& mode : QStringList{kTranscription} + kCheckedInWorkQueues)
        if (offers(mode, status, named)) queues << mode;
    return queues;
}

bool offersWork(const DataFolder& data, const QString& id, const QString& login, const QString& mode) {
    return worksQueue(data, login, mode) && queueOffers(data, id, mode);
}

bool reviewQueueOffers(const DataFolder& data, const QString& id, const QString& login) {
    return std::any_of(kCheckedInWorkQueues.begin(), kCheckedInWorkQueues.end(),
                       [&](const QString& mode) { return offersWork(data, id, login, mode); });
}

QStringList queuesAfterReview(const DataFolder& data, const QString& id, const QString& mode) {
    const QString retrieval = QStringLiteral("3");
    const QStringList left = mode == QLatin1String("2") ? QStringList{mode}
                             : mode == QLatin1String("4") || mode == QLatin1String("5") ? QStringList{QStringLiteral("4"), QStringLiteral("5")}
                                                                                       : QStringList{};
    const QStringList before = data.workQueues(id).value_or(queuesOffering(data, id));
    QStringList after;
    for (const QString& queue : QStringList{kTranscription} + kCheckedInWorkQueues)
        if ((before.contains(queue) && !left.contains(queue)) || queue == retrieval) after << queue;
    return after;
}

bool listedWithoutMode(const QString& status) {
    return status != QLatin1String("CheckedIn") && status != QLatin1String(kWithdrawn);
}

DictationIndex::Groups workListsOf(const DataFolder& data, const QString& id) {
    DictationIndex::Groups lists = listedWithoutMode(data.dictationStatus(id)) ? DictationIndex::Groups(1) << kListWithoutMode : 0;
    for (const QString& mode : queuesOffering(data, id)) lists |= DictationIndex::Groups(1) << mode.toInt();
    return lists;
}

}  // namespace devserver
