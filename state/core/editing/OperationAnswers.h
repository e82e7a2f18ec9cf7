#pragma once
// What the dictation operations' completions share: the outcome of a request whose answer
// is its own generic request's (the request-wide error, the generic request's first error,
// or its first answer), and the error texts of its dictation records.
#include "state/core/loginfollowup/FollowUpSupport.h"

#include <QString>

namespace QNMTState::operations {

struct Outcome {
    QString text;
    bool isError = false;
};

// The first answer stored in the generic request; a "Suppressed error at line " text when
// none was stored (line: where the handler read it).
Outcome firstAnswer(const followup::Generic& generic, qint32 line);
// The request-wide error, else the generic request's first error; none when neither.
std::optional<Outcome> errorOf(const ReqServer::clsDatabaseRequest& request, const followup::Generic& generic);
// Each record's error text between line breaks; records with one are handed to onError.
QString recordErrors(const ReqServer::clsDatabaseRequest& request,
                     const std::function<void(const std::shared_ptr<ReqServer::clsUtteranceObject>&)>& onError = {});
// The answer of an operation nothing could be posted for.
inline const QString kNotPosted = QStringLiteral("The request could not be sent: Quillon MT is working offline or the request "
                                                 "queue refused it.");
// A dictation number given as text; error 13 when it is none.
qint32 dictationNumber(const QString& sUtteranceID);

}  // namespace QNMTState::operations
