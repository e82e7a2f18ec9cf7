/*
 * Exercises a registry kept in text hive files, through its Reg* calls and, for the damage cases,
 * through the file itself. writeAll and expectAll work as a pair over one shared table, so the
 * same values can be checked right after writing and again once a saved key is loaded under
 * another root. The damage tests keep a fixed order: putHive plants a file, setValue forces a
 * write, then valueOf and the file set aside show what survived. Rights are switched by scoped
 * AdministratorOverride objects.
 */
#include "platform/win/tests/Peer.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Registry.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace win;
using wintest::readFile;
using wintest::startPeer;

namespace {

// Lays the number out lowest byte first, the order in which REG_DWORD data is stored: 0xFFFFFFFE
// becomes FE FF FF FF and 7 becomes 07 00 00 00. Shifting keeps the result independent of the
// host's byte order.
QByteArray dword(quint32 v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

struct TypedValue {
    QString name;
    DWORD type;
    QByteArray data;
};

// The position in this list is part of the test, since expectAll looks values up by index. Lengths
// are given explicitly because the data holds NULs that a plain C string would cut off: "a\0b\0\0"
// has to stay 5 bytes. A new entry also changes the count and the maxima expected from
// RegQueryInfoKey.
const QList<TypedValue> everyType = {
    {QStringLiteral(""), REG_SZ, QByteArray("default\0", 8)},
    {QStringLiteral("Path"), REG_SZ, QByteArray("C:\\Dictionaries\\custom.dic\0", 27)},
    {QStringLiteral("Expand"), REG_EXPAND_SZ, QByteArray("%TEMP%\\x\0", 9)},
    {QStringLiteral("Multi"), REG_MULTI_SZ, QByteArray("a\0b\0\0", 5)},
    {QStringLiteral("State"), REG_BINARY, QByteArray("\x01\x00\x00\x00", 4)},
    {QStringLiteral("Count"), REG_DWORD, dword(0xFFFFFFFE)},
};

// Stops at the first value that fails and returns its code, so 0 means the whole table was
// written.
LONG writeAll(HKEY key) {
    for (const TypedValue& v : everyType)
        if (const LONG rc = RegSetValueEx(key, v.name, v.type, v.data)) return rc;
    return 0;
}

// Expects enumeration to follow the order of writing. A failed ASSERT leaves just this helper and
// the calling test runs on, so one missing value does not hide later checks there.
void expectAll(HKEY key) {
    for (DWORD i = 0; i < DWORD(everyType.size()); ++i) {
        QString name;
        DWORD type = 0;
        QByteArray data;
        ASSERT_EQ(RegEnumValue(key, i, &name, &type, &data), 0);
        EXPECT_EQ(name, everyType[i].name);
        EXPECT_EQ(type, everyType[i].type) << qPrintable(name);
        EXPECT_EQ(data, everyType[i].data) << qPrintable(name);
    }
    // One index past the last value must end the enumeration, which also catches surplus values.
    // The out pointers may be null here.
    EXPECT_EQ(RegEnumValue(key, DWORD(everyType.size()), nullptr, nullptr, nullptr), LONG(error::NO_MORE_ITEMS));
}

TEST(Registry, ValuesOfEveryTypeSurviveARestart) {
    testsupport::TempFolder folder;
    HKEY key = 0;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Norvane\\Test"), KEY_ALL_ACCESS, &key,
                             &disposition), 0);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(writeAll(key), 0);
    expectAll(key);
    // subKeys starts at 9 because the expected answer is 0; a call that left it untouched would
    // otherwise pass.
    DWORD subKeys = 9, values = 0, longestName = 0, longestData = 0;
    ASSERT_EQ(RegQueryInfoKey(key, &subKeys, nullptr, &values, &longestName, &longestData), 0);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 6u);
    EXPECT_EQ(longestName, 6u);   // "Expand"
    EXPECT_EQ(longestData, 27u);  // the path with its NUL
    RegCloseKey(key);

    // A fresh process reads every value back from the hive file.
    for (const TypedValue& v : everyType) {
        const QString out = folder.file(QStringLiteral("read-") + v.name);
        // The two-argument arg() fills both places in one pass, so a percent sign in a name or
        // path is not substituted again. Each value has its own output file; the unnamed one gets
        // plain "read-".
        auto peer = startPeer({QStringLiteral("reg-read=Software\\Norvane\\Test|%1|%2").arg(v.name, out)});
        WaitForSingleObject(peer.hProcess, 10000);
        wintest::endPeer(peer);
        // The peer is expected to write the type number, a space and the data in hex, so "Count"
        // ends in feffffff. Hex keeps the embedded NULs visible in the comparison.
        EXPECT_EQ(readFile(out), QByteArray::number(v.type) + ' ' + v.data.toHex()) << qPrintable(v.name);
    }
}

