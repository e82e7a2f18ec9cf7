/*
 * Checks what the private-file functions leave on a real disk: modes, inodes, bytes and directory
 * listings. Tests mostly set the scene with plain file calls, write through the functions under
 * test, and read the result back independently of them. Tests on the OpenUmask fixture clear the
 * umask first, so a private mode has to come from the code under test. The umask, the environment
 * and the registry folder belong to the whole process, so a change made there outlasts its test
 * unless it is put back.
 */
#include "platform/runtime/tests/ErrorOf.h"
#include "platform/win/IniFiles.h"
#include "platform/win/MessageChannel.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Registry.h"
#include "platform/win/ReplaceFile.h"
#include "platform/win/RuntimeFolder.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace win;

namespace {

// Follows links, as stat does, and keeps the permission, setuid, setgid and sticky bits. A path
// that cannot be examined answers mode_t(-1), which equals none of the modes compared here, so a
// missing file fails a check instead of slipping through.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// Runs the test under a umask of 000, where files would otherwise be world-writable.
class OpenUmask : public ::testing::Test {
protected:
    // umask returns the mask it replaces, which TearDown needs. With mask 0 a file created with
    // 0666 stays 0666; the common 022 would turn it into 0644 and partly hide a missing
    // restriction.
    void SetUp() override { m_previous = ::umask(0); }
    // The mask is process-wide, so without this, later tests in the same program would run with 0.
    void TearDown() override { ::umask(m_previous); }
    testsupport::TempFolder folder;

private:
    mode_t m_previous = 022;
};

TEST_F(OpenUmask, DataFilesAndFoldersAreMadePrivate) {
    const QString deep = folder.file(QStringLiteral("Logs/Errors/Deep"));
    ASSERT_TRUE(makePrivateFolder(deep));
    // The levels made on the way are checked as well as the last one, since an open parent would
    // let others list what lies in it.
    for (const char* made : {"Logs", "Logs/Errors", "Logs/Errors/Deep"})
        EXPECT_EQ(modeOf(folder.file(QString::fromLatin1(made))), 0700u) << made;

    ASSERT_TRUE(replaceFileAtomically(deep + QStringLiteral("/record.cfg"), "<a/>"));
    EXPECT_EQ(modeOf(deep + QStringLiteral("/record.cfg")), 0600u);

    QFile log(deep + QStringLiteral("/trace.log"));
    ASSERT_TRUE(openPrivate(log, QIODevice::WriteOnly | QIODevice::Append));
    log.write("line\r\n");
    log.close();
    EXPECT_EQ(modeOf(log.fileName()), 0600u);

    const QString detail = deep + QStringLiteral("/detail.log");
    // The first append makes the file and the second extends it; the text read back below shows
    // both lines in order.
    EXPECT_EQ(appendPrivate(detail, "one\r\n"), Appended::Whole);
    EXPECT_EQ(appendPrivate(detail, "two\r\n"), Appended::Whole);
    EXPECT_EQ(modeOf(detail), 0600u);
    EXPECT_EQ(folder.read(QStringLiteral("Logs/Errors/Deep/detail.log")), "one\r\ntwo\r\n");
    // Appending does not make a missing folder, and the answer tells a file that never opened from
    // one written in part.
    EXPECT_EQ(appendPrivate(folder.file(QStringLiteral("NoFolder/detail.log")), "x"), Appended::NotOpened);

    const QString ini = folder.file(QStringLiteral("Session.ini"));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"), ini));
    EXPECT_EQ(modeOf(ini), 0600u);

    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Norvane\\Modes"), KEY_ALL_ACCESS, &key), 0);
    // The explicit length of 2 keeps the terminating zero in the value; built from the plain
    // literal, the array would stop after the x.
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("V"), REG_SZ, QByteArray("x\0", 2)), 0);
    RegCloseKey(key);
    EXPECT_EQ(modeOf(registryFolder()), 0700u);
    EXPECT_EQ(modeOf(registryFolder() + QStringLiteral("/HKCU.hive")), 0600u);
}

