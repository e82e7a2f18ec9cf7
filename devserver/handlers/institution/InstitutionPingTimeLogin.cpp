/*
 * Answers the ping, institution, time and login requests, each built afresh from the data folder,
 * the request or the clock, with nothing stored. The handler table also sends certificate requests
 * to the ping handler.
 */
#include "devserver/handlers/institution/InstitutionHandlers.h"

#include "devserver/store/XmlText.h"

#include <QDateTime>

namespace devserver {

Reply ping(const HandlerContext&) { return ackReply(); }

Reply institutionInfo(const HandlerContext& c) {
    pugi::xml_document doc;
    pugi::xml_node institution = doc.append_child("Institution");
    for (const auto& [name, value] : c.data.institution()) {
        QString text = value;
        if (text.isEmpty() && name == "url") text = c.servletUrl();
        if (text.isEmpty() && name == "urlStem") text = c.servletUrl().section(u'/', 0, 2) + u'/';
        if (text.isEmpty() && name == "webPath" && c.templatePagesUrl) text = c.templatePagesUrl();
        institution.append_child(name.toUtf8().constData()).text().set(text.toUtf8().constData());
    }
    return {200, infoResponse(xmlText(institution))};
}

Reply serverTime(const HandlerContext&) {
    // Read once, so that all six numbers belong to one moment even across midnight. It is local
    // time, and the numbers are unpadded: 09:05 gives Hour 9, Minute 5.
    const QDateTime now = QDateTime::currentDateTime();
    const auto element = [](const char* name, int value) {
        return QByteArray("<") + name + ">" + QByteArray::number(value) + "</" + name + ">";
    };
    return {200, infoResponse(element("Day", now.date().day()) + element("Month", now.date().month()) +
                              element("Year", now.date().year()) + element("Hour", now.time().hour()) +
                              element("Minute", now.time().minute()) + element("Second", now.time().second()))};
}

// The user is known from the Basic login; any certificate the client keeps is accepted.
Reply secureLogin(const HandlerContext& c) {
    pugi::xml_document doc;
    doc.append_child("status").text().set("0");
    doc.append_child("majorVersion").text().set("10");
    doc.append_child("transcriptionistName").text().set(c.data.fullName(c.request.login).toUtf8().constData());
    // The document holds three top-level elements and no common root, so each is written out alone
    // and joined.
    QByteArray children;
    for (const pugi::xml_node& child : doc.children()) children += xmlText(child);
    return {200, infoResponse(children)};
}
}  // namespace devserver
