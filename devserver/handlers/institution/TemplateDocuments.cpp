// The templates: their list (218, empty unless the data folder keeps one) and one template
// document by its identifier (219), the file templates/<templateID> of the data folder.
#include "devserver/handlers/institution/InstitutionHandlers.h"

namespace devserver {

Reply templateList(const HandlerContext& c) { return storedListOr(c.data, ServletRequest::TemplateList, infoResponse()); }

Reply templateDocument(const HandlerContext& c) {
    const QString id = c.request.text("templateID");
    const auto content = DataFolder::isIdentifier(id) ? c.data.fileInside(QStringLiteral("templates"), id) : std::nullopt;
    if (!content) return errorReply(QStringLiteral("Template %1 was not found.").arg(id));
    return {200, *content, "application/octet-stream"};
}

}  // namespace devserver
