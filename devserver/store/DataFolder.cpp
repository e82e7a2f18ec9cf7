#include "DataFolder.h"

#include "BoundedXml.h"
#include "XmlText.h"

#include "platform/win/PrivateFiles.h"
#include "platform/xml/Limits.h"
#include "shared/clientutil/PasswordKey.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/openat2.h>
#include <openssl/sha.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {
namespace {

using win::makePrivateFolder;

// Uploads being written, and the temporaries they are written through.
constexpr const char* stagingFolder = "uploads/.staging";
// Large request bodies as they arrive (HttpListener), in files of no name.
constexpr const char* spoolFolder = "uploads/.spool";

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

// An upload's copy is named by its number and the part it holds: "0007_Local_12.rtf".
QString uploadCopyName(int number, const QString& part) { return QStringLiteral("%1_%2").arg(number, 4, 10, QChar(u'0')).arg(part); }

// The part a copy's name holds, empty for a name no upload is stored under.
QString partOfUploadCopy(const QString& name) {
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore <= 0 || !std::all_of(name.begin(), name.begin() + underscore, [](QChar c) { return c.isDigit(); })) return {};
    return name.sliced(underscore + 1);
}

// The descriptor (taken over, closed when refused) as a file to read, when it opened a
// regular file; with `singleName`, one that has no other name (a link) besides.
std::shared_ptr<QFile> regularFile(int fd, bool singleName) {
    if (fd < 0) return nullptr;
    auto file = std::make_shared<QFile>();
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || (singleName && opened.st_nlink != 1) ||
        !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

// A small file that already holds what is written is synced, as a replace syncs what it
// writes, and otherwise left as it is: its time kept, a check-out sent again by its holder
// leaves the memo's copy of its lock and status standing, and its sync has nothing new to
// write. Only a regular file of the servlet's with no other name is kept so; any other is
// replaced, which gives it an inode of its own.
bool syncedAsItIs(const FileMemo& memo, const QString& full, const QByteArray& content) {
    // The memo tells first, without a look at the file, of one that holds something else.
    if (content.size() > FileMemo::keptBytes || memo.read(full) != content) return false;
    const int fd = ::open(QFile::encodeName(full).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat opened {};
    const bool kept = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
                      opened.st_uid == ::geteuid() && opened.st_size == content.size() && ::fsync(fd) == 0;
    ::close(fd);
    return kept;
}

// A new owner-only file that `fill` writes through its descriptor, synced; throws
// std::runtime_error (the file removed) when it cannot be made or `fill` fails.
void writeNewPrivately(const QString& full, const std::function<bool(int to)>& fill) {
    const int to = ::open(QFile::encodeName(full).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = to >= 0 && fill(to) && ::fsync(to) == 0;
    if (to >= 0) ::close(to);
    if (!written) {
        QFile::remove(full);
        throw std::runtime_error(DataFolder::cannotStore(full));
    }
}

QList<std::pair<QString, QString>> childTexts(const pugi::xml_node& parent) {
    QList<std::pair<QString, QString>> values;
    for (const pugi::xml_node& child : parent.children())
        if (child.type() == pugi::node_element)
            values.append({QString::fromUtf8(child.name()), QString::fromUtf8(child.text().get())});
    return values;
}

QByteArray elementWith(const char* name, const QList<std::pair<QString, QString>>& values) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(name);
    for (const auto& [key, value] : values)
        root.append_child(key.toUtf8().constData()).text().set(value.toUtf8().constData());
    return xmlText(root);
}

}  // namespace

DataFolder::DataFolder(QString root)
    : m_root(QDir::cleanPath(root)),
      m_dictations(m_memo, path("queue"), [this](const QString& id) -> std::optional<DictationIndex::Groups> {
          if (!hasDictation(id)) return std::nullopt;
          return m_groupsOf ? m_groupsOf(id) : 0;
      }) {
    m_memo.setListener([this](const QString& changedPath) { changed(changedPath); });
    for (const char* folder : {"queue", "locks", "uploads", stagingFolder, spoolFolder, "contacts", "lists", "answers", "log"})
        if (!makePrivateFolder(path(QString::fromLatin1(folder))))
            throw std::runtime_error("the data folder " + m_root.toStdString() + " cannot be created or written");
    clearStaleFiles();
    if (!QFileInfo::exists(path("institution.xml")))
        writeFile("institution.xml", elementWith("Institution", {{"locationID", "1"},
                                                                 {"urlStem", ""},
                                                                 {"institutionID", "1"},
                                                                 {"directoryName", "DevInstitution"},
                                                                 {"name", "Development Institution"},
                                                                 {"url", ""}}));
}

QString DataFolder::path(const QString& relative) const { return m_root + u'/' + relative; }

void DataFolder::changed(const QString& changedPath) const {
    const QStringView relative = changedPath == m_root ? QStringView() : QStringView(changedPath).sliced(m_root.size() + 1);
    if (relative.isEmpty() || relative == QLatin1String("users.txt")) ++m_usersChanges;
    m_dictations.changed(relative);
}

// The answer names the file, never where the servlet keeps its data.
std::string DataFolder::cannotStore(const QString& full) {
    return ("The server could not store " + QFileInfo(full).fileName() + ".").toStdString();
}

bool DataFolder::isIdentifier(const QString& text) {
    return !text.isEmpty() && text.size() <= 10 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void DataFolder::writeFile(const QString& relative, const QByteArray& content) const {
    const QString full = path(relative);
    if (syncedAsItIs(m_memo, full, content)) return;
    writePrivateFile(full, content);
    m_memo.forget(full);
}

void DataFolder::writePrivateFile(const QString& full, const QByteArray& content) {
    if (!makePrivateFolder(QFileInfo(full).path()) || !win::replaceFileAtomically(full, content))
        throw std::runtime_error(cannotStore(full));
}

bool DataFolder::openPrivateForAppending(QFile& file) {
    return makePrivateFolder(QFileInfo(file.fileName()).path()) && file.open(QIODevice::Append, ownerOnly);
}

// The folder is looked for only when the file is not there to be opened; a file made here
// has its name synced into the folder too, or its first line could vanish with it in a power loss.
void DataFolder::appendSynced(const QString& full, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(full);
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool made = fd < 0 && errno == ENOENT;
    const QString folder = QFileInfo(full).path();
    if (made && makePrivateFolder(folder)) fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && win::writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!written) throw std::runtime_error(cannotStore(full));
    if (made) win::syncFolderEntries(folder);
}

std::optional<QByteArray> DataFolder::file(const QString& relative) const { return m_memo.read(path(relative)); }

// The file is opened once, from the folder's own descriptor, by a lookup the kernel keeps
// beneath that folder (a link may lead only to a file inside it), and what is read is the
// file opened so: a link swapped in between a check and the read cannot lead out of the
// folder. A file with a second name may be one outside the folder under a name inside it,
// and is not served either.
std::optional<QByteArray> DataFolder::fileInside(const QString& folder, const QString& relative) const {
    const std::shared_ptr<QFile> opened = openInside(folder, relative);
    if (!opened) return std::nullopt;
    return opened->readAll();
}

std::shared_ptr<QFile> DataFolder::openInside(const QString& folder, const QString& relative) const {
    const int root = ::open(QFile::encodeName(path(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return nullptr;
    open_how how{};
    how.flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const int fd = int(::syscall(SYS_openat2, root, QFile::encodeName(relative).constData(), &how, sizeof how));
    ::close(root);
    return regularFile(fd, true);
}

void DataFolder::addUser(const QString& login, const QString& password) {
    const bool plainLogin = std::none_of(login.begin(), login.end(), [](QChar c) { return c == u':' || c.category() == QChar::Other_Control; });
    if (login.isEmpty() || !plainLogin) throw std::invalid_argument("a login is not empty and holds no ':' or control characters");
    if (password.isEmpty()) throw std::invalid_argument("the password is empty");
    const QByteArray line = login.toUtf8() + '\t' + passwordkey::derivedSetting(password).toLatin1();
    std::lock_guard lock(m_mutex);
    QList<QByteArray> lines;
    if (const auto existing = file("users.txt"))
        for (const QByteArray& kept : existing->split('\n'))
            if (!kept.isEmpty() && QString::fromUtf8(kept.split('\t').value(0)) != login) lines << kept;
    lines << line;
    writeFile("users.txt", lines.join('\n') + '\n');
}

// Made for every request: the library whose digest runs on the processor's own instructions.
QByteArray DataFolder::verifiedDigest(const QByteArray& userLine, const QString& password) {
    const QByteArray text = userLine + '\0' + password.toUtf8();
    QByteArray digest(SHA256_DIGEST_LENGTH, Qt::Uninitialized);
    SHA256(reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size()), reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

QByteArray DataFolder::userLine(const QString& login) const {
    m_memo.takeChangesUnlessFresh();
    {
        // Counted before a read: a change told while it reads has the lines read again.
        std::shared_lock lock(m_usersMutex);
        if (m_userLinesAsOf == m_usersChanges) return m_userLines.value(login);
    }
    std::unique_lock lock(m_usersMutex);
    const quint64 asOf = m_usersChanges;
    m_userLines.clear();
    for (const QByteArray& line : file("users.txt").value_or(QByteArray()).split('\n'))
        if (const qsizetype tab = line.indexOf('\t'); tab > 0) m_userLines.insert(QString::fromUtf8(line.first(tab)), line);
    // Where the kernel tells of no change of the file, it is read again for every check.
    if (m_memo.watches(m_root)) m_userLinesAsOf = asOf;
    return m_userLines.value(login);
}

bool DataFolder::checkUser(const QString& login, const QString& password) const {
    if (login.isEmpty() || password.isEmpty()) return false;
    const QByteArray line = userLine(login);
    const QList<QByteArray> parts = line.split('\t');
    if (parts.size() != 2) return false;
    const QByteArray digest = verifiedDigest(line, password);
    {
        std::lock_guard lock(m_mutex);
        const auto known = m_verified.find(login);
        if (known != m_verified.end() && passwordkey::equalInConstantTime(known->second, digest)) return true;
    }
    if (passwordkey::check(password, QString::fromLatin1(parts[1])) != passwordkey::Check::Matches) return false;
    std::lock_guard lock(m_mutex);
    m_verified[login] = digest;
    return true;
}

QList<std::pair<QString, QString>> DataFolder::institution() const {
    pugi::xml_document doc;
    const QByteArray text = file("institution.xml").value_or(QByteArray());
    doc.load_buffer(text.constData(), size_t(text.size()));
    return childTexts(doc.child("Institution"));
}

void DataFolder::setInstitutionValue(const QString& name, const QString& value) {
    std::lock_guard lock(m_mutex);
    QList<std::pair<QString, QString>> values = institution();
    auto found = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    if (found == values.end()) values.append({name, value});
    else found->second = value;
    writeFile("institution.xml", elementWith("Institution", values));
}

QStringList DataFolder::dictations() const {
    QStringList ids;
    forEachDictation([&](const QString& id) {
        ids << id;
        return true;
    });
    return ids;
}

// A dictation's record is looked for only when its turn comes, so a walk that stops early
// looks at no more than it visits.
void DataFolder::forEachDictation(const std::function<bool(const QString& id)>& visit) const {
    m_dictations.forEach(std::nullopt, [&](const QString& id) { return !hasDictation(id) || visit(id); });
}

void DataFolder::groupDictationsBy(std::function<DictationIndex::Groups(const QString& id)> groups) {
    m_groupsOf = std::move(groups);
    m_dictations.changed({});
}

void DataFolder::forEachDictationIn(int group, const std::function<bool(const QString& id)>& visit) const {
    m_dictations.forEach(group, [&](const QString& id) { return !hasDictation(id) || visit(id); });
}

std::optional<QString> DataFolder::lastDictation() const {
    return m_dictations.last([this](const QString& id) { return hasDictation(id); });
}

bool DataFolder::hasDictation(const QString& id) const {
    return isIdentifier(id) && m_memo.exists(path("queue/" + id + "/record.xml"));
}

void DataFolder::addDictation(const QString& id, const QList<std::pair<QString, QString>>& values) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    QList<std::pair<QString, QString>> all{{"utteranceID", id}};
    for (const auto& v : values)
        if (v.first != "utteranceID") all.append(v);
    writeFile("queue/" + id + "/record.xml", elementWith("WorkQueueItem", all));
    makePrivateFolder(path("queue/" + id + "/samples"));
}

QByteArray DataFolder::dictationRecord(const QString& id) const {
    pugi::xml_document doc;
    const pugi::xml_node item = dictationRecordNode(id, doc);
    return item ? xmlText(item) : QByteArray();
}

pugi::xml_node DataFolder::dictationRecordNode(const QString& id, pugi::xml_document& doc) const {
    // A dictation without its record has no file to read here.
    if (!isIdentifier(id)) return {};
    // The element alone: a stored file may begin with a declaration or hold comments.
    const QByteArray text = file("queue/" + id + "/record.xml").value_or(QByteArray());
    if (!doc.load_buffer(text.constData(), size_t(text.size()))) return {};
    return doc.child("WorkQueueItem");
}

QList<std::pair<QString, QString>> DataFolder::dictationValues(const QString& id) const {
    const QByteArray text = dictationRecord(id);
    pugi::xml_document doc;
    doc.load_buffer(text.constData(), size_t(text.size()));
    return childTexts(doc.child("WorkQueueItem"));
}

QString DataFolder::dictationValue(const QString& id, const char* name) const {
    for (const auto& [field, value] : dictationValues(id))
        if (field == QLatin1String(name)) return value;
    return {};
}

void DataFolder::setDictationValues(const QString& id, const QList<std::pair<QString, QString>>& changed) {
    QList<std::pair<QString, QString>> values = dictationValues(id);
    for (const auto& [name, value] : changed) {
        auto found = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        if (found == values.end()) values.append({name, value});
        else found->second = value;
    }
    addDictation(id, values);
}

void DataFolder::addDictationFile(const QString& id, const QString& extension, const QByteArray& content) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    writeFile("queue/" + id + "/Local_" + id + extension, content);
}

QString DataFolder::dictationFilePath(const QString& id, const QString& extension) const {
    if (!isIdentifier(id) || extension.contains(u'/')) return {};
    // The stored name may differ in case from the asked one (".Markup.RTF"); most often it
    // is the asked one, found without listing the folder.
    const QString asked = "queue/" + id + "/Local_" + id + extension;
    if (m_memo.isRegularFile(path(asked))) return asked;
    const QDir folder(path("queue/" + id));
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.compare("Local_" + id + extension, Qt::CaseInsensitive) == 0) return "queue/" + id + "/" + name;
    return {};
}

std::optional<QByteArray> DataFolder::dictationFile(const QString& id, const QString& extension) const {
    const QString stored = dictationFilePath(id, extension);
    return stored.isEmpty() ? std::nullopt : file(stored);
}

DataFolder::ServedFile DataFolder::serveDictationFile(const QString& id, const QString& extension) const {
    const QString stored = dictationFilePath(id, extension);
    return stored.isEmpty() ? ServedFile{} : serveFile(stored);
}

DataFolder::ServedFile DataFolder::serveFile(const QString& relative) const {
    const QString full = path(relative);
    FileMemo::Look found = m_memo.look(full);
    if (found.kind == FileMemo::Look::Kind::Read) return {std::move(found.content), nullptr};
    if (found.kind != FileMemo::Look::Kind::Large) return {};
    return {std::nullopt, regularFile(::open(QFile::encodeName(full).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), false)};
}

std::optional<QStringList> DataFolder::workQueues(const QString& id) const {
    if (!isIdentifier(id)) return std::nullopt;
    const std::optional<QByteArray> queues = file("queue/" + id + "/modes.txt");
    return queues ? std::optional(queueNames(*queues)) : std::nullopt;
}

QStringList DataFolder::queueNames(const QByteArray& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString::fromUtf8(text).split(blanks, Qt::SkipEmptyParts);
}

bool DataFolder::isFolderLogin(const QString& login) {
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-][A-Za-z0-9_.-]{0,63}")));
    return plain.match(login).hasMatch();
}

std::optional<QByteArray> DataFolder::loginFile(const QString& login, const QString& name) const {
    if (!isFolderLogin(login)) return std::nullopt;
    return file("profiles/" + login + "/" + name);
}

void DataFolder::setLoginFile(const QString& login, const QString& name, const QByteArray& content) {
    if (!isFolderLogin(login)) throw std::invalid_argument("the login cannot name a folder of its own");
    writeFile("profiles/" + login + "/" + name, content);
}

QString DataFolder::fullName(const QString& login) const {
    const QString kept = QString::fromUtf8(loginFile(login, QStringLiteral("fullName.txt")).value_or(QByteArray())).trimmed();
    return kept.isEmpty() ? login : kept;
}

QString DataFolder::dictationText(const QString& id, const QString& name) const {
    if (!isIdentifier(id)) return {};
    return QString::fromUtf8(file("queue/" + id + "/" + name).value_or(QByteArray()));
}

void DataFolder::setDictationText(const QString& id, const QString& name, const QByteArray& content) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    if (const QString refusal = refusalOfText(name, content); !refusal.isEmpty()) throw std::invalid_argument(refusal.toStdString());
    writeFile("queue/" + id + "/" + name, content);
}

