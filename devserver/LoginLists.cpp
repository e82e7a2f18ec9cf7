// The login-time lists: the template list (218), the dictionaries list (231), the grading
// criteria (494) and the reviewed-dictation people (229: its transcriptionist and reviewer
// elements answer both of its lists, built from the servlet's users, who are those who can
// transcribe or review). The data folder's lists/<n>.xml answers in place of the built-in one.
#include "Servlet.h"
#include "XmlText.h"

#include <QDateTime>

namespace devserver {

Reply Servlet::loginList(const LoggedRequest& r) {
    if (const auto stored = m_data.file(QStringLiteral("lists/%1.xml").arg(r.requestNumber))) return {200, *stored};
    switch (r.requestNumber) {
    case 231: {
        const QByteArray now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")).toUtf8();
        return {200, infoResponse("<LastModifiedDate>" + now + "</LastModifiedDate>")};
    }
    case 229: {
        pugi::xml_document people;
        pugi::xml_node root = people.append_child("InfoResponse");
        for (const char* role : {"transcriptionist", "reviewer"})
            for (const QString& login : m_data.logins()) root.append_child(role).text().set(login.toUtf8().constData());
        return {200, xmlAnswer(xmlText(root))};
    }
    default: return {200, infoResponse()};
    }
}

}  // namespace devserver