TEST_F(OpenUmask, AReplacedFileKeepsItsModeAndAFolderThatExistsIsLeftAlone) {
    const QString shared = folder.file(QStringLiteral("shared"));
    // With the umask at 0, mkdir gives exactly 0755. That differs from the 0700 of a folder made
    // privately, so finding it again shows that the call changed nothing.
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0755), 0);
    ASSERT_TRUE(makePrivateFolder(shared));
    EXPECT_EQ(modeOf(shared), 0755u);
    const QString file = shared + QStringLiteral("/options.xml");
    folder.write(QStringLiteral("shared/options.xml"), "old");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    ASSERT_TRUE(replaceFileAtomically(file, "new"));
    // A new file would get 0600, so 0640 can only have been carried over from the file that was
    // replaced.
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(folder.read(QStringLiteral("shared/options.xml")), "new");
    ASSERT_EQ(appendPrivate(file, " and more"), Appended::Whole);
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(folder.read(QStringLiteral("shared/options.xml")), "new and more");
    // A link gives way to a file of its own with the mode of the file it names.
    const QString link = shared + QStringLiteral("/linked.xml");
    ASSERT_EQ(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(replaceFileAtomically(link, "its own"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    // modeOf follows links, but the check above has shown that this is no longer one, so the 0640
    // is the new file's own.
    EXPECT_EQ(modeOf(link), 0640u);
    // Unchanged bytes show that the write did not go through the link into the file it named.
    EXPECT_EQ(folder.read(QStringLiteral("shared/options.xml")), "new and more");
}

TEST(PrivateFiles, TheNextWriteRemovesTheTemporariesAKilledWriterLeft) {
    testsupport::TempFolder folder;
    // What writers killed mid-save left, one temporary still held by a live writer, and
    // files that only look alike.
    // Any draw of the name maker's alphabet is a temporary, all lower case ones too.
    const QStringList stale = {QStringLiteral("t.ini.Ab3xYz"), QStringLiteral("t.ini.q9Rt2W"),
                               QStringLiteral("t.ini.jmbcpv"), QStringLiteral("t.ini.QWERTY")};
    // These miss the pattern of target name, dot and six ASCII letters or digits: "back-up" has a
    // hyphen and seven characters, "Ab3xYzz" has seven, "lock" has four, "ab_cde" has an
    // underscore, one has an accented letter, and one belongs to u.ini instead of t.ini.
    const QStringList kept = {QStringLiteral("t.ini.back-up"), QStringLiteral("t.ini.Ab3xYzz"),
                              QStringLiteral("u.ini.Ab3xYz"), QStringLiteral("t.ini.lock"),
                              QStringLiteral("t.ini.ab_cde"), QStringLiteral("t.ini.abcd\u00e9f")};
    for (const QString& name : stale + kept) folder.write(name, "partial");
    const QString live = folder.file(QStringLiteral("t.ini.Lv7Wrt"));
    folder.write(QStringLiteral("t.ini.Lv7Wrt"), "in progress");
    // An flock belongs to the open file description, not to the process, so this descriptor counts
    // as another writer even though the same process makes the write below.
    const int held = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"),
                                          folder.file(QStringLiteral("t.ini"))));
    for (const QString& name : stale) EXPECT_FALSE(QFile::exists(folder.file(name))) << qPrintable(name);
    for (const QString& name : kept) EXPECT_TRUE(QFile::exists(folder.file(name))) << qPrintable(name);
    // This name fits the pattern as well as the stale ones do; the held lock is what sets it
    // apart.
    EXPECT_TRUE(QFile::exists(live));
    ::close(held);

    // The hive's writer goes through the same replacement.
    ASSERT_TRUE(makePrivateFolder(registryFolder()));
    // It has to exist before the key is created, because creating the key is what writes the hive
    // and so triggers the search for left-overs.
    const QString leftOver = registryFolder() + QStringLiteral("/HKCU.hive.Zq81Kp");
    // The unnamed QFile closes at the end of the statement and leaves an empty file that nobody
    // has locked.
    QFile(leftOver).open(QIODevice::WriteOnly);
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Left"), KEY_ALL_ACCESS, &key), 0);
    RegCloseKey(key);
    EXPECT_FALSE(QFile::exists(leftOver));
    // The six question marks match any six characters after the dot, so this also finds a
    // temporary that the hive's own write might have left.
    const QStringList remaining =
        QDir(registryFolder()).entryList({QStringLiteral("HKCU.hive.??????")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(remaining.isEmpty()) << qPrintable(remaining.join(u' '));
}

// Threads race to a file's first replace: the dead writers' temporaries still go, and no
// thread's search takes another's live temporary.
TEST(PrivateFiles, ThreadsReplacingFilesAtOnceAllSucceedAndLeaveNoTemporary) {
    testsupport::TempFolder folder;
    const QStringList files = {QStringLiteral("a.cfg"), QStringLiteral("b.cfg")};
    for (const QString& name : files) folder.write(name + QStringLiteral(".Dead01"), "partial");
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 6; ++t)
        writers.emplace_back([&, t] {
            // The index (t + i) % 2 makes a thread alternate between the files, and neighbouring
            // threads start on different ones: thread 0 writes a, b, a and thread 1 writes b, a,
            // b. That gives 120 replaces, 60 for each file, with both files contended from the
            // start.
            for (int i = 0; i < 20; ++i)
                if (!replaceFileAtomically(folder.file(files[(t + i) % 2]), QByteArray::number(t * 100 + i))) ++failed;
        });
    // The joins come before the count and the listing are read, so no replace is still under way
    // then.
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failed, 0);
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // entryList sorts by name unless told otherwise, so it can be compared with the list as
    // written. Equality rules out the planted left-overs, new temporaries and hidden files in one
    // step.
    EXPECT_EQ(left, files) << qPrintable(left.join(u' '));
}

