#include "shared/toolkit/clsDirectory.h"
#include "shared/toolkit/modDirectory.h"
#include "shared/trace/Context.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"
#include "QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using toolkit::clsDirectory;

namespace {

QStringList walk(clsDirectory& d) {
    QStringList names;
    for (QString n = d.FirstFile(); !n.isEmpty(); n = d.NextFile()) names << n;
    names.sort();
    return names;
}

class Directory : public testing::Test {
protected:
    void SetUp() override {
        tmp.write(QStringLiteral("a.log"), "a");
        tmp.write(QStringLiteral("b.log"), "b");
        tmp.write(QStringLiteral("notes.txt"), "n");
        QDir(tmp.path()).mkdir(QStringLiteral("c.log"));
        tmp.write(QStringLiteral("c.log/inner.log"), "i");
        tmp.write(QStringLiteral("c.log/inner.txt"), "i");
        QDir(tmp.path()).mkdir(QStringLiteral("logs"));
        component.appTrace().detailLogPath = tmp.file(QStringLiteral("logs/detail.log"));
        component.appTrace().traceLevel = 4;
    }
    QString detailLog() const { return QString::fromUtf8(tmp.read(QStringLiteral("logs/detail.log"))); }

    testsupport::TempFolder tmp;
    trace::Context component{QStringLiteral("ToolkitTest"), QStringLiteral("ToolkitTest")};
    trace::ContextScope scope{component};
};

TEST_F(Directory, DirListsMatchingFilesWithoutRegardToCaseAndSkipsFolders) {
    tmp.write(QStringLiteral("D.LOG"), "d");
    clsDirectory d;
    d.Dir(tmp.path() + QStringLiteral("/*.log"));
    EXPECT_EQ(walk(d), QStringList({"D.LOG", "a.log", "b.log"}));
    d.Dir(tmp.path() + QStringLiteral("/*.cfg"));
    EXPECT_EQ(d.FirstFile(), QString()) << "a second search replaces the list";
    d.Dir(tmp.path() + QStringLiteral("/missing/*.*"));
    EXPECT_EQ(d.FirstFile(), QString());
    d.Dir(tmp.path() + QStringLiteral("//n?tes.*"));
    EXPECT_EQ(walk(d), QStringList({"notes.txt"})) << "a doubled separator and '?' still match";
}

TEST_F(Directory, WalkStartsAtZeroAndStaysEmptyPastTheEnd) {
    clsDirectory d;
    d.Dir(tmp.path() + QStringLiteral("/*.log"));
    const QString first = d.FirstFile();
    const QString second = d.NextFile();
    d.Dir(tmp.path() + QStringLiteral("/*.log"));
    EXPECT_EQ(d.NextFile(), second) << "NextFile advances before it reads";
    EXPECT_EQ(d.NextFile(), QString());
    EXPECT_EQ(d.NextFile(), QString());
    EXPECT_EQ(d.FirstFile(), first);
}

TEST_F(Directory, ListsGrowPastManyBlocks) {
    QDir(tmp.path()).mkdir(QStringLiteral("many"));
    QStringList expected;
    for (int i = 0; i < 45; ++i) {
        const QString name = QStringLiteral("f%1.cfg").arg(i, 2, 10, QLatin1Char('0'));
        tmp.write(QStringLiteral("many/") + name, "x");
        expected << name;
    }
    clsDirectory d;
    d.Dir(tmp.path() + QStringLiteral("/many/*.cfg"));
    EXPECT_EQ(walk(d), expected);
}

TEST_F(Directory, DirExAndDirEx2ListFilesAndFoldersByType) {
    struct Row {
        bool ex2;
        qint32 type;
        QStringList expected;
    };
    const Row rows[] = {
        {false, 0, {"a.log", "b.log", "c.log"}},
        {true, clsDirectory::dirFiles, {"a.log", "b.log"}},
        {true, clsDirectory::dirFolders, {"c.log"}},
        {true, clsDirectory::dirBoth, {"a.log", "b.log", "c.log"}},
        {true, 7, {"a.log", "b.log", "c.log"}},
    };
    for (const Row& row : rows) {
        clsDirectory d;
        if (row.ex2)
            d.DirEx2(tmp.path(), QStringLiteral("*.log"), row.type);
        else
            d.DirEx(tmp.path(), QStringLiteral("*.log"), row.type);
        EXPECT_EQ(walk(d), row.expected) << (row.ex2 ? "DirEx2 type " : "DirEx type ") << row.type;
    }
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsDirectory.DirEx2: Entering sub. m_sCurDir = ") + tmp.path()));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsDirectory.AddToDirectoryList: m_sCurDir = ") + tmp.path() +
                                     QStringLiteral(". Adding file 1: ")));
}

