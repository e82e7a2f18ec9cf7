#include "shared/toolkit/ZipOneFile.h"

#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <unzip.h>

namespace {

// The one entry's name and content, read back with the library's own reader.
std::pair<QString, QByteArray> onlyEntry(const QString& archivePath) {
    unzFile archive = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!archive) return {};
    char name[256] = {};
    unz_file_info64 info{};
    QByteArray content;
    if (unzGoToFirstFile(archive) == UNZ_OK && unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0,
                                                                         nullptr, 0) == UNZ_OK &&
        unzOpenCurrentFile(archive) == UNZ_OK) {
        content.resize(qsizetype(info.uncompressed_size));
        unzReadCurrentFile(archive, content.data(), unsigned(content.size()));
        unzCloseCurrentFile(archive);
    }
    const bool single = unzGoToNextFile(archive) == UNZ_END_OF_LIST_OF_FILE;
    unzClose(archive);
    return single ? std::pair{QString::fromUtf8(name), content} : std::pair<QString, QByteArray>{};
}

TEST(ZipOneFile, TheArchiveHoldsTheFileUnderItsNameAndIsTheUsersOnly) {
    testsupport::TempFolder folder;
    QByteArray content;
    for (int i = 0; i < 300000; ++i) content += QByteArray::number(i) + ' ';  // more than one piece
    folder.write("Session.log", content);
    folder.write("Session.zip", "an older archive");
    ASSERT_TRUE(toolkit::zipOneFile(folder.file("Session.log"), folder.file("Session.zip")));
    EXPECT_EQ(onlyEntry(folder.file("Session.zip")), (std::pair{QString("Session.log"), content}));
    EXPECT_EQ(QFileInfo(folder.file("Session.zip")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nothing partial is left";
}

TEST(ZipOneFile, AnotherReaderSeesTheNameAsUtf8AndTheFilesOwnDate) {
    testsupport::TempFolder folder;
    const QString name = QString::fromUtf8("Gr\u00f6\u00dfe_\u65e5\u672c.log");
    folder.write(name, "a line\r\n");
    QFile written(folder.file(name));
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    ASSERT_TRUE(written.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 8)), QFileDevice::FileModificationTime));
    written.close();
    ASSERT_TRUE(toolkit::zipOneFile(folder.file(name), folder.file("Session.zip")));
    QProcess python;
    python.start("python3", {"-c", "import sys, zipfile\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "assert z.testzip() is None\n"
                                   "i = z.infolist()[0]\n"
                                   "print(i.filename, i.flag_bits & 0x800, '%04d-%02d-%02d %02d:%02d:%02d' % i.date_time)",
                             folder.file("Session.zip")});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), name + " 2048 2026-03-07 14:05:08")
        << python.readAllStandardError().toStdString();
}

TEST(ZipOneFile, AMissingSourceGivesItsReasonAndLeavesTheTargetAsItWas) {
    testsupport::TempFolder folder;
    folder.write("Session.zip", "an older archive");
    QString reason;
    EXPECT_FALSE(toolkit::zipOneFile(folder.file("Missing.log"), folder.file("Session.zip"), &reason));
    EXPECT_TRUE(reason.startsWith("Unable to read ")) << reason.toStdString();
    EXPECT_EQ(folder.read("Session.zip"), "an older archive");
}

}  // namespace
