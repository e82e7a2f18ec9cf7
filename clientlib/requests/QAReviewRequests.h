#pragma once
// Single requests of the QA review: a review score (224), a review removed (464), the number
// of reviewed dictations (227), the average score of a list (228), the grading criteria
// (494) and the lists of the review mode (229). The score and the removal answer True once
// sent; the others True when nothing was sent.
#include "ServerRequest.h"

namespace clientlib {

class clsQAScore : public SmallFormRequest {
public:
    clsQAScore() : SmallFormRequest(QStringLiteral("clsQAScore")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID) {
        m_sLocationID = sLocationID;
        storeConnection(servletURL, login, password);
    }
    // An empty note is left out.
    bool SendScore(const QString& sTranscriptionistLogin, const QString& sUtteranceID, const QString& sReviewScore,
                   const QString& sReviewNote = {});

private:
    QString m_sLocationID;  // kept; no request carries it
};

class clsRemoveQAReview : public PropertyRequest {
public:
    clsRemoveQAReview() : PropertyRequest(QStringLiteral("clsRemoveQAReview")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID) {
        m_sLocationID = sLocationID;
        storeConnection(servletURL, login, password);
    }
    bool RemoveReview(const QString& sUtteranceID, const QString& sReviewStatusID);
    com::Event<bool&> RequestComplete;

private:
    void raiseCompletion(bool errors) override { RequestComplete.fire(errors); }
    QString m_sLocationID;
};

class clsNumReviews : public SmallFormRequest {
public:
    clsNumReviews() : SmallFormRequest(QStringLiteral("clsNumReviews")) {}
    bool GetNumReviewed();
};

class clsAvgQAGrade : public SmallFormRequest {
public:
    clsAvgQAGrade() : SmallFormRequest(QStringLiteral("clsAvgQAGrade")) {}
    // sUtteranceList: the DocumentIdentifierList of the chosen dictations.
    bool GetAverageScore(const QString& sUtteranceList);
};

class clsQAGradeCriteria : public SmallFormRequest {
public:
    clsQAGradeCriteria() : SmallFormRequest(QStringLiteral("clsQAGradeCriteria")) {}
    bool GetQAGradingCriteria();
};

class clsRDRTranscriptionists : public SmallFormRequest {
public:
    clsRDRTranscriptionists() : SmallFormRequest(QStringLiteral("clsRDRTranscriptionists")) {}
    bool GetRDRTranscriptionists();
};

class clsRDRReviewers : public SmallFormRequest {
public:
    clsRDRReviewers() : SmallFormRequest(QStringLiteral("clsRDRReviewers")) {}
    bool GetRDRReviewers();
};

}  // namespace clientlib
