// The templates: their list (218, empty unless the data folder keeps one) and one template
// document by its identifier (219), the file templates/<templateID> of the data folder.
#include "devserver/Servlet.h"

namespace devserver {

Reply Servlet::templateList(const ReadRequest&) { return storedListOr(m_data, ServletRequest::TemplateList, infoResponse()); }

Reply Servlet::templateDocument(const ReadRequest& r) {
    const QString id = r.text("templateID");
    const auto content = DataFolder::isIdentifier(id) ? m_data.fileInside(QStringLiteral("templates"), id) : std::nullopt;
    if (!content) return errorReply(QStringLiteral("Template %1 was not found.").arg(id));
    return {200, *content, "application/octet-stream"};
}

}  // namespace devserver
