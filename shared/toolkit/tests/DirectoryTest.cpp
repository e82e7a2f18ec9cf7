#include "shared/toolkit/clsDirectory.h"
#include "shared/toolkit/modDirectory.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "ComponentLogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using toolkit::clsDirectory;

namespace {

QStringList walk(clsDirectory& d) {
    QStringList names;
    for (QString n = d.FirstFile(); !n.isEmpty(); n = d.NextFile()) names << n;
    names.sort();
    return names;
}

class Directory : public testing::Test, protected toolkittest::ComponentLogs {
protected:
    void SetUp() override {
        QDir(tmp.path()).mkpath(QStringLiteral("data/c.log"));
        write(QStringLiteral("a.log"), "a");
        write(QStringLiteral("b.log"), "b");
        write(QStringLiteral("notes.txt"), "n");
        write(QStringLiteral("c.log/inner.log"), "i");
        write(QStringLiteral("c.log/inner.txt"), "i");
    }
    // The folder the tests list; the logs lie beside it.
    QString path() const { return tmp.file(QStringLiteral("data")); }
    QString file(const QString& name) const { return path() + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& content) const { tmp.write(QStringLiteral("data/") + name, content); }
    QByteArray read(const QString& name) const { return tmp.read(QStringLiteral("data/") + name); }
    QString detailLog() const { return logsText(); }
};

TEST_F(Directory, DirListsMatchingFilesWithoutRegardToCaseAndSkipsFolders) {
    write(QStringLiteral("D.LOG"), "d");
    clsDirectory d;
    d.Dir(path() + QStringLiteral("/*.log"));
    EXPECT_EQ(walk(d), QStringList({"D.LOG", "a.log", "b.log"}));
    d.Dir(path() + QStringLiteral("/*.cfg"));
    EXPECT_EQ(d.FirstFile(), QString()) << "a second search replaces the list";
    d.Dir(path() + QStringLiteral("/missing/*.*"));
    EXPECT_EQ(d.FirstFile(), QString());
    d.Dir(path() + QStringLiteral("//n?tes.*"));
    EXPECT_EQ(walk(d), QStringList({"notes.txt"})) << "a doubled separator and '?' still match";
}

TEST_F(Directory, WalkStartsAtZeroAndStaysEmptyPastTheEnd) {
    clsDirectory d;
    d.Dir(path() + QStringLiteral("/*.log"));
    const QString first = d.FirstFile();
    const QString second = d.NextFile();
    d.Dir(path() + QStringLiteral("/*.log"));
    EXPECT_EQ(d.NextFile(), second) << "NextFile advances before it reads";
    EXPECT_EQ(d.NextFile(), QString());
    EXPECT_EQ(d.NextFile(), QString());
    EXPECT_EQ(d.FirstFile(), first);
}

TEST_F(Directory, ListsGrowPastManyBlocks) {
    QDir(path()).mkdir(QStringLiteral("many"));
    QStringList expected;
    for (int i = 0; i < 45; ++i) {
        const QString name = QStringLiteral("f%1.cfg").arg(i, 2, 10, QLatin1Char('0'));
        write(QStringLiteral("many/") + name, "x");
        expected << name;
    }
    clsDirectory d;
    d.Dir(path() + QStringLiteral("/many/*.cfg"));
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
            d.DirEx2(path(), QStringLiteral("*.log"), row.type);
        else
            d.DirEx(path(), QStringLiteral("*.log"), row.type);
        EXPECT_EQ(walk(d), row.expected) << (row.ex2 ? "DirEx2 type " : "DirEx type ") << row.type;
    }
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsDirectory.DirEx2: Entering sub. m_sCurDir = ") + path()));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("clsDirectory.AddToDirectoryList: m_sCurDir = ") + path() +
                                     QStringLiteral(". Adding file 1: ")));
}

