#pragma once
// The reviews: the QA review's grades and scores (QAGrades.cpp), the review's lists
// (ReviewLists.cpp) and the MT-review rights (ReviewPermissions.cpp).
#include "devserver/handlers/Handler.h"

namespace devserver {

Reply qaReviewScore(const HandlerContext& c);
Reply downloadQAGrades(const HandlerContext& c);
Reply uploadQAGrades(const HandlerContext& c);
Reply reviewedCount(const HandlerContext& c);
Reply averageScore(const HandlerContext& c);
Reply removeQAReview(const HandlerContext& c);
Reply reviewedPeople(const HandlerContext& c);
Reply gradingCriteria(const HandlerContext& c);
Reply reviewPermissions(const HandlerContext& c);

// Names the login as the dictation's reviewer (reviewerLogin, reviewerFullName) as of now
// (reviewDate), as a score, a grades upload or a review's check-in does.
void nameReviewer(DataFolder& data, const QString& id, const QString& reviewer);

inline constexpr HandlerRow kReviewHandlers[] = {
    {ServletRequest::QAReviewScore, &qaReviewScore},
    {ServletRequest::DownloadQAGrades, &downloadQAGrades},
    {ServletRequest::UploadQAGrades, &uploadQAGrades},
    {ServletRequest::ReviewedCount, &reviewedCount},
    {ServletRequest::AverageScore, &averageScore},
    {ServletRequest::RemoveQAReview, &removeQAReview},
    {ServletRequest::ReviewedPeople, &reviewedPeople},
    {ServletRequest::GradingCriteria, &gradingCriteria},
    {ServletRequest::ReviewPermissions, &reviewPermissions},
};

}  // namespace devserver
