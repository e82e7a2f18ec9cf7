#include "clsRegOps.h"

#include "platform/runtime/Convert.h"
#include "shared/clientutil/clsPrivileges.h"
#include "platform/win/Types.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QProcessEnvironment>
#include <QStringList>

using trace::Procedure;

namespace {
constexpr win::DWORD readWrite = win::KEY_READ | win::KEY_WRITE;
const QString unsupported = QStringLiteral("(unsupported data format)");

[[noreturn]] void raiseCall(const char* call, win::LONG code) {
    rt::raise(-1, QLatin1String(call) + QStringLiteral(" returned ") + QString::number(code));
}

QString TrimNull(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString TrimDoubleNull(const QString& text) {
    const qsizetype at = text.indexOf(QString(2, QChar(0)));
    return at < 0 ? text : text.left(at);
}

QString ExpandString(const QString& text) {
    // The system call's buffer holds 1,023 characters and its end.
    return win::ExpandEnvironmentStrings(text).left(1023);
}

// True when the text names an environment variable between percent signs.
bool ContainsEnvString(const QString& text) {
    const qsizetype first = text.indexOf(QLatin1Char('%'));
    if (first < 0 || first == text.lastIndexOf(QLatin1Char('%'))) return false;
    const QStringList entries = QProcessEnvironment::systemEnvironment().toStringList();
    for (qsizetype i = 0; i < entries.size() && i < 100; ++i) {
        if (entries[i].isEmpty()) break;
        const QString name = entries[i].section(QLatin1Char('='), 0, 0);
        if (text.contains(QLatin1Char('%') + name + QLatin1Char('%'), Qt::CaseInsensitive)) return true;
    }
    return false;
}

bool isInteger(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::Short || t == QMetaType::UShort || t == QMetaType::Long;
}
bool isNumber(const QVariant& v) {
    const int t = v.typeId();
    return isInteger(v) || t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::LongLong ||
           t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::UChar;
}

// The runtime's text of a value, as a conversion to String gives it.
QString textOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Nullptr: rt::raise(94, QStringLiteral("Invalid use of Null"));
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return rt::CStr(v.toBool());
    case QMetaType::Double:
    case QMetaType::Float: return rt::CStr(v.toDouble());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    case QMetaType::QByteArray: rt::raise(rt::err::TypeMismatch);
    default:
        if (isNumber(v)) return rt::CStr(v.toLongLong());
        return v.toString();
    }
}

QByteArray textBytes(const QString& text) { return text.toUtf8() + '\0'; }
}  // namespace

clsRegOps::~clsRegOps() {
    if (m_key) win::RegCloseKey(m_key);
}

void clsRegOps::ShowErrMsg(const QString& message, const QString& source) const {
    modAppTrace::GlobalErrorsLog(source, message, 2, true, true);
}

// ---- Opening and closing

void clsRegOps::CloseCurrentKey() {
    Procedure proc(QStringLiteral("clsRegOps.CloseCurrentKey"));
    proc.inner([&] {
        proc.step();
        if (!m_key) return;
        const win::HKEY key = m_key;
        m_key = 0;
        if (const win::LONG code = win::RegCloseKey(key)) raiseCall("RegCloseKey", code);
    });
}

void clsRegOps::GetKeyHandle(win::HKEY root, const QString& keyPath, win::DWORD access) {
    Procedure proc(QStringLiteral("clsRegOps.GetKeyHandle"));
    proc.inner([&] {
        proc.step();
        CloseCurrentKey();
        if (root == 0) root = m_root = win::HKEY_CURRENT_USER;
        // Every open asks for reading, and for everything under the current user.
        const win::DWORD openWith = root == win::HKEY_CURRENT_USER ? win::KEY_ALL_ACCESS : win::KEY_READ;
        proc.step();
        win::HKEY key = 0;
        if (const win::LONG code = win::RegCreateKeyEx(root, keyPath, openWith, &key)) raiseCall("RegCreateKeyEx", code);
        m_key = key;
        proc.step();
        if (m_key) RefreshCounts();
        m_ValueList.clear();
        m_openAccess = access;
    });
}

