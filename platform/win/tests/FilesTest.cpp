/*
 * Checks Windows-style file calls against real files in a temporary folder where names differing
 * only in case can stand side by side. The tests cover lookup without regard to case, attributes
 * that outlast rewriting and moving, wildcard search, sharing between opens, and special folders,
 * free space and file times. The hidden attribute is kept as a separate dot file next to the file
 * it marks, so several checks look at what becomes of that mark. Failing calls report through the
 * last error, which is read before another call can replace it.
 */
#include "platform/win/Files.h"
#include "platform/win/KernelObjects.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace win;

namespace {

TEST(Files, ANameThatDiffersOnlyInCaseFindsTheExistingFile) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("Local_12.DOC"), "doc");
    folder.write(QStringLiteral("local_7AutoSave.doc"), "auto");
    // The result is the spelling found on disk, not the one asked for.
    EXPECT_EQ(findFileIgnoringCase(folder.file(QStringLiteral("Local_12.doc"))), folder.file(QStringLiteral("Local_12.DOC")));
    EXPECT_EQ(findFileIgnoringCase(folder.file(QStringLiteral("LOCAL_7AUTOSAVE.DOC"))),
              folder.file(QStringLiteral("local_7AutoSave.doc")));
    EXPECT_EQ(findFileIgnoringCase(folder.file(QStringLiteral("Local_13.doc"))), QString());
    // The exact name wins when both spellings exist.
    folder.write(QStringLiteral("Local_12.doc"), "other");
    EXPECT_EQ(findFileIgnoringCase(folder.file(QStringLiteral("Local_12.doc"))), folder.file(QStringLiteral("Local_12.doc")));
}

TEST(Files, TheHiddenAttributeStaysAcrossARewriteAndTravelsWithTheFile) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("LocalOptions.xml"), "<a/>");
    const QString file = folder.file(QStringLiteral("LocalOptions.xml"));
    EXPECT_EQ(GetFileAttributes(file) & FILE_ATTRIBUTE_HIDDEN, 0u);
    ASSERT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_HIDDEN));
    // The commit puts a new file in place of the old one, so an attribute tied to the old file
    // itself would be lost. It has to follow the name.
    QSaveFile rewrite(file);  // replaced by rename, as the system writes its files
    ASSERT_TRUE(rewrite.open(QIODevice::WriteOnly));
    rewrite.write("<b/>");
    ASSERT_TRUE(rewrite.commit());
    EXPECT_TRUE(GetFileAttributes(file) & FILE_ATTRIBUTE_HIDDEN);

    const QString moved = folder.file(QStringLiteral("Moved.xml"));
    ASSERT_TRUE(MoveFile(file, moved));
    EXPECT_TRUE(GetFileAttributes(moved) & FILE_ATTRIBUTE_HIDDEN);
    folder.write(QStringLiteral("LocalOptions.xml"), "<c/>");
    EXPECT_EQ(GetFileAttributes(file) & FILE_ATTRIBUTE_HIDDEN, 0u);  // a new file at the old name is not
    // A move does not overwrite: the target exists, so both files stay as they are.
    EXPECT_FALSE(MoveFile(file, moved));
    EXPECT_EQ(GetLastError(), error::ALREADY_EXISTS);

    // Setting attributes replaces the earlier ones instead of adding to them, so read-only alone
    // takes the hidden attribute away.
    ASSERT_TRUE(SetFileAttributes(moved, FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(moved) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), FILE_ATTRIBUTE_READONLY);
    // Clears read-only before the deletion, since Windows refuses to delete a read-only file.
    SetFileAttributes(moved, FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFile(moved));
    EXPECT_EQ(GetFileAttributes(moved), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), error::FILE_NOT_FOUND);
    // Hidden entries are listed too, so a mark left behind by the move or the deletion would show
    // up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files), QStringList{"LocalOptions.xml"});
}

