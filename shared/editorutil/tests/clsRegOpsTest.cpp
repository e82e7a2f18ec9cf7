/*
 * Checks a registry wrapper through its public methods and compares the outcome with what the
 * registry really holds. Helpers write and read past the class, so that a mistake made alike in
 * its writing and its reading cannot hide. The wrapper works on a current root and key, creates a
 * missing key under the user's root and keeps values it has read until the key changes, which is
 * why many tests read back through a second object. Tests that need other hives switch
 * administrator rights on or off for a scope.
 */
#include "shared/editorutil/clsRegOps.h"
#include "shared/editorutil/modRegistryTools.h"
#include "TraceCapture.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {
const QString base = QStringLiteral("Software\\Norvane\\Test");

// Values written past the class (it writes under the current user only).
void put(win::HKEY root, const QString& key, const QString& name, const QString& text) {
    // The terminating zero is added by hand because string data in the registry includes it.
    win::HKEY h = 0;
    ASSERT_EQ(win::RegCreateKeyEx(root, key, win::KEY_ALL_ACCESS, &h), 0);
    ASSERT_EQ(win::RegSetValueEx(h, name, win::REG_SZ, text.toUtf8() + '\0'), 0);
    win::RegCloseKey(h);
}

// The type and bytes the registry holds, read past the class.
std::pair<win::DWORD, QByteArray> stored(win::HKEY root, const QString& key, const QString& name) {
    // The data comes back as raw bytes, terminator included, so callers compare the exact stored
    // form.
    win::HKEY h = 0;
    EXPECT_EQ(win::RegOpenKeyEx(root, key, win::KEY_READ, &h), 0);
    win::DWORD type = 0;
    QByteArray data;
    EXPECT_EQ(win::RegQueryValueEx(h, name, &type, &data), 0);
    win::RegCloseKey(h);
    return {type, data};
}

// Returns 0 when nothing was raised. The description is copied out just for callers that pass a
// place for it.
qint32 errorOf(const std::function<void()>& body, QString* description = nullptr) {
    try {
        body();
    } catch (const rt::Error& e) {
        if (description) *description = e.description();
        return e.number();
    }
    return 0;
}
}  // namespace

TEST(clsRegOps, ValuesOfEachTypeAreWrittenAndReadBack) {
    TempFolder folder;
    qputenv("TEMP", folder.path().toUtf8());
    clsRegOps reg;
    reg.setKey(base);
    // The type and bytes are what the registry must hold, and the last field is what the class
    // gives back with no options set.
    struct Case {
        const char* name;
        QVariant written;
        win::DWORD type;
        QByteArray bytes;
        QVariant read;
    };
    // The registry type follows from the value written. Text with a name between two percent signs
    // is stored as expandable, while the lone sign in "100% sure" leaves plain text. The number 42
    // becomes the four bytes 2a 00 00 00, lowest first. A list has a zero after each entry and one
    // more at the end, and reads back as one string with a zero between the entries. Booleans and
    // reals are stored as text.
    const std::vector<Case> cases = {
        {"text", QString("abc"), win::REG_SZ, QByteArray("abc\0", 4), QString("abc")},
        {"number", 42, win::REG_DWORD, QByteArray("\x2a\0\0\0", 4), 42},
        {"expand", QString("%TEMP%\\x"), win::REG_EXPAND_SZ, QByteArray("%TEMP%\\x\0", 9), QString("%TEMP%\\x")},
        {"percent", QString("100% sure"), win::REG_SZ, QByteArray("100% sure\0", 10), QString("100% sure")},
        {"list", QStringList({"a", "b"}), win::REG_MULTI_SZ, QByteArray("a\0b\0\0", 5), QString::fromLatin1("a\0b", 3)},
        {"flag", true, win::REG_SZ, QByteArray("True\0", 5), QString("True")},
        {"real", 2.5, win::REG_SZ, QByteArray("2.5\0", 4), QString("2.5")},
    };
    for (const Case& c : cases) reg.setValue(c.name, c.written);
    // A second object has to fetch the values from the registry and cannot answer from what the
    // first one remembers.
    clsRegOps reader;
    reader.setKey(base);
    for (const Case& c : cases) {
        EXPECT_EQ(stored(win::HKEY_CURRENT_USER, base, c.name), std::make_pair(c.type, c.bytes)) << c.name;
        EXPECT_EQ(reader.Value(c.name), c.read) << c.name;
    }
    EXPECT_EQ(reader.ValueCount(), qint32(cases.size()));
    // A missing value gives an invalid variant and not an error.
    EXPECT_FALSE(reader.Value("missing").isValid());

    clsRegOps options;
    options.setKey(base);
    // Options are flags that can be combined. These two change how stored data is returned: the
    // list comes back as separate strings, and the variable is replaced by the folder set in TEMP
    // above.
    options.setOptions(clsRegOps::MultiStringAsArray | clsRegOps::ExpandStrings);
    EXPECT_EQ(options.Value("list"), QVariant(QStringList({"a", "b"})));
    EXPECT_EQ(options.Value("expand").toString(), folder.path() + "\\x");
    // This option acts on writing, so the number 7 is stored as text under a name that did not
    // exist before.
    reg.setOptions(clsRegOps::NumbersAsText);
    reg.setValue("asText", 7);
    EXPECT_EQ(stored(win::HKEY_CURRENT_USER, base, "asText").first, win::REG_SZ);
    reg.setValue(QVariant(5));  // the default value is always text
    EXPECT_EQ(stored(win::HKEY_CURRENT_USER, base, "").second, QByteArray("5\0", 2));
}

