/*
 * Finds the text that explains a failed request, and closes requests with a trace of each step.
 * FailureText prefers the HTTP error it is given; without one it downloads the server's answer to
 * a file, which ErrorResponse parses and deletes.
 */
#include "UploadAnswer.h"

#include "shared/clientutil/clsHttpRequest.h"
#include "shared/toolkit/clsResponseParser.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace uploadanswer {

QString ErrorResponse(const QString& answerFile) {
    Procedure proc("modUploadAnswer.ErrorResponse");
    return proc.inner([&] {
        proc.step();
        toolkit::clsResponseParser parser;
        parser.ParseFile(answerFile);
        const QString text = parser.DisplayedResponse();
        // The text is already copied out of the parser, so the file, needed for this one reading,
        // can go.
        QFile::remove(answerFile);
        return text;
    });
}

QString FailureText(clsHttpRequest& request, const QString& httpError, const QString& answerFile) {
    Procedure proc("modUploadAnswer.FailureText");
    return proc.inner([&] {
        proc.step();
        QString text = httpError;
        if (text.isEmpty()) {
            request.DownloadFile(answerFile);
            text = ErrorResponse(answerFile);
        }
        // Reached with an empty text when the answer held nothing to display, so the caller never
        // gets an empty message.
        if (text.isEmpty()) text = QStringLiteral("Unable to connect to server and retrieve error.");
        return text;
    });
}

void CloseRequest(const QString& source, bool requestOpen, clsHttpRequest* request) {
    Procedure proc("modUploadAnswer.CloseRequest");
    proc.inner([&] {
        proc.step();
        modAppTrace::GlobalTrace(source, QStringLiteral("Entering sub"));
        // Either sign of a missing request ends the call here, so a null pointer is not
        // dereferenced below.
        if (!requestOpen || !request) {
            modAppTrace::GlobalTrace(source, QStringLiteral("No request open. No need to close it."));
            return;
        }
        modAppTrace::GlobalTrace(source, QStringLiteral("Closing request"));
        request->CloseRequest();
    });
}

}  // namespace uploadanswer
