// The log uploader's launch by the setting's two bits.
#include "ShutdownFixture.h"

#include "state/shutdown/modLogShipper.h"

#include "platform/win/Windows.h"

namespace QNMTState::testing {
namespace {

class LogShipper : public StateComponent {};

TEST_F(LogShipper, TheSettingsBitsDecideTheStartAndTheEnd) {
    const QString shipper = installRecorder(QStringLiteral("LogShipper"));
    struct Case {
        qint32 setting;
        bool atStart, atEnd;
    } const cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& c : cases) {
        for (const bool atEnd : {false, true}) {
            SCOPED_TRACE(c.setting * 10 + atEnd);
            QFile::remove(shipper + QStringLiteral(".record"));
            modLogShipper::SetUploadLogInfo(QStringLiteral("m"), QStringLiteral("mt1"), QStringLiteral("1001"),
                                            folder.path(), c.setting, QStringLiteral("prodURL"), QStringLiteral("u"));
            modLogShipper::LaunchLogShipper(atEnd, QStringLiteral("Dec19_0511"), QStringLiteral("mt1"),
                                            QStringLiteral("pw"), QStringLiteral("https://svc"));
            const bool expected = atEnd ? c.atEnd : c.atStart;
            const QString started = record(shipper, expected ? 8000 : 200);
            EXPECT_EQ(!started.isEmpty(), expected);
            if (expected) {
                EXPECT_EQ(started.contains(QStringLiteral("POSTSESSION=TRUE")), atEnd);
                EXPECT_TRUE(started.endsWith(QStringLiteral("STDIN:pw")));
            }
        }
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LogShipper, AnOpenUploaderWindowStopsTheLaunch) {
    const QString shipper = installRecorder(QStringLiteral("LogShipper"));
    const win::HWND open = win::CreateWindowEx(0, QString(), QStringLiteral("Quillon Log Uploader"), 0, QRect(), 0,
                                               win::DefWindowProc);
    modLogShipper::SetUploadLogInfo({}, {}, {}, {}, 3, {}, {});
    const auto launch = [] {
        modLogShipper::LaunchLogShipper(true, QStringLiteral("Dec19_0511"), QStringLiteral("mt1"), QStringLiteral("pw"),
                                        QStringLiteral("https://svc"));
    };
    launch();
    EXPECT_TRUE(record(shipper, 200).isEmpty());
    win::DestroyWindow(open);
    // With the window closed, the same launch starts the uploader.
    launch();
    EXPECT_FALSE(record(shipper, 8000).isEmpty());
}

TEST_F(LogShipper, ALaunchBeforeTheSettingStartsNothingAndAMissingUploaderIsBoxed) {
    modLogShipper::LaunchLogShipper(false, QStringLiteral("Dec19_0511"), QStringLiteral("mt1"), QStringLiteral("pw"),
                                    QStringLiteral("https://svc"));
    EXPECT_TRUE(prompts.shown().empty());
    modLogShipper::SetUploadLogInfo({}, {}, {}, {}, 1, {}, {});
    modLogShipper::LaunchLogShipper(false, QStringLiteral("Dec19_0511"), QStringLiteral("mt1"), QStringLiteral("pw"),
                                    QStringLiteral("https://svc"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("/LogShipper does not exist and cannot be launched.")));
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("in QNMTStateExe.modLogShipper.LaunchLogShipper.")));
}

}  // namespace
}  // namespace QNMTState::testing
