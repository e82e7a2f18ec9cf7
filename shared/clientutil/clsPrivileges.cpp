#include "clsPrivileges.h"

#include "platform/win/Files.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>

using trace::Procedure;

clsPrivileges::~clsPrivileges() {
    Procedure proc("clsPrivileges.Class_Terminate");
    // A destructor cannot hand the error on; it is logged instead.
    proc.logged([&] {
        if (m_enabled) DisablePrivileges();
    });
    if (m_token != 0) win::CloseHandle(m_token);
}

void clsPrivileges::setSE_PRIVILEGE_ENABLE(bool bNewValue) {
    Procedure proc("clsPrivileges.SE_PRIVILEGE_ENABLE");
    proc.inner([&] {
        proc.step();
        if (bNewValue)
            EnablePrivilege();
        else
            DisablePrivileges();
    });
}

void clsPrivileges::EnablePrivilege() {
    // Every step runs; a failing one is passed over and the hive operation that follows
    // fails with its own error when a privilege is missing.
    if (m_token == 0) win::OpenProcessToken(win::GetCurrentProcess(), win::TOKEN_ADJUST_PRIVILEGES | win::TOKEN_QUERY, &m_token);
    win::LookupPrivilegeValue(QString(), QStringLiteral("SeRestorePrivilege"), &m_restore);
    win::LookupPrivilegeValue(QString(), QStringLiteral("SeBackupPrivilege"), &m_backup);
    m_privileges = {{m_restore, win::SE_PRIVILEGE_ENABLED}, {m_backup, win::SE_PRIVILEGE_ENABLED}};
    win::AdjustTokenPrivileges(m_token, false, m_privileges);
    m_enabled = true;
}

void clsPrivileges::DisablePrivileges() {
    Procedure proc("clsPrivileges.DisablePrivileges");
    proc.inner([&] {
        proc.step();
        if (!win::AdjustTokenPrivileges(m_token, true, m_privileges))
            rt::raise(-1, QStringLiteral("AdjustTokenPrivileges returned: ") + QString::number(win::GetLastError()));
    });
}

namespace ModDownloadDir {

QString sfnDownloadDir() {
    QString path = modAppTrace::AppPath();
    if (path.isEmpty()) {
        QString temporary;
        const win::DWORD length = win::GetTempPath(temporary);
        path = length < 1 ? QDir::currentPath() : temporary.left(qsizetype(length));
    }
    if (path.endsWith(QLatin1Char('/'))) path.chop(1);
    win::OutputDebugString(QStringLiteral("sfnDownloadDir: ") + path);
    return path;
}

}  // namespace ModDownloadDir
