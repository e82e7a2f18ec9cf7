/*
 * Builds the common replies: file downloads carry a byte stream type, while the others keep the
 * XML default.
 */
#include "Reply.h"

#include <pugixml.hpp>

#include <utility>

namespace devserver {

Reply fileReply(const QByteArray& content) { return {200, content, "application/octet-stream"}; }
Reply fileReply(std::shared_ptr<QFile> file) { return {200, {}, "application/octet-stream", std::move(file)}; }
// Bytes already in memory win; otherwise the opened file is handed on.
Reply fileReply(DataFolder::ServedFile served) { return served.bytes ? fileReply(*served.bytes) : fileReply(std::move(served.opened)); }
Reply ackReply() { return {200, infoResponse("<Ack>1</Ack>")}; }
Reply dictationNotFound(const QString& id) { return errorReply(QStringLiteral("Dictation %1 was not found.").arg(id)); }
Reply storedListOr(const DataFolder& data, ServletRequest list, const QByteArray& builtIn) {
    // The file is named by the request's number: request 300 would read lists/300.xml.
    if (const auto stored = data.file(QStringLiteral("lists/%1.xml").arg(int(list)))) return {200, *stored};
    return {200, builtIn};
}

Reply errorReply(const QString& message, int status) {
    pugi::xml_document doc;
    // Set as text, so pugixml escapes markup in the message: "a<b" is written as "a&lt;b".
    doc.append_child("ErrorResponse").append_child("ErrorMessage").text().set(message.toUtf8().constData());
    return {status, xmlAnswer(xmlText(doc.first_child())), "text/xml"};
}

}  // namespace devserver