// Below a folder that keeps spares, a file replaced again and again comes to swap between
// two inodes and makes no new one; a reader that opened it before a replace reads the old
// bytes whole; a file with another name, or one grown past the spares' size, keeps none and
// its other name keeps its bytes; threads at once leave one spare a file; the spares go
// with the folder's object, and none is kept outside it.
TEST(PrivateFiles, ASparedFolderSwapsEachFileWithTheSpareItLeftAndTheSparesGoWithIt) {
    testsupport::TempFolder folder;
    const QString spared = folder.file(QStringLiteral("data")), outside = folder.file(QStringLiteral("other"));
    ASSERT_TRUE(makePrivateFolder(spared) && makePrivateFolder(outside));
    // A spare lies beside its file under a name that starts with a dot, so listing the dot files
    // of a folder counts its spares.
    const auto hidden = [](const QString& in) { return QDir(in).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden); };
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // lstat looks at the name itself and not at what a link leads to. A missing file answers 0.
    const auto inode = [](const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    {
        // The spares last as long as this object; the surrounding braces end it before the walk at
        // the end of the test.
        const SparesKeptBelow spares(spared);
        const QString status = spared + QStringLiteral("/q/status.txt");
        ASSERT_TRUE(makePrivateFolder(spared + QStringLiteral("/q")));
        // It is named like a spare but was left by someone else, so the replaces below have to
        // clear it away and not count it as theirs.
        folder.write(QStringLiteral("data/q/.status.txt.Dead01"), "a killed servlet's spare");
        QSet<ino_t> inodes;
        int reader = -1;
        // Long and short contents alternate: "CheckedOut by a longer holder0" is followed by
        // "Available1". Since an inode is written again later, old bytes left beyond the end of a
        // shorter text would show in the comparison.
        for (int i = 0; i < 6; ++i) {
            const QByteArray bytes = i % 2 ? QByteArray("Available") : QByteArray("CheckedOut by a longer holder");
            ASSERT_TRUE(replaceFileAtomically(status, bytes + QByteArray::number(i))) << i;
            EXPECT_EQ(bytesOf(status), bytes + QByteArray::number(i));
            inodes.insert(inode(status));
            // Opened after round 2 and read after round 3. The descriptor stays on the inode that
            // round 2 put in place, so it must still give the text ending in 2, not the
            // "Available3" now at the path.
            if (i == 2) reader = ::open(QFile::encodeName(status).constData(), O_RDONLY | O_CLOEXEC);
            if (i == 3) {
                char read[64] = {};
                EXPECT_EQ(QByteArray(read, int(::pread(reader, read, sizeof read, 0))), "CheckedOut by a longer holder2");
                ::close(reader);
            }
        }
        EXPECT_FALSE(QFile::exists(spared + QStringLiteral("/q/.status.txt.Dead01")));
        EXPECT_EQ(inodes.size(), 2u) << "the file and its spare, turn about";
        EXPECT_EQ(hidden(spared + QStringLiteral("/q")).size(), 1);
        // Without QDir::Hidden the listing passes over dot files, so a program that lists the
        // folder in the plain way sees status.txt alone.
        EXPECT_TRUE(QDir(spared + QStringLiteral("/q")).entryList(QDir::Files) == QStringList{QStringLiteral("status.txt")});

        // Another name of the file keeps its bytes; a file past the spares' size leaves none.
        const QString linked = spared + QStringLiteral("/linked.txt"), large = spared + QStringLiteral("/large.bin");
        ASSERT_TRUE(replaceFileAtomically(linked, "first"));
        ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(spared + QStringLiteral("/alias.txt")).constData()), 0);
        // Two replaces are needed. The first takes linked.txt off the inode it shares with
        // alias.txt; if that inode were kept as a spare, the second would write into it and
        // "third" would appear under the other name.
        ASSERT_TRUE(replaceFileAtomically(linked, "second") && replaceFileAtomically(linked, "third"));
        EXPECT_EQ(bytesOf(spared + QStringLiteral("/alias.txt")), "first");
        EXPECT_EQ(bytesOf(linked), "third");
        // 2 << 20 is 2097152 bytes, or 2 MiB. The two contents differ, so the second replace
        // really displaces a file that could have been kept; the filter further down finds no
        // spare for it.
        ASSERT_TRUE(replaceFileAtomically(large, QByteArray(2 << 20, 'x')) && replaceFileAtomically(large, QByteArray(2 << 20, 'y')));
        EXPECT_EQ(bytesOf(large), QByteArray(2 << 20, 'y'));

        std::vector<std::thread> writers;
        // The 60 values written are all different (thread 2 writes 200 to 214), so a replace
        // cannot be passed over because the file already holds its bytes.
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([&, t] {
                for (int i = 0; i < 15; ++i) EXPECT_TRUE(replaceFileAtomically(spared + QStringLiteral("/shared.cfg"), QByteArray::number(t * 100 + i)));
            });
        for (std::thread& writer : writers) writer.join();
        const QStringList left = hidden(spared);
        EXPECT_EQ(left.filter(QStringLiteral(".shared.cfg.")).size(), 1) << qPrintable(left.join(u' '));
        EXPECT_TRUE(left.filter(QStringLiteral(".large.bin.")).isEmpty());

        // A spare someone else removed is made again.
        for (const QString& name : hidden(spared + QStringLiteral("/q"))) QFile::remove(spared + QStringLiteral("/q/") + name);
        // The loop above has deleted the spare behind the object's back, so this replace cannot
        // count on finding the one it left.
        ASSERT_TRUE(replaceFileAtomically(status, "Available again"));
        EXPECT_EQ(bytesOf(status), "Available again");

        for (int i = 0; i < 3; ++i) ASSERT_TRUE(replaceFileAtomically(outside + QStringLiteral("/o.txt"), QByteArray::number(i)));
        // This is checked while the object still lives; after its end the spares are gone anyway
        // and an empty listing would prove nothing.
        EXPECT_TRUE(hidden(outside).isEmpty());
    }
    // The walk goes into subfolders because q had a spare of its own, and asks for hidden files
    // because those are what it looks for. section(u'/', -1) takes the last part of the path, so a
    // dot in a folder's name does not count.
    QDirIterator every(spared, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (every.hasNext()) EXPECT_FALSE(every.next().section(u'/', -1).startsWith(u'.')) << qPrintable(every.filePath());
}

