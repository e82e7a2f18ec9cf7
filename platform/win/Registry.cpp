#include "platform/win/Registry.h"

#include "platform/win/Files.h"
#include "platform/win/HiveFile.h"
#include "platform/win/LockFile.h"
#include "platform/win/PrivateFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QRecursiveMutex>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace win {
namespace {

using detail::RegNode;
using detail::RegValue;

std::atomic<int> g_administrator{-1};  // -1: decided by the user id

QString hiveName(HKEY root) {
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKCR");
    case HKEY_CURRENT_USER: return QStringLiteral("HKCU");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKLM");
    case HKEY_USERS: return QStringLiteral("HKU");
    default: return {};
    }
}

// One hive file and the tree read from it, read again whenever another process has
// replaced the file.
class Hive {
public:
    explicit Hive(QString path) : m_path(std::move(path)), m_lock(m_path + QStringLiteral(".lock")) {}

    const QString& path() const { return m_path; }

    // Runs a reader or a changer under the hive's lock; a changer that answers 0 has
    // its tree written back.
    template <class F>
    LONG read(F&& body) {
        m_lock.lockShared();
        refresh();
        const LONG result = body(*m_top);
        m_lock.unlock();
        return result;
    }
    template <class F>
    LONG change(F&& body) {
        detail::ExclusiveLock guard(m_lock);
        refresh();
        if (!m_writable) return LONG(error::BADDB);
        const LONG result = body(*m_top);
        if (result == error::SUCCESS && !save()) return LONG(error::ACCESS_DENIED);
        return result;
    }

private:
    QByteArray stamp() const {
        struct stat st {};
        if (::stat(QFile::encodeName(m_path).constData(), &st) != 0) return {};
        return QByteArray::number(qulonglong(st.st_ino)) + ':' + QByteArray::number(qlonglong(st.st_size)) + ':' +
               QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
    }
    void refresh() {
        const QByteArray now = stamp();
        if (m_top && now == m_stamp) return;
        QFile f(m_path);
        const QByteArray content = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        detail::ParsedHive parsed;
        if (!content.isEmpty()) parsed = detail::parse(content);
        m_writable = parsed.damagedLines.isEmpty() || keepAside(content, parsed);
        m_top = parsed.top ? parsed.top : std::make_shared<RegNode>();
        m_stamp = now;
    }
    // A damaged hive is copied to "<hive>.bad" (or ".bad.2", ... when an older copy
    // differs) before a write can replace it with what parsed; false when that copy
    // cannot be made, and the hive then refuses writes.
    bool keepAside(const QByteArray& content, const detail::ParsedHive& parsed) {
        QString aside = m_path + QStringLiteral(".bad");
        for (int n = 2; QFileInfo::exists(aside); ++n) {
            QFile older(aside);
            if (older.open(QIODevice::ReadOnly) && older.readAll() == content) break;
            aside = m_path + QStringLiteral(".bad.") + QString::number(n);
        }
        const bool kept = QFileInfo::exists(aside) || replaceFileAtomically(aside, content);
        QStringList numbers;
        for (const qsizetype line : parsed.damagedLines.mid(0, 10)) numbers << QString::number(line);
        qCritical().noquote() << QStringLiteral("The registry hive %1 is damaged (line %2%3); %4")
                                    .arg(m_path, numbers.join(QStringLiteral(", ")),
                                         parsed.damagedLines.size() > 10 ? QStringLiteral(", ...") : QString(),
                                         kept ? QStringLiteral("the file is kept as %1 and what parses is loaded")
                                                    .arg(aside)
                                              : QStringLiteral("no copy could be kept, so it is not written"));
        return kept;
    }
    bool save() {
        if (!replaceFileAtomically(m_path, detail::serialize(*m_top))) return false;
        m_stamp = stamp();
        return true;
    }

    QString m_path;
    detail::LockFile m_lock;
    std::shared_ptr<RegNode> m_top;
    QByteArray m_stamp;
    bool m_writable = true;
};

struct OpenKey {
    HKEY root;
    QStringList path;  // below the root
    DWORD access;
};

struct Registry {
    QRecursiveMutex mutex;
    QHash<QString, std::shared_ptr<Hive>> hives;  // by file
    QHash<HKEY, OpenKey> open;
    HKEY next = 0x1000;
};
Registry& registry() {
    static Registry r;
    return r;
}

std::shared_ptr<Hive> hiveAt(const QString& file) {
    Registry& r = registry();
    auto& hive = r.hives[file];
    if (!hive) hive = std::make_shared<Hive>(file);
    return hive;
}

