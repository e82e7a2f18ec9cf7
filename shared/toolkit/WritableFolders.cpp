#include "WritableFolders.h"

#include "FailureNotice.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/RuntimeFolder.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <unistd.h>

namespace toolkit {
namespace {

// Why no file can be made in the folder, or in the nearest folder above it that exists;
// empty when one can. A real file is made and removed: the permission bits alone do not tell
// a read-only mount, nor what root may do.
QString whyNotWritable(QString folder) {
    while (!QFileInfo::exists(folder) && QFileInfo(folder).path() != folder) folder = QFileInfo(folder).path();
    QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.writable-XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    ::unlink(probe.constData());
    return {};
}

// The box, its window registered in a private folder of its own: the shared one is the folder
// that cannot be written, or lies in it.
void showRefusal(const QString& text, const QString& program) {
    if (!prompt::service().canShowBoxes() || !prompt::service().boxesSeen()) return;
    QByteArray own = QFile::encodeName(QDir::tempPath() + QStringLiteral("/quillon-refusal-XXXXXX"));
    if (!::mkdtemp(own.data())) return;
    qputenv("QUILLON_RUNTIME_DIR", own);
    prompt::service().messageBox(text, prompt::style::Critical | prompt::style::OKOnly, program);
    QDir(QFile::decodeName(own)).removeRecursively();
}

}  // namespace

bool applicationFolderWritable(const QString& program) {
    const QString appFolder = modAppTrace::AppPath();
    const QString runtime =
        win::runtimeFolderOf([](const char* name) { return qgetenv(name); }, qint64(::getuid()));
    for (const QString& folder : {appFolder, runtime}) {
        const QString why = whyNotWritable(folder);
        if (why.isEmpty()) continue;
        const QString text = QStringLiteral("%1 cannot start: the folder %2 cannot be written (%3). Make it writable, or "
                                            "ask your IT Support Staff for assistance.")
                                 .arg(program, folder, why);
        tellFailure(program, text);
        showRefusal(text, program);
        return false;
    }
    return true;
}

}  // namespace toolkit