QString DataFolder::refusalOfSize(const QString& name, const QByteArray& content) {
    if (content.size() > maxStoredText)
        return QStringLiteral("The text for %1 is larger than the servlet keeps (%2 bytes at most).").arg(name).arg(maxStoredText);
    if (content.contains('\0')) return QStringLiteral("The text for %1 holds a NUL character.").arg(name);
    return {};
}

QString DataFolder::refusalOfText(const QString& name, const QByteArray& content) {
    if (const QString refused = refusalOfSize(name, content); !refused.isEmpty()) return refused;
    // The client refuses a document nested past its bound, so none is kept to be served,
    // whatever the file's name: a pending note is read as XML when it is XML.
    pugi::xml_document doc;
    return refusalOfRead(loadBoundedXml(doc, content));
}

QString DataFolder::lockOwner(const QString& id) const {
    if (!isIdentifier(id)) return {};
    return QString::fromUtf8(file("locks/" + id + ".lock").value_or(QByteArray())).trimmed();
}

QStringList DataFolder::lockedDictations() const {
    std::vector<qint64> ids;
    for (const QString& name : QDir(path(QStringLiteral("locks"))).entryList({QStringLiteral("*.lock")}, QDir::Files))
        if (const QString id = name.chopped(5); isIdentifier(id)) ids.push_back(id.toLongLong());
    std::sort(ids.begin(), ids.end());
    QStringList locked;
    for (const qint64 id : ids)
        if (const QString name = QString::number(id); hasDictation(name)) locked << name;
    return locked;
}

