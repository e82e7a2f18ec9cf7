#pragma once
// The operating system's version record, read once per object.
#include <QString>
#include <QtGlobal>

namespace platforminfo {

struct VersionRecord {
    quint32 majorVersion = 0;
    quint32 minorVersion = 0;
    quint32 buildNumber = 0;
    quint32 platformId = 0;
    QString csdVersion;  // padded with NULs to 128 characters, as the platform fills it
};

// Linux reports itself as a platform of its own (id 3): kernel release as the version,
// the distribution's name in the service-pack text.
VersionRecord queryVersion();

}  // namespace platforminfo