// A file opened to be read tells the attributes (and the last error) GetFileAttributes
// tells of its path, and its size where it is a regular file.
TEST(Files, AFileOpenedToBeReadTellsWhatItsPathsAttributesTell) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("Plain.xml"), "<a/>");
    folder.write(QStringLiteral("Hidden_ü.xml"), "<hidden/>");
    ASSERT_TRUE(SetFileAttributes(folder.file(QStringLiteral("Hidden_ü.xml")), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(QFileInfo::exists(folder.file(QStringLiteral(".Hidden_ü.xml.hidden"))));  // the mark as stored
    folder.write(QStringLiteral("HiddenReadOnly.xml"), "<both/>");
    ASSERT_TRUE(SetFileAttributes(folder.file(QStringLiteral("HiddenReadOnly.xml")), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(QDir().mkdir(folder.file(QStringLiteral("Folder"))));
    const struct {
        const char* name;
        DWORD attributes;
        // Bytes written above, for example 4 for "<a/>"; -1 stands for a folder or a path that
        // cannot be opened.
        qint64 size;
    } cases[] = {
        {"Plain.xml", FILE_ATTRIBUTE_ARCHIVE, 4},
        {"Hidden_ü.xml", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, 9},
        {"HiddenReadOnly.xml", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, 7},
        {"Folder", FILE_ATTRIBUTE_DIRECTORY, -1},
        {"Missing.xml", INVALID_FILE_ATTRIBUTES, -1},
        {"Missing/Missing.xml", INVALID_FILE_ATTRIBUTES, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One name holds a letter outside ASCII, so its bytes must be read as UTF-8 to give the
        // name written above.
        const QString path = folder.file(QString::fromUtf8(c.name));
        // Cleared so that an error left by an earlier case cannot pass for one set by this open.
        SetLastError(0);
        const FileToRead file(path);
        // Kept at once, because the GetFileAttributes call below sets the last error that this
        // value is compared with.
        const DWORD opened = GetLastError();
        EXPECT_EQ(file.attributes(), c.attributes);
        EXPECT_EQ(file.attributes(), GetFileAttributes(path));
        EXPECT_EQ(opened, GetLastError());
        EXPECT_EQ(file.size(), c.size);
        // A folder gives a valid descriptor as well; only the missing paths give none.
        EXPECT_EQ(file.fd() >= 0, c.attributes != INVALID_FILE_ATTRIBUTES);
    }
    SetFileAttributes(folder.file(QStringLiteral("HiddenReadOnly.xml")), FILE_ATTRIBUTE_NORMAL);
}

TEST(Files, SearchMatchesWildcardsWithoutRegardToCase) {
    testsupport::TempFolder folder;
    for (const char* name : {"Mar07_1405.log", "mar07_1405Summary.LOG", "Mar07_1405.txt", "Other.log"})
        folder.write(QString::fromLatin1(name), "x");
    QDir().mkdir(folder.file(QStringLiteral("Mar07_dir.log")));
    SetFileAttributes(folder.file(QStringLiteral("Other.log")), FILE_ATTRIBUTE_HIDDEN);
    QStringList names;
    for (const FindData& f : findFiles(folder.file(QStringLiteral("MAR07_*.log")))) names << f.fileName;
    // The order is part of the check: upper case sorts before lower case, so "Mar07_dir.log" comes
    // ahead of "mar07_1405Summary.LOG".
    EXPECT_EQ(names, (QStringList{"Mar07_1405.log", "Mar07_dir.log", "mar07_1405Summary.LOG"}));
    // Unlike a directory listing, this search returns hidden files without being asked and tells
    // of them through the attributes.
    const auto hidden = findFiles(folder.file(QStringLiteral("Other.???")));
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_TRUE(hidden[0].attributes & FILE_ATTRIBUTE_HIDDEN);
    // A pattern without wildcards finds a folder by its exact name too.
    EXPECT_TRUE(findFiles(folder.file(QStringLiteral("Mar07_dir.log")))[0].attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Files, WildcardsFollowTheWindowsRule) {
    testsupport::TempFolder folder;
    const QStringList all{"README", "Local_12", "Local_12.DOC", "Local_123.doc", "a.b.log", "a.log.txt", "file.txt",
                          "file1.txt", "file12.txt", "[ab].txt", "x"};
    for (const QString& name : all) folder.write(name, "x");
    const struct {
        const char* pattern;
        QStringList names;
    } cases[] = {
        {"*.*", all},
        {"*", all},
        {"*.log", {"a.b.log"}},
        {"Local_12.*", {"Local_12", "Local_12.DOC"}},
        {"local_12.doc", {"Local_12.DOC"}},
        {"*.", {"README", "Local_12", "x"}},
        {"?", {"x"}},
        {"??????", {"README", "x"}},
        {"file?.txt", {"file.txt", "file1.txt"}},
        {"fil?.txt", {"file.txt"}},
        {"Local_1?", {"Local_12"}},
        {"*.t?t", {"a.log.txt", "file.txt", "file1.txt", "file12.txt", "[ab].txt"}},
        {"[ab].txt", {"[ab].txt"}},
        {"read*", {"README"}},
        {"readme.txt", {}},
    };
    for (const auto& c : cases) {
        QStringList found;
        for (const FindData& f : findFiles(folder.file(QString::fromLatin1(c.pattern)))) found << f.fileName;
        QStringList expected = c.names;
        // Both sides are sorted alike, so this test settles which names match and leaves their
        // order open.
        found.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(found.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString())
            << c.pattern;
    }
}

TEST(Files, AnOpenWithoutSharingMakesOthersFailWithASharingViolation) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("NorvaneQuillon8.dot"), "template");
    const QString file = folder.file(QStringLiteral("NorvaneQuillon8.dot"));
    // A share mode of 0 shuts out every further open, even from this same process, until the
    // handle is closed.
    const HANDLE held = CreateFile(file, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFile(file, GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), error::SHARING_VIOLATION);
    CloseHandle(held);
    // Two readers that both share reading can be open together, but a writer is still refused
    // while they are.
    const HANDLE reader = CreateFile(file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    const HANDLE second = CreateFile(file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFile(file, GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    CloseHandle(second);
    EXPECT_EQ(CreateFile(folder.file(QStringLiteral("none")), GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), error::FILE_NOT_FOUND);
}

TEST(Files, SpecialFoldersTheTemporaryFolderAndFreeSpace) {
    testsupport::TempFolder folder;
    QString path;
    // Without the create flag the path is told although the folder does not exist yet.
    ASSERT_EQ(SHGetFolderPath(CSIDL_APPDATA, path), 0);
    EXPECT_EQ(path, folder.file(QStringLiteral("appdata")));  // the test's private data home
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(SHGetFolderPath(CSIDL_APPDATA | CSIDL_FLAG_CREATE, path), 0);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // The path still holds the earlier answer at this point, so finding it empty afterwards shows
    // that a failed call clears it.
    EXPECT_NE(SHGetFolderPath(0x7777, path), 0);
    EXPECT_EQ(path, QString());

    QString temp;
    const DWORD length = GetTempPath(temp);
    // The length counts the closing slash but no terminating null.
    EXPECT_EQ(length, DWORD(temp.size()));
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    quint64 free = 0, total = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx(folder.path(), &free, &total, nullptr));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);

    folder.write(QStringLiteral("stamp"), "x");
    const QDateTime when = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 0));
    ASSERT_TRUE(setFileModificationTime(folder.file(QStringLiteral("stamp")), when));
    EXPECT_EQ(fileModificationTime(folder.file(QStringLiteral("stamp"))), when);
    // A missing file gives an invalid time rather than some default date.
    EXPECT_FALSE(fileModificationTime(folder.file(QStringLiteral("none"))).isValid());
}

}  // namespace
