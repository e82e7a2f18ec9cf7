#include "WritableFolders.h"

#include "FailureNotice.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/RuntimeFolder.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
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

// The box, where one can be seen, with its windows registered in a private folder of their own:
// the shared one is the folder that cannot be written, or lies in it.
void showRefusal(const QString& text, const QString& program, const FolderRefusal& refusal) {
    QByteArray own = QFile::encodeName(QDir::tempPath() + QStringLiteral("/quillon-refusal-XXXXXX"));
    if (!::mkdtemp(own.data())) return;
    qputenv("QUILLON_RUNTIME_DIR", own);
    {
        QByteArray name = program.toLocal8Bit();
        int argc = 1;
        char* argv[] = {name.data(), nullptr};
        QApplication application(argc, argv);
        if (refusal.withApplication) refusal.withApplication();
        if (prompt::service().canShowBoxes() && prompt::service().boxesSeen())
            prompt::service().messageBox(text, prompt::style::Critical | prompt::style::OKOnly,
                                         refusal.title.isEmpty() ? program : refusal.title);
    }
    QDir(QFile::decodeName(own)).removeRecursively();
}

}  // namespace

bool applicationFolderWritable(const QString& program, const FolderRefusal& refusal) {
    // The data home's application folder, as an installed program or a chosen data home uses
    // it, taken without the trace module's own choice, which asks the runtime folder first.
    const QString appFolder = modAppTrace::QuillonAppDataPath();
    const QString runtime =
        win::runtimeFolderOf([](const char* name) { return qgetenv(name); }, qint64(::getuid()));
    for (const QString& folder : {appFolder, runtime}) {
        const QString why = whyNotWritable(folder);
        if (why.isEmpty()) continue;
        const QString text = refusal.text ? refusal.text(folder)
                                          : QStringLiteral("%1 cannot start: the folder %2 cannot be written (%3). Make it "
                                                           "writable, or ask your IT Support Staff for assistance.")
                                                .arg(program, folder, why);
        tellFailure(program, text);
        showRefusal(text, program, refusal);
        return false;
    }
    return true;
}

}  // namespace toolkit