void clsRegOps::RefreshCounts() {
    win::DWORD longestSubKey = 0, longestName = 0, longestData = 0;
    if (const win::LONG code =
            win::RegQueryInfoKey(m_key, &m_subKeyCount, &longestSubKey, &m_valueCount, &longestName, &longestData))
        raiseCall("RegQueryInfoKey", code);
}

bool clsRegOps::PropertiesOK() {
    Procedure proc(QStringLiteral("clsRegOps.PropertiesOK"));
    return proc.inner([&] {
        proc.step();
        if (m_keyPath.isEmpty()) {
            ShowErrMsg(QStringLiteral("No Key name specified!"), proc.source());
            return false;
        }
        if (m_openAccess != 0 && m_openAccess != m_requestedAccess) CloseCurrentKey();
        proc.step();
        if (!m_key) GetKeyHandle(m_root, m_keyPath, m_requestedAccess);
        if (m_key) return true;
        ShowErrMsg(QStringLiteral("Could not open Registry Key!"), proc.source());
        return false;
    });
}

// ---- Settings

void clsRegOps::setRoot(qint64 lProp) {
    Procedure proc(QStringLiteral("clsRegOps.Root"));
    proc.inner([&] {
        proc.step();
        const win::HKEY root = lProp >= qint64(win::HKEY_CLASSES_ROOT) && lProp <= qint64(win::HKEY_USERS)
                                   ? win::HKEY(lProp)
                                   : win::HKEY_CURRENT_USER;
        if (root == m_root) return;
        m_root = root;
        if (!m_keyPath.isEmpty()) GetKeyHandle(m_root, m_keyPath, win::KEY_READ);
    });
}

void clsRegOps::setKey(const QString& strProp) {
    Procedure proc(QStringLiteral("clsRegOps.Key"));
    proc.inner([&] {
        proc.step();
        if (strProp.isEmpty()) return;
        if (m_keyPath.isEmpty()) {
            m_keyPath = strProp;
            return;
        }
        if (strProp.compare(m_keyPath, Qt::CaseInsensitive) == 0) return;
        m_keyPath = strProp;
        GetKeyHandle(m_root, m_keyPath, win::KEY_READ);
    });
}

void clsRegOps::setOptions(qint32 lProp) {
    if (lProp >= 0 && lProp <= 15) m_options = lProp;
}

// ---- Reading

QVariant clsRegOps::Delivered(win::DWORD type, const QByteArray& data) const {
    switch (type) {
    case win::REG_SZ: return TrimNull(QString::fromUtf8(data));
    case win::REG_EXPAND_SZ: {
        const QString text = TrimNull(QString::fromUtf8(data));
        return (m_options & ExpandStrings) ? ExpandString(text) : text;
    }
    case win::REG_BINARY: {
        // The byte loop's 16-bit counter overflows past 32,768 bytes.
        if (data.size() > 32768) rt::raise(rt::err::Overflow);
        return data + '\0';
    }
    case win::REG_DWORD: {
        qint32 value = 0;
        for (int i = 0; i < 4 && i < data.size(); ++i) value |= qint32(quint8(data[i])) << (8 * i);
        return value;
    }
    case win::REG_MULTI_SZ: {
        const QString text = TrimDoubleNull(QString::fromUtf8(data));
        if (m_options & MultiStringAsArray) return text.split(QChar(0));
        return text;
    }
    default: return unsupported;
    }
}