TEST_F(Directory, AFolderWithExtraAttributesIsStillAFolder) {
    QFile::setPermissions(file(QStringLiteral("c.log")), QFile::ReadOwner | QFile::ExeOwner);
    QDir(path()).mkdir(QStringLiteral(".hidden.log"));
    clsDirectory d;
    d.DirEx2(path(), QStringLiteral("*.*"), clsDirectory::dirFolders);
    EXPECT_EQ(walk(d), QStringList({".hidden.log", "c.log"}));
    QFile::setPermissions(file(QStringLiteral("c.log")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Directory, DescentPassesFullPathsToTheTopLevelObject) {
    clsDirectory top, d;
    d.DirEx(path(), QStringLiteral("*.*"), 0, &top);
    EXPECT_EQ(walk(top), QStringList({path() + "/a.log", path() + "/b.log", path() + "/c.log/inner.log",
                                      path() + "/c.log/inner.txt", path() + "/notes.txt"}));
    EXPECT_EQ(walk(d), QStringList({"a.log", "b.log", "notes.txt"})) << "the own list keeps bare names";

    clsDirectory foldersTop, f;
    f.DirEx2(path(), QStringLiteral("*.*"), clsDirectory::dirFolders, &foldersTop);
    EXPECT_EQ(foldersTop.FirstFile(), QString()) << "type 1 descends without listing";
}

TEST_F(Directory, DescentReachesSubfoldersWhereNoFileMatchesTheFilter) {
    QDir(path()).mkpath(QStringLiteral("tree/sub"));
    write(QStringLiteral("tree/sub/x.wav"), "x");
    write(QStringLiteral("tree/sub/y.log"), "y");
    clsDirectory top, d;
    d.DirEx2(path() + QStringLiteral("/tree"), QStringLiteral("*.wav"), clsDirectory::dirFiles, &top);
    EXPECT_EQ(walk(top), QStringList({path() + "/tree/sub/x.wav"}));
}

TEST_F(Directory, DirectoryContentsArePaddedToSixtyColumns) {
    QDir(path()).mkdir(QStringLiteral("listed"));
    const QString folder = path() + QStringLiteral("/listed");
    const qsizetype room = 60 - folder.size() - 1;  // the name that makes a path of exactly 60
    ASSERT_GT(room, 3);
    const QString exact = QString(room, QLatin1Char('e'));
    const QString longer = QString(room + 5, QLatin1Char('l'));
    for (const QString& name : {exact, longer, QStringLiteral("s")})
        write(QStringLiteral("listed/") + name, "abc");
    modDirectory::LogDirectoryContents(folder);
    const QString logs = detailLog();
    auto line = [&](const QString& name, const QString& padding) {
        const QString file = folder + QLatin1Char('/') + name;
        return file + padding + QStringLiteral("\t3\t") + rt::CStr(QFileInfo(file).lastModified()) + QStringLiteral("\r\n");
    };
    EXPECT_TRUE(logs.contains(line(exact, QString()))) << logs.toStdString();
    EXPECT_TRUE(logs.contains(line(longer, QStringLiteral(" "))));
    EXPECT_TRUE(logs.contains(line(QStringLiteral("s"), QString(60 - folder.size() - 2, QLatin1Char(' ')))));
    EXPECT_FALSE(logs.contains(QStringLiteral("modDirectory.LogDirectoryContents: "))) << "no source is shown";
}

TEST_F(Directory, StripStringCutsAtTheFirstNull) {
    EXPECT_EQ(modDirectory::sfnStripString(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(modDirectory::sfnStripString(QString::fromUtf16(u"ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(modDirectory::sfnStripString(QString::fromUtf16(u"\0cd", 3)), QString());
}

TEST_F(Directory, MoveKeepsAFileAlreadyAtTheDestination) {
    QDir(path()).mkdir(QStringLiteral("dest"));
    write(QStringLiteral("dest/a.log"), "older");
    modDirectory::MoveDirectoryFiles(path(), file(QStringLiteral("dest")), QStringLiteral("*.log"), false);
    EXPECT_EQ(read(QStringLiteral("dest/a.log")), "older");
    EXPECT_EQ(read(QStringLiteral("dest/b.log")), "b");
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("a.log"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("b.log"))));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Error while moving") + file(QStringLiteral("a.log"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("dest/c.log")))) << "folders are not moved";
}

TEST_F(Directory, MoveWithTheRaiseFlagStopsAtTheFirstFailure) {
    QDir(path()).mkdir(QStringLiteral("dest"));
    write(QStringLiteral("dest/a.log"), "older");
    write(QStringLiteral("dest/b.log"), "older");
    try {
        modDirectory::MoveDirectoryFiles(path(), file(QStringLiteral("dest")), QStringLiteral("*.log"), true);
        FAIL() << "no error raised";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::FileAlreadyExists);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error while moving") + path()));
        EXPECT_TRUE(e.description().contains(QStringLiteral(":\r\nFile already exists\r\nRaised at line ")));
        EXPECT_TRUE(e.description().endsWith(QStringLiteral(" in ToolkitTest.modDirectory.MoveDirectoryFiles")));
    }
    EXPECT_EQ(read(QStringLiteral("dest/a.log")), "older");
    EXPECT_EQ(read(QStringLiteral("dest/b.log")), "older");
}

}  // namespace
