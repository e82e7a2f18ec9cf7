/*
 * Checks names, platform types and text trimming against hand-made version records, so results
 * don't depend on the machine. The last test alone reads the real system and expects Linux.
 */
#include "components/platforminfo/clsPlatformInfo.h"

#include <gtest/gtest.h>

using platforminfo::clsPlatformInfo;
using platforminfo::PlatformType;
using platforminfo::VersionRecord;

namespace {
// The id comes first here but fourth in the struct. The padding brings csd to 128 characters, so
// csd must not be longer than that.
VersionRecord record(quint32 id, quint32 major, quint32 minor, quint32 build, const QString& csd) {
    return {major, minor, build, id, csd + QString(128 - csd.size(), QChar(0))};
}
}  // namespace

TEST(PlatformInfo, NamesEachPlatformAndVersion) {
    struct Case {
        VersionRecord version;
        const char* name;
    } cases[] = {
        {record(2, 5, 1, 2600, "Service Pack 3"), "Windows XP. (5.1.2600 Service Pack 3)"},
        {record(2, 5, 0, 2195, "SP4"), "Windows 2000. (5.0.2195 SP4)"},
        {record(2, 5, 2, 3790, ""), "Windows XP. (5.2.3790 )"},
        {record(2, 6, 2, 9200, ""), "Windows Vista. (6.2.9200 )"},
        {record(2, 4, 0, 1381, ""), "Windows NT 4. (4.0.1381 )"},
        {record(1, 4, 10, 2222, ""), "Windows 98. (4.10.2222 )"},
        {record(2, 10, 0, 19045, ""), "Windows Version 10.0  ... Running on PlatformID: 2"},
        {record(0, 0, 0, 0, ""), "Windows Version 0.0  ... Running on PlatformID: 0"},
    };
    // An empty service pack leaves its separating blank behind: one before the closing bracket,
    // and two in a row in the general wording. Platform 2 with 10.0 and platform 0 reach that
    // wording because no table row fits them.
    for (const Case& c : cases) {
        clsPlatformInfo info(c.version);
        EXPECT_EQ(info.OSName(), QString::fromLatin1(c.name));
    }
}

TEST(PlatformInfo, PlatformTypeAndDumpCapability) {
    clsPlatformInfo nt(record(2, 5, 1, 2600, "Service Pack 3"));
    EXPECT_EQ(nt.PlatForm(), PlatformType::ptWinNT);
    EXPECT_TRUE(nt.MiniDumpsEnabled());
    clsPlatformInfo nine(record(1, 4, 10, 2222, ""));
    EXPECT_EQ(nine.PlatForm(), PlatformType::ptWin95);
    EXPECT_FALSE(nine.MiniDumpsEnabled());
    clsPlatformInfo none(record(0, 0, 0, 0, ""));
    EXPECT_EQ(none.PlatForm(), PlatformType::ptOther);
    EXPECT_FALSE(none.MiniDumpsEnabled());
}

TEST(PlatformInfo, ServicePackTextStopsAtTheFirstNul) {
    clsPlatformInfo info(record(2, 5, 1, 1, "abc"));
    EXPECT_EQ(info.CSDVersion(), "abc");
    // The NUL is joined in as a separate character, with text after it, to show that everything
    // from the NUL on is dropped and not just the NUL itself.
    QString text = QStringLiteral("xy") + QChar(0) + QStringLiteral("z");
    EXPECT_EQ(modPlatformInfo::StripNulls(text), "xy");
    EXPECT_EQ(text, "xy");
}

TEST(PlatformInfo, ThisMachineReportsItsKernelAndDistribution) {
    clsPlatformInfo info;
    EXPECT_EQ(info.PlatFormID(), 3);
    EXPECT_GT(info.MajorVersion(), 0);
    EXPECT_TRUE(info.MiniDumpsEnabled());
    EXPECT_TRUE(info.OSName().startsWith("Linux. (")) << info.OSName().toStdString();
}
