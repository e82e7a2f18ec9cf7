// One template document by its identifier: the file templates/<templateID> of the data folder.
#include "devserver/Servlet.h"

namespace devserver {

Reply Servlet::templateDocument(const ReadRequest& r) {
    const QString id = r.text("templateID");
    const auto content = DataFolder::isIdentifier(id) ? m_data.fileInside(QStringLiteral("templates"), id) : std::nullopt;
    if (!content) return errorReply(QStringLiteral("Template %1 was not found.").arg(id));
    return {200, *content, "application/octet-stream"};
}

}  // namespace devserver
