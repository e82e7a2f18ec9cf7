// The requests that change dictations or make new ones of them: the clone (204), the field
// update (208), the split (212), the distribution (413) and the listing of a dictation's
// pending reasons (1414). What each changes is kept in the dictations' folders.
#include "devserver/store/AudioLength.h"
#include "devserver/store/NewDictations.h"
#include "devserver/handlers/dictations/DictationHandlers.h"
#include "devserver/rules/WorkQueues.h"
#include "devserver/store/XmlText.h"

#include "shared/enums/HeaderFieldEnums.h"

#include <QDateTime>
#include <pugixml.hpp>

#include <algorithm>
#include <iterator>
#include <optional>

namespace devserver {
namespace {

// A header field type as the client writes one: a field identifier.
bool isHeaderFieldType(std::optional<qint64> type) {
    return std::any_of(std::begin(fieldtype::kFieldTypes), std::end(fieldtype::kFieldTypes),
                       [&](FIELDTYPEIDS field) { return type == qint64(field); });
}

}  // namespace

// A header field by its field type, the only kind the client names. The record's values
// are the servlet's, set by the requests that do what they tell of.
Reply updateField(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID"), type = c.request.text("type");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    if (!isHeaderFieldType(c.request.number("type"))) return errorReply(QStringLiteral("Unknown field type %1.").arg(type));
    const QByteArray value = c.request.bytes("value");
    pugi::xml_document update;
    pugi::xml_node pair = update.append_child("dictation").append_child("fieldValuePair");
    pair.append_child("fieldTypeID").text().set(type.toUtf8().constData());
    pair.append_child("value").text().set(value.constData());
    setHeaderValues(c.data, id, update.child("dictation"));
    return ackReply();
}

Reply cloneDictations(const HandlerContext& c) {
    // A row's dictation and work status: the request sends each as often as the other.
    QList<std::pair<QString, QString>> pairs;
    const QStringList ids = c.request.texts(QStringLiteral("utteranceID"));
    const QStringList statuses = c.request.texts(QStringLiteral("workStatusID"));
    for (qsizetype i = 0; i < ids.size(); ++i) pairs.append({ids[i], statuses.value(i)});
    if (pairs.isEmpty()) return errorReply(QStringLiteral("No dictation to clone."));
    // All are checked before any is cloned: a refused request makes nothing.
    for (const auto& [id, status] : pairs) {
        // A withdrawn dictation is in no queue: its copy would bring it back into every one.
        if (!c.data.hasDictation(id) || c.data.dictationStatus(id) == QLatin1String(kWithdrawn)) return dictationNotFound(id);
        if (!DataFolder::isIdentifier(status)) return errorReply(QStringLiteral("Unknown work status %1.").arg(status));
    }
    // Each copy is made under its source's lock alone; the queue is held whole only while the
    // copies are numbered and put in place, so a large clone keeps no other request waiting.
    std::vector<StagedCopy> staged;
    for (const auto& [id, status] : pairs) {
        const DictationLocks::Held reading = c.locks.acquire(DictationLocks::Access::ReadsDictation, id);
        staged.emplace_back(c.data, id, CopyOf::NewWork);
    }
    const DictationLocks::Held queue = c.locks.acquire(DictationLocks::Access::WritesQueue, {});
    pugi::xml_document answer;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const auto& [id, status] = pairs[i];
        const QString clone = staged[size_t(i)].place(c.data, {{QStringLiteral("clonedFrom"), id},
                                                               {QStringLiteral("workStatusID"), status},
                                                               {QStringLiteral("documentVersion"), QStringLiteral("1")}});
        c.data.setDictationText(clone, "status.txt", "Available");
        pugi::xml_node entry = answer.append_child("clonedUtterance");
        entry.append_child("utteranceID").text().set(id.toUtf8().constData());
        entry.append_child("newUtteranceID").text().set(clone.toUtf8().constData());
        entry.append_child("workStatusID").text().set(status.toUtf8().constData());
    }
    QByteArray children;
    for (const pugi::xml_node entry : answer.children()) children += xmlText(entry);
    return {200, infoResponse(children)};
}

// The audio from the end offset on becomes a dictation of its own, checked out to the login
// that split, as the client goes on with it; each segment's offsets go into its .off file.
Reply splitDictation(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID"), start = c.request.text("audioStart"), end = c.request.text("audioEnd");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    // Offsets count from the audio's start and end within it, where its length is known.
    const std::optional<qint64> from = c.request.number("audioStart"), to = c.request.number("audioEnd");
    const std::optional<qint64> length = audioMilliseconds(c.data.dictationFile(id, QStringLiteral(".pcm")).value_or(QByteArray()));
    if (!from || !to || *from >= *to || (length && *to > *length))
        return errorReply(QStringLiteral("Dictation %1 cannot be split from %2 to %3.").arg(id, start, end), 400);
    const QString next = copyDictation(c.data, id, CopyOf::PartOfTheWork, {{QStringLiteral("splitFromID"), id}});
    c.data.addDictationFile(next, ".off", audioOffsets(end, QStringLiteral("0")));
    c.data.setLock(next, c.request.login, c.request.text("clientMachine"));
    c.data.setDictationText(next, "status.txt", "CheckedOut");
    c.data.addDictationFile(id, ".off", audioOffsets(start, end));
    c.data.setDictationValues(id, {{QStringLiteral("nextSegmentID"), next}});
    return {200, infoResponse("<UtteranceID>" + next.toUtf8() + "</UtteranceID>")};
}

// Each request is added to the dictation's distribution.xml.
Reply distributeDictation(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    pugi::xml_document doc;
    c.data.loadDictationXml(id, "distribution.xml", doc);
    pugi::xml_node root = doc.child("distributions");
    if (!root) root = doc.append_child("distributions");
    pugi::xml_node entry = root.append_child("distribution");
    for (const char* name : {"clientTypeID", "target", "doDistribute"})
        entry.append_child(name).text().set(c.request.bytes(QString::fromLatin1(name)).constData());
    entry.append_child("login").text().set(c.request.login.toUtf8().constData());
    entry.append_child("received").text().set(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8().constData());
    c.data.setDictationText(id, "distribution.xml", xmlText(root));
    return ackReply();
}

// The reasons the last pending check-in sent, in the answer's own root.
Reply pendingReasons(const HandlerContext& c) {
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    pugi::xml_document doc;
    c.data.loadDictationXml(id, "pendingReasons.xml", doc);
    const pugi::xml_node reasons = doc.child("pendingReasons");
    return {200, infoResponse(reasons ? xmlText(reasons) : QByteArray("<pendingReasons/>"))};
}

}  // namespace devserver
