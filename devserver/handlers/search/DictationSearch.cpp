// The dictation search (request 421 without a dictation of its own): the dictations of the
// patient the criteria name, as WorkQueueItem rows with the link status the search asks for.
#include "devserver/handlers/search/SearchHandlers.h"

#include "devserver/store/XmlText.h"

namespace devserver {

namespace {

// A criterion the client left out matches every dictation; a given one matches the start of
// the stored value, case ignored, and the record number as a whole.
bool matches(const pugi::xml_node& item, const ReadRequest& r) {
    const auto value = [&](const char* name) { return QString::fromUtf8(item.child(name).text().get()); };
    const QString mrn = r.text(QStringLiteral("medicalRecordNumber"));
    if (mrn.isEmpty() || value("medicalRecordNumber").compare(mrn, Qt::CaseInsensitive) != 0) return false;
    const std::pair<const char*, const char*> prefixes[] = {
        {"patientLastName", "patientName"}, {"visitCode", "visitCode"}, {"speakerCode", "speakerID"}, {"speakerLastName", "speakerName"}};
    for (const auto& [criterion, stored] : prefixes) {
        const QString wanted = r.text(QString::fromLatin1(criterion));
        if (!wanted.isEmpty() && !value(stored).startsWith(wanted, Qt::CaseInsensitive)) return false;
    }
    return true;
}

}  // namespace

Reply dictationSearch(const HandlerContext& c) {
    QByteArray rows;
    for (const QString& id : c.data.dictations()) {
        pugi::xml_document record;
        const QByteArray text = c.data.dictationRecord(id);
        if (!record.load_buffer(text.constData(), size_t(text.size()))) continue;
        pugi::xml_node item = record.child("WorkQueueItem");
        if (!matches(item, c.request)) continue;
        // Only a transcribed dictation can be linked to; the others show as not yet transcribed.
        if (!item.child("linkStatus"))
            item.append_child("linkStatus").text().set(c.data.dictationStatus(id) == QLatin1String("CheckedIn") ? "0" : "1");
        if (!item.child("version"))
            item.append_child("version").text().set(item.child("documentVersion") ? item.child("documentVersion").text().get() : "0");
        rows += xmlText(item);
    }
    return {200, infoResponse(rows)};
}

}  // namespace devserver
