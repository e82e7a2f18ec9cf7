/*
 * Each QA review operation here builds one form body and posts it inside handOver, over the
 * connection stored beforehand. They differ in their fields, in how a failed hand-over is reported
 * (Box or Log) and in the sense of the result. Where handOver is negated, true means that nothing
 * was sent, so check the operation before testing its answer.
 */
#include "QAReviewRequests.h"

#include "FormBody.h"

#include "shared/trace/modAppTrace.h"

namespace clientlib {

using trace::Procedure;

// The transcriptionist is named by the caller and need not be the user whose login the connection
// holds.
bool clsQAScore::SendScore(const QString& sTranscriptionistLogin, const QString& sUtteranceID,
                           const QString& sReviewScore, const QString& sReviewNote) {
    Procedure proc(ctx(), QStringLiteral("clsQAScore.SendScore"));
    return handOver(proc, Reporting::Box, [&] {
        QString body = formBody(ServletRequest::QAReviewScore, {{QStringLiteral("transcriptionistLogin"), sTranscriptionistLogin},
                                      {QStringLiteral("utteranceID"), sUtteranceID},
                                      {QStringLiteral("reviewScore"), sReviewScore}});
        // The note is added as a further field only when it has text, so a score without a note
        // carries no reviewNote field at all.
        if (!sReviewNote.isEmpty()) body += formFields({{QStringLiteral("reviewNote"), sReviewNote}});
        post(body, QStringLiteral("Error sending QA review score."));
    });
}

bool clsRemoveQAReview::RemoveReview(const QString& sUtteranceID, const QString& sReviewStatusID) {
    Procedure proc(ctx(), QStringLiteral("clsRemoveQAReview.RemoveReview"));
    // The result is not negated: true means the removal request was handed over, not that the
    // server has removed the review.
    return handOver(proc, Reporting::Box, [&] {
        post(formBody(ServletRequest::RemoveQAReview,
                      {{QStringLiteral("utteranceID"), sUtteranceID}, {QStringLiteral("reviewStatusID"), sReviewStatusID}}),
             QStringLiteral("Error sending clsRemoveQAReview.RemoveReview."));
    });
}

bool clsNumReviews::GetNumReviewed() {
    Procedure proc(ctx(), QStringLiteral("clsNumReviews.GetNumReviewed"));
    return !handOver(proc, Reporting::Log, [&] {
        // The count is asked for the connection's own login, so Init must have stored the user
        // whose reviews are wanted.
        post(formBody(ServletRequest::ReviewedCount,
                      {{QStringLiteral("transcriptionistLogin"), m_login}, {QStringLiteral("version"), modAppTrace::Version()}}),
             QStringLiteral("Error retrieving number of reviewed dictations."));
    });
}

bool clsAvgQAGrade::GetAverageScore(const QString& sUtteranceList) {
    Procedure proc(ctx(), QStringLiteral("clsAvgQAGrade.GetAverageScore"));
    // Unlike the other requests reported with Log here, this one returns the result of handOver
    // without negating it.
    return handOver(proc, Reporting::Log, [&] {
        post(formBody(ServletRequest::AverageScore, {{QStringLiteral("xmlUtteranceList"), sUtteranceList}}),
             QStringLiteral("Error retrieving average QA score."));
    });
}

bool clsQAGradeCriteria::GetQAGradingCriteria() {
    Procedure proc(ctx(), QStringLiteral("clsQAGradeCriteria.GetQAGradingCriteria"));
    return !handOver(proc, Reporting::Log, [&] {
        post(formBody(ServletRequest::GradingCriteria, {}), QStringLiteral("Error retrieving QA Grading Criteria."));
    });
}

// This sends the same request as GetRDRReviewers but without the mtListType field, and that
// absence is what selects the transcriptionists.
bool clsRDRTranscriptionists::GetRDRTranscriptionists() {
    Procedure proc(ctx(), QStringLiteral("clsRDRTranscriptionists.GetRDRTranscriptionists"));
    return !handOver(proc, Reporting::Log, [&] {
        post(formBody(ServletRequest::ReviewedPeople, {}),
             QStringLiteral("Error retrieving list of transcriptionists to view in RDR mode."));
    });
}

bool clsRDRReviewers::GetRDRReviewers() {
    Procedure proc(ctx(), QStringLiteral("clsRDRReviewers.GetRDRReviewers"));
    return !handOver(proc, Reporting::Log, [&] {
        // This field alone turns the request into one for reviewers. Without it the body would
        // equal that of GetRDRTranscriptionists.
        post(formBody(ServletRequest::ReviewedPeople, {{QStringLiteral("mtListType"), QStringLiteral("reviewer")}}),
             QStringLiteral("Error retrieving list of reviewers to view in RDR mode."));
    });
}

}  // namespace clientlib
