// The online patient, visit and order search (request 221): the rows of onlineSearch.xml
// whose fields start with the criteria given (the form's values arrive decoded), each
// criterion naming the field type it is matched against, after the dictation's id.
#include "devserver/handlers/search/SearchHandlers.h"
#include "devserver/store/XmlText.h"

#include <pugixml.hpp>

namespace devserver {

namespace {
struct Criterion {
    const char* name;
    int fieldType;
};
constexpr Criterion kCriteria[] = {
    {"patientLastName", 10}, {"medicalRecordNumber", 11}, {"visitCode", 12}, {"orderItemCode", 81}};

QString fieldValue(const pugi::xml_node& row, int fieldType) {
    for (const pugi::xml_node& pair : row.children("fieldValuePair"))
        if (pair.child("fieldTypeID").text().as_int(-1) == fieldType) return QString::fromUtf8(pair.child("value").text().get());
    return {};
}
}  // namespace

Reply onlineSearch(const HandlerContext& c) {
    pugi::xml_document rows;
    const QByteArray stored = c.data.file("onlineSearch.xml").value_or(QByteArray());
    rows.load_buffer(stored.constData(), size_t(stored.size()));
    pugi::xml_document answer;
    // The editor shows only the answer for the dictation it has open.
    pugi::xml_node dictation = answer.append_child("dictation");
    dictation.append_child("utteranceID").text().set(c.request.text(QStringLiteral("utteranceID")).toUtf8().constData());
    pugi::xml_node results = answer.append_child("searchResults");
    for (const pugi::xml_node& row : rows.child("searchResults").children("resultRow")) {
        bool matches = true;
        for (const Criterion& criterion : kCriteria) {
            const QString wanted = c.request.text(QString::fromLatin1(criterion.name));
            if (!wanted.isEmpty() && !fieldValue(row, criterion.fieldType).startsWith(wanted, Qt::CaseInsensitive))
                matches = false;
        }
        if (matches) results.append_copy(row);
    }
    return {200, infoResponse(xmlText(dictation) + xmlText(results))};
}

}  // namespace devserver