struct FileState {
    ino_t inode = 0;
    timespec modified{};
};

// lstat describes a link itself and not its target. The link case needs that: it compares the
// link's inode with that of the file which takes its place.
FileState stateOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return {st.st_ino, st.st_mtim};
}

// Whether the replace wrote the file anew: its inode and modification time say so.
// Written or not, the file's time is now's, as readers that compare files by it expect.
TEST(PrivateFiles, AReplaceWithTheBytesTheFileHoldsKeepsItsInodeAndTakesTheTimeOfTheWrite) {
    // held is the content before the replace and replaced is what gets written. kind says whether
    // record.cfg stands alone, shares its inode with other.cfg or is a link to it, and rewritten
    // says whether another inode is expected afterwards.
    struct Case {
        const char* name;
        QByteArray held, replaced;
        enum { Alone, SecondName, Link } kind;
        bool rewritten;
    };
    // The inode stays only where the bytes are equal and the file has a single name. The
    // 200000-byte pair that differs in its last byte catches a comparison that stops early. For
    // the second name and the link, equal bytes are not enough, because the result has to be a
    // file independent of other.cfg.
    const Case cases[] = {
        {"the same bytes", "<a>1</a>", "<a>1</a>", Case::Alone, false},
        {"empty and empty", "", "", Case::Alone, false},
        {"other bytes of the same size", "<a>1</a>", "<a>2</a>", Case::Alone, true},
        {"a longer content", "<a>1</a>", "<a>1</a>\n", Case::Alone, true},
        {"the same large bytes", QByteArray(200000, 'x'), QByteArray(200000, 'x'), Case::Alone, false},
        {"large bytes differing at the end", QByteArray(200000, 'x'), QByteArray(199999, 'x') + 'y', Case::Alone, true},
        {"a file with a second name gets an inode of its own", "same", "same", Case::SecondName, true},
        {"a link becomes a file", "same", "same", Case::Link, true},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        const QString file = folder.file(QStringLiteral("record.cfg")), other = folder.file(QStringLiteral("other.cfg"));
        const QByteArray encoded = QFile::encodeName(file), otherEncoded = QFile::encodeName(other);
        if (c.kind == Case::Link) {
            folder.write(QStringLiteral("other.cfg"), c.held);
            ASSERT_EQ(::symlink(otherEncoded.constData(), encoded.constData()), 0);
        } else {
            folder.write(QStringLiteral("record.cfg"), c.held);
            if (c.kind == Case::SecondName) {
                ASSERT_EQ(::link(encoded.constData(), otherEncoded.constData()), 0);
            }
        }
        // A time long past, so that the write's time shows without waiting for the clock.
        const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
        // AT_SYMLINK_NOFOLLOW puts the old time on the link itself, which is the object stateOf
        // reads before and after.
        ASSERT_EQ(::utimensat(AT_FDCWD, encoded.constData(), past, AT_SYMLINK_NOFOLLOW), 0);
        const FileState before = stateOf(file);

        ASSERT_TRUE(replaceFileAtomically(file, c.replaced)) << c.name;
        const FileState after = stateOf(file);
        // Comparing two booleans makes a case fail for a needless rewrite as well as for a missing
        // one.
        EXPECT_EQ(after.inode != before.inode, c.rewritten) << c.name;
        EXPECT_NE(after.modified.tv_sec, past[1].tv_sec) << c.name;
        EXPECT_EQ(folder.read(QStringLiteral("record.cfg")), c.replaced) << c.name;
        EXPECT_TRUE(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink()) << c.name;
        if (c.kind != Case::Alone) {
            EXPECT_EQ(folder.read(QStringLiteral("other.cfg")), c.held) << c.name;
        }
    }
}