TEST(clsRegOps, AnExistingValueKeepsItsType) {
    TempFolder folder;
    clsRegOps reg;
    reg.setKey(base);
    reg.setValue("sz", QString("x"));
    reg.setValue("dword", 1);
    // The type already stored wins over the type of the new value: the number 7 becomes text here,
    // and the text "7" becomes a four-byte number on the next line.
    reg.setValue("sz", 7);
    reg.setValue("dword", QString("7"));
    EXPECT_EQ(stored(win::HKEY_CURRENT_USER, base, "sz"), std::make_pair(win::REG_SZ, QByteArray("7\0", 2)));
    EXPECT_EQ(stored(win::HKEY_CURRENT_USER, base, "dword"), std::make_pair(win::REG_DWORD, QByteArray("\7\0\0\0", 4)));
    // Text that is no number cannot be converted to the stored type, and this raises an error.
    EXPECT_EQ(errorOf([&] { reg.setValue("dword", QString("abc")); }), rt::err::TypeMismatch);
    reg.SetBinaryValue("bin", QByteArray("\1\2", 2));
    TraceCapture traces(folder, 2);
    // Writing text over a binary value is refused with a trace message and raises nothing, so a
    // caller does not learn of it from an error.
    reg.setValue("bin", QString("over"));
    EXPECT_TRUE(traces.contains("Existing value has unsupported data type and will not be overwritten"));
    // The opposite direction is refused as well: a binary write leaves an existing text value with
    // its type.
    reg.SetBinaryValue("sz", QByteArray("\1\2", 2));
    EXPECT_TRUE(traces.contains(" is not of type Binary and will not be changed."));
    EXPECT_EQ(stored(win::HKEY_CURRENT_USER, base, "sz").first, win::REG_SZ);
}

TEST(clsRegOps, BinaryValuesCarryOneExtraElement) {
    TempFolder folder;
    clsRegOps reg;
    reg.setKey(base);
    // The last element is dropped on writing, so five elements store four bytes. Reading adds one
    // zero element at the end, which gives five again.
    reg.SetBinaryValue("state", QByteArray("\1\0\0\0\0", 5));
    EXPECT_EQ(stored(win::HKEY_CURRENT_USER, base, "state").second, QByteArray("\1\0\0\0", 4));
    clsRegOps reader;
    // Root and key are passed with the call, so this object needs no key set beforehand.
    EXPECT_EQ(reader.GetBinaryKeyValues(qint64(win::HKEY_CURRENT_USER), base, "state"), QByteArray("\1\0\0\0\0", 5));
    EXPECT_TRUE(reader.GetBinaryKeyValues(qint64(win::HKEY_CURRENT_USER), base, "none").isEmpty());

    reg.SetBinaryValue("large", QByteArray(40001, 'x'));
    clsRegOps large;
    large.setKey(base);
    // The value asked for is just four bytes long, yet the read fails because of its large
    // neighbour under the same key. That one stores 40000 bytes, more than a signed 16-bit number
    // can count.
    EXPECT_EQ(errorOf([&] { large.Value("state"); }), rt::err::Overflow);
}