TEST(Registry, KeysAreCreatedOnOpenNamedWithoutRegardToCaseAndDeleted) {
    testsupport::TempFolder folder;
    HKEY key = 0, again = 0;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Word\\Options"), KEY_ALL_ACCESS, &key), 0);
    ASSERT_EQ(RegSetValueEx(key, QStringLiteral("AutoSave"), REG_DWORD, dword(1)), 0);
    // The path differs from the first one in case alone and must reach the same key. This second
    // handle has KEY_READ, which matters for the refused write below: access belongs to the
    // handle, as the key itself is writable through the first one.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\word\\OPTIONS"), KEY_READ, &again, &disposition), 0);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(again, QStringLiteral("autosave"), &type, nullptr), 0);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(RegQueryValueEx(again, QStringLiteral("Missing"), &type, nullptr), LONG(error::FILE_NOT_FOUND));
    EXPECT_EQ(RegSetValueEx(again, QStringLiteral("x"), REG_SZ, "y"), LONG(error::ACCESS_DENIED));  // opened to read

    HKEY parent = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Word"), KEY_ALL_ACCESS, &parent), 0);
    HKEY extra = 0;
    // Creates the missing "Data" on the way to "Deep", which gives the parent a second subkey that
    // has a child of its own.
    RegCreateKeyEx(parent, QStringLiteral("Data\\Deep"), KEY_ALL_ACCESS, &extra);
    QString name;
    // Subkeys come back in order of creation; sorted by name, "Data" would precede "Options". The
    // spelling is that of the first creation, not the "OPTIONS" used to reopen it.
    EXPECT_EQ(RegEnumKeyEx(parent, 0, &name), 0);
    EXPECT_EQ(name, QStringLiteral("Options"));  // as created
    EXPECT_EQ(RegEnumKeyEx(parent, 1, &name), 0);
    EXPECT_EQ(name, QStringLiteral("Data"));
    EXPECT_EQ(RegEnumKeyEx(parent, 2, &name), LONG(error::NO_MORE_ITEMS));

    EXPECT_EQ(RegDeleteKey(parent, QStringLiteral("Data")), LONG(error::ACCESS_DENIED));  // it has a subkey
    // SHDeleteKey removes the whole tree where RegDeleteKey refuses. The handle to "Deep" stays
    // open across it and must then report KEY_DELETED instead of bringing the key back.
    EXPECT_EQ(SHDeleteKey(parent, QStringLiteral("Data")), 0);
    EXPECT_EQ(RegSetValueEx(extra, QStringLiteral("v"), REG_SZ, "x"), LONG(error::KEY_DELETED));
    // Values do not block deletion, just subkeys do: "Options" still holds AutoSave and goes at
    // once.
    EXPECT_EQ(RegDeleteKey(parent, QStringLiteral("Options")), 0);
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("AutoSave"), nullptr, nullptr), LONG(error::KEY_DELETED));
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Word\\Options"), KEY_READ, &again),
              LONG(error::FILE_NOT_FOUND));
    for (HKEY k : {key, again, parent, extra}) RegCloseKey(k);
}

