#include "QuillonUtils.h"

#include "platform/win/Processes.h"

namespace QuillonUtils {

const QSet<QString>& EditorProgramNames() {
    static const QSet<QString> names{QStringLiteral("QuillonMT"),     QStringLiteral("QNMTStateExe"),
                                     QStringLiteral("RequestBroker"), QStringLiteral("QNMTTemplate"),
                                     QStringLiteral("QuillonBrowser"), QStringLiteral("IdleWatch")};
    return names;
}

qint32 QuillonProcessesRunning() {
    qint32 running = 0;
    for (const win::ProcessEntry& p : win::enumerateProcesses()) {
        QString name = p.exeFile;
        if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) name.chop(4);
        if (EditorProgramNames().contains(name)) ++running;
    }
    return running;
}

}  // namespace QuillonUtils