TEST_F(Directory, AFolderWithExtraAttributesIsStillAFolder) {
    QFile::setPermissions(tmp.file(QStringLiteral("c.log")), QFile::ReadOwner | QFile::ExeOwner);
    QDir(tmp.path()).mkdir(QStringLiteral(".hidden.log"));
    clsDirectory d;
    d.DirEx2(tmp.path(), QStringLiteral("*.*"), clsDirectory::dirFolders);
    EXPECT_EQ(walk(d), QStringList({".hidden.log", "c.log", "logs"}));
    QFile::setPermissions(tmp.file(QStringLiteral("c.log")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Directory, DescentPassesFullPathsToTheTopLevelObject) {
    clsDirectory top, d;
    d.DirEx(tmp.path(), QStringLiteral("*.*"), 0, &top);
    EXPECT_EQ(walk(top), QStringList({tmp.path() + "/a.log", tmp.path() + "/b.log", tmp.path() + "/c.log/inner.log",
                                      tmp.path() + "/c.log/inner.txt", tmp.path() + "/logs/detail.log",
                                      tmp.path() + "/notes.txt"}));
    EXPECT_EQ(walk(d), QStringList({"a.log", "b.log", "notes.txt"})) << "the own list keeps bare names";

    clsDirectory foldersTop, f;
    f.DirEx2(tmp.path(), QStringLiteral("*.*"), clsDirectory::dirFolders, &foldersTop);
    EXPECT_EQ(foldersTop.FirstFile(), QString()) << "type 1 descends without listing";
}

TEST_F(Directory, DescentReachesSubfoldersWhereNoFileMatchesTheFilter) {
    QDir(tmp.path()).mkpath(QStringLiteral("tree/sub"));
    tmp.write(QStringLiteral("tree/sub/x.wav"), "x");
    tmp.write(QStringLiteral("tree/sub/y.log"), "y");
    clsDirectory top, d;
    d.DirEx2(tmp.path() + QStringLiteral("/tree"), QStringLiteral("*.wav"), clsDirectory::dirFiles, &top);
    EXPECT_EQ(walk(top), QStringList({tmp.path() + "/tree/sub/x.wav"}));
}

TEST_F(Directory, StripStringCutsAtTheFirstNull) {
    EXPECT_EQ(modDirectory::sfnStripString(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(modDirectory::sfnStripString(QString::fromUtf16(u"ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(modDirectory::sfnStripString(QString::fromUtf16(u"\0cd", 3)), QString());
}

TEST_F(Directory, MoveKeepsAFileAlreadyAtTheDestination) {
    QDir(tmp.path()).mkdir(QStringLiteral("dest"));
    tmp.write(QStringLiteral("dest/a.log"), "older");
    modDirectory::MoveDirectoryFiles(tmp.path(), tmp.file(QStringLiteral("dest")), QStringLiteral("*.log"), false);
    EXPECT_EQ(tmp.read(QStringLiteral("dest/a.log")), "older");
    EXPECT_EQ(tmp.read(QStringLiteral("dest/b.log")), "b");
    EXPECT_TRUE(QFile::exists(tmp.file(QStringLiteral("a.log"))));
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("b.log"))));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Error while moving") + tmp.file(QStringLiteral("a.log"))));
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("dest/c.log")))) << "folders are not moved";
}

TEST_F(Directory, MoveWithTheRaiseFlagStopsAtTheFirstFailure) {
    QDir(tmp.path()).mkdir(QStringLiteral("dest"));
    tmp.write(QStringLiteral("dest/a.log"), "older");
    tmp.write(QStringLiteral("dest/b.log"), "older");
    try {
        modDirectory::MoveDirectoryFiles(tmp.path(), tmp.file(QStringLiteral("dest")), QStringLiteral("*.log"), true);
        FAIL() << "no error raised";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::FileAlreadyExists);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error while moving") + tmp.path()));
        EXPECT_TRUE(e.description().contains(QStringLiteral(":\r\nFile already exists\r\nRaised at line ")));
        EXPECT_TRUE(e.description().endsWith(QStringLiteral(" in ToolkitTest.modDirectory.MoveDirectoryFiles")));
    }
    EXPECT_EQ(tmp.read(QStringLiteral("dest/a.log")), "older");
    EXPECT_EQ(tmp.read(QStringLiteral("dest/b.log")), "older");
}

}  // namespace