TEST(Registry, WritesOutsideTheUsersHiveNeedTheAdministrator) {
    testsupport::TempFolder folder;
    HKEY key = 0;
    {
        // The braces end each override before the next begins. Even with KEY_READ the first call
        // is refused, because the key does not exist yet and making it is a write; the second is
        // refused at the open for asking for KEY_ALL_ACCESS.
        AdministratorOverride user(false);
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Norvane"), KEY_READ, &key),
                  LONG(error::ACCESS_DENIED));
        EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("CLSID"), KEY_ALL_ACCESS, &key),
                  LONG(error::ACCESS_DENIED));
    }
    {
        AdministratorOverride administrator(true);
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{5F1C0000-0000-0000-0000-000000000001}"),
                                 KEY_ALL_ACCESS, &key), 0);
        RegCloseKey(key);
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Norvane"), KEY_ALL_ACCESS, &key), 0);
        ASSERT_EQ(RegSetValueEx(key, QStringLiteral("Installed"), REG_SZ, QByteArray("1\0", 2)), 0);
        RegCloseKey(key);
    }
    // Lasts to the end of the test, so the checks below run without administrator rights on keys
    // that are now known to exist.
    AdministratorOverride user(false);
    // An existing key opens to read; a write through it is refused.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Norvane"), KEY_READ, &key), 0);
    QByteArray data;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("Installed"), nullptr, &data), 0);
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("Installed"), REG_SZ, "0"), LONG(error::ACCESS_DENIED));
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{5F1C0000-0000-0000-0000-000000000001}"),
                           KEY_ALL_ACCESS, &key), LONG(error::ACCESS_DENIED));
}

TEST(Registry, AKeySavedToAHiveFileLoadsUnderAnotherRootAndUnloads) {
    testsupport::TempFolder folder;
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Dictation"), KEY_ALL_ACCESS, &key), 0);
    ASSERT_EQ(writeAll(key), 0);
    HKEY child = 0;
    RegCreateKeyEx(key, QStringLiteral("Child"), KEY_ALL_ACCESS, &child);
    RegSetValueEx(child, QStringLiteral("Inner"), REG_DWORD, dword(7));
    RegCloseKey(child);

    const QString hive = folder.file(QStringLiteral("dictation.hiv"));
    ASSERT_EQ(RegSaveKey(key, hive), 0);
    // Saving does not overwrite: a second save to the same path fails and leaves the file for the
    // loads below.
    EXPECT_EQ(RegSaveKey(key, hive), LONG(error::ALREADY_EXISTS));
    RegCloseKey(key);

    {
        AdministratorOverride user(false);
        EXPECT_EQ(RegLoadKey(HKEY_USERS, QStringLiteral("Saved"), hive), LONG(error::PRIVILEGE_NOT_HELD));
    }
    AdministratorOverride administrator(true);
    // Being administrator is not enough here, as the root matters too: HKEY_CURRENT_USER takes no
    // loaded hive, while HKEY_USERS and HKEY_LOCAL_MACHINE do.
    EXPECT_EQ(RegLoadKey(HKEY_CURRENT_USER, QStringLiteral("Saved"), hive), LONG(error::ACCESS_DENIED));
    ASSERT_EQ(RegLoadKey(HKEY_USERS, QStringLiteral("Saved"), hive), 0);
    // Names of loaded hives are compared without regard to case, so "saved" collides with "Saved".
    EXPECT_EQ(RegLoadKey(HKEY_USERS, QStringLiteral("saved"), hive), LONG(error::ALREADY_EXISTS));
    ASSERT_EQ(RegOpenKeyEx(HKEY_USERS, QStringLiteral("Saved"), KEY_ALL_ACCESS, &key), 0);
    // The saved key's own values now sit directly on the loaded root, and its subkeys below it.
    expectAll(key);
    ASSERT_EQ(RegOpenKeyEx(HKEY_USERS, QStringLiteral("Saved\\Child"), KEY_ALL_ACCESS, &child), 0);
    QByteArray data;
    EXPECT_EQ(RegQueryValueEx(child, QStringLiteral("Inner"), nullptr, &data), 0);
    EXPECT_EQ(data, dword(7));
    ASSERT_EQ(RegSetValueEx(child, QStringLiteral("Added"), REG_SZ, "new"), 0);  // goes to the hive file
    RegCloseKey(child);
    RegCloseKey(key);

    // Both handles into the hive are closed before it is unloaded. Afterwards its paths are gone,
    // and a second unload finds nothing under that name.
    ASSERT_EQ(RegUnLoadKey(HKEY_USERS, QStringLiteral("Saved")), 0);
    EXPECT_EQ(RegOpenKeyEx(HKEY_USERS, QStringLiteral("Saved\\Child"), KEY_READ, &child), LONG(error::FILE_NOT_FOUND));
    EXPECT_EQ(RegUnLoadKey(HKEY_USERS, QStringLiteral("Saved")), LONG(error::INVALID_PARAMETER));
    // The name is chosen at load time and is not tied to the file, so the same hive appears under
    // another root as "Again". Finding "Added" there proves that the earlier write reached the
    // file.
    ASSERT_EQ(RegLoadKey(HKEY_LOCAL_MACHINE, QStringLiteral("Again"), hive), 0);
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Again\\Child"), KEY_READ, &child), 0);
    EXPECT_EQ(RegQueryValueEx(child, QStringLiteral("Added"), nullptr, &data), 0);
    EXPECT_EQ(data, QByteArray("new"));
    RegCloseKey(child);
    RegUnLoadKey(HKEY_LOCAL_MACHINE, QStringLiteral("Again"));
}

