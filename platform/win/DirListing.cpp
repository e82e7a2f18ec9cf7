/*
 * Filters what findFiles reports by its attribute bits and keeps its order.
 */
#include "platform/win/DirListing.h"

#include "platform/win/Files.h"

namespace win {

QStringList listDirectory(const QString& pattern, DWORD attributes) {
    QStringList names;
    for (const FindData& entry : findFiles(pattern)) {
        // Each bit needs its own consent: a hidden folder is listed only with DIR_HIDDEN |
        // DIR_DIRECTORY, 2 + 16 = 18.
        if ((entry.attributes & FILE_ATTRIBUTE_HIDDEN) && !(attributes & DIR_HIDDEN)) continue;
        if ((entry.attributes & FILE_ATTRIBUTE_SYSTEM) && !(attributes & DIR_SYSTEM)) continue;
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & DIR_DIRECTORY)) continue;
        names << entry.fileName;
    }
    return names;
}

}  // namespace win
