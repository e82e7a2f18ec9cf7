// The login-time lists the servlet keeps nothing for by itself: the template list (218), the
// dictionaries list (231), the grading criteria (494) and the reviewed-dictation people (229:
// its transcriptionist and reviewer elements answer both of its lists). The data folder's
// lists/<n>.xml answers in place of the built-in empty list.
#include "devserver/Servlet.h"

#include <QDateTime>

namespace devserver {

Reply Servlet::loginList(const ReadRequest& r) {
    if (const auto stored = m_data.file(QStringLiteral("lists/%1.xml").arg(r.requestNumber))) return {200, *stored};
    switch (r.requestNumber) {
    case 231: {
        const QByteArray now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")).toUtf8();
        return {200, infoResponse("<LastModifiedDate>" + now + "</LastModifiedDate>")};
    }
    default: return {200, infoResponse()};
    }
}

}  // namespace devserver
