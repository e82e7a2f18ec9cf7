// The spelling dictionaries: their list (231; without a stored one, none, modified now) and
// one dictionary by its file name (232), the file dictionaries/<fileName> of the data folder.
#include "devserver/handlers/institution/InstitutionHandlers.h"

#include <QDateTime>

#include <algorithm>

namespace devserver {

Reply dictionaryList(const HandlerContext& c) {
    const QByteArray now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")).toUtf8();
    return storedListOr(c.data, ServletRequest::DictionaryList, infoResponse("<LastModifiedDate>" + now + "</LastModifiedDate>"));
}

Reply dictionaryFile(const HandlerContext& c) {
    const QString name = c.request.text("fileName");
    // A file's path ends at a NUL: the name is refused, not cut there.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return errorReply(QStringLiteral("The dictionary name holds a control character."), 400);
    const bool plain = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != "." && name != "..";
    std::shared_ptr<QFile> stored = plain ? c.data.openInside(QStringLiteral("dictionaries"), name) : nullptr;
    if (!stored) return errorReply(QStringLiteral("Dictionary %1 was not found.").arg(name));
    return fileReply(std::move(stored));
}

}  // namespace devserver
