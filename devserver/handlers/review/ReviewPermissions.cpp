// The MT-review rights of one version of a dictation: the record's mtReviewRights value,
// "false" when it has none.
#include "devserver/handlers/review/ReviewHandlers.h"

#include "devserver/store/XmlText.h"

namespace devserver {

Reply reviewPermissions(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return errorReply(QStringLiteral("Dictation %1 was not found.").arg(id));
    const QByteArray text = c.data.dictationRecord(id);
    pugi::xml_document record;
    record.load_buffer(text.constData(), size_t(text.size()));
    const pugi::xml_node rights = record.child("WorkQueueItem").child("mtReviewRights");
    pugi::xml_document answer;
    answer.append_child("mtReviewRights").text().set(rights ? rights.text().get() : "false");
    return {200, infoResponse(xmlText(answer.first_child()))};
}

}  // namespace devserver