QString DataFolder::lockMachine(const QString& id) const {
    if (!isIdentifier(id)) return {};
    return QString::fromUtf8(file("locks/" + id + ".machine").value_or(QByteArray())).trimmed();
}

QString DataFolder::holdMode(const QString& id) const {
    if (!isIdentifier(id)) return QStringLiteral("0");
    const QString kept = QString::fromUtf8(file("locks/" + id + ".mode").value_or(QByteArray())).trimmed();
    return kept.isEmpty() ? QStringLiteral("0") : kept;
}

void DataFolder::setLock(const QString& id, const QString& login, const QString& machine, const QString& mode) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    const QString lock = "locks/" + id + ".lock", lockedFrom = "locks/" + id + ".machine", heldIn = "locks/" + id + ".mode";
    const auto remove = [&](const QString& name) {
        QFile::remove(path(name));
        m_memo.forget(path(name));
    };
    // Most holds are transcription's and have no file of their mode to remove.
    const auto removeMode = [&] {
        if (m_memo.exists(path(heldIn))) remove(heldIn);
    };
    if (login.isEmpty()) return remove(lock), remove(lockedFrom), removeMode();
    if (machine.isEmpty())
        remove(lockedFrom);
    else
        writeFile(lockedFrom, machine.toUtf8());
    if (mode.isEmpty() || mode == QLatin1String("0"))
        removeMode();
    else
        writeFile(heldIn, mode.toUtf8());
    writeFile(lock, login.toUtf8());
}