// Appends keep the file open: one rotated away or removed meanwhile gets no more lines,
// the file made at its path in its place gets them, and another writer's lines stay whole.
TEST(PrivateFiles, AppendsGoToTheFileAtThePathAfterARotationOrARemoval) {
    testsupport::TempFolder folder;
    const QString log = folder.file(QStringLiteral("detail.log"));
    ASSERT_EQ(appendPrivate(log, "one\n"), Appended::Whole);
    {
        // This is a second descriptor on the same file, as another program would have. Append mode
        // puts its line at the current end, and the next appendPrivate must add after it without
        // overwriting.
        QFile other(log);
        ASSERT_TRUE(other.open(QIODevice::Append));
        other.write("other\n");
    }
    ASSERT_EQ(appendPrivate(log, "two\n"), Appended::Whole);
    // A rename keeps the inode, so a descriptor kept from the earlier appends would go on writing
    // into detail.old. "three" must go into a newly made detail.log instead.
    ASSERT_TRUE(QFile::rename(log, folder.file(QStringLiteral("detail.old"))));
    ASSERT_EQ(appendPrivate(log, "three\n"), Appended::Whole);
    // The removal takes "three" with it, which is why detail.log holds nothing but "four" at the
    // end.
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_EQ(appendPrivate(log, "four\n"), Appended::Whole);
    EXPECT_EQ(folder.read(QStringLiteral("detail.old")), "one\nother\ntwo\n");
    EXPECT_EQ(folder.read(QStringLiteral("detail.log")), "four\n");
    EXPECT_EQ(modeOf(log), 0600u);
}

