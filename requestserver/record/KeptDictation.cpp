/*
 * Reads a record file into a temporary record to learn which address and login it names. The
 * second overload asks the first and passes on only an answer that names another address.
 */
#include "KeptDictation.h"

#include "clsUtteranceObject.h"

#include "platform/runtime/Error.h"

#include <QFileInfo>

namespace ReqServer {

std::optional<KeptDictation> KeptDictationIn(const QString& recordFile) {
    if (!QFileInfo(recordFile).isFile()) return std::nullopt;
    clsUtteranceObject record;
    try {
        record.ReadConfigFileToObject(recordFile);
    } catch (const rt::Error&) {
        return std::nullopt;  // the login's rebuild sets such a file aside
    }
    // Trimmed, so a value of blanks counts as empty.
    return KeptDictation{record.DatabaseURL().trimmed(), record.Login().trimmed()};
}

std::optional<KeptDictation> KeptDictationIn(const QString& recordFile, const QString& currentURL) {
    auto kept = KeptDictationIn(recordFile);
    if (!kept || kept->address.isEmpty() || kept->address.compare(currentURL.trimmed(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return kept;
}

}  // namespace ReqServer
