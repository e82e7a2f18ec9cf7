// The browser's own check of a server's chain against the installation's extra authority:
// what the web engine asks when the system's store does not know the server.
#include "devserver/tests/TestCertificates.h"
#include "platform/browser/ExtraTrust.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The two certificate sets are made separately, each with its own authority, and the setting names
// only the first authority. That makes `others` a well-formed chain whose one difference is who
// signed it.
struct ExtraAuthority : ::testing::Test {
    void SetUp() override {
        ours = devserver::testing::makeTestCertificates(temp.file("ours"));
        others = devserver::testing::makeTestCertificates(temp.file("others"));
        qputenv("QUILLON_CA_FILE", ours.caFile.toLocal8Bit());
    }
    // The environment belongs to the whole process, so the variable is cleared after each test;
    // otherwise a later test would inherit a path into a folder that is gone.
    void TearDown() override { qunsetenv("QUILLON_CA_FILE"); }
    static QList<QSslCertificate> chainOf(const devserver::testing::TestCertificates& files) {
        return QSslCertificate::fromPath(files.certificateFile);
    }
    testsupport::TempFolder temp;
    devserver::testing::TestCertificates ours, others;
};

TEST_F(ExtraAuthority, TrustsOnlyAServerItSignedUnderTheNameItWasGiven) {
    EXPECT_TRUE(browser::trustedByExtraCa(chainOf(ours), "127.0.0.1"));
    EXPECT_TRUE(browser::trustedByExtraCa(chainOf(ours), "localhost"));
    EXPECT_FALSE(browser::trustedByExtraCa(chainOf(ours), "example.org")) << "another name";
    EXPECT_FALSE(browser::trustedByExtraCa(chainOf(ours), "10.0.0.1")) << "another address";
    EXPECT_FALSE(browser::trustedByExtraCa(chainOf(others), "127.0.0.1")) << "another authority's server";
    // The chain here is the authority's own certificate, so meeting the configured certificate in
    // a chain is not enough to be trusted as a server.
    EXPECT_FALSE(browser::trustedByExtraCa(QSslCertificate::fromPath(ours.caFile), "127.0.0.1"))
        << "the authority itself is no server";
    // An empty chain has no server certificate to judge, and the answer must be a plain false.
    EXPECT_FALSE(browser::trustedByExtraCa({}, "127.0.0.1"));
}

TEST_F(ExtraAuthority, WithoutTheSettingOrItsFileNothingIsTrusted) {
    // Proves first that this chain passes, so the refusals below can only come from the changed
    // setting.
    ASSERT_TRUE(browser::trustedByExtraCa(chainOf(ours), "127.0.0.1")) << "the server the setting's authority signed";
    qunsetenv("QUILLON_CA_FILE");
    EXPECT_FALSE(browser::trustedByExtraCa(chainOf(ours), "127.0.0.1"));
    // The setting now names a file that does not exist. The earlier success in the same process
    // must not be remembered.
    qputenv("QUILLON_CA_FILE", temp.file("missing.pem").toLocal8Bit());
    EXPECT_FALSE(browser::trustedByExtraCa(chainOf(ours), "127.0.0.1"));
}

}  // namespace
