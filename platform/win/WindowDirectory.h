#pragma once
// The user's published top-level windows, one entry file per window in the runtime
// folder, kept locked by the owning process for as long as the window lives (internal).
#include "platform/win/LockFile.h"
#include "platform/win/Types.h"

#include <QList>
#include <QString>

#include <functional>

namespace win::detail {

struct WindowEntry {
    HWND hwnd = 0;
    DWORD pid = 0;
    QString className;
    QString caption;
};

// A new window handle, unique among the user's processes; 0, with the error, when the
// folder's counter cannot be counted on.
HWND allocateWindowHandle();

// The owner's side of one entry.
class PublishedWindow {
public:
    PublishedWindow(const WindowEntry& entry);
    ~PublishedWindow();  // removes the entry
    void update(const WindowEntry& entry);

private:
    QString m_folder;
    HWND m_hwnd;
    QString m_path;
    LockFile m_file;
};

// The entry of a live window, or none (hwnd 0).
WindowEntry findPublished(HWND hwnd);
// Every live entry, by handle; entries of processes that have ended are removed.
QList<WindowEntry> publishedWindows();
// The handle of the first live entry, by handle, that wanted accepts; 0 when none does.
// wanted runs under the directory's lock: it must not look windows up itself.
HWND firstPublished(const std::function<bool(const WindowEntry&)>& wanted);

}  // namespace win::detail
