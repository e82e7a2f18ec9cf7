// A full disk under the download folder: while Get Next fills the cache, one box says the
// disk is full and the cache stops, instead of a box per dictation; at Ctrl+S, at the upload
// and at the pending note's OK, one box says so each time and nothing is lost. Once there is
// room, all goes on.
#include "ProgramRoadFixture.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace roads;

const QString kDiskFull = QStringLiteral("^The disk that holds .*/Downloads is full: ");

// The download folder on a small file system of its own, mounted once the set-up has made the
// application folder, and unmounted once the program has ended.
class FullDisk : public Road {
protected:
    void SetUp() override {
        Road::SetUp();
        qputenv("QUILLON_RUN_SETUP_ONLY", "1");
        launchTheProgram();
        qunsetenv("QUILLON_RUN_SETUP_ONLY");
        ASSERT_TRUE(run->waitForExit(120000)) << runOutput().toStdString();
        run.reset();
        disk.emplace(appFolder() + QStringLiteral("/Downloads"), QStringLiteral("24m"));
        if (!disk->mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    }
    void TearDown() override {
        Road::TearDown();
        disk.reset();
    }
    // The boxes shown that begin so, each once in the log of boxes.
    qsizetype boxesLogged(const QByteArray& text) const {
        return readAll(appFolder() + QStringLiteral("/Logs/PossibleErrors.log")).count("MSGBOX: " + text);
    }
    // 101 opened, her words typed at its end, then the disk filled; the copies a full disk
    // stops are logged.
    void typeThenFillTheDisk() {
        expectError(2, QStringLiteral("^Disk full: .*/Downloads/"));
        ASSERT_NO_FATAL_FAILURE(startTheProgram());
        ASSERT_EQ(getNext(), kId);
        ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Kept on a full disk.")));
        ASSERT_TRUE(disk->fill());
    }
    const QString kId = QStringLiteral("101");
    std::optional<testsupport::SmallDisk> disk;
};

TEST_F(FullDisk, AFullDiskStopsTheCacheWithOneBoxUntilThereIsRoom) {
    expectError(4, QStringLiteral("^Communications Error \\(internal msg\\)\\.  icError: Error downloading utterance \\d+ \\.pcm file\\. Error 57\\. "));
    // Room for small files only.
    ASSERT_TRUE(disk->fill(32 * 1024));

    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    // Get Next fills the cache: every download fails on the full disk.
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kDiskFull, QStringLiteral("Return")));
    // The cache waits: no other box comes meanwhile.
    EXPECT_FALSE(waitFor([&] { return !x->waitForWindow(QStringLiteral("."), 0, {window}).isEmpty(); }, 8000))
        << "another box: " << whatShows();
    EXPECT_EQ(boxesLogged("The disk that holds "), 1);
    EXPECT_EQ(boxesLogged("Database request completed."), 0);

    ASSERT_TRUE(disk->makeRoom());
    EXPECT_FALSE(getNext().isEmpty()) << "with room again, Get Next opened nothing";
    EXPECT_EQ(boxesLogged("The disk that holds "), 1);
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

// The disk fills while she edits: Ctrl+S and the upload each say in one box that the disk is
// full and which folder, the document stays open with her words, and once there is room the
// upload stores them.
TEST_F(FullDisk, ASaveAndAnUploadOnAFullDiskSayItAndLoseNothing) {
    // The timer's copy, should it come meanwhile, is logged and told no more.
    ASSERT_NO_FATAL_FAILURE(typeThenFillTheDisk());
    const QString& id = kId;

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+s")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kDiskFull + QStringLiteral("your document could not be saved\\."),
                                   QStringLiteral("Return")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kDiskFull + QStringLiteral("dictation 101 could not be saved, so it was not uploaded\\."),
                                   QStringLiteral("Return")));
    EXPECT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << whatShows();
    EXPECT_EQ(boxesLogged("The disk that holds "), 2);
    EXPECT_EQ(boxesLogged("Error "), 0) << "a box of an error number";
    EXPECT_EQ(idInCaption(), id) << "the document closed";
    EXPECT_TRUE(documentText().contains(QStringLiteral("Kept on a full disk."))) << documentText().right(200).toStdString();
    EXPECT_TRUE(uploadedRtf(id).isEmpty()) << "an upload of what was not saved";

    ASSERT_TRUE(disk->makeRoom());
    EXPECT_TRUE(uploadAndReadTheStoredDocument(id).contains(QStringLiteral("if needed. Kept on a full disk.")));
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

// With auto-save off nothing is written before the upload's own record writes: its note and its
// mark meet the full disk before the save, and the pending note's OK before its dialog closes.
// Each is told in the one box, the dialog and the document stay open, and once there is room the
// upload stores her words with each note once.
TEST_F(FullDisk, WithAutoSaveOffTheRecordWritesOnAFullDiskSayItOnceAndLoseNothing) {
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("Auto Save"), QStringLiteral("TRUE"), QStringLiteral("FALSE")));
    ASSERT_NO_FATAL_FAILURE(typeThenFillTheDisk());
    const QString& id = kId;

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kDiskFull + QStringLiteral("dictation 101 could not be saved, so it was not uploaded\\."),
                                   QStringLiteral("Return")));
    EXPECT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << whatShows();

    ASSERT_TRUE(x->activate(window));
    ASSERT_NO_FATAL_FAILURE(writeAPendingNote(id, QStringLiteral("Medical Records"), QStringLiteral("Ask the doctor for the dose")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kDiskFull + QStringLiteral("Local_101\\.cfg could not be saved\\."),
                                   QStringLiteral("Return")));
    const QString title = QStringLiteral("^Pending note for dictation 101$");
    const QString note = x->waitForWindow(title, 0, {window});
    EXPECT_FALSE(note.isEmpty()) << "the pending note closed on the full disk";
    EXPECT_EQ(boxesLogged("The disk that holds "), 2);
    EXPECT_EQ(boxesLogged("Error "), 0) << "a box of an error number";
    EXPECT_EQ(idInCaption(), id) << "the document closed";
    EXPECT_TRUE(uploadedRtf(id).isEmpty()) << "an upload of what was not saved";

    ASSERT_TRUE(disk->makeRoom());
    ASSERT_TRUE(x->activate(note));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(title));
    ASSERT_TRUE(x->activate(window));
    EXPECT_TRUE(uploadAndReadTheStoredDocument(id).contains(QStringLiteral("if needed. Kept on a full disk.")));
    const QString holdNote = data() + QStringLiteral("/queue/101/holdNote.txt");
    ASSERT_TRUE(waitFor([&] { return readAll(holdNote).contains("Ask the doctor for the dose"); }, 30000)) << readAll(holdNote).toStdString();
    EXPECT_EQ(readAll(holdNote).count("uploaded the dictation without listening"), 1) << readAll(holdNote).toStdString();
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

}  // namespace
