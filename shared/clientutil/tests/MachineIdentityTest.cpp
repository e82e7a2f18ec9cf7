#include "ComponentFixture.h"
#include "platform/win/Machine.h"
#include "shared/clientutil/clsIpConfig.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace modQuillonClientUtils;

namespace {

TEST(MachineIdentity, TheMachineIsItsComputerNameExactly) {
    clientutiltest::ComponentFixture component;
    QString name;
    ASSERT_TRUE(win::GetComputerName(name));
    EXPECT_EQ(sfnMachineID(), name.left(31));
    EXPECT_TRUE(bfnComputerNameIsCorrect(name.left(31)));
    EXPECT_FALSE(bfnComputerNameIsCorrect(name.left(31).toUpper() == name.left(31) ? name.toLower() : name.toUpper()));
    EXPECT_FALSE(bfnComputerNameIsCorrect(""));
}

TEST(MachineIdentity, VersionsSplitAtTheFirstTwoSeparators) {
    struct Case {
        QString version, separator, major, minor, rest;
    };
    const Case cases[] = {
        {"10.2.15.3", ".", "10", "2", "15.3"}, {"10", ".", "", "", ""},     {"10.2", ".", "10", "", ""},
        {"1_2_3", "_", "1", "2", "3"},         {"10.2.", ".", "10", "2", ""}, {"", ".", "", "", ""},
    };
    for (const Case& c : cases) {
        QString major = "x", minor = "x", rest = "x";
        ParseQuillonVersion(c.version, major, minor, rest, c.separator);
        EXPECT_EQ(QStringList({major, minor, rest}), QStringList({c.major, c.minor, c.rest})) << c.version.toStdString();
    }
}

TEST(MachineIdentity, UnloadModesAreExplained) {
    EXPECT_EQ(sfnFormUnloadMode(1), "The Unload statement was invoked from code.");
    EXPECT_EQ(sfnFormUnloadMode(5), "The form is closing because its owner is closing.");
    EXPECT_EQ(sfnFormUnloadMode(6), "");
    EXPECT_EQ(sfnFormUnloadMode(-1), "");
}

TEST(MachineIdentity, EndingAProcessThatIsGoneOnlyTraces) {
    clientutiltest::ComponentFixture component;
    KillProcess(999999);
    const QString log = component.log();
    EXPECT_TRUE(log.contains("Entering sub.  Attempting to terminate PID: 999999"));
    EXPECT_TRUE(log.contains("Process handle = 0"));
    EXPECT_TRUE(QRegularExpression("Could not get process handle.  Error: \\d+").match(log).hasMatch());
}

TEST(NetworkAddress, TheAdapterAddressComesWithoutSeparators) {
    clientutiltest::ComponentFixture component;
    clsIpConfig config;
    EXPECT_EQ(config.macAddress(), "");
    config.Query(true);
    const QString address = config.macAddress();
    // What the kernel itself lists for the adapters that are up, loopback left out.
    QStringList adapters;
    for (const QString& name : QDir("/sys/class/net").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile flagsFile("/sys/class/net/" + name + "/flags"), addressFile("/sys/class/net/" + name + "/address");
        if (!flagsFile.open(QIODevice::ReadOnly) || !addressFile.open(QIODevice::ReadOnly)) continue;
        const uint flags = QString::fromLatin1(flagsFile.readAll()).trimmed().toUInt(nullptr, 16);
        const QString hardware = QString::fromLatin1(addressFile.readAll()).trimmed().remove(':').toUpper();
        if ((flags & 0x1) && !(flags & 0x8) && !hardware.isEmpty() && hardware.count('0') != hardware.size())
            adapters << hardware;
    }
    if (adapters.isEmpty()) {
        EXPECT_EQ(address, "");
    } else {
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{12}$").match(address).hasMatch()) << address.toStdString();
        EXPECT_TRUE(adapters.contains(address)) << address.toStdString() << " not in " << adapters.join(' ').toStdString();
    }
    config.Query(false);
    EXPECT_EQ(config.macAddress(), address);
    EXPECT_FALSE(QFile::exists(component.folder().file("RunGetMac.bat")));
}

// A machine whose only adapter is the loopback has no address to give: that is traced,
// not logged as an error; adapters that give none are an error.
TEST(NetworkAddress, OnlyAMissingAddressOfARealAdapterIsAnError) {
    using Adapter = clsIpConfig::Adapter;
    struct Case {
        const char* what;
        QList<Adapter> adapters;
        const char* address;
        bool logged;
    };
    const Adapter loopback{true, true, "00:00:00:00:00:00"};
    for (const Case& c : {
             Case{"loopback only", {loopback}, "", false},
             Case{"nothing up but the loopback", {loopback, {false, false, "52:54:00:12:34:56"}}, "", false},
             Case{"an adapter without an address", {loopback, {true, false, ""}}, "", true},
             Case{"an adapter with one", {loopback, {true, false, "52:54:00:12:34:56"}}, "525400123456", false},
         }) {
        SCOPED_TRACE(c.what);
        clientutiltest::ComponentFixture component;
        clsIpConfig config;
        config.Query(c.adapters);
        EXPECT_EQ(config.macAddress(), c.address);
        EXPECT_EQ(component.log().contains("GlobalErrorsLog >>> clsIpConfig.Query\tUnable to retrieve MacAddress"),
                  c.logged);
    }
}

}  // namespace
