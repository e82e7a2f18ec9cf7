/*
 * Checks that a directory listing gives plain files in every case, adds hidden files and folders
 * only when their flags are set, and comes back empty for a folder that does not exist.
 */
#include "platform/win/DirListing.h"
#include "platform/win/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace win;

TEST(DirListing, HiddenFilesAndFoldersAreListedOnlyWhenAskedFor) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("LocalOptions.xml"), "<x/>");
    folder.write(QStringLiteral("LoginRealm.xml"), "<x/>");
    folder.write(QStringLiteral("notes.txt"), "n");
    ASSERT_TRUE(SetFileAttributes(folder.file(QStringLiteral("LocalOptions.xml")), FILE_ATTRIBUTE_HIDDEN));
    // A folder whose name also fits the pattern, so only its kind can keep it out of the list.
    QDir(folder.path()).mkdir(QStringLiteral("Logs.xml"));
    // The upper-case ending must still match the lower-case names.
    const QString xml = folder.file(QStringLiteral("*.XML"));
    const struct {
        DWORD attributes;
        QStringList names;
    } cases[] = {
        {DIR_NORMAL, {"LoginRealm.xml"}},
        {DIR_HIDDEN, {"LocalOptions.xml", "LoginRealm.xml"}},
        {DIR_DIRECTORY, {"LoginRealm.xml", "Logs.xml"}},
        {DIR_HIDDEN | DIR_DIRECTORY, {"LocalOptions.xml", "LoginRealm.xml", "Logs.xml"}},
    };
    for (const auto& c : cases) EXPECT_EQ(listDirectory(xml, c.attributes), c.names) << c.attributes;
    // The existence test of a hidden option file.
    EXPECT_TRUE(listDirectory(folder.file(QStringLiteral("localoptions.xml"))).isEmpty());
    // Asked for in lower case, the hidden file is found once its flag is given.
    EXPECT_EQ(listDirectory(folder.file(QStringLiteral("localoptions.xml")), DIR_HIDDEN).size(), 1);
    EXPECT_TRUE(listDirectory(folder.file(QStringLiteral("missing/*.*")), DIR_HIDDEN).isEmpty());
}
