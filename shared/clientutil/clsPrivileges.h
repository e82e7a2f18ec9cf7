#pragma once
// The backup and restore privileges of the process token, switched on around one
// registry hive operation and off again when the object ends.
#include "platform/win/Machine.h"

class clsPrivileges {
public:
    clsPrivileges() = default;
    ~clsPrivileges();
    clsPrivileges(const clsPrivileges&) = delete;
    clsPrivileges& operator=(const clsPrivileges&) = delete;

    // true enables the two privileges, false disables every privilege of the token.
    void setSE_PRIVILEGE_ENABLE(bool bNewValue);
    void EnablePrivilege();
    // Error -1 when the system refuses.
    void DisablePrivileges();

private:
    win::HANDLE m_token = 0;
    win::LUID m_restore, m_backup;
    QList<win::LUID_AND_ATTRIBUTES> m_privileges;
    bool m_enabled = false;
};

namespace ModDownloadDir {
// The folder below which downloaded installations lie, without a trailing separator.
QString sfnDownloadDir();
}  // namespace ModDownloadDir
