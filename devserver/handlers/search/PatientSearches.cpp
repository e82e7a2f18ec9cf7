// The searches over the institution's patients of patients.xml (resultRow elements of named
// values): the patient search (417) by name, record number and visit, and the HL7 search
// (211) by whatever fields the location's search sends. A row matches when each criterion
// given is the start of the row's value of that name, in any letter case.
#include "devserver/handlers/search/SearchHandlers.h"
#include "devserver/store/XmlText.h"

#include <pugixml.hpp>

namespace devserver {
namespace {

Reply matchingPatients(const DataFolder& data, const QList<std::pair<QString, QString>>& criteria) {
    pugi::xml_document rows;
    const QByteArray stored = data.file("patients.xml").value_or(QByteArray());
    rows.load_buffer(stored.constData(), size_t(stored.size()));
    pugi::xml_document answer;
    pugi::xml_node results = answer.append_child("searchResults");
    for (const pugi::xml_node& row : rows.child("searchResults").children("resultRow")) {
        const bool matches = std::all_of(criteria.begin(), criteria.end(), [&](const auto& criterion) {
            const QString value = QString::fromUtf8(row.child(criterion.first.toUtf8().constData()).text().get());
            return criterion.second.isEmpty() || value.startsWith(criterion.second, Qt::CaseInsensitive);
        });
        if (matches) results.append_copy(row);
    }
    return {200, infoResponse(xmlText(results))};
}

}  // namespace

Reply patientSearch(const HandlerContext& c) {
    QList<std::pair<QString, QString>> criteria;
    for (const char* name : {"patientLastName", "medicalRecordNumber", "visitCode"})
        criteria.append({QString::fromLatin1(name), c.request.text(QString::fromLatin1(name))});
    return matchingPatients(c.data, criteria);
}

Reply hl7Search(const HandlerContext& c) {
    QList<std::pair<QString, QString>> criteria;
    for (const QString& name : c.request.names())
        if (!sameFieldName(name, "request") && !sameFieldName(name, "locationID") && !sameFieldName(name, "useCustomDateFormatting"))
            criteria.append({name, c.request.text(name)});
    return matchingPatients(c.data, criteria);
}

}  // namespace devserver