TEST(Registry, EnvironmentReferencesExpandWhenTheVariableIsSet) {
    qputenv("QUILLON_TEST_VAR", "/tmp/x");
    qunsetenv("QUILLON_UNSET_VAR");
    // Names match without regard to case, and unset names stay as written, percent signs included.
    // In "50% and %QUILLON_TEST_VAR%" the first two signs enclose " and ", which is no variable,
    // so the second sign must still be able to open the real reference. "%%" is not shortened to
    // one sign.
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"%QUILLON_TEST_VAR%\\a", "/tmp/x\\a"},
        {"%quillon_test_var%", "/tmp/x"},
        {"%QUILLON_UNSET_VAR%", "%QUILLON_UNSET_VAR%"},
        {"100% sure", "100% sure"},
        {"50% and %QUILLON_TEST_VAR%", "50% and /tmp/x"},
        {"%%", "%%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandEnvironmentStrings(QString::fromLatin1(c.text)), QString::fromLatin1(c.expanded)) << c.text;
}

// Returns an empty array when the file cannot be opened, the same result as for an empty file.
QByteArray hiveFile() {
    QFile f(registryFolder() + QStringLiteral("/HKCU.hive"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Has to run before the registry calls that are meant to meet this content. It returns void
// because ASSERT_TRUE needs that, and the QFile closes on return, so the bytes are written out by
// then.
void putHive(const QByteArray& content) {
    QDir().mkpath(registryFolder());
    QFile f(registryFolder() + QStringLiteral("/HKCU.hive"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// The two markers keep a missing key, a missing value and real data apart in one comparison. An
// empty path stands for the root key itself.
QByteArray valueOf(const QString& path, const QString& name) {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_READ, &key) != 0) return "<no key>";
    QByteArray data;
    const LONG rc = RegQueryValueEx(key, name, nullptr, &data);
    RegCloseKey(key);
    return rc == 0 ? data : QByteArray("<no value>");
}

// Creates the key if needed. The write is what makes the registry replace a damaged hive file, so
// the tests call this before they look at the result.
LONG setValue(const QString& path, const QString& name, const QByteArray& data) {
    HKEY key = 0;
    if (const LONG rc = RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &key)) return rc;
    const LONG rc = RegSetValueEx(key, name, REG_BINARY, data);
    RegCloseKey(key);
    return rc;
}

TEST(Registry, ADamagedHiveIsKeptAsideAndAWriteKeepsWhatParses) {
    const struct {
        const char* damaged;  // lines inserted in the middle of a good hive
    } cases[] = {
        {"V broken"},                 // a value line without a type
        {"V x 4 zz"},                 // data that is not hexadecimal
        {"garbage\tline"},            // no kind at all
        {"K B\\\\C\nV w 3 0102"},  // a key with an empty name: it and its values go
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        // A K line opens a key, with an empty path for the root, and the V lines after it belong
        // to that key as name, type and hex data. The damage lands after B's value and before D,
        // so finding "four" and "five" shows that reading picks up again behind it.
        const QByteArray hive = QByteArray("QUILLON-HIVE 1\nK \nK A\nV one 3 01\nV two 3 02\nK B\nV three 3 03\n") +
                                c.damaged + "\nK D\nV four 3 04\nK D\\E\nV five 3 05\n";
        putHive(hive);
        ASSERT_EQ(setValue(QStringLiteral("F"), QStringLiteral("six"), "\x06"), 0) << c.damaged;
        EXPECT_EQ(valueOf(QStringLiteral("A"), QStringLiteral("one")), "\x01") << c.damaged;
        EXPECT_EQ(valueOf(QStringLiteral("A"), QStringLiteral("two")), "\x02") << c.damaged;
        EXPECT_EQ(valueOf(QStringLiteral("B"), QStringLiteral("three")), "\x03") << c.damaged;
        EXPECT_EQ(valueOf(QStringLiteral("D"), QStringLiteral("four")), "\x04") << c.damaged;
        EXPECT_EQ(valueOf(QStringLiteral("D\\E"), QStringLiteral("five")), "\x05") << c.damaged;
        EXPECT_EQ(valueOf(QStringLiteral("F"), QStringLiteral("six")), "\x06") << c.damaged;
        // Matters for the last case: the values of a dropped key must not fall to B, the key read
        // just before it.
        EXPECT_EQ(valueOf(QStringLiteral("B"), QStringLiteral("w")), "<no value>") << c.damaged;
        QFile aside(registryFolder() + QStringLiteral("/HKCU.hive.bad"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << c.damaged;
        // The copy set aside is the whole original, good lines included, byte for byte.
        EXPECT_EQ(aside.readAll(), hive) << c.damaged;
        EXPECT_FALSE(hiveFile().contains(c.damaged)) << c.damaged;
    }
}

TEST(Registry, AKeyLineWithAnEmptyNameNeverMergesIntoItsParent) {
    testsupport::TempFolder folder;
    // The path is a single backslash, so it has no usable name. Treating it as the root would hand
    // "x" to HKEY_CURRENT_USER.
    putHive("QUILLON-HIVE 1\nK \\\nV x 3 01\nK A\nV y 3 02\n");
    ASSERT_EQ(setValue(QStringLiteral("A"), QStringLiteral("z"), "\x03"), 0);
    EXPECT_EQ(valueOf(QString(), QStringLiteral("x")), "<no value>");
    EXPECT_EQ(valueOf(QStringLiteral("A"), QStringLiteral("y")), "\x02");
    EXPECT_FALSE(hiveFile().contains("V x "));
    EXPECT_TRUE(QFile::exists(registryFolder() + QStringLiteral("/HKCU.hive.bad")));
}

TEST(Registry, AFileThatIsNoHiveIsKeptAsideBeforeTheNextWrite) {
    testsupport::TempFolder folder;
    // Without the header line nothing can be kept, so the new hive starts empty and the old
    // content lives on just in the copy.
    putHive("not a hive at all\n");
    ASSERT_EQ(setValue(QStringLiteral("A"), QStringLiteral("v"), "\x01"), 0);
    QFile aside(registryFolder() + QStringLiteral("/HKCU.hive.bad"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "not a hive at all\n");
    EXPECT_EQ(valueOf(QStringLiteral("A"), QStringLiteral("v")), "\x01");
}

// The installation's registration writes the registry of the clone's application data with
// every folder it makes on the way the user's alone.
TEST(Registry, TheRegisterScriptMakesItsFoldersTheUsersAlone) {
    testsupport::TempFolder temp;
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the script's process alone; this test's own environment stays as it is. The folders
    // checked below carry this path with ".config" appended.
    environment.insert(QStringLiteral("QUILLON_APPDATA"), temp.file(QStringLiteral("appdata")));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(QUILLON_SOURCE_DIR "/scripts/register"), {temp.file(QStringLiteral("build"))});
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(temp.file(QStringLiteral("appdata.config/Norvane/QuillonMTV10/Registry/HKCR.hive"))));
    for (const char* folder : {"appdata.config", "appdata.config/Norvane", "appdata.config/Norvane/QuillonMTV10",
                               "appdata.config/Norvane/QuillonMTV10/Registry"}) {
        SCOPED_TRACE(folder);
        // Qt also reports what the current user may do as separate User flags. Those are masked
        // out, leaving the owner's three bits; one bit for group or others makes the comparison
        // fail.
        EXPECT_EQ(QFileInfo(temp.file(QString::fromLatin1(folder))).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

}  // namespace
