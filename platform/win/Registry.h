#pragma once
// A typed registry store: keys below four hives, each value a type and bytes.
//
// Each hive is one file below the registry folder: "<config home>/Norvane/QuillonMTV10/
// Registry/<hive>.hive", where the config home is the XDG config home, or, while
// QUILLON_APPDATA points a test or the demo at a private data home, "<that path>.config"
// beside it (out of the application folder, and gone with the test's folder). Every change rewrites the hive file at once
// (write, sync, rename), and every call sees what other processes wrote before it.
// Names of keys and values compare without regard to case and keep the case they
// were created with. Text data is stored as the caller's bytes.
//
// Writes outside HKEY_CURRENT_USER need the administrator: opening or creating a key
// there with write access fails with ACCESS_DENIED unless isAdministrator(). Loading
// and unloading hives need it too (PRIVILEGE_NOT_HELD).
#include "platform/win/Types.h"

#include <QByteArray>
#include <QString>

namespace win {

using HKEY = quintptr;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Every call answers a system error code (0 for success), as the registry calls do.
LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD access, HKEY* result, DWORD* disposition = nullptr);
LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD access, HKEY* result);
LONG RegCloseKey(HKEY key);
LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* values, DWORD* maxValueNameLength,
                     DWORD* maxValueLength);
// data may be null to ask for the type (and size) alone. FILE_NOT_FOUND for no value.
LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, QByteArray* data);
// NO_MORE_ITEMS past the last index. Values and subkeys come in the order created.
LONG RegEnumValue(HKEY key, DWORD index, QString* valueName, DWORD* type, QByteArray* data);
LONG RegEnumKeyEx(HKEY key, DWORD index, QString* subKeyName);
LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD type, const QByteArray& data);
LONG RegDeleteValue(HKEY key, const QString& valueName);
// Deletes a subkey that has no subkeys of its own (ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, const QString& subKey);
// Deletes a subkey with everything below it.
LONG SHDeleteKey(HKEY key, const QString& subKey);

// Writes the key and everything below it to a hive file; ALREADY_EXISTS when the file
// exists.
LONG RegSaveKey(HKEY key, const QString& file);
// Mounts a hive file as a subkey of HKEY_LOCAL_MACHINE or HKEY_USERS; changes below
// it go to that file. ACCESS_DENIED for another root, ALREADY_EXISTS when mounted.
LONG RegLoadKey(HKEY key, const QString& subKey, const QString& file);
LONG RegUnLoadKey(HKEY key, const QString& subKey);

// The registry folder (see above), for tools that show or back it up.
QString registryFolder();

// Replaces each %NAME% whose variable is set with its value (names without regard to
// case); other text is kept as it stands.
QString ExpandEnvironmentStrings(const QString& text);

// Whether the process may write the system hives: it runs as root, or a test holds an
// AdministratorOverride.
bool isAdministrator();

class AdministratorOverride {
public:
    explicit AdministratorOverride(bool administrator);
    ~AdministratorOverride();
    AdministratorOverride(const AdministratorOverride&) = delete;
    AdministratorOverride& operator=(const AdministratorOverride&) = delete;

private:
    int m_previous;
};

}  // namespace win