QString mountsFile() { return registryFolder() + QStringLiteral("/mounted"); }

// Hives loaded under HKLM or HKU: "root TAB name TAB file" lines.
QList<QStringList> mounts() {
    QFile f(mountsFile());
    QList<QStringList> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (fields.size() == 3) out << fields;
    }
    return out;
}

bool writeMounts(const QList<QStringList>& all) {
    QByteArray out;
    for (const QStringList& m : all) out += m.join(QLatin1Char('\t')).toUtf8() + '\n';
    return replaceFileAtomically(mountsFile(), out);
}

// The hive that holds the key and the key's path inside it.
std::shared_ptr<Hive> locate(HKEY root, const QStringList& path, QStringList& inside) {
    inside = path;
    if (!path.isEmpty() && (root == HKEY_LOCAL_MACHINE || root == HKEY_USERS)) {
        for (const QStringList& m : mounts()) {
            if (m[0] == hiveName(root) && m[1].compare(path.first(), Qt::CaseInsensitive) == 0) {
                inside.removeFirst();
                return hiveAt(m[2]);
            }
        }
    }
    makePrivateFolder(registryFolder());
    return hiveAt(registryFolder() + QLatin1Char('/') + hiveName(root) + QStringLiteral(".hive"));
}

RegNode* walk(RegNode& top, const QStringList& path) {
    RegNode* node = &top;
    for (const QString& part : path) {
        auto next = node->child(part);
        if (!next) return nullptr;
        node = next.get();
    }
    return node;
}

QStringList splitPath(const QString& subKey) {
    return subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

constexpr DWORD writeRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x00010000 /* DELETE */;

bool isRoot(HKEY key) { return !hiveName(key).isEmpty(); }

// The key a handle stands for; a root stands for itself with the rights its user has.
bool resolve(HKEY key, OpenKey& out) {
    if (isRoot(key)) {
        out = {key, {}, key == HKEY_CURRENT_USER || isAdministrator() ? KEY_ALL_ACCESS : KEY_READ};
        return true;
    }
    Registry& r = registry();
    if (!r.open.contains(key)) return false;
    out = r.open.value(key);
    return true;
}

HKEY addOpenKey(const OpenKey& key) {
    Registry& r = registry();
    const HKEY handle = r.next;
    r.next += 4;
    r.open.insert(handle, key);
    return handle;
}

bool mayWrite(HKEY root) { return root == HKEY_CURRENT_USER || isAdministrator(); }

// Runs body on the node of the handle (KEY_DELETED when it has gone).
template <class F>
LONG onKey(HKEY key, bool changes, F&& body) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    OpenKey k;
    if (!resolve(key, k)) return LONG(error::INVALID_HANDLE);
    if (changes && !(k.access & KEY_SET_VALUE)) return LONG(error::ACCESS_DENIED);
    QStringList inside;
    auto hive = locate(k.root, k.path, inside);
    auto run = [&](RegNode& top) -> LONG {
        RegNode* node = walk(top, inside);
        return node ? body(*node) : LONG(error::KEY_DELETED);
    };
    return changes ? hive->change(run) : hive->read(run);
}

}  // namespace

QString registryFolder() {
    const QByteArray appData = qgetenv("QUILLON_APPDATA");
    const QString home = appData.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                           : QString::fromLocal8Bit(appData) + QStringLiteral(".config");
    return applicationFolderIn(home) + QStringLiteral("/Registry");
}

bool isAdministrator() {
    const int forced = g_administrator;
    return forced >= 0 ? forced == 1 : ::geteuid() == 0;
}

AdministratorOverride::AdministratorOverride(bool administrator) : m_previous(g_administrator) {
    g_administrator = administrator ? 1 : 0;
}

AdministratorOverride::~AdministratorOverride() { g_administrator = m_previous; }

LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD access, HKEY* result, DWORD* disposition) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    OpenKey parent;
    if (!resolve(key, parent)) return LONG(error::INVALID_HANDLE);
    const OpenKey wanted{parent.root, parent.path + splitPath(subKey), access};
    if ((access & writeRights) && !mayWrite(parent.root)) return LONG(error::ACCESS_DENIED);
    QStringList inside;
    auto hive = locate(wanted.root, wanted.path, inside);
    bool created = false;
    auto open = [&](RegNode& top) -> LONG {
        if (walk(top, inside)) return LONG(error::SUCCESS);
        return LONG(error::FILE_NOT_FOUND);
    };
    LONG rc = hive->read(open);
    if (rc == LONG(error::FILE_NOT_FOUND)) {
        if (!mayWrite(parent.root) || !(parent.access & KEY_CREATE_SUB_KEY)) return LONG(error::ACCESS_DENIED);
        rc = hive->change([&](RegNode& top) -> LONG {
            RegNode* node = &top;
            for (const QString& part : inside) {
                auto next = node->child(part);
                if (!next) {
                    next = std::make_shared<RegNode>();
                    next->name = part;
                    node->children << next;
                    created = true;
                }
                node = next.get();
            }
            return LONG(error::SUCCESS);
        });
    }
    if (rc != LONG(error::SUCCESS)) return rc;
    if (result) *result = addOpenKey(wanted);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return LONG(error::SUCCESS);
}

LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD access, HKEY* result) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    OpenKey parent;
    if (!resolve(key, parent)) return LONG(error::INVALID_HANDLE);
    if ((access & writeRights) && !mayWrite(parent.root)) return LONG(error::ACCESS_DENIED);
    const OpenKey wanted{parent.root, parent.path + splitPath(subKey), access};
    QStringList inside;
    auto hive = locate(wanted.root, wanted.path, inside);
    const LONG rc =
        hive->read([&](RegNode& top) { return walk(top, inside) ? LONG(error::SUCCESS) : LONG(error::FILE_NOT_FOUND); });
    if (rc == LONG(error::SUCCESS) && result) *result = addOpenKey(wanted);
    return rc;
}

LONG RegCloseKey(HKEY key) {
    if (isRoot(key)) return LONG(error::SUCCESS);
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.open.remove(key) ? LONG(error::SUCCESS) : LONG(error::INVALID_HANDLE);
}

LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* values, DWORD* maxValueNameLength,
                     DWORD* maxValueLength) {
    return onKey(key, false, [&](RegNode& node) {
        DWORD longestKey = 0, longestName = 0, longestData = 0;
        for (const auto& c : node.children) longestKey = std::max(longestKey, DWORD(c->name.size()));
        for (const RegValue& v : node.values) {
            longestName = std::max(longestName, DWORD(v.name.size()));
            longestData = std::max(longestData, DWORD(v.data.size()));
        }
        if (subKeys) *subKeys = DWORD(node.children.size());
        if (maxSubKeyLength) *maxSubKeyLength = longestKey;
        if (values) *values = DWORD(node.values.size());
        if (maxValueNameLength) *maxValueNameLength = longestName;
        if (maxValueLength) *maxValueLength = longestData;
        return LONG(error::SUCCESS);
    });
}

LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, QByteArray* data) {
    return onKey(key, false, [&](RegNode& node) {
        const RegValue* v = node.value(valueName);
        if (!v) return LONG(error::FILE_NOT_FOUND);
        if (type) *type = v->type;
        if (data) *data = v->data;
        return LONG(error::SUCCESS);
    });
}