QString DataFolder::spoolPath() const { return path(QLatin1String(spoolFolder)); }

// The staged copy is a new file of its own, synced before it is moved into place: no
// replace of an older one through a temporary, and no sync of the staging folder, which the
// start empties.
QString DataFolder::storeUpload(const QString& owner, const QString& name, const QByteArray& content) {
    return storeStaged(owner, name, [&](const QString& staged) {
        writeNewPrivately(staged, [&](int to) { return win::writeAll(to, content); });
    });
}

// A part left in the spool is copied from there by the kernel, never through memory.
QString DataFolder::storeUpload(const QString& owner, const QString& name, const FilePart& part) {
    if (!part.spool) return storeUpload(owner, name, part.content);
    return storeStaged(owner, name, [&](const QString& staged) { copyPrivately(part.spool->handle(), part.spoolOffset, part.spoolBytes, staged); });
}

void DataFolder::copyPrivately(int from, qint64 at, qint64 bytes, const QString& full) {
    writeNewPrivately(full, [&](int to) {
        loff_t offset = at;
        for (qint64 left = bytes; left > 0;) {
            const ssize_t copied = ::copy_file_range(from, &offset, to, nullptr, size_t(left), 0);
            if (copied <= 0) return false;
            left -= copied;
        }
        return true;
    });
}

