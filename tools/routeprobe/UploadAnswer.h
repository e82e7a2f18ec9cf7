#pragma once
// The answer rule the support tools share for their uploads to the servlet: the text of a
// failed attempt, taken from the HTTP layer or else from the answer's body, and the
// traced close of an attempt's request.
#include <QString>

class clsHttpRequest;

namespace uploadanswer {

// The servlet's error message in an answer saved to the file (or the answer as text);
// the file is deleted afterwards, a failure to delete ignored.
QString ErrorResponse(const QString& answerFile);

// The reason of a failed attempt: the HTTP layer's text; without one, the answer's body
// saved to answerFile and read by ErrorResponse; without that, the fixed text for a
// server that could not be reached.
QString FailureText(clsHttpRequest& request, const QString& httpError, const QString& answerFile);

// Closes the request when one is open, tracing what it does under the caller's source.
void CloseRequest(const QString& source, bool requestOpen, clsHttpRequest* request);

}  // namespace uploadanswer