void clsRegOps::FillDataList(const QString& keyPath) {
    Procedure proc(QStringLiteral("clsRegOps.FillDataList"));
    proc.inner([&] {
        proc.step();
        if (!keyPath.isEmpty()) m_keyPath = keyPath;
        if (m_keyPath.isEmpty()) {
            ShowErrMsg(QStringLiteral("No Key name specified!"), proc.source());
            rt::raise(-1, QStringLiteral("No Key name specified!"));
        }
        m_requestedAccess = win::KEY_READ;
        if (!PropertiesOK() || m_valueCount == 0) return;
        proc.step();
        m_ValueList.clear();
        for (win::DWORD i = 0; i < m_valueCount; ++i) {
            QString name;
            win::DWORD type = 0;
            QByteArray data;
            if (win::RegEnumValue(m_key, i, &name, &type, &data)) continue;
            name = TrimNull(name);
            QVariant value = Delivered(type, data);
            bool replaced = false;
            for (auto& entry : m_ValueList)
                if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
                    entry.second = value;
                    replaced = true;
                }
            if (!replaced) m_ValueList.emplace_back(name, std::move(value));
        }
    });
}

const QVariant* clsRegOps::Cached(const QString& name) const {
    for (const auto& entry : m_ValueList)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return &entry.second;
    return nullptr;
}

QVariant clsRegOps::Value(const QString& ValueName) {
    Procedure proc(QStringLiteral("clsRegOps.Value"));
    return proc.inner([&] {
        proc.step();
        if (m_ValueList.empty()) FillDataList(QString());
        const QVariant* found = Cached(ValueName);
        return found ? *found : QVariant();
    });
}

QVariant clsRegOps::AllValues() {
    Procedure proc(QStringLiteral("clsRegOps.AllValues"));
    return proc.inner([&] {
        proc.step();
        m_requestedAccess = win::KEY_READ;
        if (!PropertiesOK() || m_valueCount == 0) return QVariant();
        if (m_ValueList.empty()) FillDataList(QString());
        if (m_ValueList.empty()) return QVariant();
        QVariantList rows;
        for (const auto& [name, data] : m_ValueList) rows.append(QVariant(QVariantList{name, data}));
        return QVariant(rows);
    });
}

QVariant clsRegOps::AllKeys() {
    Procedure proc(QStringLiteral("clsRegOps.AllKeys"));
    return proc.inner([&] {
        proc.step();
        m_requestedAccess = win::KEY_READ;
        if (!PropertiesOK() || m_subKeyCount == 0) return QVariant();
        QVariantList names;
        for (win::DWORD i = 0; i < m_subKeyCount; ++i) {
            QString name;
            names.append(win::RegEnumKeyEx(m_key, i, &name) ? QVariant() : QVariant(TrimNull(name)));
        }
        return QVariant(names);
    });
}

qint32 clsRegOps::ValueCount() {
    Procedure proc(QStringLiteral("clsRegOps.ValueCount"));
    return proc.inner([&] { return PropertiesOK() ? qint32(m_valueCount) : 0; });
}

qint32 clsRegOps::KeyCount() {
    Procedure proc(QStringLiteral("clsRegOps.KeyCount"));
    return proc.inner([&] { return PropertiesOK() ? qint32(m_subKeyCount) : 0; });
}

// ---- Writing and deleting

void clsRegOps::setValue(const QString& ValueName, const QVariant& vValue) {
    Procedure proc(QStringLiteral("clsRegOps.Value"));
    proc.inner([&] {
        proc.step();
        if (!vValue.isValid()) return;
        m_lastWritten = vValue;
        m_requestedAccess = readWrite;
        if (!PropertiesOK()) return;
        proc.step();
        QVariant value = vValue;
        win::DWORD existing = win::REG_NONE;
        if (win::RegQueryValueEx(m_key, ValueName, &existing, nullptr) == 0) {
            if (existing == win::REG_SZ || existing == win::REG_EXPAND_SZ) {
                value = textOf(value);
            } else if (existing == win::REG_DWORD) {
                value = value.typeId() == QMetaType::Bool ? (value.toBool() ? -1 : 0) : rt::CLng(textOf(value));
            } else if (existing != win::REG_MULTI_SZ) {
                ShowErrMsg(QStringLiteral("Existing value has unsupported data type and will not be overwritten"),
                           proc.source());
                return;
            }
        }
        if (((m_options & NumbersAsText) && isNumber(value)) || ValueName.isEmpty()) value = textOf(value);
        proc.step();
        win::DWORD type = win::REG_SZ;
        QByteArray data;
        if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList) {
            QString joined;
            for (const QVariant& element : value.toList()) joined += textOf(element) + QChar(0);
            type = win::REG_MULTI_SZ;
            data = joined.toUtf8() + '\0';
        } else if (isInteger(value)) {
            const qint32 number = value.toInt();
            type = win::REG_DWORD;
            for (int i = 0; i < 4; ++i) data += char((quint32(number) >> (8 * i)) & 0xFF);
        } else {
            const QString text = textOf(value);
            type = value.typeId() == QMetaType::QString && ContainsEnvString(text) ? win::REG_EXPAND_SZ : win::REG_SZ;
            data = textBytes(text);
        }
        if (const win::LONG code = win::RegSetValueEx(m_key, ValueName, type, data)) raiseCall("RegSetValueEx", code);
        RefreshCounts();
        m_ValueList.clear();
    });
}

