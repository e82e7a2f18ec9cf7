// One spelling dictionary by its file name: the file dictionaries/<fileName> of the data folder.
#include "Servlet.h"

namespace devserver {

Reply Servlet::dictionaryFile(const LoggedRequest& r) {
    const QString name = r.field("fileName");
    const bool plain = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != "." && name != "..";
    std::shared_ptr<QFile> stored = plain ? m_data.openInside(QStringLiteral("dictionaries"), name) : nullptr;
    if (!stored) return errorReply(QStringLiteral("Dictionary %1 was not found.").arg(name));
    return fileReply(std::move(stored));
}

}  // namespace devserver
