#pragma once
// Where the objects of the dictation-record, QA and pending-reason actions report their end:
// one function per object kind, with what the request's completion handler of that object
// reads from it. CompletionStandIns.cpp ends each action in the common way (an answer kept,
// errors on their dictations, a failure on the wire retried) until the request's own
// handlers of these objects take their place.
#include "requestserver/dispatch/clsDatabaseRequest.h"

#include <QHash>

namespace ReqServer::actions::completions {

using Notes = QHash<QString, QString>;

void prCriteria(clsDatabaseRequest& request, bool errors, const QString& errorMessage, const QString& xmlResponse);
void uploadQAG(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages, qint16 completed);
void downloadQAG(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                 const rt::VbArray<QString>& xmlResponses, qint16 completed);
void downloadPRs(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                 const rt::VbArray<QString>& xmlResponses, qint16 completed);
// permissions: the answer of each dictation answered, keyed "<id>.<document version>".
void dictPermissions(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                     qint16 completed, const Notes& permissions);
// holdNotes: the pending note of each dictation the server returned one for, by its number.
void dictationInfo(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                   const Notes& holdNotes, qint16 completed);

}  // namespace ReqServer::actions::completions
