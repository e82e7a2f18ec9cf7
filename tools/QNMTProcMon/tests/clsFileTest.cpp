#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"
#include "tools/QNMTProcMon/clsFile.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>

namespace {

using namespace QNMTProcMon;

QString raisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const rt::Error& e) {
        return QString::number(e.number()) + QLatin1Char(' ') + e.description().section(QStringLiteral("\r\n"), 0, 0);
    }
    return QStringLiteral("nothing");
}

TEST(FileHandle, ChecksEachTransferAgainstTheHandle) {
    clsFile file;
    QByteArray buffer;
    qint32 count = 0;
    OVERLAPPED at;
    EXPECT_EQ(raisedBy([&] { file.ReadBytes(buffer, 4, count); }), "-1 Unable to read from file.  Invalid file handle");
    file.CloseFile();
    file.Flush();
    EXPECT_EQ(file.FileHandle(), -1);

    testsupport::TempFolder temp;
    const QString path = temp.file(QStringLiteral("a.txt"));
    file.Create(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 128);
    EXPECT_EQ(raisedBy([&] { file.WriteBytes("ab", 2, count, &at); }), "-1 This file is not defined to use Overlapped IO");
    file.WriteString(QStringLiteral("héllo"), count);
    EXPECT_EQ(count, 5);
    file.CloseFile();
    EXPECT_TRUE(file.FilePath().isEmpty());
    EXPECT_EQ(QFile(path).size(), 5);

    clsFile overlapped;
    overlapped.Clone(path, ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC), true);
    EXPECT_EQ(raisedBy([&] { overlapped.WriteBytes("ab", 2, count); }), "-1 You must Write to this file with Overlapped IO");
    at.Offset = 1;
    overlapped.ReadBytes(buffer, 2, count, &at);
    EXPECT_EQ(buffer.left(count), QByteArray("\xe9l"));

    EXPECT_EQ(raisedBy([&] { file.OpenExistingFile(temp.file(QStringLiteral("missing.txt")), true); }),
              "-1 Error 2 returned from CreateFile. File = " + temp.file(QStringLiteral("missing.txt")));
    EXPECT_EQ(file.FileHandle(), -1);
}

TEST(FileHandle, TimeStampsAreLocalTextFromTheHandle) {
    testsupport::TempFolder temp;
    temp.write(QStringLiteral("b.txt"), "x");
    const QString path = temp.file(QStringLiteral("b.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), QFileDevice::FileModificationTime));
    f.close();
    clsFile file;
    EXPECT_EQ(file.LastModifiedTime(path), QStringLiteral("03-07-2026 14:05:09"));
    EXPECT_EQ(file.FilePath(), path);
    EXPECT_EQ(file.LastModifiedTime(), QStringLiteral("03-07-2026 14:05:09"));
    EXPECT_TRUE(QDateTime::fromString(file.CreationTime(), QStringLiteral("MM-dd-yyyy HH:mm:ss")).isValid());
    file.CloseFile();
    EXPECT_EQ(raisedBy([&] { file.LastAccessTime(); }), "50000 Error 9 in GetFileInformationByHandle");
}

}  // namespace
