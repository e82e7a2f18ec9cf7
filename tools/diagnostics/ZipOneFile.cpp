#include "ZipOneFile.h"

#include "platform/win/Processes.h"
#include "shared/toolkit/ZipOneFile.h"

#include <thread>

namespace diagnostics {

bool ZipOneFile(const QString& sourcePath, const QString& archivePath) {
    bool written = false;
    // On a thread of its own at below-normal priority, so the user's work goes first while
    // the caller's own thread keeps its priority.
    std::thread worker([&] {
        win::SetThreadPriority(win::GetCurrentThread(), win::THREAD_PRIORITY_BELOW_NORMAL);
        written = toolkit::zipOneFile(sourcePath, archivePath);
    });
    worker.join();
    return written;
}

}  // namespace diagnostics