LONG RegEnumValue(HKEY key, DWORD index, QString* valueName, DWORD* type, QByteArray* data) {
    return onKey(key, false, [&](RegNode& node) {
        if (index >= DWORD(node.values.size())) return LONG(error::NO_MORE_ITEMS);
        const RegValue& v = node.values[index];
        if (valueName) *valueName = v.name;
        if (type) *type = v.type;
        if (data) *data = v.data;
        return LONG(error::SUCCESS);
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, QString* subKeyName) {
    return onKey(key, false, [&](RegNode& node) {
        if (index >= DWORD(node.children.size())) return LONG(error::NO_MORE_ITEMS);
        if (subKeyName) *subKeyName = node.children[index]->name;
        return LONG(error::SUCCESS);
    });
}

LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD type, const QByteArray& data) {
    if (type == REG_DWORD && data.size() != 4) return LONG(error::INVALID_PARAMETER);
    return onKey(key, true, [&](RegNode& node) {
        if (RegValue* v = node.value(valueName)) {
            v->type = type;
            v->data = data;
        } else {
            node.values << RegValue{valueName, type, data};
        }
        return LONG(error::SUCCESS);
    });
}

LONG RegDeleteValue(HKEY key, const QString& valueName) {
    return onKey(key, true, [&](RegNode& node) {
        const qsizetype i = node.valueIndex(valueName);
        if (i < 0) return LONG(error::FILE_NOT_FOUND);
        node.values.removeAt(i);
        return LONG(error::SUCCESS);
    });
}

namespace {
LONG deleteSubKey(HKEY key, const QString& subKey, bool withSubKeys) {
    const QStringList path = splitPath(subKey);
    if (path.isEmpty()) return LONG(error::INVALID_PARAMETER);
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    OpenKey parent;
    if (!resolve(key, parent)) return LONG(error::INVALID_HANDLE);
    if (!mayWrite(parent.root)) return LONG(error::ACCESS_DENIED);
    QStringList inside;
    auto hive = locate(parent.root, parent.path + path, inside);
    if (inside.isEmpty()) return LONG(error::ACCESS_DENIED);  // the top of a loaded hive: unload it instead
    return hive->change([&](RegNode& top) -> LONG {
        RegNode* owner = walk(top, inside.mid(0, inside.size() - 1));
        auto doomed = owner ? owner->child(inside.last()) : nullptr;
        if (!doomed) return LONG(error::FILE_NOT_FOUND);
        if (!withSubKeys && !doomed->children.isEmpty()) return LONG(error::ACCESS_DENIED);
        owner->children.removeOne(doomed);
        return LONG(error::SUCCESS);
    });
}
}  // namespace

LONG RegDeleteKey(HKEY key, const QString& subKey) { return deleteSubKey(key, subKey, false); }
LONG SHDeleteKey(HKEY key, const QString& subKey) { return deleteSubKey(key, subKey, true); }

LONG RegSaveKey(HKEY key, const QString& file) {
    if (QFileInfo::exists(file)) return LONG(error::ALREADY_EXISTS);
    QByteArray content;
    const LONG rc = onKey(key, false, [&](RegNode& node) {
        content = detail::serialize(node);
        return LONG(error::SUCCESS);
    });
    if (rc != LONG(error::SUCCESS)) return rc;
    if (!QFileInfo(QFileInfo(file).path()).isDir()) return LONG(error::PATH_NOT_FOUND);
    return replaceFileAtomically(file, content) ? LONG(error::SUCCESS) : LONG(error::ACCESS_DENIED);
}

LONG RegLoadKey(HKEY key, const QString& subKey, const QString& file) {
    if (key != HKEY_LOCAL_MACHINE && key != HKEY_USERS) return LONG(error::ACCESS_DENIED);
    if (subKey.isEmpty() || subKey.contains(QLatin1Char('\\'))) return LONG(error::INVALID_PARAMETER);
    if (!isAdministrator()) return LONG(error::PRIVILEGE_NOT_HELD);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return LONG(error::FILE_NOT_FOUND);
    if (!detail::deserialize(f.readAll())) return LONG(error::BADDB);
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    makePrivateFolder(registryFolder());
    detail::LockFile guard(mountsFile() + QStringLiteral(".lock"));
    detail::ExclusiveLock held(guard);
    QList<QStringList> all = mounts();
    for (const QStringList& m : all)
        if (m[0] == hiveName(key) && m[1].compare(subKey, Qt::CaseInsensitive) == 0)
            return LONG(error::ALREADY_EXISTS);
    all << QStringList{hiveName(key), subKey, QFileInfo(file).absoluteFilePath()};
    return writeMounts(all) ? LONG(error::SUCCESS) : LONG(error::ACCESS_DENIED);
}

LONG RegUnLoadKey(HKEY key, const QString& subKey) {
    if (key != HKEY_LOCAL_MACHINE && key != HKEY_USERS) return LONG(error::ACCESS_DENIED);
    if (!isAdministrator()) return LONG(error::PRIVILEGE_NOT_HELD);
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    detail::LockFile guard(mountsFile() + QStringLiteral(".lock"));
    detail::ExclusiveLock held(guard);
    QList<QStringList> all = mounts();
    const qsizetype before = all.size();
    all.removeIf([&](const QStringList& m) {
        return m[0] == hiveName(key) && m[1].compare(subKey, Qt::CaseInsensitive) == 0;
    });
    if (all.size() == before) return LONG(error::INVALID_PARAMETER);
    return writeMounts(all) ? LONG(error::SUCCESS) : LONG(error::ACCESS_DENIED);
}

QString ExpandEnvironmentStrings(const QString& text) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        const QString name = text.mid(open + 1, close - open - 1);
        QString value;
        bool found = false;
        for (const QString& key : env.keys()) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                value = env.value(key);
                found = true;
                break;
            }
        }
        if (found && !name.isEmpty()) {
            out += text.mid(i, open - i) + value;
            i = close + 1;
        } else {
            out += text.mid(i, close - i);  // the second % may open the next name
            i = close;
        }
    }
    return out;
}

}  // namespace win
