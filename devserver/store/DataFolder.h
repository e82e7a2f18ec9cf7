#pragma once
// The development servlet's state, kept in its data folder:
//
//   institution.xml        the institution's information (an Institution element)
//   users.txt              one user per line: login, a tab and the password's salted key derivation
//   queue/<id>/record.xml  a dictation of the work queue (a WorkQueueItem element)
//   queue/<id>/Local_<id>.<ext>   its files, served by file type (audio, text, documents)
//   queue/<id>/header.xml   its header (InfoResponse: dictation values, searchResults rows)
//   queue/<id>/template.xml, status.txt, holdNote.txt, pendingReasons.xml
//   queue/<id>/headerUpdate.xml, qaGrades.xml, qaScore.txt, distribution.xml
//   queue/<id>/samples/    room for generated speech and its word alignment
//   locks/<id>.lock        the login that holds a dictation checked out
//   locks/<id>.machine     the machine it was checked out or made from (the request's clientMachine)
//   locks/<id>.mode        the work-queue mode it was checked out in, when not transcription's
//   uploads/<id>/...       the latest copy of each part received for a dictation; uploads/binary/... other files
//   uploads/.staging/      uploads being written (emptied at the start)
//   uploads/.spool/        large request bodies as they arrive, in files of no name
//   received/<id>.tsv      a line per document part stored for the dictation (ReceivedUploads.h)
//   contacts/, lists/      files served for the contact-list and list requests
//   templates/, dictionaries/, templatepages/, downloads/   documents and pages served as files
//   features.xml, metrics.xml, offers/   the institution's features, the metrics report's feedback
//                          message and feature statistics, and the demo offers
//   patients.xml           rows for the patient search (resultRow elements)
//   onlineSearch.xml       rows for the online search (resultRow elements of fieldValuePairs)
//   options.xml            the option profile request 214 answers (an empty one when absent)
//   profiles/<login>/options.xml   the options of that login's own profile, over options.xml
//   storedProfiles/<login>.xml   the whole profile the login stored last (215), which
//                          request 214 answers in place of the two above (the login
//                          percent-encoded but for letters, digits and "-._~")
//   profiles/<login>/fullName.txt  the login's full name, as the login answer and the check-ins
//                          name the user (the login itself when absent)
//   queue/<id>/held/, checkedIn/   documents uploaded while the dictation is checked out, and
//                          those of its last check-in, served in place of its own (CheckedInDocuments.h)
//   queue/<id>/transcript/  the rich text checked in before a review that brought its markup alone
//   profiles/<login>/features.xml  institution features (applicationOptionRow elements) that
//                          this login sees otherwise than the institution's answer to 415 says
//   profiles/<login>/queues.txt   the work queues the login's role works, as modes.txt names them
//                          (none: transcription alone; WorkQueues.h)
//   queue/<id>/modes.txt   the work queues that list the dictation: the work-list request's
//                          mode values, blank-separated (none: no queue); absent, every queue lists it
//   answers/<n>.xml        a fixed answer for request n, served in place of the built-in one
//   log/requests.log       the request log
//
// Identifiers from requests are used in paths only after they are checked to be digits.
// Files are created readable by the owner only (0600), folders 0700: they hold patient values.
#include "DictationIndex.h"
#include "FileMemo.h"
#include "RequestLog.h"

#include <QByteArray>
#include <pugixml.hpp>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>

namespace devserver {

class DataFolder {
public:
    // Creates the folders and a default institution when they are missing; throws
    // std::runtime_error when the folder cannot be created or written.
    explicit DataFolder(QString root);

    const QString& root() const { return m_root; }
    QString path(const QString& relative) const;

    static bool isIdentifier(const QString& text);  // 1 to 10 digits

    // Throws std::invalid_argument for an empty password, or a login that is empty or holds
    // ':' or control characters.
    void addUser(const QString& login, const QString& password);
    bool checkUser(const QString& login, const QString& password) const;
    // The login's line of users.txt (its last, as a later one replaces an earlier), empty
    // when it has none: found by login, the file read again only once it has changed.
    QByteArray userLine(const QString& login) const;
    // What a check that succeeded remembers, so the slow derivation runs once per login and
    // password: a digest of the user's line and the password, kept in memory only.
    static QByteArray verifiedDigest(const QByteArray& userLine, const QString& password);

