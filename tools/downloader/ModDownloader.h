#pragma once
// ModDownloader: what the release downloader takes from its command line.
#include <QString>

namespace ModDownloader {

struct Settings {
    QString downloadUrl;
    QString localDownloadDir;
    bool downloadPatch = false;
};

// The downloader's settings, kept per component.
Settings& settings();

// Called once per KEY=value pair of the command line; a name it does not know, or a value
// it cannot take, is logged and the pair is passed over.
void AssignCommandLineParm(const QString& name, const QString& value);

}  // namespace ModDownloader
