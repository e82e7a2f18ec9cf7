#include "devserver/Servlet.h"

#include "devserver/store/XmlText.h"

#include <QDateTime>

namespace devserver {

Reply Servlet::ping(const ReadRequest&) { return ackReply(); }

Reply Servlet::institutionInfo(const ReadRequest&) {
    pugi::xml_document doc;
    pugi::xml_node institution = doc.append_child("Institution");
    for (const auto& [name, value] : m_data.institution()) {
        QString text = value;
        if (text.isEmpty() && name == "url") text = m_servletUrl();
        if (text.isEmpty() && name == "urlStem") text = m_servletUrl().section(u'/', 0, 2) + u'/';
        if (text.isEmpty() && name == "webPath" && m_templatePagesUrl) text = m_templatePagesUrl();
        institution.append_child(name.toUtf8().constData()).text().set(text.toUtf8().constData());
    }
    return {200, infoResponse(xmlText(institution))};
}

Reply Servlet::serverTime(const ReadRequest&) {
    const QDateTime now = QDateTime::currentDateTime();
    const auto element = [](const char* name, int value) {
        return QByteArray("<") + name + ">" + QByteArray::number(value) + "</" + name + ">";
    };
    return {200, infoResponse(element("Day", now.date().day()) + element("Month", now.date().month()) +
                              element("Year", now.date().year()) + element("Hour", now.time().hour()) +
                              element("Minute", now.time().minute()) + element("Second", now.time().second()))};
}

// The user is known from the Basic login; any certificate the client keeps is accepted.
Reply Servlet::secureLogin(const ReadRequest& r) {
    pugi::xml_document doc;
    doc.append_child("status").text().set("0");
    doc.append_child("majorVersion").text().set("10");
    doc.append_child("transcriptionistName").text().set(m_data.fullName(r.login).toUtf8().constData());
    QByteArray children;
    for (const pugi::xml_node& child : doc.children()) children += xmlText(child);
    return {200, infoResponse(children)};
}
}  // namespace devserver
