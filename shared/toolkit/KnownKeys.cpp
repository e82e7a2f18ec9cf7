#include "KnownKeys.h"

#include "modParseUtils.h"

namespace toolkit {

QString unknownKey(const QString& commandLine, const QStringList& known) {
    QString unknown;
    modParseUtils::ParseCommandLine(commandLine, [&](const QString& name, const QString&) {
        if (unknown.isEmpty() && !known.contains(name.toUpper())) unknown = name;
    });
    return unknown;
}

}  // namespace toolkit
