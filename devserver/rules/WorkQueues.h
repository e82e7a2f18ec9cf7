#pragma once
// The work a login's own queue gives it. A dictation's queues are the work-list modes its
// modes.txt names (without the file, every queue: a dictation put in the folder by hand); a
// login's are those of its role, profiles/<login>/queues.txt (without the file, transcription
// alone: a login the folder gives no role). Transcription (mode 0) offers work not yet checked in;
// the queues past it (the pending list, the QA and MT reviews, the retrieval: 1 to 5) offer
// work done there: put in that queue by name, or, for a dictation in every queue, pended for
// the pending list and checked in for the others.
#include "devserver/store/DataFolder.h"

#include <optional>

namespace devserver {

// A dictation made by a create and given back before anything of it went up: no queue
// offers it again, and its number is never made again.
inline constexpr const char* kWithdrawn = "Withdrawn";

// Checked in, pended or not: a state that a check-out or an unlock leaves as it is.
bool isSettledState(const QString& status);

// The work queue modes of a review: QA review, the reviewed document retrieval, and MT review
// of the original and the current document.
bool isReviewMode(std::optional<qint64> mode);

// The modes of the queues past transcription.
bool isCheckedInWorkQueue(const QString& mode);

bool queueOffers(const DataFolder& data, const QString& id, const QString& mode);
bool worksQueue(const DataFolder& data, const QString& login, const QString& mode);
// Whether the login may take the dictation in the mode: it works the mode's queue, which
// offers the dictation. A check-out takes what this allows, and the mode's work list lists it.
bool offersWork(const DataFolder& data, const QString& id, const QString& login, const QString& mode);
// The modes whose queues offer the dictation now.
QStringList queuesOffering(const DataFolder& data, const QString& id);
// The review queues, past the pending list: where checked-in work waits.
const QStringList& reviewQueues();
// Whether a queue past transcription that the login works offers the dictation.
bool reviewQueueOffers(const DataFolder& data, const QString& id, const QString& login);
// The queues the dictation is in once a review in the mode is checked in: out of that review
// (the MT review of the original and of the current document are one), into the retrieval's.
QStringList queuesAfterReview(const DataFolder& data, const QString& id, const QString& mode);

// Whether the work list of no mode lists a dictation in the state: one not yet checked in.
bool listedWithoutMode(const QString& status);
// The group of that list among the data folder's groups of dictations, beside each mode's
// own (its number).
inline constexpr int kListWithoutMode = 8;
// The work lists a dictation is on, as those groups: the modes whose queues offer it, and
// the list of no mode.
DictationIndex::Groups workListsOf(const DataFolder& data, const QString& id);

}  // namespace devserver