QString DataFolder::stagingPath() const { return path(QLatin1String(stagingFolder)); }

QString DataFolder::storeStaged(const QString& owner, const QString& name, const std::function<void(const QString&)>& write) {
    if (owner != "binary" && !isIdentifier(owner)) throw std::invalid_argument("upload owners are digits");
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_.]{1,80}$"));
    if (!safeName.match(name).hasMatch() || name.startsWith(u'.')) throw std::invalid_argument("unsafe upload name");
    // Numbered so that a part sent twice, or after a restart, never replaces an earlier one.
    QString relative;
    do {
        relative = QStringLiteral("uploads/%1/").arg(owner) + uploadCopyName(++m_uploadCounter, name);
    } while (QFileInfo::exists(path(relative)));
    // Written whole where the start clears, then moved into place: a servlet killed while
    // writing leaves nothing half written among the uploads.
    const QString staged = path(QStringLiteral("%1/%2").arg(QLatin1String(stagingFolder), QFileInfo(relative).fileName()));
    write(staged);
    if (!makePrivateFolder(QFileInfo(path(relative)).path()) ||
        ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(path(relative)).constData()) != 0) {
        QFile::remove(staged);
        throw std::runtime_error(cannotStore(path(relative)));
    }
    // Acknowledged only once the move into place would survive a power loss.
    win::syncFolderEntries(QFileInfo(path(relative)).path());
    return path(relative);
}