TEST(clsRegOps, MissingKeysAreCreatedAndRootsFallBackToTheUser) {
    TempFolder folder;
    clsRegOps reg;
    // 5 is no valid root, so the current user's root is used, as the direct open below confirms.
    reg.setRoot(5);
    reg.setKey(base + "\\New");
    // Reading a value is enough to create the missing key; nothing has been written to it here.
    EXPECT_FALSE(reg.Value("x").isValid());
    EXPECT_EQ(reg.KeyCount(), 0);
    win::HKEY h = 0;
    EXPECT_EQ(win::RegOpenKeyEx(win::HKEY_CURRENT_USER, base + "\\New", win::KEY_READ, &h), 0);
    win::RegCloseKey(h);
    // An unusable root passed with the call falls back in the same way, and a missing value comes
    // back as empty text.
    EXPECT_EQ(reg.GetKeyValue(0, base + "\\Other", "x"), "");
    // With nothing to list, the result is an invalid variant and not an empty list, so callers
    // have to test for that first.
    EXPECT_FALSE(reg.AllValues().isValid());
    EXPECT_FALSE(reg.AllKeys().isValid());

    TraceCapture traces(folder, 2);
    clsRegOps nothing;
    // Without a key name, counting gives 0 and leaves a trace, while reading a value raises an
    // error.
    EXPECT_EQ(nothing.ValueCount(), 0);
    EXPECT_TRUE(traces.contains("clsRegOps.PropertiesOK\tNo Key name specified!"));
    EXPECT_EQ(errorOf([&] { nothing.Value("x"); }), -1);
}

TEST(clsRegOps, TheCacheStaysUntilTheKeyChanges) {
    TempFolder folder;
    clsRegOps first;
    first.setKey(base);
    first.setValue("v", QString("one"));
    EXPECT_EQ(first.Value("v"), QVariant(QString("one")));
    clsRegOps second;
    second.setKey(base);
    second.setValue("v", QString("two"));
    // The same key in other letter case does not count as a change, so the remembered "one" is
    // returned although the registry already holds "two". The value name is matched without regard
    // to case too.
    first.setKey(base.toUpper());
    EXPECT_EQ(first.Value("V"), QVariant(QString("one")));
    // Moving to another key and back drops the remembered values, and the next read finds "two".
    first.setKey(base + "\\Elsewhere");
    first.setKey(base);
    EXPECT_EQ(first.Value("v"), QVariant(QString("two")));
    EXPECT_EQ(first.GetKeyValue(qint64(win::HKEY_CURRENT_USER), base, "v"), "two");
}

TEST(clsRegOps, ListsAndDeletes) {
    TempFolder folder;
    clsRegOps reg;
    // Setting the deepest path first and writing to it creates the keys A and B on the way.
    reg.setKey(base + "\\A\\B\\C");
    reg.setValue("c", 1);
    reg.setKey(base + "\\A\\B");
    reg.setValue("one", 1);
    reg.setValue("two", QString("2"));
    reg.setValue("three", QStringList({"3"}));
    const QVariantList rows = reg.AllValues().toList();
    ASSERT_EQ(rows.size(), 3);
    // Each row is a pair of name and value, here in the order in which the values were written.
    // The list with a single entry reads back as the plain text "3".
    EXPECT_EQ(rows[0].toList()[0], "one");
    EXPECT_EQ(rows[2].toList()[1], QVariant(QString("3")));
    // Just the direct subkeys are listed, by their own names and not by full paths.
    EXPECT_EQ(reg.AllKeys(), QVariant(QVariantList({QString("C")})));
    EXPECT_TRUE(reg.DeleteValue("two"));
    // Deleting a value that is already gone returns false and does not raise.
    EXPECT_FALSE(reg.DeleteValue("two"));
    EXPECT_EQ(reg.ValueCount(), 2);

    clsRegOps top;
    top.setKey("Software");
    // The top key "Software" is not deleted; the refusal is a false result and not an error.
    EXPECT_FALSE(top.DeleteKey());
    clsRegOps deep;
    deep.setKey(base + "\\A\\B");
    EXPECT_TRUE(deep.DeleteKey());  // B goes with C below it
    // After a deletion the object moves to the parent key. A held nothing but B, so its count of 0
    // also shows that B is gone.
    EXPECT_EQ(deep.KeyCount(), 0);  // now on A
    win::HKEY h = 0;
    EXPECT_NE(win::RegOpenKeyEx(win::HKEY_CURRENT_USER, base + "\\A\\B", win::KEY_READ, &h), 0);
}

