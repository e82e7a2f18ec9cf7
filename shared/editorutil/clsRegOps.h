#pragma once
// clsRegOps: registry access on one key at a time. Set Root (HKEY_CURRENT_USER unless
// set) and Key, optionally Options, then read all values (cached until the key changes,
// is written or deleted from), read or write one, list names, delete, save the key to a
// hive file, or load, unload and remove hives.
//
// Values come as QVariant: REG_SZ and REG_EXPAND_SZ a QString (expanded with option 4),
// REG_BINARY a QByteArray of the data bytes and one extra 0, REG_DWORD a qint32,
// REG_MULTI_SZ a QString with inner NULs (a QStringList with option 2), other types the
// text "(unsupported data format)", a missing value an invalid QVariant (Empty).
// Writing: a QStringList is REG_MULTI_SZ, an int REG_DWORD, a QString REG_EXPAND_SZ when
// it names a set environment variable between percent signs, else REG_SZ; anything else
// its text as REG_SZ; an existing value keeps its type.
#include "platform/win/Registry.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class clsRegOps {
public:
    enum Option : qint32 { NumbersAsText = 1, MultiStringAsArray = 2, ExpandStrings = 4 };

    clsRegOps() = default;
    ~clsRegOps();
    clsRegOps(const clsRegOps&) = delete;
    clsRegOps& operator=(const clsRegOps&) = delete;

    void setRoot(qint64 lProp);
    void setKey(const QString& strProp);
    void setOptions(qint32 lProp);
    void setValue(const QString& ValueName, const QVariant& vValue);
    void setValue(const QVariant& vValue) { setValue(QString(), vValue); }
    void SetBinaryValue(const QString& ValueName, const QByteArray& vValue);
    QVariant Value(const QString& ValueName = {});
    // Rows of (name, data) in the registry's order; Empty for a key without values.
    QVariant AllValues();
    // The subkey names; Empty for a key without subkeys.
    QVariant AllKeys();
    bool DeleteValue(const QString& ValueName = {});
    // Deletes the key with its subkeys and stays on its parent.
    bool DeleteKey();
    qint32 ValueCount();
    qint32 KeyCount();

    // One-call readers: never raise; "" or an empty array on any failure.
    QString GetKeyValue(qint64 hKey, const QString& sKey, const QString& sValue = {});
    QByteArray GetBinaryKeyValues(qint64 hKey, const QString& sKey, const QString& sValue = {});

    void SaveKey(const QString& sDestinationFile);
    void LoadKey(qint64 hRoot, const QString& sSubKey, const QString& sHiveFile);
    void UnloadKey(qint64 hRoot, const QString& sSubKey);
    void RemoveKey(qint64 hRoot, const QString& sSubKey);

    // Whether the class registration may be changed by this user; never raises.
    bool HasAdminRightsToCLSID(const QString& sCLSID);

private:
    bool PropertiesOK();
    void CloseCurrentKey();
    void GetKeyHandle(win::HKEY root, const QString& keyPath, win::DWORD access);
    void FillDataList(const QString& keyPath);
    // The one-call readers' common part: root and key set, cache filled, key closed.
    QVariant ReadOnce(qint64 hKey, const QString& sKey, const QString& sValue);
    void RefreshCounts();
    QVariant Delivered(win::DWORD type, const QByteArray& data) const;
    const QVariant* Cached(const QString& name) const;
    void ShowErrMsg(const QString& message, const QString& source) const;

    win::DWORD m_requestedAccess = win::KEY_READ;
    win::DWORD m_openAccess = 0;
    win::HKEY m_root = win::HKEY_CURRENT_USER;
    qint32 m_options = 0;
    QString m_keyPath;
    QVariant m_lastWritten;
    win::HKEY m_key = 0;
    win::DWORD m_subKeyCount = 0;
    win::DWORD m_valueCount = 0;
    std::vector<std::pair<QString, QVariant>> m_ValueList;
};
