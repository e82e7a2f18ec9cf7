/*
 * Turns an error raised for a full disk into one message that names the folder. TellWhenDiskFull
 * logs the error before telling it, and TellDiskFull then asks t_held, the innermost FullDiskHeld
 * of this thread, whether to show a box or only log it. Holders chain through m_outer, so they
 * must end on the thread that made them, the newest first.
 */
#include "FullDisk.h"

#include "modAppTrace.h"
#include "platform/prompt/Prompt.h"

#include <QFileInfo>

namespace modDiskUtils {
namespace {
thread_local FullDiskHeld* t_held = nullptr;

// The file a full disk's error names; empty for any other error.
QString fullDiskFile(const rt::Error& error) {
    const QString prefix = rt::standardErrorText(rt::err::DiskFull) + QStringLiteral(": ");
    // Both number and prefix must match: "Disk full: D:/Notes/a.txt" gives "D:/Notes/a.txt", while
    // a full-disk error worded otherwise counts as any other error.
    if (error.number() != rt::err::DiskFull || !error.description().startsWith(prefix)) return {};
    // The path ends where a procedure that raised it again added its line.
    return error.description().mid(prefix.size()).section(QStringLiteral("\r\n"), 0, 0);
}
}  // namespace

FullDiskHeld::FullDiskHeld() : m_outer(t_held) { t_held = this; }
FullDiskHeld::~FullDiskHeld() { t_held = m_outer; }

void TellDiskFull(const QString& folder, const QString& whatFailed, const QString& whatThen) {
    const QString text = QStringLiteral("The disk that holds ") + folder + QStringLiteral(" is full: ") + whatFailed + QLatin1Char('.');
    if (t_held) {
        // Only the innermost holder learns the folder; an outer one is not told.
        if (t_held->m_folder.isEmpty()) t_held->m_folder = folder;
        modAppTrace::GlobalTrace(QStringLiteral("modDiskUtils.TellDiskFull"), QStringLiteral("Held: ") + text);
        return;
    }
    modAppTrace::MsgBox(text + QStringLiteral("\r\n\r\n") + whatThen, prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon MT"));
}

QString FullDiskFolder(const rt::Error& error) {
    const QString file = fullDiskFile(error);
    return file.isEmpty() ? QString() : QFileInfo(file).path();
}

bool TellWhenDiskFull(const rt::Error& error, const QString& source, const QString& topLevelText) {
    const QString file = fullDiskFile(error);
    if (file.isEmpty()) return false;
    modAppTrace::GlobalErrorsLog(source, topLevelText, 2, true, true);
    TellDiskFull(QFileInfo(file).path(), QFileInfo(file).fileName() + QStringLiteral(" could not be saved"),
                 QStringLiteral("Please free some space on that disk, then do it again."));
    return true;
}

}  // namespace modDiskUtils
