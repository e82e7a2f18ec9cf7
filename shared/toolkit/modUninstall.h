#pragma once
// modUninstall: the path routine the downloader carries.
#include <QString>

namespace modUninstall {

// The folder part of a path: the text in front of its last "/", empty when there is no
// "/" or the only one is the first character. A trailing "/" is dropped with it.
QString GetPath(const QString& path);

}  // namespace modUninstall
