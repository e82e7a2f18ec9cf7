// The institution's features (request 415) as one login sees them: the rows of the login's
// own features file replace the institution's rows of the same name, or join them. The demo
// gives its QA reviewers the two review interfaces this way, which one institution cannot.
// The servlet's own switches in it are the servlet's, as the institution's are.
#include "devserver/store/Features.h"
#include "devserver/handlers/institution/InstitutionHandlers.h"

#include "devserver/store/XmlText.h"

namespace devserver {

Reply withOwnFeatures(const DataFolder& data, const Reply& reply, const QString& login) {
    const std::optional<QByteArray> own = data.loginFile(login, QStringLiteral("features.xml"));
    if (!own || reply.status != 200) return reply;
    pugi::xml_document answer, ownRows;
    answer.load_buffer(reply.body.constData(), size_t(reply.body.size()));
    if (!ownRows.load_buffer(own->constData(), size_t(own->size()))) return reply;
    pugi::xml_node root = answer.child("InfoResponse");
    if (!root) root = answer.append_child("InfoResponse");
    for (const pugi::xml_node row : ownRows.child("InfoResponse").children("applicationOptionRow")) {
        const std::string_view name = row.child_value("optionName");
        if (isServletSwitch(name)) continue;
        while (const pugi::xml_node same = root.find_child([&](const pugi::xml_node& r) {
                   return std::string_view(r.name()) == "applicationOptionRow" && name == r.child_value("optionName");
               }))
            root.remove_child(same);
        root.append_copy(row);
    }
    return {200, xmlAnswer(xmlText(root)), reply.contentType};
}

}  // namespace devserver
