#include "platform/win/Files.h"
#include "platform/win/IniFiles.h"
#include "tests/support/MovedIn.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace win;

namespace {

const QByteArray sample =
    "; session statistics\r\n"
    "[SessionStats]\r\n"
    "SessionStartDate = 03/07/2026 \r\n"
    "Login=jdoe\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Path=C:\\Quillon\\Logs;D:\\x\r\n"
    "Count=42abc\r\n"
    "\r\n"
    "[DebugInfo]\r\n"
    "ErrorsToDiagnose=QuillonMT.modA.Proc=5, QNMTStateExe.modB.Init=91\r\n";

QString read(const QString& file, const QString& section, const QString& key, DWORD buffer = 255,
             const QString& fallback = QStringLiteral("dflt")) {
    QString value;
    GetPrivateProfileString(section, key, fallback, value, buffer, file);
    return value;
}

TEST(IniFiles, ReadingFollowsTheProfileRules) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("Session.ini"), sample);
    const QString file = folder.file(QStringLiteral("Session.ini"));
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"SessionStats", "Login", "jdoe"},
        {"sessionstats", "LOGIN", "jdoe"},                   // names without regard to case
        {"SessionStats", "SessionStartDate", "03/07/2026"},  // blanks around the value dropped
        {"SessionStats", "Quoted", "  padded  "},            // one pair of quotes dropped
        {"SessionStats", "Path", "C:\\Quillon\\Logs;D:\\x"}, // raw: no escapes, no lists
        {"SessionStats", "Missing", "dflt"},
        {"NoSuchSection", "Login", "dflt"},
        {"DebugInfo", "ErrorsToDiagnose", "QuillonMT.modA.Proc=5, QNMTStateExe.modB.Init=91"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(file, QLatin1String(c.section), QLatin1String(c.key)), QLatin1String(c.expected))
            << c.section << "/" << c.key;

    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("SessionStats"), QStringLiteral("Count"), 7, file), 42u);
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("SessionStats"), QStringLiteral("Login"), 7, file), 7u);
    EXPECT_EQ(read(file, QString(), QString(), 255), QStringLiteral("SessionStats") + QChar(0) + "DebugInfo" + QChar(0));
    QString keys;
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("DebugInfo"), QString(), QString(), keys, 255, file), 17u);
}

TEST(IniFiles, TheCallersBufferLimitsWhatComesBack) {
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("Session.ini"));
    const QString longValue(300, QLatin1Char('v'));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("SessionStats"), QStringLiteral("Long"), longValue, file));
    for (const DWORD buffer : {255u, 50u, 1u}) {
        QString value;
        EXPECT_EQ(GetPrivateProfileString(QStringLiteral("SessionStats"), QStringLiteral("Long"), QString(), value,
                                          buffer, file),
                  buffer - 1);
        EXPECT_EQ(value, longValue.left(buffer - 1));
    }
    EXPECT_EQ(read(file, QStringLiteral("SessionStats"), QStringLiteral("None"), 3, QStringLiteral("False")),
              QStringLiteral("Fa"));
}

TEST(IniFiles, AReadNeverCreatesTheFile) {
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("LabTest.ini"));
    EXPECT_EQ(read(file, QStringLiteral("ForceRepro"), QStringLiteral("Crash"), 50, QStringLiteral("False")),
              QStringLiteral("False"));
    EXPECT_FALSE(QFile::exists(file));
    // Deleting from a file that is not there makes none either.
    EXPECT_TRUE(WritePrivateProfileString(QStringLiteral("ForceRepro"), QString(), QString(), file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"),
                                           folder.file(QStringLiteral("missing/folder.ini"))));
    EXPECT_EQ(GetLastError(), error::PATH_NOT_FOUND);
}

TEST(IniFiles, WritesReplaceAddAndDeleteKeysAndSections) {
    // A replace that is not synced leaves the same bytes as a durable one.
    for (const Replace how : {Replace::Durable, Replace::AtomicOnly}) {
        SCOPED_TRACE(how == Replace::Durable ? "durable" : "atomic only");
        testsupport::TempFolder folder;
        folder.write(QStringLiteral("Session.ini"), sample);
        const QString file = folder.file(QStringLiteral("Session.ini"));
        ASSERT_TRUE(SetFileAttributes(file, FILE_ATTRIBUTE_HIDDEN));
        const QString stats = QStringLiteral("SessionStats");
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("SESSIONSTATS"), QStringLiteral("login"), QStringLiteral("asmith"), file, how));
        ASSERT_TRUE(WritePrivateProfileString(stats, QStringLiteral("Added"), QString(""), file, how));
        ASSERT_TRUE(WritePrivateProfileString(stats, QStringLiteral("Count"), QString(), file, how));  // the key goes
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("DebugInfo"), QString(), QString(), file, how));  // the section goes
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("New"), QStringLiteral("Value"), QStringLiteral("a=b"), file, how));

        EXPECT_EQ(read(file, stats, QStringLiteral("Login")), QStringLiteral("asmith"));
        EXPECT_EQ(read(file, stats, QStringLiteral("Added")), QString());
        EXPECT_EQ(read(file, stats, QStringLiteral("Count")), QStringLiteral("dflt"));
        EXPECT_EQ(read(file, QStringLiteral("DebugInfo"), QStringLiteral("ErrorsToDiagnose")), QStringLiteral("dflt"));
        EXPECT_EQ(read(file, QStringLiteral("New"), QStringLiteral("Value")), QStringLiteral("a=b"));
        EXPECT_EQ(folder.read(QStringLiteral("Session.ini")),
                  QByteArray("; session statistics\r\n"
                             "[SessionStats]\r\n"
                             "SessionStartDate = 03/07/2026 \r\n"
                             "Login=asmith\r\n"
                             "Quoted=\"  padded  \"\r\n"
                             "Path=C:\\Quillon\\Logs;D:\\x\r\n"
                             "Added=\r\n"
                             "\r\n"
                             "[New]\r\n"
                             "Value=a=b\r\n"));
        // The file was replaced each time; it stays hidden.
        EXPECT_TRUE(GetFileAttributes(file) & FILE_ATTRIBUTE_HIDDEN);
    }
}