TEST(PrivateFiles, CopiesReplaceTheirTargetsWithTheSourcesBytesAndModeAndLeaveNoTemporary) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Originals"))));
    QByteArray wave(300000, Qt::Uninitialized);
    // The bytes run through all 256 values before they repeat, so lost or misplaced pieces of the
    // copy are likely to show in the comparison.
    for (qsizetype i = 0; i < wave.size(); ++i) wave[i] = char(i * 7);
    folder.write(QStringLiteral("Local_7.wav"), wave);
    folder.write(QStringLiteral("Local_7.wal"), "1 word 0.00 0.32\n");
    // It is longer than its replacement, so a copy written over it without cutting it short would
    // leave old text at the end.
    folder.write(QStringLiteral("Originals/Local_7.wal"), "an older word list, longer than the new one\n");
    ::chmod(QFile::encodeName(folder.file(QStringLiteral("Local_7.wal"))).constData(), 0640);
    const auto pair = [&](const char* name) {
        return std::pair{folder.file(QLatin1String(name)), folder.file(QStringLiteral("Originals/") + QLatin1String(name))};
    };
    // The answers come one for each pair, in the order given. Local_7.cfg was never written, so
    // the third is false, and its failure leaves the two successful copies in place.
    const std::vector<bool> made = copyFilesDurably({pair("Local_7.wav"), pair("Local_7.wal"), pair("Local_7.cfg")});
    EXPECT_EQ(made, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(folder.read(QStringLiteral("Originals/Local_7.wav")), wave);
    EXPECT_EQ(folder.read(QStringLiteral("Originals/Local_7.wal")), "1 word 0.00 0.32\n");
    EXPECT_EQ(modeOf(folder.file(QStringLiteral("Originals/Local_7.wal"))), 0640u);
    // The listing is sorted by name, so .wal comes before .wav. The failed pair adds no entry,
    // neither an empty target nor a temporary.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("Originals"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("Local_7.wal"), QStringLiteral("Local_7.wav")}));
}

