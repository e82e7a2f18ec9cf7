#pragma once
// What the QA score panel calls of its neighbours, each named as its owner names the
// members: the state object and the main window. A host binds them; tests record them.
#include <QString>

namespace qareview {

// The state object (clsStateMain).
class QAScoreState {
public:
    virtual ~QAScoreState() = default;
    // The record's transcriptionistName; false when there is no record for the dictation
    // being edited.
    virtual bool CurrentTranscriptionistName(QString& sName) = 0;
    virtual QString CurrentlyEditedUtterance() = 0;
    virtual void AddQADocToAlreadyUploaded(const QString& sUtteranceID) = 0;
    virtual void PostQAScore(const QString& sReviewScore, const QString& sReviewNote) = 0;
    virtual void PostRemoveQAReview(const QString& sUtteranceID, const QString& sReviewStatusID) = 0;
};

// The main window (frmContainer).
class QAScoreHost {
public:
    virtual ~QAScoreHost() = default;
    virtual void StartProgressStatus(const QString& sStatus) = 0;
};

}  // namespace qareview