void clsRegOps::SetBinaryValue(const QString& ValueName, const QByteArray& vValue) {
    Procedure proc(QStringLiteral("clsRegOps.SetBinaryValue"));
    proc.inner([&] {
        proc.step();
        m_requestedAccess = readWrite;
        if (!PropertiesOK()) return;
        win::DWORD existing = win::REG_NONE;
        if (win::RegQueryValueEx(m_key, ValueName, &existing, nullptr) == 0 && existing != win::REG_BINARY) {
            ShowErrMsg(QStringLiteral("The key: ") + QString::number(m_key) +
                           QStringLiteral(" is not of type Binary and will not be changed."),
                       proc.source());
            return;
        }
        proc.step();
        // The count is the upper bound less the lower: the last element is not written.
        const QByteArray data = vValue.left(qMax<qsizetype>(vValue.size() - 1, 0));
        if (const win::LONG code = win::RegSetValueEx(m_key, ValueName, win::REG_BINARY, data))
            raiseCall("RegSetValueEx", code);
        RefreshCounts();
        m_ValueList.clear();
    });
}

bool clsRegOps::DeleteValue(const QString& ValueName) {
    Procedure proc(QStringLiteral("clsRegOps.DeleteValue"));
    return proc.inner([&] {
        proc.step();
        m_requestedAccess = win::KEY_ALL_ACCESS;
        if (!PropertiesOK() || win::RegDeleteValue(m_key, ValueName) != 0) return false;
        RefreshCounts();
        m_ValueList.clear();
        return true;
    });
}

bool clsRegOps::DeleteKey() {
    Procedure proc(QStringLiteral("clsRegOps.DeleteKey"));
    return proc.inner([&] {
        proc.step();
        if (m_keyPath.isEmpty()) {
            ShowErrMsg(QStringLiteral("No Key name specified!"), proc.source());
            return false;
        }
        const qsizetype slash = m_keyPath.lastIndexOf(QLatin1Char('\\'));
        if (slash < 0 || slash == m_keyPath.size() - 1) return false;
        proc.step();
        const QString doomed = m_keyPath.mid(slash + 1);
        m_keyPath = m_keyPath.left(slash);
        m_requestedAccess = win::KEY_ALL_ACCESS;
        GetKeyHandle(m_root, m_keyPath, m_requestedAccess);
        if (!m_key || win::SHDeleteKey(m_key, doomed) != 0) return false;
        RefreshCounts();
        m_ValueList.clear();
        return true;
    });
}

// ---- One-call readers

QVariant clsRegOps::ReadOnce(qint64 hKey, const QString& sKey, const QString& sValue) {
    setRoot(hKey);
    setKey(sKey);
    FillDataList(sKey);
    const QVariant value = Value(sValue);
    CloseCurrentKey();
    return value;
}

QString clsRegOps::GetKeyValue(qint64 hKey, const QString& sKey, const QString& sValue) {
    Procedure proc(QStringLiteral("clsRegOps.GetKeyValue"));
    return proc.logged([&] {
        proc.step();
        const QVariant value = ReadOnce(hKey, sKey, sValue);
        return value.isValid() ? textOf(value) : QString();
    });
}

