/*
 * Checks what the housekeeping functions do to files on disk and what they hand to the diagnostics
 * program. The file tests lay out small log files under the fixture's application folder, call the
 * functions with that folder's path, and judge by which files are left and what was logged. The
 * remaining tests fill a LaunchSettings by hand or from a servlet address and look at the argument
 * list or the host derived from it.
 */
#include "UploaderFixture.h"
#include "platform/runtime/Clock.h"
#include "shared/toolkit/clsUploadParams.h"
#include "tools/LogShipper/Housekeeping.h"
#include "tools/LogShipper/LaunchSettings.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(Housekeeping, ErasesTheListedFilesInsideTheApplicationFolderOnly) {
    logshippertest::UploaderFixture fixture;
    const QString uploaded = fixture.write(fixture.logs() + "/Mar06_0900.zip");
    const QString outside = fixture.write(fixture.folder().file("home/notes.txt"));
    // The four lines cover a file to erase, one already gone, and the same outside file twice:
    // once by a path that starts in the log folder and climbs four levels with "..", once by its
    // plain path. A check of the path's beginning alone would let the climbing one through.
    fixture.write(fixture.app() + "/EraseLog.lst",
                  (uploaded + "\n" + fixture.logs() + "/gone.log\n" + fixture.logs() + "/../../../../home/notes.txt\n" + outside + "\n")
                      .toUtf8());
    logshipper::EraseUploadedLogs(fixture.app());
    EXPECT_FALSE(QFile::exists(uploaded));
    EXPECT_TRUE(QFile::exists(outside));
    // The list goes even though one entry was missing and two were refused, so those entries are
    // not tried again.
    EXPECT_FALSE(QFile::exists(fixture.app() + "/EraseLog.lst"));
    EXPECT_TRUE(fixture.log().contains(" while erasing " + fixture.logs() + "/gone.log"));
    EXPECT_TRUE(QString::fromUtf8(fixture.folder().read("summary.log")).contains("Erased " + uploaded));
}

TEST(Housekeeping, AnOldLogGoesAfterTwentyEightDays) {
    logshippertest::UploaderFixture fixture;
    const QDateTime now(QDate(2026, 3, 31), QTime(8, 0));
    // The fixed clock makes the ages below independent of the day the test runs; it holds until
    // the end of the test.
    const rt::ClockOverride clock([now] { return now; });
    const auto logAged = [&](const QString& name, int days) {
        const QString path = fixture.write(fixture.logs() + "/" + name);
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        // Qt sets a file's time only while the file is open. The extra hour puts each file just
        // past its whole number of days: with 28 days the time is 3 March 07:00, still kept, and
        // with 29 it is 2 March 07:00, which goes.
        file.setFileTime(now.addDays(-days).addSecs(-3600), QFileDevice::FileModificationTime);
        return path;
    };
    const QString kept = logAged("Mar03_0900.log", 28);
    const QString old = logAged("Mar02_0900.log", 29);
    // Well past the limit, but without the .log ending, so age alone must not remove it.
    const QString notALog = logAged("Mar01_0900.txt", 40);
    fixture.write(fixture.logs() + "/ErrorDetails.tab");
    logshipper::DestroyOldLogs(fixture.app());
    logshipper::DestroyObsoleteFiles(fixture.app());
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(notALog));
    EXPECT_FALSE(QFile::exists(fixture.logs() + "/ErrorDetails.tab"));
}

TEST(Housekeeping, TakesTheInstallerLogsAndLeavesOneWhoseNameIsTaken) {
    logshippertest::UploaderFixture fixture;
    const QString root = fixture.app();
    toolkit::clsUploadParams params;
    params.Init("Mar07_1405");
    logshipper::GetMSILogs(fixture.app(), params);  // no installer log folder: nothing happens
    EXPECT_EQ(params.UploadFileNodes().length(), 0);

    fixture.write(root + "/QuillonMSILogs/setup.log", "new install");
    fixture.write(root + "/QuillonMSILogs/patch.log", "second");
    fixture.write(fixture.logs() + "/patch.log", "already there");
    logshipper::GetMSILogs(fixture.app(), params);
    QStringList registered;
    for (const auto& node : params.UploadFileNodes()) registered << node.text();
    // The log whose name was taken is registered as well: the entry then stands for the file
    // already in the log folder, not for the installer's.
    EXPECT_EQ(registered, (QStringList{fixture.logs() + "/patch.log", fixture.logs() + "/setup.log"}));
    EXPECT_EQ(fixture.folder().read("appdata/Norvane/QuillonMTV10/Logs/setup.log"), "new install");
    EXPECT_EQ(fixture.folder().read("appdata/Norvane/QuillonMTV10/Logs/patch.log"), "already there");
    // The installer's copy stays where it was, so neither of the two texts is lost.
    EXPECT_TRUE(QFile::exists(root + "/QuillonMSILogs/patch.log"));
}

TEST(Housekeeping, TheDiagnosticsProgramGetsTheLocalUserAndNoPasswordOnItsLine) {
    logshippertest::UploaderFixture fixture;
    logshipper::LaunchSettings settings;
    settings.currentLogin = "mt1";
    settings.currentPassword = "up load";
    settings.url = "h";
    settings.servletAddress = "/servlet/X";
    const QStringList empty = logshipper::sarrfnDiagnosticsArguments(settings, "/l.log", logshipper::clsLocalSettings());
    // Without local options the two keys are still passed with empty values, which keeps every
    // argument at its place.
    EXPECT_EQ(empty, (QStringList{"Log=/l.log", "User=", "Institution=", "Login=mt1", "URL=h", "ServletAddress=/servlet/X"}));

    // The file lists option 58, the institution, before option 1, the user, while the arguments
    // come out the other way round: values are found by id, not by position.
    fixture.write(fixture.app() + "/LocalOptions.xml",
                  "<InfoResponse><Options><option><optionID>58</optionID><value>St Anne</value></option>"
                  "<option><optionID>1</optionID><value>jdoe</value></option></Options></InfoResponse>");
    const QStringList filled = logshipper::sarrfnDiagnosticsArguments(settings, "/l.log", logshipper::clsLocalSettings());
    EXPECT_EQ(filled.mid(1, 2), (QStringList{"User=jdoe", "Institution=St Anne"}));
    // Joining with a blank also finds a password that was split at its own blank into two
    // arguments.
    EXPECT_FALSE(filled.join(' ').contains("up load"));
}

// The dumps go over TLS to the diagnostics program's own port: a plain servlet address
// hands on its host alone, a TLS address its port too.
TEST(Housekeeping, TheDumpsGoToTheServletsHostAndATlsPortOnly) {
    struct Case {
        const char* servletUrl;
        const char* host;
    };
    const Case cases[] = {{"http://127.0.0.1:8642/servlet/X", "127.0.0.1"},
                          {"https://127.0.0.1:8643/servlet/X", "127.0.0.1:8643"},
                          {"https://service.example/servlet/X", "service.example"},
                          {"http://service.example/servlet/X", "service.example"}};
    for (const Case& c : cases) {
        logshipper::LaunchSettings settings;
        // sfnDumpHost gets nothing but the settings, so GetURLParts must keep enough of the
        // address there to tell a plain one from a TLS one.
        settings.GetURLParts(c.servletUrl);
        EXPECT_EQ(logshipper::sfnDumpHost(settings), c.host) << c.servletUrl;
    }
}

}  // namespace
