/*
 * Checks how the uploader's command line becomes settings and how it is masked for the trace. Most
 * tests pass a line to bfnHaveGoodCommandLine and read the public fields it filled; mistakes the
 * run can live with are looked up in the logs instead.
 */
#include "UploaderFixture.h"
#include "tools/LogShipper/LaunchSettings.h"

#include <gtest/gtest.h>

namespace {
using logshipper::LaunchSettings;

TEST(LaunchSettings, TakesItsKeysInAnyCaseAndConvertsFlagsByTheRuntimesRule) {
    logshippertest::UploaderFixture fixture;
    struct Case {
        const char* line;
        bool good, postSession, showProgress;
    } cases[] = {
        {"logroot=Mar07_1405", true, false, false},
        {"LOGROOT=Mar07_1405 POSTSESSION=yes", true, false, false},
        {"LOGROOT=Mar07_1405 POSTSESSION=1", true, true, false},
        {"LOGROOT=Mar07_1405 PostSession=TRUE", true, true, false},
        {"LOGROOT=Mar07_1405 POSTSESSION=TRUE POSTSESSION=maybe", true, true, false},
        {"POSTSESSION=TRUE", false, true, false},
        {"LOGROOT=Mar07_1405 ShowProgress=True", true, false, true},
        {"LOGROOT=Mar07_1405 SHOWPROGRESS=-1 SHOWPROGRESS=no", true, false, true},
        {"LOGROOT=Mar07_1405 SHOWPROGRESS=False", true, false, false},
    };
    // "1", "-1" and "TRUE" in any case set a flag, while "yes" does not convert and leaves it as
    // it was. So TRUE followed by "maybe" stays true. A line without LOGROOT is refused, yet its
    // flags are still taken.
    for (const Case& c : cases) {
        LaunchSettings settings;
        EXPECT_EQ(settings.bfnHaveGoodCommandLine(c.line), c.good) << c.line;
        EXPECT_EQ(settings.postSession, c.postSession) << c.line;
        EXPECT_EQ(settings.showProgress, c.showProgress) << c.line;
        // No row passes an application id, so this is the default.
        EXPECT_EQ(settings.applicationId, "5");
    }
}

TEST(LaunchSettings, SplitsTheServletAddressIntoHostAndPath) {
    logshippertest::UploaderFixture fixture;
    LaunchSettings settings;
    // The host ends at the first slash after "//", and the path keeps that slash: "h" and
    // "/site/servlet/X".
    settings.bfnHaveGoodCommandLine("LOGROOT=Mar07_1405 CURRENTSERVLETURL=https://h/site/servlet/X");
    EXPECT_EQ(settings.url, "h");
    EXPECT_EQ(settings.servletAddress, "/site/servlet/X");
    EXPECT_TRUE(fixture.log().contains("URL = h. ServletAddress: /site/servlet/X"));

    // Without "//" the split fails: logged, and host and path stay empty.
    LaunchSettings bad;
    // A failed split does not refuse the line; LOGROOT is enough for that.
    EXPECT_TRUE(bad.bfnHaveGoodCommandLine("LOGROOT=Mar07_1405 CURRENTSERVLETURL=h/site/servlet/X"));
    EXPECT_EQ(bad.url, "");
    EXPECT_EQ(bad.servletAddress, "");
    EXPECT_TRUE(QString::fromUtf8(fixture.folder().read("summary.log")).contains("GetURLParts"));
}

TEST(LaunchSettings, ReportsAnUnknownKeyAndGoesOn) {
    logshippertest::UploaderFixture fixture;
    LaunchSettings settings;
    // The unknown key stands first on purpose: LOGROOT behind it must still be read.
    EXPECT_TRUE(settings.bfnHaveGoodCommandLine("COLOUR=red LOGROOT=Mar07_1405"));
    EXPECT_TRUE(settings.unexpectedKey);
    EXPECT_EQ(settings.logRoot, "Mar07_1405");
    // The background mode shows no box: the report goes to the errors log.
    EXPECT_TRUE(fixture.folder().read("appdata/Norvane/QuillonMTV10/Errors/detailErrors.log").contains("Unexpected parameter passed to LogShipper.exe: COLOUR"));
}

TEST(LaunchSettings, TheTracedLineHidesThePasswordEvenAnEmptyOne) {
    EXPECT_EQ(logshipper::sfnMaskedCommandLine("LOGROOT=a currentpassword=s3cret X=1", "s3cret"),
              "LOGROOT=a CURRENTPASSWORD=****** X=1");
    // The six stars are a fixed text, not one per character, and they appear even where there is
    // no password text to search for.
    EXPECT_EQ(logshipper::sfnMaskedCommandLine("LOGROOT=a CURRENTPASSWORD=", ""), "LOGROOT=a CURRENTPASSWORD=******");
}

}  // namespace
