// A full disk under the download folder while Get Next fills the cache: one box says the
// disk is full and the cache stops, instead of a box per dictation; once there is room,
// Get Next downloads and opens a dictation.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kDiskFull = QStringLiteral("^The disk that holds .*/Downloads is full: ");

TEST_F(Road, AFullDiskStopsTheCacheWithOneBoxUntilThereIsRoom) {
    expectError(4, QStringLiteral("^Communications Error \\(internal msg\\)\\.  icError: Error downloading utterance \\d+ \\.pcm file\\. Error 57\\. "));
    qputenv("QUILLON_RUN_SETUP_ONLY", "1");
    launchTheProgram();
    qunsetenv("QUILLON_RUN_SETUP_ONLY");
    ASSERT_TRUE(run->waitForExit(120000)) << runOutput().toStdString();
    run.reset();
    // A small file system of its own under the download folder, nearly full.
    const QString downloads = appFolder() + QStringLiteral("/Downloads");
    ASSERT_TRUE(QDir().mkpath(downloads));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=24m,mode=0700"), QStringLiteral("tmpfs"), downloads}) != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    const auto unmounted = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), downloads}); });
    const QString filler = downloads + QStringLiteral("/filler.bin");
    {
        // Written to the last byte, then a few pages given back: room for small files only.
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        while (file.write(block) == block.size() && file.flush()) {
        }
        file.close();
        ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - 32 * 1024));
    }

    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    // Get Next fills the cache: every download fails on the full disk.
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kDiskFull, QStringLiteral("Return")));
    // The boxes shown, each once in the log of boxes.
    const auto boxesLogged = [&](const QByteArray& text) {
        return readAll(appFolder() + QStringLiteral("/Logs/PossibleErrors.log")).count("MSGBOX: " + text);
    };
    // The cache waits: no other box comes meanwhile.
    EXPECT_FALSE(waitFor([&] { return !x->waitForWindow(QStringLiteral("."), 0, {window}).isEmpty(); }, 8000))
        << "another box: " << whatShows();
    EXPECT_EQ(boxesLogged("The disk that holds "), 1);
    EXPECT_EQ(boxesLogged("Database request completed."), 0);

    ASSERT_TRUE(QFile::remove(filler));
    EXPECT_FALSE(getNext().isEmpty()) << "with room again, Get Next opened nothing";
    EXPECT_EQ(boxesLogged("The disk that holds "), 1);
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

}  // namespace
