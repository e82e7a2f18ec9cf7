// Names of the client's local files, and single items read out of a dictation's record.
#include "modQuillonClientUtils.h"

#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

using modAppTrace::AppPath;
using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace modQuillonClientUtils {
namespace {

// The record lies below AppPath(), whatever folder a caller works with: ID 42 gives
// "<AppPath>/Downloads/Local_42.cfg". The stem matches sfnFileNameFromUtterance, so a change to
// one needs the other.
QString recordFilePath(const QString& utteranceID) {
    return AppPath() + QStringLiteral("/Downloads/Local_") + utteranceID + QStringLiteral(".cfg");
}

// A file in folder whose name equals name without regard to case.
bool fileExistsIgnoringCase(const QString& folder, const QString& name) {
    // Hidden and system files count as present too. A folder that does not exist lists no entries,
    // so the answer is then false rather than an error.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

// 1-based line and column of a byte offset in a file, as a parser error reports them.
std::pair<qint64, qint64> lineAndColumn(const QByteArray& content, qint64 offset) {
    qint64 line = 1, column = 1;
    for (qint64 i = 0; i < offset && i < content.size(); ++i) {
        if (content.at(i) == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// "Error <code> loading <path>: " and where the parser stopped, as the readers of a
// dictation's XML files report a file they cannot load.
QString loadErrorText(const QString& path, const QByteArray& content, bool opened, const pugi::xml_parse_result& parsed) {
    // A file that was not opened has no parser result worth reporting, so it gets the fixed
    // sentence, code 2 and position 0, 0; the parser's own status, text and offset are used only
    // when opened is true.
    const QString reason =
        opened ? QString::fromUtf8(parsed.description()) : QStringLiteral("The system cannot locate the object specified.");
    const auto [line, column] = lineAndColumn(content, parsed.offset);
    return QStringLiteral("Error ") + QString::number(opened ? qint32(parsed.status) : 2) + QStringLiteral(" loading ") +
           path + QStringLiteral(": \r\n") + reason + QStringLiteral("\r\nat line: ") + QString::number(opened ? line : 0) +
           QStringLiteral(", at position: ") + QString::number(opened ? column : 0);
}

// The text of all of a node's descendants, as the record's readers take an item's value.
QString descendantText(const pugi::xml_node& node) {
    // Text is joined in document order by recursion, so <a>x<b>y</b>z</a> gives "xyz"; comments
    // and processing instructions add nothing. A null node has no children and gives an empty
    // string, which RecentlyAddedMTRCs relies on for a missing version.
    QString text;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += QString::fromUtf8(child.value());
        else if (child.type() == pugi::node_element)
            text += descendantText(child);
    }
    return text;
}

// A dictation file in the download folder below folder, traced; the path is formed before
// the trace, so a failing trace still returns it.
QString tracedDownloadFilePath(Procedure& proc, const QString& folder, const QString& utteranceID,
                               const QString& extension) {
    // The caller's own Procedure is passed in, so the trace entry carries the source of the public
    // function and not of this helper.
    QString path = folder + QStringLiteral("/Downloads/Local_") + utteranceID + extension;
    proc.logged([&] {
        proc.step();
        GlobalTrace(proc.source(), path);
    });
    return path;
}

}  // namespace

// The bare stem without folder or extension: ID 42 gives "Local_42", to which
// bfnOtherVersionDownloaded adds ".wav".
QString sfnFileNameFromUtterance(const QString& utteranceID) {
    Procedure proc("modQuillonClientUtils.sfnFileNameFromUtterance");
    return proc.inner([&] { return QStringLiteral("Local_") + utteranceID; });
}

// A path without extension, which callers complete: folder F, institution 12, location 3 and realm
// R give "F/ContactList_12_3_R", or "F/ContactDeltas_12_3_R" for deltas. bfnContactsFileExists and
// EraseContactFiles both build on it, so a change of pattern also changes which files are found
// and deleted.
QString sfnContactsFileRoot(const QString& folder, const QString& institutionID, const QString& locationID,
                            const QString& realm, bool deltas) {
    Procedure proc("modQuillonClientUtils.sfnContactsFileRoot");
    return proc.inner([&] {
        proc.step();
        return folder + QLatin1Char('/') +
               (deltas ? QStringLiteral("ContactDeltas_") : QStringLiteral("ContactList_")) + institutionID +
               QLatin1Char('_') + locationID + QLatin1Char('_') + realm;
    });
}

bool bfnContactsFileExists(const QString& folder, const QString& institutionID, const QString& locationID,
                           const QString& realm) {
    Procedure proc("modQuillonClientUtils.bfnContactsFileExists");
    return proc.inner([&] {
        proc.step();
        const QFileInfo root(sfnContactsFileRoot(folder, institutionID, locationID, realm, false));
        // The list counts as present only when all three companions are there; the first one
        // missing settles the answer.
        for (const char* extension : {".suc", ".num", ".ts"}) {
            if (!fileExistsIgnoringCase(root.path(), root.fileName() + QLatin1String(extension))) return false;
        }
        return true;
    });
}

void EraseContactFiles(const QString& folder, const QString& institutionID, const QString& locationID,
                       const QString& realm) {
    Procedure proc("modQuillonClientUtils.EraseContactFiles");
    proc.inner([&] {
        proc.step();
        const QFileInfo root(sfnContactsFileRoot(folder, institutionID, locationID, realm, false));
        GlobalTrace(proc.source(), QStringLiteral("Erasing ") + root.filePath() + QStringLiteral("*.*"));
        // The list, its companions and its numbered segments; never another realm's files
        // whose realm merely begins with this one.
        const QRegularExpression ownFile(
            QStringLiteral("^") + QRegularExpression::escape(root.fileName()) + QStringLiteral("(_\\d+)?\\.[^.]*$"),
            QRegularExpression::CaseInsensitiveOption);
        QDir dir(root.path());
        bool matched = false, refused = false;
        // The names are listed in full before the first removal, so deleting files does not
        // disturb the loop.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!ownFile.match(name).hasMatch()) continue;
            matched = true;
            // The removal stands left of the || on purpose: with refused first, one refusal would
            // short-circuit the test and leave the remaining files untried.
            refused = !dir.remove(name) || refused;
        }
        // This entry is written when nothing matched and also when at least one matching file
        // could not be removed.
        if (!matched || refused) GlobalTrace(proc.source(), QStringLiteral("No Contact files found to erase."));
    });
}

QString sfnSearchListXML(const QString& folder, const QString& institutionID, const QString& locationID) {
    Procedure proc("modQuillonClientUtils.sfnSearchListXML");
    return proc.inner([&] {
        return folder + QStringLiteral("/SearchLists_") + institutionID + QLatin1Char('_') + locationID +
               QStringLiteral(".xml");
    });
}

// Reads one key of the TestEntries section in QuillonTest.ini beside the program. A missing file
// and a read of length 0 both return an empty string, so a caller cannot tell them apart.
QString TestIniEntry(const QString& key) {
    Procedure proc("modQuillonClientUtils.TestIniEntry");
    return proc.logged([&] {
        proc.step();
        const QString file = AppPath() + QStringLiteral("/QuillonTest.ini");
        if (!QFileInfo::exists(file)) return QString();
        QString value;
        const auto length = win::GetPrivateProfileString(QStringLiteral("TestEntries"), key, QStringLiteral(""), value,
                                                         255, file);
        return length > 0 ? value.left(qsizetype(length)) : QString();
    });
}

// Here folder is the parent of Downloads: folder F and ID 42 give "F/Downloads/Local_42.pr".
// Nothing checks that the file exists.
QString PendingReasonFilePath(const QString& folder, const QString& utteranceID) {
    Procedure proc("modQuillonClientUtils.PendingReasonFilePath");
    return tracedDownloadFilePath(proc, folder, utteranceID, QStringLiteral(".pr"));
}

QString QAGFilePath(const QString& folder, const QString& utteranceID) {
    Procedure proc("modQuillonClientUtils.QAGFilePath");
    return tracedDownloadFilePath(proc, folder, utteranceID, QAGFileExtension);
}

QString AutoSaveFileName(const QString& documentPath) {
    Procedure proc("modQuillonClientUtils.AutoSaveFileName");
    return proc.logged([&] {
        proc.step();
        QString path = documentPath;
        // The extension is compared without case, so "a.DOC" becomes "aAutoSave.doc". Other names
        // keep their ending and get the suffix behind it: "a.rtf" becomes "a.rtfAutoSave.doc".
        if (path.right(4).compare(QStringLiteral(".doc"), Qt::CaseInsensitive) == 0)
            return path.replace(QStringLiteral(".doc"), QStringLiteral("AutoSave.doc"), Qt::CaseInsensitive);
        return path + QStringLiteral("AutoSave.doc");
    });
}

// Returns the text of the first child of Row with the given name. An unreadable or malformed
// record and one without a Row are raised as errors, but a missing item is just an empty string,
// the same as an item without text.
QString getItemFromConfigFile(const QString& utteranceID, const QString& itemName) {
    Procedure proc("modQuillonClientUtils.getItemFromConfigFile");
    return proc.logged([&] {
        proc.step();
        const QString path = recordFilePath(utteranceID);
        QFile file(path);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            file.isOpen() ? document.load_buffer(content.constData(), size_t(content.size()))
                          : pugi::xml_parse_result{};
        // Both failures share one report, and isOpen() tells loadErrorText which of them it was.
        // An empty file ends up here too, since the parser finds no document element in it.
        if (!file.isOpen() || !parsed) {
            proc.step();
            rt::raise(-1, loadErrorText(path, content, file.isOpen(), parsed));
        }
        const pugi::xml_node row = document.child("Row");
        if (!row) {
            proc.step();
            rt::raise(rt::err::ObjectNotSet, QStringLiteral("The record ") + path + QStringLiteral(" has no Row element."));
        }
        const pugi::xml_node item = row.child(itemName.toUtf8().constData());
        return item ? descendantText(item) : QString();
    });
}

// A record with no documentVersion, or an empty one, counts as version "0". A record that cannot
// be read is still an error from getItemFromConfigFile, not a "0".
QString GetDocVersionFromConfigFile(const QString& utteranceID) {
    Procedure proc("modQuillonClientUtils.GetDocVersionFromConfigFile");
    return proc.logged([&] {
        proc.step();
        const QString version = getItemFromConfigFile(utteranceID, QStringLiteral("documentVersion"));
        return version.isEmpty() ? QStringLiteral("0") : version;
    });
}

bool bfnOtherVersionDownloaded(const QString& folder, const QString& utteranceID, const QString& documentVersion) {
    const QString wave = folder + QLatin1Char('/') + sfnFileNameFromUtterance(utteranceID) + QStringLiteral(".wav");
    // The wave file is tested first, so the record, whose absence would raise an error, is read
    // only for a dictation that has audio. Here folder holds the wave directly, with no
    // "/Downloads" added. Versions are compared as text, so "01" and "1" differ.
    return QFileInfo::exists(wave) && GetDocVersionFromConfigFile(utteranceID) != documentVersion;
}

qint16 RecentlyAddedMTRCs(const QString& gradesFile, const QString& documentVersion) {
    Procedure proc("modQuillonClientUtils.RecentlyAddedMTRCs");
    // The return type is spelled out because the lambda returns both the int 0 and a qint16, which
    // could not be deduced as one type.
    return proc.logged([&]() -> qint16 {
        QFile file(gradesFile);
        if (!file.exists()) return 0;
        proc.step();
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            file.isOpen() ? document.load_buffer(content.constData(), size_t(content.size())) : pugi::xml_parse_result{};
        if (!file.isOpen() || !parsed) {
            // Unlike getItemFromConfigFile, a file that cannot be loaded is only written to the
            // errors log and counts as no entries.
            modAppTrace::GlobalErrorsLog(proc.source(), loadErrorText(gradesFile, content, file.isOpen(), parsed), 2);
            return 0;
        }
        qint16 count = 0;
        // A missing InfoResponse yields a null node without children, so the count stays 0. An
        // error element without a version matches only an empty documentVersion.
        for (const pugi::xml_node& grade : document.child("InfoResponse").children("error"))
            if (descendantText(grade.child("version")) == documentVersion) ++count;
        return count;
    });
}

}  // namespace modQuillonClientUtils