    // The Institution element's children as name and text, in file order.
    QList<std::pair<QString, QString>> institution() const;
    void setInstitutionValue(const QString& name, const QString& value);

    QStringList dictations() const;  // identifiers in numeric order
    // Each dictation in that order until `visit` answers false.
    void forEachDictation(const std::function<bool(const QString& id)>& visit) const;
    // The groups (a bit each) a dictation is put in, by what its files hold, so that a
    // group's dictations are found without a look at the others; set before the folder is
    // read from two threads.
    void groupDictationsBy(std::function<DictationIndex::Groups(const QString& id)> groups);
    // The dictations of the group in order, as forEachDictation.
    void forEachDictationIn(int group, const std::function<bool(const QString& id)>& visit) const;
    bool hasDictation(const QString& id) const;
    // The dictation of the highest number, none in an empty queue: without a look at the others.
    std::optional<QString> lastDictation() const;
    // A list's row of the dictation as `make` makes it of the files of its folder (queue/<id>/)
    // alone, kept until they change (DictationIndex::kept).
    QByteArray keptRow(const QString& id, const std::function<QByteArray()>& make) const { return m_dictations.kept(id, make); }
    // Adds or replaces a dictation with the given WorkQueueItem values (utteranceID is added).
    void addDictation(const QString& id, const QList<std::pair<QString, QString>>& values = {});
    QByteArray dictationRecord(const QString& id) const;  // the WorkQueueItem element as text, empty when unreadable
    // The same element read into `doc`, a null node when unreadable.
    pugi::xml_node dictationRecordNode(const QString& id, pugi::xml_document& doc) const;
    QList<std::pair<QString, QString>> dictationValues(const QString& id) const;  // the record's values in file order
    QString dictationValue(const QString& id, const char* name) const;  // one of them, empty when the record has none
    // Sets these values of the record, each in its place or added at the end.
    void setDictationValues(const QString& id, const QList<std::pair<QString, QString>>& changed);
    void addDictationFile(const QString& id, const QString& extension, const QByteArray& content);
    std::optional<QByteArray> dictationFile(const QString& id, const QString& extension) const;
    // A file to answer with: its bytes where the memo keeps them, else the regular file opened
    // to be read as it is sent; neither where there is none.
    struct ServedFile {
        std::optional<QByteArray> bytes;
        std::shared_ptr<QFile> opened;
        explicit operator bool() const { return bytes || opened; }
    };
    ServedFile serveDictationFile(const QString& id, const QString& extension) const;

    // The queues the dictation's modes.txt names, none without the file.
    std::optional<QStringList> workQueues(const QString& id) const;
    // The blank-separated modes of a queues file.
    static QStringList queueNames(const QByteArray& text);

    // A file of a login's own (profiles/<login>/<name>); a login that cannot name a folder
    // safely has none.
    static bool isFolderLogin(const QString& login);
    std::optional<QByteArray> loginFile(const QString& login, const QString& name) const;
    void setLoginFile(const QString& login, const QString& name, const QByteArray& content);  // throws std::invalid_argument
    // The user's full name (profiles/<login>/fullName.txt), the login where none is kept.
    QString fullName(const QString& login) const;

    // What one text file of a dictation may hold: far more than any note, reason list or
    // header a client sends.
    static constexpr qsizetype maxStoredText = 1 << 20;
    QString dictationText(const QString& id, const QString& name) const;  // empty when absent
    // The dictation's status.txt without the line end a hand-written file may carry.
    QString dictationStatus(const QString& id) const { return dictationText(id, QStringLiteral("status.txt")).trimmed(); }
    // The dictation's XML file into `doc` (left empty when absent); false when it holds no XML.
    bool loadDictationXml(const QString& id, const QString& name, pugi::xml_document& doc) const;
    // Throws std::invalid_argument, with the reason, for a text over maxStoredText, one that
    // holds a NUL, or XML nested past the readers' bound.
    void setDictationText(const QString& id, const QString& name, const QByteArray& content);
    // Why such a text is not kept, empty when it may be.
    static QString refusalOfText(const QString& name, const QByteArray& content);
    // The same but for the XML in it: a reader that parses the text itself checks that.
    static QString refusalOfSize(const QString& name, const QByteArray& content);

