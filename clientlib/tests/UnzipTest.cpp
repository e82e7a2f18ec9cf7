// The first file of an answer's archive, as another program zipped it.
#include "clientlib/requests/Unzip.h"

#include "tests/support/TempFolder.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// An archive made by Python's zipfile, with the entries in the order given ("name/" a folder).
bool pythonZip(const QString& path, const QStringList& entries) {
    QProcess python;
    // With -c, Python puts "-c" in sys.argv[0], so the archive path is argv[1] and the entries
    // start at argv[2]. A file's content repeats its own name, so a test can tell from the
    // extracted text which entry was taken.
    python.start("python3", QStringList{"-c", "import sys, zipfile\n"
                                              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                              "    for name in sys.argv[2:]:\n"
                                              "        z.writestr(name, '' if name.endswith('/') else '<a>' + name + '</a>')",
                                        path} + entries);
    // False when Python cannot be started, runs longer than 30 seconds or exits with an error such
    // as an exception in the script.
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

TEST(UnzipFirstEntry, AFolderEntryBeforeTheFileIsPassedOverAndAFolderAloneIsNoFile) {
    testsupport::TempFolder folder;
    QString reason;
    ASSERT_TRUE(pythonZip(folder.file("lists.zip"), {"lists/", "lists/Lists.xml", "other.xml"}));
    EXPECT_TRUE(clientlib::unzipFirstEntry(folder.file("lists.zip"), folder.file("Lists.xml"), reason, 1 << 20)) << reason.toStdString();
    // The text names its entry, so this also shows that other.xml was not the one extracted.
    EXPECT_EQ(folder.read("Lists.xml"), "<a>lists/Lists.xml</a>");

    ASSERT_TRUE(pythonZip(folder.file("empty.zip"), {"lists/"}));
    EXPECT_FALSE(clientlib::unzipFirstEntry(folder.file("empty.zip"), folder.file("None.xml"), reason, 1 << 20));
    EXPECT_EQ(reason, "the archive is damaged or empty");
    // The failed call must not leave an empty target file behind.
    EXPECT_FALSE(QFile::exists(folder.file("None.xml")));
}

}  // namespace