void DataFolder::removeEarlierUploads(const QString& kept) const {
    const QFileInfo copy(kept);
    const QString part = partOfUploadCopy(copy.fileName());
    if (part.isEmpty()) return;
    const QDir folder = copy.dir();
    for (const QString& name : folder.entryList(QDir::Files))
        if (name != copy.fileName() && partOfUploadCopy(name) == part) QFile::remove(folder.filePath(name));
}

// What a servlet killed while storing an upload left, and the temporaries it was replacing
// its own files through ("<name>.<ext>.XXXXXX": every file it replaces has an extension);
// a file another servlet on the same folder is writing is locked, and stays.
void DataFolder::clearStaleFiles() const {
    static const QRegularExpression temporary(QRegularExpression::anchoredPattern(QStringLiteral(".+\\.[^.]+\\.[A-Za-z0-9]{6}")));
    const auto clear = [](const QString& file) {
        const QByteArray name = QFile::encodeName(file);
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(name.constData());
        ::close(fd);
    };
    constexpr auto listed = QDir::Files | QDir::Hidden | QDir::System;
    for (const char* folder : {stagingFolder, spoolFolder})
        for (const QString& name : QDir(path(QLatin1String(folder))).entryList(listed)) clear(path(QLatin1String(folder)) + u'/' + name);
    // Copies of dictations staged by a servlet that ended before it put them in place.
    for (const QString& name : QDir(stagingPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir(stagingPath() + u'/' + name).removeRecursively();
    for (const QString& name : QDir(m_root).entryList(listed))
        if (temporary.match(name).hasMatch()) clear(path(name));
    // The folders whose files the servlet replaces; the ones it serves are others' to keep.
    for (const char* folder : {"queue", "locks", "storedProfiles", "profiles"}) {
        QDirIterator files(path(QString::fromLatin1(folder)), listed, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (temporary.match(files.fileName()).hasMatch()) clear(file);
        }
    }
}

bool DataFolder::loadDictationXml(const QString& id, const QString& name, pugi::xml_document& doc) const {
    const QByteArray stored = dictationText(id, name).toUtf8();
    return stored.isEmpty() || doc.load_buffer(stored.constData(), size_t(stored.size()));
}

}  // namespace devserver
