// The single dictation operations: a new dictation for the login (checked out to it), the
// link of a dictation to an earlier one, header field updates and a QA review score. Each
// names dictations the folder must hold; what they change is kept beside the dictation.
#include "Servlet.h"

#include "XmlText.h"

namespace devserver {

namespace {

const QByteArray kAck = "<Ack>1</Ack>";

}  // namespace

Reply Servlet::createDictation(const LoggedRequest& r) {
    int next = 1000;
    for (const QString& id : m_data.dictations()) next = std::max(next, id.toInt() + 1);
    const QString id = QString::number(next);
    m_data.addDictation(id, {{QStringLiteral("documentVersion"), QStringLiteral("1")},
                             {QStringLiteral("createdBy"), r.login}});
    m_data.setLock(id, r.login);
    m_data.setDictationText(id, "status.txt", "CheckedOut");
    return {200, infoResponse(m_data.dictationRecord(id))};
}

Reply Servlet::linkDictations(const LoggedRequest& r) {
    const QString id = r.field("utteranceID"), parent = r.field("parentID");
    for (const QString& named : {id, parent})
        if (!m_data.hasDictation(named)) return errorReply(QStringLiteral("Dictation %1 was not found.").arg(named));
    m_data.setDictationText(id, "parent.txt", parent.toUtf8());
    return {200, infoResponse("<linked>" + id.toUtf8() + "</linked>")};
}

Reply Servlet::updateDictationFields(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return errorReply(QStringLiteral("Dictation %1 was not found.").arg(id));
    m_data.setDictationText(id, "headerUpdate.xml", r.bytes("data"));
    return {200, infoResponse(kAck)};
}

Reply Servlet::qaReviewScore(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return errorReply(QStringLiteral("Dictation %1 was not found.").arg(id));
    m_data.setDictationText(id, "qaScore.txt", r.bytes("reviewScore"));
    return {200, infoResponse(kAck)};
}

}  // namespace devserver
