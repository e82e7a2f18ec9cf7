/*
 * Keeps a development server's state as plain files below one root folder: users, an institution
 * record, queued dictations, their locks and uploads. Methods turn an identifier into a relative
 * path, read through file() and replace through writeFile(), so nothing but the upload counter is
 * remembered between calls here. Writers hold m_mutex across their whole read and rewrite, and
 * since some call file() meanwhile, that mutex must be one a thread may lock again. Bad
 * identifiers make writers throw, while readers answer with an empty result.
 */
#include "DataFolder.h"

#include "XmlText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace devserver {
namespace {

// The salt goes in as the text stored in users.txt, not as a number, so addUser and checkUser hash
// the same bytes. The hex result holds no tab or newline and so fits that file's format.
QByteArray saltedHash(const QByteArray& salt, const QString& password) {
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256).toHex();
}

// Keeps document order and repeated names. Comments and other non-element nodes are skipped, and
// an element without text gives an empty value.
QList<std::pair<QString, QString>> childTexts(const pugi::xml_node& parent) {
    QList<std::pair<QString, QString>> values;
    for (const pugi::xml_node& child : parent.children())
        if (child.type() == pugi::node_element)
            values.append({QString::fromUtf8(child.name()), QString::fromUtf8(child.text().get())});
    return values;
}

// The reverse of childTexts: one child per pair, in list order. pugixml escapes the values, so
// callers pass them raw.
QByteArray elementWith(const char* name, const QList<std::pair<QString, QString>>& values) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(name);
    for (const auto& [key, value] : values)
        root.append_child(key.toUtf8().constData()).text().set(value.toUtf8().constData());
    return xmlText(root);
}

}  // namespace

DataFolder::DataFolder(QString root) : m_root(std::move(root)) {
    for (const char* folder : {"queue", "locks", "uploads", "contacts", "lists", "answers", "log"})
        QDir().mkpath(path(QString::fromLatin1(folder)));
    // Written only when absent, so values changed by setInstitutionValue survive a restart.
    if (!QFileInfo::exists(path("institution.xml")))
        writeFile("institution.xml", elementWith("Institution", {{"locationID", "1"},
                                                                 {"urlStem", ""},
                                                                 {"institutionID", "1"},
                                                                 {"directoryName", "DevInstitution"},
                                                                 {"name", "Development Institution"},
                                                                 {"url", ""}}));
}

QString DataFolder::path(const QString& relative) const { return m_root + u'/' + relative; }

bool DataFolder::isIdentifier(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    return digits.match(text).hasMatch();
}

// Takes no lock itself; the methods that rewrite files hold m_mutex around it. QSaveFile puts the
// new content in place only at commit(), so a failed or short write throws and leaves the earlier
// file as it was.
void DataFolder::writeFile(const QString& relative, const QByteArray& content) const {
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).path());
    QSaveFile file(full);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error("cannot write " + full.toStdString());
}

