#include "devserver/handlers/work/WorkHandlers.h"
#include "devserver/handlers/search/SearchHandlers.h"

#include "devserver/rules/WorkQueues.h"
#include "devserver/store/BoundedXml.h"
#include "devserver/store/ReceivedUploads.h"
#include "devserver/store/XmlText.h"

namespace devserver {
namespace {

// The pending note a check-in stored, as the server shows it: the texts of the client's
// note items, one a line, or the note as sent when it holds no items.
QByteArray storedNote(const DataFolder& data, const QString& id) {
    const QByteArray sent = data.dictationText(id, "holdNote.txt").toUtf8();
    pugi::xml_document note;
    if (loadBoundedXml(note, sent) != XmlRead::Read) return sent;
    QByteArrayList lines;
    for (const pugi::xpath_node& text : note.select_nodes("/holdNote/item/text"))
        lines << QByteArray(text.node().text().get()).trimmed();
    return lines.isEmpty() ? sent : lines.join("\r\n");
}

// A record with the pending note a check-in stored in place of the one it came with.
void showStoredNote(pugi::xml_node item, const DataFolder& data, const QString& id) {
    const QByteArray note = storedNote(data, id);
    if (note.isEmpty()) return;
    pugi::xml_node problem = item.child("problemNote");
    if (!problem) problem = item.append_child("problemNote");
    problem.text().set(note.constData());
}

// The retrieval's choice of whose reviewed work to list: the transcriptionist who uploaded it
// and the reviewer who scored it, each by login; an empty choice takes everyone.
bool reviewedBy(const DataFolder& data, const QString& id, const ReadRequest& r) {
    if (r.number("mode") != 3) return true;
    const QString transcriptionist = r.text("rdrTranscriptionist"), reviewer = r.text("rdrReviewer");
    if (transcriptionist.isEmpty() && reviewer.isEmpty()) return true;
    const QString uploader = data.dictationValue(id, "documentUploadLogin"), scorer = data.dictationValue(id, "reviewerLogin");
    return (transcriptionist.isEmpty() || uploader == transcriptionist) && (reviewer.isEmpty() || scorer == reviewer);
}

// A dictation's record under the element name a list gives its entries (the work list's
// rows are Row elements, the locked list's Utterance elements), with the list's own values.
QByteArray listEntry(const DataFolder& data, const QString& id, const char* element,
                     const std::vector<std::pair<const char*, QString>>& listValues = {}) {
    pugi::xml_document doc;
    pugi::xml_node item = data.dictationRecordNode(id, doc);
    if (!item) return {};
    item.set_name(element);
    showStoredNote(item, data, id);
    for (const auto& [name, value] : listValues) item.append_child(name).text().set(value.toUtf8().constData());
    return xmlText(item);
}

}  // namespace

Reply workList(const HandlerContext& c) {
    const bool includeAll = c.request.number("includeAll") == 1;
    const qint64 maxDesired = c.request.number("maxDesired").value_or(0);
    QByteArray items;
    int count = 0;
    const std::optional<qint64> mode = c.request.number("mode");
    // The dictations of the list's group alone are looked at, each then by the rule itself.
    c.data.forEachDictationIn(mode ? int(*mode) : kListWithoutMode, [&](const QString& id) {
        if (maxDesired > 0 && count == maxDesired) return false;
        // A mode's list is the work a check-out in that mode takes, by the same rule; a list
        // of no mode is every dictation not yet checked in.
        if (!mode && !listedWithoutMode(c.data.dictationStatus(id))) return true;
        if (mode && !offersWork(c.data, id, c.request.login, QString::number(*mode))) return true;
        // Without includeAll only unlocked dictations are listed, the caller's own locks
        // too: a get-next must not be handed a dictation it holds already.
        if (!includeAll && !c.data.lockOwner(id).isEmpty()) return true;
        if (!reviewedBy(c.data, id, c.request)) return true;
        items += c.data.keptRow(id, [&] { return listEntry(c.data, id, "Row"); });
        ++count;
        return true;
    });
    return {200, infoResponse(items)};
}

Reply lockedDictations(const HandlerContext& c) {
    QByteArray items;
    // Each entry names the machine its lock was taken from, so that a login there knows a
    // lock whose dictation never arrived as its own.
    for (const QString& id : c.data.lockedDictations())
        if (c.data.lockOwner(id) == c.request.login)
            items += listEntry(c.data, id, "Utterance", {{"clientMachine", c.data.lockMachine(id)}});
    return {200, infoResponse(items)};
}

Reply dictationProperties(const HandlerContext& c) {
    if (!c.request.has(QStringLiteral("utteranceID"))) return dictationSearch(c);
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    pugi::xml_document record;
    const QByteArray text = c.data.dictationRecord(id);
    record.load_buffer(text.constData(), size_t(text.size()));
    pugi::xml_node item = record.child("WorkQueueItem");
    showStoredNote(item, c.data, id);
    if (!item.child("problemNote")) item.append_child("problemNote");
    // What the client asks before it believes a refusal that names the dictation's state.
    const QString status = c.data.dictationStatus(id);
    item.remove_child("sourceControlStatus");
    item.remove_child("checkedOutBy");
    item.append_child("sourceControlStatus").text().set((status.isEmpty() ? QStringLiteral("Available") : status).toUtf8().constData());
    item.append_child("checkedOutBy").text().set(c.data.lockOwner(id).toUtf8().constData());
    return {200, infoResponse(xmlText(item))};
}
}  // namespace devserver
