// The single dictation operations: a new dictation for the login (checked out to it), the
// link of a dictation to an earlier one and header field updates. Each
// names dictations the folder must hold; what they change is kept beside the dictation.
#include "devserver/Servlet.h"

#include "devserver/store/NewDictations.h"
#include "devserver/store/XmlText.h"

#include <pugixml.hpp>

namespace devserver {

// A created dictation belongs to the institution's location, as every dictation of its queue:
// the locked list and the client's record name it there.
Reply Servlet::createDictation(const ReadRequest& r) {
    const QString id = nextDictationID(m_data);
    QString location;
    for (const auto& [name, value] : m_data.institution())
        if (name == QLatin1String("locationID")) location = value;
    m_data.addDictation(id, {{QStringLiteral("locationID"), location},
                             {QStringLiteral("documentVersion"), QStringLiteral("1")},
                             {QStringLiteral("createdBy"), r.login}});
    m_data.addDictationFile(id, QStringLiteral(".pcm"), emptyAudio());
    for (const auto& [extension, content] : newAudioCompanions()) m_data.addDictationFile(id, extension, content);
    m_data.setLock(id, r.login, r.text("clientMachine"));
    m_data.setDictationText(id, "status.txt", "CheckedOut");
    return {200, infoResponse(m_data.dictationRecord(id))};
}

Reply Servlet::linkDictations(const ReadRequest& r) {
    const QString id = r.text("utteranceID"), parent = r.text("parentID");
    for (const QString& named : {id, parent})
        if (!m_data.hasDictation(named)) return dictationNotFound(named);
    if (id == parent) return errorReply(QStringLiteral("Dictation %1 cannot be linked to itself.").arg(id), 400);
    m_data.setDictationText(id, "parent.txt", parent.toUtf8());
    return {200, infoResponse("<linked>" + id.toUtf8() + "</linked>")};
}

Reply Servlet::updateDictationFields(const ReadRequest& r) {
    const QString id = r.text("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    // Kept as sent; a dictation element's values become the dictation's header values. Both
    // texts are made and bounded before either is written: a refused update changes nothing.
    QList<std::pair<QString, QByteArray>> texts{{QStringLiteral("headerUpdate.xml"), r.bytes("data")}};
    if (const pugi::xml_document* update = r.xml("data"); update && update->child("dictation").child("fieldValuePair"))
        texts.append({QStringLiteral("header.xml"), headerWithValues(m_data, id, update->child("dictation"))});
    for (const auto& [name, text] : texts)
        if (const QString refused = DataFolder::refusalOfText(name, text); !refused.isEmpty()) return errorReply(refused);
    for (const auto& [name, text] : texts) m_data.setDictationText(id, name, text);
    return ackReply();
}

}  // namespace devserver