// A batch changes when the folders are synced, never what a reader finds: each replace is
// in place when it returns, one that fails leaves the file as it was, and no temporary stays.
TEST(PrivateFiles, ABatchLeavesEachFileWholeWithItsNewOrOldBytesAndNoTemporary) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Logs"))));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("Downloads/Local_7.cfg"))));  // a folder: no file replaces it
    folder.write(QStringLiteral("LoginSpecific.xml"), "<old/>");
    folder.write(QStringLiteral("Logs/Session.ini"), "[SessionStats]\r\nA=1\r\n");
    {
        // Batches may nest: the inner one ends while this one is still open. Files are read inside
        // the outer batch, after the inner one and after both, to show that their content never
        // waits for a batch to end.
        const ReplaceBatch outer;
        ASSERT_TRUE(replaceFileAtomically(folder.file(QStringLiteral("CurrentUtteranceID.txt")), "7\r\n"));
        EXPECT_EQ(folder.read(QStringLiteral("CurrentUtteranceID.txt")), "7\r\n");
        {
            const ReplaceBatch inner;
            EXPECT_TRUE(replaceFileAtomically(folder.file(QStringLiteral("LoginSpecific.xml")), "<new/>"));
            // This fails because a folder stands at the target, and the next because the folder
            // above the target is missing. Neither undoes the replace made before it in the same
            // batch or stops the later one in the outer batch.
            EXPECT_FALSE(replaceFileAtomically(folder.file(QStringLiteral("Downloads/Local_7.cfg")), "<record/>"));
            EXPECT_FALSE(replaceFileAtomically(folder.file(QStringLiteral("Missing/detail.xml")), "<detail/>"));
        }
        EXPECT_EQ(folder.read(QStringLiteral("LoginSpecific.xml")), "<new/>");
        ASSERT_TRUE(replaceFileAtomically(folder.file(QStringLiteral("Logs/Session.ini")), "[SessionStats]\r\nA=2\r\n"));
    }
    EXPECT_EQ(folder.read(QStringLiteral("CurrentUtteranceID.txt")), "7\r\n");
    EXPECT_EQ(folder.read(QStringLiteral("LoginSpecific.xml")), "<new/>");
    EXPECT_EQ(folder.read(QStringLiteral("Logs/Session.ini")), "[SessionStats]\r\nA=2\r\n");
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Downloads/Local_7.cfg"))).isDir());
    // The failed replace must not have made the folder it lacked.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Missing"))));
    // The filter looks for a dot and six letters or digits at the end of a name, the form of a
    // temporary. The real names do not match, as their endings are three characters long.
    for (const char* place : {"", "/Logs", "/Downloads"})
        EXPECT_EQ(QDir(folder.path() + QLatin1String(place)).entryList(QDir::Files).filter(QRegularExpression(
                      QStringLiteral("\\.[A-Za-z0-9]{6}$"))),
                  QStringList())
            << place;
}

TEST_F(OpenUmask, TheMessageSocketIsPrivateAndOtherThreadsKeepTheirUmask) {
    // Another thread creates files all the while: none may come out with a narrower mode.
    std::atomic<bool> stop{false};
    std::atomic<int> narrowed{0};
    const QByteArray probe = QFile::encodeName(folder.file(QStringLiteral("probe")));
    std::thread creator([&] {
        // With the umask at 0, a request for 0666 has to give exactly 0666. O_EXCL and the unlink
        // at the end make it a new file in each round; an old one would keep its mode and hide a
        // umask narrowed in the meantime.
        while (!stop) {
            const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            struct stat st {};
            if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0666) ++narrowed;
            if (fd >= 0) ::close(fd);
            ::unlink(probe.constData());
        }
    });
    // A umask changed for just a moment is caught only if the other thread creates its file in
    // that moment, hence the many rounds.
    for (int i = 0; i < 300; ++i) {
        testsupport::TempFolder home;  // a runtime folder of its own: the listener starts anew
        detail::listenForMessages(detail::MessageSink{[](const detail::WireMessage&) {},
                                                      [](const detail::WireMessage&) { return LRESULT(0); }});
        // The socket is named after the process id, which is the same in all rounds; the new home
        // is what gives it a new path.
        const QString socket = runtimeFolder() + QStringLiteral("/sockets/") + QString::number(::getpid());
        ASSERT_EQ(modeOf(socket), 0600u);
    }
    stop = true;
    // Joining first means the creator's last file is counted before the total is read.
    creator.join();
    EXPECT_EQ(narrowed, 0);
}

