// One spelling dictionary by its file name: the file dictionaries/<fileName> of the data folder.
#include "Servlet.h"

namespace devserver {

Reply Servlet::dictionaryFile(const LoggedRequest& r) {
    const QString name = r.field("fileName");
    const bool plain = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != "." && name != "..";
    const auto content = plain ? m_data.fileInside(QStringLiteral("dictionaries"), name) : std::nullopt;
    if (!content) return errorReply(QStringLiteral("Dictionary %1 was not found.").arg(name));
    return {200, *content, "application/octet-stream"};
}

}  // namespace devserver