// A file that cannot be opened gives nullopt, which differs from an existing empty file's empty
// array.
std::optional<QByteArray> DataFolder::file(const QString& relative) const {
    std::lock_guard lock(m_mutex);
    QFile f(path(relative));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

void DataFolder::addUser(const QString& login, const QString& password) {
    std::lock_guard lock(m_mutex);
    QByteArray salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    QList<QByteArray> lines;
    // Each other login's line is carried over and an earlier line of this login is dropped, so
    // adding a user again replaces the password.
    if (const auto existing = file("users.txt"))
        for (const QByteArray& line : existing->split('\n'))
            if (!line.isEmpty() && QString::fromUtf8(line.split('\t').value(0)) != login) lines << line;
    lines << login.toUtf8() + '\t' + salt + '\t' + saltedHash(salt, password);
    writeFile("users.txt", lines.join('\n') + '\n');
}

bool DataFolder::checkUser(const QString& login, const QString& password) const {
    const auto users = file("users.txt");
    if (!users || login.isEmpty()) return false;
    for (const QByteArray& line : users->split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // The file ends in a newline, so split() yields a last empty piece; the count of three
        // skips it. The first line with the login decides.
        if (parts.size() == 3 && QString::fromUtf8(parts[0]) == login)
            return saltedHash(parts[1], password) == parts[2];
    }
    return false;
}

// A missing file parses as an empty document, whose absent root has no children, so the list is
// empty.
QList<std::pair<QString, QString>> DataFolder::institution() const {
    pugi::xml_document doc;
    const QByteArray text = file("institution.xml").value_or(QByteArray());
    doc.load_buffer(text.constData(), size_t(text.size()));
    return childTexts(doc.child("Institution"));
}

void DataFolder::setInstitutionValue(const QString& name, const QString& value) {
    // Held from the read to the write, so two changes at once cannot lose one another.
    std::lock_guard lock(m_mutex);
    QList<std::pair<QString, QString>> values = institution();
    auto found = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    if (found == values.end()) values.append({name, value});
    else found->second = value;
    writeFile("institution.xml", elementWith("Institution", values));
}

QStringList DataFolder::dictations() const {
    QStringList ids;
    for (const QString& name : QDir(path("queue")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (isIdentifier(name) && QFileInfo::exists(path("queue/" + name + "/record.xml"))) ids << name;
    // Compared as numbers: "9" comes before "10", which text order would reverse. Ten digits can
    // exceed a 32-bit int, hence toLongLong.
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    return ids;
}

bool DataFolder::hasDictation(const QString& id) const {
    return isIdentifier(id) && QFileInfo::exists(path("queue/" + id + "/record.xml"));
}

void DataFolder::addDictation(const QString& id, const QList<std::pair<QString, QString>>& values) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    // The id always comes first and wins over a given one: id "12" with a utteranceID of "99" in
    // the values is stored as 12.
    QList<std::pair<QString, QString>> all{{"utteranceID", id}};
    for (const auto& v : values)
        if (v.first != "utteranceID") all.append(v);
    std::lock_guard lock(m_mutex);
    // The record's presence is what makes dictations() and hasDictation() see the entry; the
    // folder alone does not count.
    writeFile("queue/" + id + "/record.xml", elementWith("WorkQueueItem", all));
    QDir().mkpath(path("queue/" + id + "/samples"));
}

QByteArray DataFolder::dictationRecord(const QString& id) const {
    if (!hasDictation(id)) return {};
    return file("queue/" + id + "/record.xml").value_or(QByteArray());
}

void DataFolder::addDictationFile(const QString& id, const QString& extension, const QByteArray& content) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    std::lock_guard lock(m_mutex);
    // For id "12" and extension ".wav" this is queue/12/Local_12.wav. No record is needed first,
    // as writeFile makes the folder.
    writeFile("queue/" + id + "/Local_" + id + extension, content);
}

std::optional<QByteArray> DataFolder::dictationFile(const QString& id, const QString& extension) const {
    if (!isIdentifier(id) || extension.contains(u'/')) return std::nullopt;
    // The stored name may differ in case from the asked one (".Markup.RTF").
    const QDir folder(path("queue/" + id));
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.compare("Local_" + id + extension, Qt::CaseInsensitive) == 0) return file("queue/" + id + "/" + name);
    return std::nullopt;
}

// A bad identifier, a missing file and an empty file all read as an empty string.
QString DataFolder::dictationText(const QString& id, const QString& name) const {
    if (!isIdentifier(id)) return {};
    return QString::fromUtf8(file("queue/" + id + "/" + name).value_or(QByteArray()));
}

void DataFolder::setDictationText(const QString& id, const QString& name, const QByteArray& content) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    std::lock_guard lock(m_mutex);
    writeFile("queue/" + id + "/" + name, content);
}

// Empty means that nobody holds the lock.
QString DataFolder::lockOwner(const QString& id) const {
    if (!isIdentifier(id)) return {};
    return QString::fromUtf8(file("locks/" + id + ".lock").value_or(QByteArray())).trimmed();
}

void DataFolder::setLock(const QString& id, const QString& login) {
    if (!isIdentifier(id)) throw std::invalid_argument("dictation identifiers are digits");
    std::lock_guard lock(m_mutex);
    // An empty login releases the lock, and releasing one that is not held does nothing. Any other
    // login replaces the present owner without a check, so a caller that cares asks lockOwner
    // first.
    if (login.isEmpty()) QFile::remove(path("locks/" + id + ".lock"));
    else writeFile("locks/" + id + ".lock", login.toUtf8());
}

QString DataFolder::storeUpload(const QString& owner, const QString& name, const QByteArray& content) {
    if (owner != "binary" && !isIdentifier(owner)) throw std::invalid_argument("upload owners are digits");
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_.]{1,80}$"));
    if (!safeName.match(name).hasMatch() || name.startsWith(u'.')) throw std::invalid_argument("unsafe upload name");
    std::lock_guard lock(m_mutex);
    // Numbered so that a part sent twice, or after a restart, never replaces an earlier one.
    QString relative;
    // The counter is shared by all owners and starts anew with the object, so the loop steps past
    // names already on disk: if uploads/12/0001_a.wav exists, the next try is 0002_a.wav. Four
    // digits are a minimum width, not a limit.
    do {
        relative = QStringLiteral("uploads/%1/%2_%3").arg(owner).arg(++m_uploadCounter, 4, 10, QChar(u'0')).arg(name);
    } while (QFileInfo::exists(path(relative)));
    writeFile(relative, content);
    // Returned with the root in front, unlike the relative names file() takes.
    return path(relative);
}

}  // namespace devserver