// The choice is kept between calls: a variable set, changed or unset later must still move it.
TEST(RuntimeFolder, FollowsEachChangeOfTheVariablesThatChooseIt) {
    testsupport::TempFolder home;
    const QByteArray appData = qgetenv("QUILLON_APPDATA");
    // This is the folder expected while QUILLON_RUNTIME_DIR is unset or empty.
    const QString inside = QString::fromUtf8(appData) + QStringLiteral("/Norvane/QuillonMTV10/Runtime");
    const QString chosen = home.file(QStringLiteral("chosen"));
    const QString other = home.file(QStringLiteral("other"));
    struct Step {
        const char* runtimeDir;  // nullptr: unset
        QString expected;
    };
    // The order matters. The first four steps each need a different answer from the one before, so
    // an answer kept too long fails at the second step. The last gives an empty value, which must
    // count the same as unset.
    const Step steps[] = {{nullptr, inside}, {"chosen", chosen}, {"other", other}, {nullptr, inside}, {"", inside}};
    for (const Step& step : steps) {
        if (step.runtimeDir)
            qputenv("QUILLON_RUNTIME_DIR", *step.runtimeDir ? QFile::encodeName(home.file(step.runtimeDir)) : QByteArray());
        else
            qunsetenv("QUILLON_RUNTIME_DIR");
        EXPECT_EQ(runtimeFolder(), step.expected) << (step.runtimeDir ? step.runtimeDir : "unset");
        // modeOf answers mode_t(-1) for a missing folder, so for "chosen" and "other" this also
        // shows that asking for the folder made it.
        EXPECT_EQ(modeOf(step.expected), 0700u);
    }
    qunsetenv("QUILLON_RUNTIME_DIR");
}

TEST(ReplaceFile, AFailureRaisesTheRuntimesFileErrorAndLeavesAReadOnlyFileAsItIs) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("locked.cfg"), "old");
    // On POSIX a rename over a file needs write permission on the folder, not on the file. A bare
    // rename would therefore succeed here, and the expected error has to come from regard for the
    // file's own mode.
    QFile::setPermissions(folder.file(QStringLiteral("locked.cfg")), QFileDevice::ReadOwner);
    struct Case {
        QString path;
        int number;
    };
    std::vector<Case> cases = {{QString(), 75}, {folder.file(QStringLiteral("no/such/folder.cfg")), 76}};
    if (!QFileInfo(folder.file(QStringLiteral("locked.cfg"))).isWritable())  // root may write it
        cases.push_back({folder.file(QStringLiteral("locked.cfg")), 70});
    // errorOf gives the number of the error raised by the call, or 0 when it returns normally, as
    // the check with fresh.cfg uses it.
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { replaceFile(c.path, "new"); }), c.number) << qPrintable(c.path);
    EXPECT_EQ(folder.read(QStringLiteral("locked.cfg")), "old");
    EXPECT_EQ(errorOf([&] { replaceFile(folder.file(QStringLiteral("fresh.cfg")), "new"); }), 0);
    EXPECT_EQ(folder.read(QStringLiteral("fresh.cfg")), "new");
}

// A full disk is told as such, with the file's path, and the old file stays whole.
TEST(ReplaceFile, AFullDiskRaisesDiskFullWithThePath) {
    testsupport::TempFolder folder;
    // Declared after folder, so it is destroyed first and its mount point still exists at that
    // time.
    const testsupport::SmallDisk disk(folder.file(QStringLiteral("small")));
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    const QString record = folder.file(QStringLiteral("small/Local_101.cfg"));
    // The old content is written while there is still room, so that the failing replace has
    // something to preserve.
    replaceFile(record, "<Row/>");
    ASSERT_TRUE(disk.fill());
    try {
        replaceFile(record, QByteArray(8192, 'r'));
        // This is reached only when no error was raised; without it a silent success would skip
        // the checks in the handler.
        ADD_FAILURE() << "written on a full disk";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), rt::err::DiskFull);
        EXPECT_EQ(error.description(), QStringLiteral("Disk full: ") + record);
    }
    EXPECT_EQ(folder.read(QStringLiteral("small/Local_101.cfg")), "<Row/>");
}

}  // namespace
