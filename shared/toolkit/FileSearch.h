#pragma once
// The entries a search pattern ("folder/name-pattern") finds, in the order the file
// system returns them. Hidden files are found too; "." and ".." never are.
#include <QString>
#include <vector>

namespace toolkit {

struct FoundEntry {
    QString name;
    bool isFolder = false;
};

std::vector<FoundEntry> findEntries(const QString& searchPattern);

// True when name matches the pattern ("*" any run, "?" one character), without regard to
// case; "*.*" matches every name.
bool matchesPattern(const QString& name, const QString& pattern);

}  // namespace toolkit
