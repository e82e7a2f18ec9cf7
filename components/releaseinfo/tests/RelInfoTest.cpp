// The release information file.
#include "state/shutdown/tests/ShutdownFixture.h"

#include "components/releaseinfo/clsRelInfoXML.h"

#include "platform/runtime/Error.h"

namespace QNMTState::testing {
namespace {

class RelInfo : public StateComponent {
protected:
    QString file() const { return folder.file(QStringLiteral("CurRelInfo.xml")); }
    // Adds the root element, so a test supplies just the content inside InfoResponse.
    void reply(const QByteArray& install) const {
        folder.write(QStringLiteral("CurRelInfo.xml"), "<InfoResponse>" + install + "</InfoResponse>");
    }
};

TEST_F(RelInfo, EveryAccessBeforeTheFileIsReadFails) {
    clsRelInfoXML info;
    // Covers a text getter, a converting getter, a setter and the formatted output, since each
    // reaches the initialisation check by its own path.
    for (const auto& access : std::vector<std::function<void()>>{
             [&] { info.InstallURL(); }, [&] { info.GracePeriods(); }, [&] { info.setDoManualInstall(true); },
             [&] { info.sfnFormattedDocument(); }}) {
        try {
            access();
            // Records the failure without leaving the test, so the remaining accesses are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), -1);
            EXPECT_EQ(error.description(), QStringLiteral("XML Document Not Initialized"));
        }
    }
    EXPECT_THROW(info.RetrieveXML(file()), rt::Error);  // no file
    // The failed load must not count as initialisation, so a getter still throws afterwards.
    EXPECT_THROW(info.majorVersion(), rt::Error);
}

TEST_F(RelInfo, ReadsTheReleaseAndEachLetRewritesTheFile) {
    // The blanks around the URL must survive reading, and the lower-case y must read as false.
    reply("<InstallInformation><installURL> https://dl/x </installURL><majorVersion>10</majorVersion>"
          "<minorVersion>1</minorVersion><patchNumber>0</patchNumber><doManualInstall>y</doManualInstall>"
          "<gracePeriods>-1</gracePeriods></InstallInformation>");
    clsRelInfoXML info;
    info.RetrieveXML(file());
    EXPECT_EQ(info.InstallURL(), QStringLiteral(" https://dl/x "));
    EXPECT_EQ(info.majorVersion() + QLatin1Char('.') + info.minorVersion() + QLatin1Char('.') + info.patchNumber(),
              QStringLiteral("10.1.0"));
    EXPECT_FALSE(info.DoManualInstall());  // only "Y"
    EXPECT_EQ(info.GracePeriods(), -1);
    info.setGracePeriods(2);
    info.setDoManualInstall(true);
    const QString written = QString::fromUtf8(folder.read(QStringLiteral("CurRelInfo.xml")));
    // The reply was written without an XML declaration, so finding one shows that the setters
    // rewrote the file.
    EXPECT_TRUE(written.startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(written.contains(QStringLiteral("<gracePeriods>2</gracePeriods>")));
    // A second object reads from disk, which proves that the new values were saved and not merely
    // held in memory by the first.
    clsRelInfoXML again;
    again.RetrieveXML(file());
    EXPECT_EQ(again.GracePeriods(), 2);
    EXPECT_TRUE(again.DoManualInstall());
}

TEST_F(RelInfo, AReplyWithoutInstallInformationLoadsButEveryGetFails) {
    // This is well-formed XML, so loading succeeds and the initialisation check passes. The
    // getters fail later, when their element is not found.
    reply("<ack/>");
    clsRelInfoXML info;
    info.RetrieveXML(file());
    EXPECT_THROW(info.InstallURL(), rt::Error);
    EXPECT_THROW(info.GracePeriods(), rt::Error);
}

}  // namespace
}  // namespace QNMTState::testing
