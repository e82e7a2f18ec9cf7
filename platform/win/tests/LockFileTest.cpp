#include "platform/win/LockFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using win::detail::LockFile;

// A rewrite in place reads back as exactly what was written, whether it keeps the
// content's length, grows it or shrinks it, through the writer's opening and another's.
TEST(LockFile, ARewriteReadsBackAsWritten) {
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("next-handle"));
    LockFile writer(path);
    ASSERT_TRUE(writer.isOpen());
    for (const QByteArray& content : {QByteArray("65552"), QByteArray("65554"), QByteArray("1048576"),
                                     QByteArray("12"), QByteArray(), QByteArray("mutex 1 0 4242")}) {
        SCOPED_TRACE(content.toStdString());
        ASSERT_TRUE(writer.writeAll(content));
        EXPECT_EQ(writer.readAll(), content);
        EXPECT_EQ(LockFile::openForReading(path).readAll(), content);
    }
}

}  // namespace
