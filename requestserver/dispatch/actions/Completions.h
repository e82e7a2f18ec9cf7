#pragma once
// Where the objects of the dictation-record, QA and pending-reason actions report their end:
// one function per object kind, with what the request's completion handler of that object
// reads from it. CompletionStandIns.cpp ends each action in the common way (an answer kept,
// errors on their dictations, a failure on the wire retried) until the request's own
// handlers of these objects take their place.
#include "ActionObject.h"

#include <QHash>

namespace ReqServer::actions::completions {

using Notes = QHash<QString, QString>;

// A single request's end under its handler's name.
struct SingleAnswer {
    const char* handler;
    void operator()(clsDatabaseRequest& request, bool errors, const QString& errorMessage,
                    const QString& xmlResponse) const;
};
void uploadQAG(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages, qint16 completed);
void downloadQAG(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                 const rt::VbArray<QString>& xmlResponses, qint16 completed);
void downloadPRs(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                 const rt::VbArray<QString>& xmlResponses, qint16 completed);
// A file walk's end: the files' error texts.
void fileDownloads(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages);
// permissions: the answer of each dictation answered, keyed "<id>.<document version>".
void dictPermissions(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                     qint16 completed, const Notes& permissions);
// holdNotes: the pending note of each dictation the server returned one for, by its number.
void dictationInfo(clsDatabaseRequest& request, bool errors, const rt::VbArray<QString>& errorMessages,
                   const Notes& holdNotes, qint16 completed);

}  // namespace ReqServer::actions::completions

namespace ReqServer::actions {

// A single-answer object in its slot, initialised with the connection and the extra values.
template <class T, class... Extra>
T& holdInitialised(clsDatabaseRequest& request, RequestObject kind, com::Event<bool&> T::*completion,
                   const char* handler, const Extra&... extra) {
    const auto& connection = connectionOf(request);
    auto& object = hold<T>(request, kind, completion, completions::SingleAnswer{handler}, &smallAnswer<T>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(), extra...);
    return object;
}

}  // namespace ReqServer::actions
