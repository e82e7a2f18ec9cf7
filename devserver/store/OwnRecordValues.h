#pragma once
// The values of a dictation's record that the servlet keeps for itself, each set only by the
// request that does what it tells of, never by a field update (208), and not copied into a
// clone or a split's new part: the dictation's number,
// who created it (the create), who sent its document (the check-in), who reviewed it and
// with which score (the score, the grades, a review's check-in), its state (the check-out,
// check-in and unlock, and the data folder's own queue status) and what it was copied from
// (the split and the clone).
#include <QString>

#include <algorithm>
#include <iterator>

namespace devserver {

inline constexpr const char* kOwnRecordValues[] = {
    "utteranceID",
    "createdBy",
    "documentUploadLogin", "documentUploadFullName", "transcriptionistName", "transcribedBy",
    "reviewerLogin", "reviewerFullName", "reviewDate", "reviewScore",
    "sourceControlStatus", "checkedOutBy", "queueStatus",
    "splitFromID", "nextSegmentID", "clonedFrom",
};

// The values of the work done on a dictation, which a clone, being new work, starts without:
// its document's version, where its transcription ended, the review's rights, the problem noted.
inline constexpr const char* kProgressRecordValues[] = {
    "documentVersion", "transcriptionEnd", "mtReviewRights", "problemNote", "problemStart",
};

inline bool isProgressRecordValue(const QString& name) {
    return std::any_of(std::begin(kProgressRecordValues), std::end(kProgressRecordValues),
                       [&](const char* progress) { return name == QLatin1String(progress); });
}

inline bool isOwnRecordValue(const QString& name) {
    return std::any_of(std::begin(kOwnRecordValues), std::end(kOwnRecordValues), [&](const char* own) { return name == QLatin1String(own); });
}

}  // namespace devserver
