#pragma once
// The one box of a full disk, part of modDiskUtils (modDiskUtils.h), kept beside the error
// convention: a top-level procedure whose error is a full disk tells it here, in place of the
// error box, so a write of any file (a record, a note, a document) on a full disk reads the same.
#include "platform/runtime/Error.h"

#include <QString>

namespace modDiskUtils {

// The one box that says a write failed for a full disk: "The disk that holds `folder` is full:
// `whatFailed`.", then what she does about it. While a FullDiskHeld lives, it is only logged.
void TellDiskFull(const QString& folder, const QString& whatFailed, const QString& whatThen);
// The folder a full disk's error names ("Disk full: " and the file's path, as the file writers
// raise it); empty for any other error.
QString FullDiskFolder(const rt::Error& error);
// A top-level procedure's error told by that box when it is a full disk (the file named, once
// the error is logged under `source`); false, nothing done, for any other error.
bool TellWhenDiskFull(const rt::Error& error, const QString& source, const QString& topLevelText);

// While one lives on this thread, the full disks told are logged and kept, not shown: the work
// that holds it (an upload's record writes and save) tells the first in its own words, once.
class FullDiskHeld {
public:
    FullDiskHeld();
    ~FullDiskHeld();
    FullDiskHeld(const FullDiskHeld&) = delete;
    FullDiskHeld& operator=(const FullDiskHeld&) = delete;
    // The folder of the first full disk told meanwhile; empty for none.
    QString folder() const { return m_folder; }

private:
    friend void TellDiskFull(const QString&, const QString&, const QString&);
    QString m_folder;
    FullDiskHeld* m_outer;
};

}  // namespace modDiskUtils