TEST(IniFiles, SeveralValuesGoInOneReplace) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("Session.ini"), sample);
    const QString file = folder.file(QStringLiteral("Session.ini"));
    const QString stats = QStringLiteral("SessionStats");
    const QStringList moved = testsupport::namesMovedInWhile(folder.path(), [&] {
        EXPECT_TRUE(WritePrivateProfileStrings({{stats, QStringLiteral("Login"), QStringLiteral("asmith")},
                                                {QStringLiteral("Identities"), QStringLiteral("Login"), QStringLiteral("42 at 7")},
                                                {stats, QStringLiteral("Count"), QString()}},  // the key goes, in the same replace
                                               file));
    });
    EXPECT_EQ(moved, QStringList{QStringLiteral("Session.ini")});
    EXPECT_EQ(read(file, stats, QStringLiteral("Login")), QStringLiteral("asmith"));
    EXPECT_EQ(read(file, QStringLiteral("Identities"), QStringLiteral("Login")), QStringLiteral("42 at 7"));
    EXPECT_EQ(read(file, stats, QStringLiteral("Count")), QStringLiteral("dflt"));
    EXPECT_EQ(read(file, QStringLiteral("DebugInfo"), QStringLiteral("ErrorsToDiagnose")),
              QStringLiteral("QuillonMT.modA.Proc=5, QNMTStateExe.modB.Init=91"));

    // One value without a section refuses them all, and the file is as it was.
    const QByteArray before = folder.read(QStringLiteral("Session.ini"));
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStrings({{stats, QStringLiteral("Login"), QStringLiteral("bjones")},
                                             {QString(), QStringLiteral("Login"), QStringLiteral("x")}},
                                            file));
    EXPECT_EQ(GetLastError(), DWORD(error::INVALID_PARAMETER));
    EXPECT_EQ(folder.read(QStringLiteral("Session.ini")), before);
}

TEST(IniFiles, AnUpdateChangesTheValueItReads) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("Session.ini"), sample);
    const QString file = folder.file(QStringLiteral("Session.ini"));
    const QString stats = QStringLiteral("SessionStats");
    QStringList seen;
    const auto update = [&](const QString& key, const QString& result) {
        return UpdatePrivateProfileString(stats, key, [&](const QString& present) {
            seen << present;
            return result;
        }, file, Replace::AtomicOnly);
    };
    ASSERT_TRUE(update(QStringLiteral("quoted"), QStringLiteral("x")));  // as a read gives it
    ASSERT_TRUE(update(QStringLiteral("Missing"), QStringLiteral("1")));
    ASSERT_TRUE(update(QStringLiteral("Count"), QString()));  // the key goes
    EXPECT_EQ(seen, QStringList({QStringLiteral("  padded  "), QString(), QStringLiteral("42abc")}));
    EXPECT_FALSE(UpdatePrivateProfileString(stats, QString(), [](const QString&) { return QString(); }, file));
    EXPECT_EQ(GetLastError(), error::INVALID_PARAMETER);
    EXPECT_EQ(folder.read(QStringLiteral("Session.ini")),
              QByteArray("; session statistics\r\n"
                         "[SessionStats]\r\n"
                         "SessionStartDate = 03/07/2026 \r\n"
                         "Login=jdoe\r\n"
                         "Quoted=x\r\n"
                         "Path=C:\\Quillon\\Logs;D:\\x\r\n"
                         "Missing=1\r\n"
                         "\r\n"
                         "[DebugInfo]\r\n"
                         "ErrorsToDiagnose=QuillonMT.modA.Proc=5, QNMTStateExe.modB.Init=91\r\n"));
}

TEST(IniFiles, NamesWithBlanksAroundThemReadBackAsWritten) {
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("t.ini"));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral(" a"), QStringLiteral(" k "), QStringLiteral("1"), file));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("a "), QStringLiteral("k"), QStringLiteral("2"), file));
    EXPECT_EQ(read(file, QStringLiteral(" a"), QStringLiteral(" k ")), QStringLiteral("2"));
    EXPECT_EQ(read(file, QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("2"));
    EXPECT_EQ(folder.read(QStringLiteral("t.ini")), QByteArray("[a]\r\nk=2\r\n"));
}

}  // namespace
