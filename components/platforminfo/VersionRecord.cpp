/*
 * Builds the version record from uname and /etc/os-release. If uname fails, the record keeps its
 * zeros and an empty csdVersion.
 */
#include "VersionRecord.h"

#include <QFile>
#include <QRegularExpression>
#include <sys/utsname.h>

namespace platforminfo {
namespace {

constexpr int csdLength = 128;
constexpr quint32 linuxPlatformId = 3;

QString distributionName() {
    QFile f(QStringLiteral("/etc/os-release"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("PRETTY_NAME=")) {
            QString value = QString::fromUtf8(line.mid(12)).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

}  // namespace

VersionRecord queryVersion() {
    VersionRecord record;
    utsname names{};
    if (uname(&names) != 0) return record;
    // Anything after the numbers is ignored: 6.8.0-45-generic gives 6, 8 and 0. Without a third
    // number the capture is empty and the build becomes 0.
    const auto match = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"))
                           .match(QString::fromLatin1(names.release));
    if (match.hasMatch()) {
        record.majorVersion = match.captured(1).toUInt();
        record.minorVersion = match.captured(2).toUInt();
        record.buildNumber = match.captured(3).toUInt();
    }
    record.platformId = linuxPlatformId;
    // Cutting at 127 leaves room for at least one closing NUL; a 20-character name is followed by
    // 108 of them.
    record.csdVersion = distributionName().left(csdLength - 1);
    record.csdVersion += QString(csdLength - record.csdVersion.size(), QChar(0));
    return record;
}

}  // namespace platforminfo