    QString lockOwner(const QString& id) const;  // empty when not locked
    // The dictations that have a lock, in numeric order: found among the locks, not the queue.
    QStringList lockedDictations() const;
    // An empty login releases it; the machine and the work-queue mode of the hold are kept
    // beside the lock while it holds (a create's or a split's hold is transcription's, "0").
    void setLock(const QString& id, const QString& login, const QString& machine = {}, const QString& mode = QStringLiteral("0"));
    QString lockMachine(const QString& id) const;  // empty when not locked or none was named
    // The mode the hold was taken in: "0" (transcription) when none other was kept.
    QString holdMode(const QString& id) const;
    // A file of the folder replaced whole, as the servlet's own writes are (its reads see it at once).
    void replaceFile(const QString& relative, const QByteArray& content) { writeFile(relative, content); }

    // Stores a received part; returns its path. `owner` is a dictation identifier or "binary".
    QString storeUpload(const QString& owner, const QString& name, const QByteArray& content);
    QString storeUpload(const QString& owner, const QString& name, const FilePart& part);
    // Removes the earlier copies of the part the stored upload `kept` (a path storeUpload
    // returned) holds, in its owner's folder: a dictation keeps the latest copy of each part.
    void removeEarlierUploads(const QString& kept) const;
    // Where the connections write large request bodies as they come.
    QString spoolPath() const;
    // Where what is made beside its place is written first, emptied at the start.
    QString stagingPath() const;
    // `bytes` of the open file from `at` into a new owner-only file, by the kernel and synced;
    // throws std::runtime_error when they cannot be.
    static void copyPrivately(int from, qint64 at, qint64 bytes, const QString& full);

    std::optional<QByteArray> file(const QString& relative) const;
    ServedFile serveFile(const QString& relative) const;
    // While it lives, the thread's reads of the folder's small files take what changed before
    // it began and cost no look at the files (FileMemo::Fresh): one a request.
    [[nodiscard]] FileMemo::Fresh freshReads() const { return FileMemo::Fresh(m_memo); }
    // The same, for the rest of a request whose head's reads took the changes.
    [[nodiscard]] FileMemo::Fresh readsAsOfTheHead() const { return FileMemo::Fresh(m_memo, FileMemo::Fresh::Taken::AtHead); }
    // A file of the folder (relative to the data folder) served to outside callers: found
    // only when its path, links and ".." included, stays inside the folder, and the file is
    // a regular one with no other name.
    std::optional<QByteArray> fileInside(const QString& folder, const QString& relative) const;
    // The same file opened for reading, to be read as it is sent; none where fileInside finds none.
    std::shared_ptr<QFile> openInside(const QString& folder, const QString& relative) const;

    // Files beside or inside the folder, created owner-only with their missing folders.
    static void writePrivateFile(const QString& full, const QByteArray& content);  // throws std::runtime_error
    // The error text of a file that could not be written, named without its folder.
    static std::string cannotStore(const QString& full);
    static bool openPrivateForAppending(QFile& file);
    // The bytes appended to the file (created owner-only, with its missing folders) and its
    // data synced; throws std::runtime_error when they cannot be.
    static void appendSynced(const QString& full, const QByteArray& bytes);

private:
    void writeFile(const QString& relative, const QByteArray& content) const;
    void clearStaleFiles() const;
    // The dictation's file of the extension, as it is stored (relative), empty when it has none.
    QString dictationFilePath(const QString& id, const QString& extension) const;
    // Numbers the upload's name, has `write` make it in the staging folder and moves it into place.
    QString storeStaged(const QString& owner, const QString& name, const std::function<void(const QString& staged)>& write);

    // Of each change the memo is told of, what is made of the files.
    void changed(const QString& path) const;

    QString m_root;
    FileMemo m_memo{m_root};  // what file() reads, until the file changes
    std::function<DictationIndex::Groups(const QString& id)> m_groupsOf;
    DictationIndex m_dictations;
    mutable std::shared_mutex m_usersMutex;  // of the two below
    mutable QHash<QString, QByteArray> m_userLines;  // by login
    mutable quint64 m_userLinesAsOf = 0;  // the count below when they were read, 0 for never
    mutable std::atomic<quint64> m_usersChanges = 1;
    mutable std::recursive_mutex m_mutex;
    mutable std::map<QString, QByteArray> m_verified;  // login: digest of a check that succeeded
    std::atomic<int> m_uploadCounter = 0;
};

}  // namespace devserver
