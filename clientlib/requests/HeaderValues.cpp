#include "HeaderValues.h"

#include "FormBody.h"

namespace clientlib {

void clsHeaderValues::sendCurrent() {
    const QString body = formBody(221, {{QStringLiteral("utteranceID"), QString::number(current().UtteranceID)}}) +
                         quillonForm().GetuseCustomDateFormating();
    postEntry(body, QStringLiteral("Error retrieveing new header."));
}

}  // namespace clientlib