TEST(clsRegOps, OtherHivesAreReadOnlyForTheUser) {
    TempFolder folder;
    {
        // The rights are needed for the helper to put a value under the machine root, and they end
        // with this scope.
        win::AdministratorOverride admin(true);
        put(win::HKEY_LOCAL_MACHINE, "Software\\Norvane", "x", "machine");
        clsRegOps administrator;  // opens other hives for reading only, whoever runs it
        administrator.setRoot(qint64(win::HKEY_LOCAL_MACHINE));
        administrator.setKey("Software\\Norvane");
        // Fails even with administrator rights in force, because the class itself did not open the
        // key for writing.
        EXPECT_EQ(errorOf([&] { administrator.setValue("x", QString("changed")); }), -1);
    }
    win::AdministratorOverride user(false);
    clsRegOps reg;
    reg.setRoot(qint64(win::HKEY_LOCAL_MACHINE));
    reg.setKey("Software\\Norvane");
    EXPECT_EQ(reg.Value("x"), QVariant(QString("machine")));
    QString description;
    EXPECT_EQ(errorOf([&] { reg.setValue("x", QString("changed")); }, &description), -1);
    // 5 is the Windows code for access denied, and it is passed on in the description under the
    // class's own error number of -1.
    EXPECT_TRUE(description.startsWith("RegSetValueEx returned 5\r\nRaised at line ")) << description.toStdString();
}

TEST(clsRegOps, KeysAreSavedToHivesAndLoadedBack) {
    TempFolder folder;
    clsRegOps reg;
    reg.setKey(base);
    reg.setValue("kept", QString("yes"));
    const QString hive = folder.file("test.hive");
    reg.SaveKey(hive);
    QString description;
    // Saving does not overwrite: the hive file exists by now, and 183 is the Windows code for
    // something that already exists.
    EXPECT_EQ(errorOf([&] { reg.SaveKey(hive); }, &description), -1);
    EXPECT_TRUE(description.startsWith("RegSaveKey returned 183"));

    // Loading and unloading hives under the users root is done with administrator rights.
    win::AdministratorOverride admin(true);
    clsRegOps hives;
    // The saved key's content appears under the new name, so "kept" is found directly below
    // "Loaded".
    hives.LoadKey(qint64(win::HKEY_USERS), "Loaded", hive);
    clsRegOps loaded;
    EXPECT_EQ(loaded.GetKeyValue(qint64(win::HKEY_USERS), "Loaded", "kept"), "yes");
    hives.UnloadKey(qint64(win::HKEY_USERS), "Loaded");
    // The first unload took the key away, so a second one has nothing to unload and must raise.
    EXPECT_NE(errorOf([&] { hives.UnloadKey(qint64(win::HKEY_USERS), "Loaded"); }, &description), 0);
    EXPECT_TRUE(description.startsWith("RegUnloadKey returned "));

    clsRegOps empty;
    empty.setRoot(qint64(win::HKEY_USERS));
    empty.setKey("Leaf");
    // Called for its side effect: opening the missing key creates it, which gives the removal
    // below something to remove.
    empty.KeyCount();
    hives.RemoveKey(qint64(win::HKEY_USERS), "Leaf");
    // The key went with the first call, so a repeated removal is an error and is not passed over
    // silently.
    EXPECT_NE(errorOf([&] { hives.RemoveKey(qint64(win::HKEY_USERS), "Leaf"); }, &description), 0);
    EXPECT_TRUE(description.startsWith("RegDeleteKey returned "));
}

TEST(clsRegOps, AdministratorRightsFollowWriteAccessToTheRegistration) {
    TempFolder folder;
    const QString clsid = "{6B1E0E48-0000-4000-8000-00000000A001}";
    {
        win::AdministratorOverride admin(true);
        // Builds the registration the check depends on: the program name leads to a class id, and
        // the class id has a key of its own.
        put(win::HKEY_CLASSES_ROOT, "QNMTStateExeV10.clsStateMain\\CLSID", "", clsid);
        put(win::HKEY_CLASSES_ROOT, "CLSID\\" + clsid, "", "state program");
        EXPECT_TRUE(modRegistryTools::bfnHasAdminPrivileges());
        clsRegOps check;
        // A class id without a registration gives false even to an administrator.
        EXPECT_FALSE(check.HasAdminRightsToCLSID("{00000000-0000-0000-0000-000000000000}"));
    }
    win::AdministratorOverride user(false);
    // The registration is still there and just the rights have changed, so this result comes from
    // the missing write access.
    EXPECT_FALSE(modRegistryTools::bfnHasAdminPrivileges());
}