QByteArray clsRegOps::GetBinaryKeyValues(qint64 hKey, const QString& sKey, const QString& sValue) {
    Procedure proc(QStringLiteral("clsRegOps.GetBinaryKeyValues"));
    return proc.logged([&] {
        proc.step();
        const QVariant value = ReadOnce(hKey, sKey, sValue);
        if (!value.isValid()) return QByteArray();
        if (value.typeId() != QMetaType::QByteArray) rt::raise(rt::err::TypeMismatch);
        return value.toByteArray();
    });
}

// ---- Hives

namespace {
// Hive calls run with the backup and restore privileges enabled and disabled again
// afterwards; a call that raises leaves them enabled.
template <class F>
void withHivePrivileges(F&& call) {
    clsPrivileges privileges;
    privileges.setSE_PRIVILEGE_ENABLE(true);
    call();
    privileges.setSE_PRIVILEGE_ENABLE(false);
}

void traceHive(const Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }
}  // namespace

void clsRegOps::SaveKey(const QString& sDestinationFile) {
    Procedure proc(QStringLiteral("clsRegOps.SaveKey"));
    proc.inner([&] {
        proc.step();
        traceHive(proc, QStringLiteral("Saving ") + m_keyPath);
        if (m_keyPath.isEmpty()) rt::raise(-1, QStringLiteral("No key specified."));
        GetKeyHandle(m_root, m_keyPath, win::KEY_READ);
        proc.step();
        withHivePrivileges([&] {
            if (const win::LONG code = win::RegSaveKey(m_key, sDestinationFile)) raiseCall("RegSaveKey", code);
        });
    });
}

void clsRegOps::LoadKey(qint64 hRoot, const QString& sSubKey, const QString& sHiveFile) {
    Procedure proc(QStringLiteral("clsRegOps.LoadKey"));
    proc.inner([&] {
        proc.step();
        traceHive(proc, QStringLiteral("Loading ") + sSubKey);
        withHivePrivileges([&] {
            if (const win::LONG code = win::RegLoadKey(win::HKEY(hRoot), sSubKey, sHiveFile)) raiseCall("RegLoadKey", code);
        });
    });
}

void clsRegOps::UnloadKey(qint64 hRoot, const QString& sSubKey) {
    Procedure proc(QStringLiteral("clsRegOps.UnloadKey"));
    proc.inner([&] {
        proc.step();
        traceHive(proc, QStringLiteral("Unloading ") + sSubKey);
        withHivePrivileges([&] {
            if (const win::LONG code = win::RegUnLoadKey(win::HKEY(hRoot), sSubKey)) raiseCall("RegUnloadKey", code);
        });
    });
}

void clsRegOps::RemoveKey(qint64 hRoot, const QString& sSubKey) {
    Procedure proc(QStringLiteral("clsRegOps.RemoveKey"));
    proc.inner([&] {
        proc.step();
        traceHive(proc, QStringLiteral("Removing ") + sSubKey);
        withHivePrivileges([&] {
            if (const win::LONG code = win::RegDeleteKey(win::HKEY(hRoot), sSubKey))
                rt::raise(-1, QStringLiteral("RegDeleteKey returned ") + QString::number(code));
        });
    });
}

bool clsRegOps::HasAdminRightsToCLSID(const QString& sCLSID) {
    Procedure proc(QStringLiteral("clsRegOps.HasAdminRightsToCLSID"));
    return proc.ignoring([&] {
        setRoot(qint64(win::HKEY_CLASSES_ROOT));
        setKey(QStringLiteral("CLSID"));
        m_requestedAccess = win::KEY_READ;
        if (!PropertiesOK()) return false;
        win::HKEY registration = 0;
        if (win::RegOpenKeyEx(m_key, sCLSID, win::KEY_ALL_ACCESS, &registration) != 0) return false;
        win::RegCloseKey(registration);
        return true;
    });
}
