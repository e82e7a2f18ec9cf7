/*
 * Feeds command line pairs to AssignCommandLineParm, once through the parser and once directly,
 * and checks the settings, the log paths and what the summary log says of a pair that was passed
 * over. Settings are kept per component, so each test makes its own context and enters its scope
 * before the first call.
 */
#include "tools/downloader/ModDownloader.h"

#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened reads as empty, so a missing log shows up as a failed expectation.
QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

TEST(DownloaderCommandLine, EveryKeyIsTakenWhateverItsCase) {
    testsupport::TempFolder folder;
    QDir().mkpath(folder.file("Logs"));
    trace::Context downloader("NorvaneDownloader", "NorvaneDownloader");
    trace::ContextScope scope(downloader);
    const QString log = folder.file("Logs/Mar07_1405.log");

    // The unknown key stands last, after LOGFILE has set up the log in which its complaint is
    // looked for.
    modParseUtils::ParseCommandLine(QStringLiteral("downloadurl=https://updates.example/rel.zip LocalDownloadDir=") +
                                        folder.path() + QStringLiteral(" LOGFILE=") + log +
                                        QStringLiteral(" DownloadPatch=true Colour=blue"),
                                    ModDownloader::AssignCommandLineParm);

    const auto& s = ModDownloader::settings();
    EXPECT_EQ(s.downloadUrl, "https://updates.example/rel.zip");
    EXPECT_EQ(s.localDownloadDir, folder.path());
    EXPECT_TRUE(s.downloadPatch);
    const auto& logs = downloader.appTrace();
    EXPECT_EQ(logs.detailLogPath, log);
    // "Summary" goes in before the extension: Mar07_1405.log gives Mar07_1405Summary.log.
    EXPECT_EQ(logs.summaryLogPath, folder.file("Logs/Mar07_1405Summary.log"));
    EXPECT_EQ(logs.traceLevel, 3);
    EXPECT_TRUE(read(logs.summaryLogPath).contains("Unexpected parameter in command line: Colour"));
}

TEST(DownloaderCommandLine, AValueThatIsNoBooleanIsLoggedAndPassedOver) {
    testsupport::TempFolder folder;
    QDir().mkpath(folder.file("Logs"));
    trace::Context downloader("NorvaneDownloader", "NorvaneDownloader");
    trace::ContextScope scope(downloader);
    // Given first, so that the type mismatch below has a log to go to.
    ModDownloader::AssignCommandLineParm("LOGFILE", folder.file("Logs/Mar07_1405.log"));
    ModDownloader::AssignCommandLineParm("DOWNLOADPATCH", "maybe");
    // The setting keeps the false it starts with, and the call returns normally: the error is
    // logged, not passed on.
    EXPECT_FALSE(ModDownloader::settings().downloadPatch);
    const QString summary = read(downloader.appTrace().summaryLogPath);
    EXPECT_TRUE(summary.contains("ModDownloader.AssignCommandLineParm")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Error 13: Type mismatch")) << summary.toStdString();
}
