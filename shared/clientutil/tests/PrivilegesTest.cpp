#include "ComponentFixture.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "shared/clientutil/clsPrivileges.h"

#include <gtest/gtest.h>

namespace {

TEST(Privileges, BackupAndRestoreAreOnForTheObjectsLife) {
    clientutiltest::ComponentFixture component;
    {
        clsPrivileges privileges;
        privileges.setSE_PRIVILEGE_ENABLE(true);
        EXPECT_TRUE(win::enabledPrivileges().contains("SeBackupPrivilege"));
        EXPECT_TRUE(win::enabledPrivileges().contains("SeRestorePrivilege"));
    }
    EXPECT_TRUE(win::enabledPrivileges().isEmpty());
}

TEST(Privileges, DisablingWithoutATokenFails) {
    clientutiltest::ComponentFixture component;
    clsPrivileges privileges;
    try {
        privileges.setSE_PRIVILEGE_ENABLE(false);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith("AdjustTokenPrivileges returned: 6\r\n")) << e.description().toStdString();
    }
}

TEST(DownloadFolder, IsTheApplicationFolderWithoutItsSeparator) {
    clientutiltest::ComponentFixture component;
    win::DebugOutputCapture debug;
    component.context().appTrace().appPath = component.path() + "/";
    EXPECT_EQ(ModDownloadDir::sfnDownloadDir(), component.path());
    EXPECT_EQ(debug.lines().value(0), "sfnDownloadDir: " + component.path());
}

}  // namespace
