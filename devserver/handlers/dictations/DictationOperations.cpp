// The single dictation operations: a new dictation for the login (checked out to it), the
// link of a dictation to an earlier one and header field updates. Each
// names dictations the folder must hold; what they change is kept beside the dictation.
#include "devserver/handlers/dictations/DictationHandlers.h"

#include "devserver/store/NewDictations.h"
#include "devserver/store/XmlText.h"

#include <pugixml.hpp>

namespace devserver {

// A created dictation belongs to the institution's location, as every dictation of its queue:
// the locked list and the client's record name it there.
Reply createDictation(const HandlerContext& c) {
    const QString id = nextDictationID(c.data);
    QString location;
    for (const auto& [name, value] : c.data.institution())
        if (name == QLatin1String("locationID")) location = value;
    c.data.addDictation(id, {{QStringLiteral("locationID"), location},
                             {QStringLiteral("documentVersion"), QStringLiteral("1")},
                             {QStringLiteral("createdBy"), c.request.login}});
    c.data.addDictationFile(id, QStringLiteral(".pcm"), emptyAudio());
    for (const auto& [extension, content] : newAudioCompanions()) c.data.addDictationFile(id, extension, content);
    c.data.setLock(id, c.request.login, c.request.text("clientMachine"));
    c.data.setDictationText(id, "status.txt", "CheckedOut");
    return {200, infoResponse(c.data.dictationRecord(id))};
}

Reply linkDictations(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID"), parent = c.request.text("parentID");
    for (const QString& named : {id, parent})
        if (!c.data.hasDictation(named)) return dictationNotFound(named);
    if (id == parent) return errorReply(QStringLiteral("Dictation %1 cannot be linked to itself.").arg(id), 400);
    c.data.setDictationText(id, "parent.txt", parent.toUtf8());
    return {200, infoResponse("<linked>" + id.toUtf8() + "</linked>")};
}

Reply updateDictationFields(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    // Kept as sent; a dictation element's values become the dictation's header values. Both
    // texts are made and bounded before either is written: a refused update changes nothing.
    QList<std::pair<QString, QByteArray>> texts{{QStringLiteral("headerUpdate.xml"), c.request.bytes("data")}};
    if (const pugi::xml_document* update = c.request.xml("data"); update && update->child("dictation").child("fieldValuePair"))
        texts.append({QStringLiteral("header.xml"), headerWithValues(c.data, id, update->child("dictation"))});
    for (const auto& [name, text] : texts)
        if (const QString refused = DataFolder::refusalOfText(name, text); !refused.isEmpty()) return errorReply(refused);
    for (const auto& [name, text] : texts) c.data.setDictationText(id, name, text);
    return ackReply();
}

}  // namespace devserver
