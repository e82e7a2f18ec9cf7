#include "KeptDictation.h"

#include "clsUtteranceObject.h"

#include "platform/runtime/Error.h"

#include <QFileInfo>

namespace ReqServer {

std::optional<KeptDictation> KeptDictationIn(const QString& recordFile, const QString& currentURL) {
    if (!QFileInfo(recordFile).isFile()) return std::nullopt;
    clsUtteranceObject record;
    try {
        record.ReadConfigFileToObject(recordFile);
    } catch (const rt::Error&) {
        return std::nullopt;  // the login's rebuild sets such a file aside
    }
    const QString address = record.DatabaseURL().trimmed();
    if (address.isEmpty() || address.compare(currentURL.trimmed(), Qt::CaseInsensitive) == 0) return std::nullopt;
    return KeptDictation{address, record.Login().trimmed()};
}

}  // namespace ReqServer
