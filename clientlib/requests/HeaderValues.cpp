/*
 * Sends the current dictation's header request, with its UtteranceID as a field and the form's
 * GetuseCustomDateFormating text appended without further encoding.
 */
#include "HeaderValues.h"

#include "FormBody.h"

namespace clientlib {

void clsHeaderValues::sendCurrent() {
    const QString body = formBody(ServletRequest::HeaderValues, {{QStringLiteral("utteranceID"), QString::number(current().UtteranceID)}}) +
                         quillonForm().GetuseCustomDateFormating();
    postEntry(body, QStringLiteral("Error retrieveing new header."));
}

}  // namespace clientlib
