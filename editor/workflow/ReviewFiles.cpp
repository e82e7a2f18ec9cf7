// The pending-reason and grading files of a dictation being split: read and classified by
// where each entry's bookmark lies, then divided between the dictation and its next segment.
#include "clsQueue.h"

#include "QueueTrace.h"
#include "platform/win/Files.h"
#include "platform/win/PrivateFiles.h"
#include "platform/word/rtf/Cp1252.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace editor {

namespace {

// Divides the review entries of a split dictation between its own file and that of the next
// segment. The ReadAndStore methods load a file, keep the bookmark of its entries in a member
// array and classify each against the lists left by NoteBookMarks, which must therefore run first.
// The ProcessAndWrite methods then take the loaded document, make one copy per dictation, take out
// or resolve what belongs to the other one, clear the array and write both files. An entry that
// lies in neither part of the main text stays in both.
enum class ReviewFile { PendingReasons, Grading };

// The file of a dictation in the download folder; only a dictation id of digits names one,
// so nothing from a record can lead the path elsewhere.
QString reviewFilePath(const QString& sUtteranceID, ReviewFile kind) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // The check comes before the path is built, so an empty id or one such as 12/../7 raises error
    // 5. An accepted id 4711 gives Downloads/local_4711.pr or Downloads/local_4711.QAG under the
    // application's folder.
    if (!digits.match(sUtteranceID).hasMatch())
        rt::raise(5, QStringLiteral("Invalid dictation id for a review file: ") + sUtteranceID);
    const QString path = modAppTrace::AppPath() + QStringLiteral("/Downloads/local_") + sUtteranceID +
                         (kind == ReviewFile::PendingReasons ? QStringLiteral(".pr") : QStringLiteral(".QAG"));
    const QString found = win::findFileIgnoringCase(path);
    // With no match on disk the composed path is returned: a reader then finds that it does not
    // exist, and a writer creates it under that name.
    return found.isEmpty() ? path : found;
}

// The encoding the files are written in, as their declaration names it.
constexpr char kSingleByteEncoding[] = "encoding=\"windows-1252\"";

// The files are single-byte text; a copy in UTF-8 (or one that says its encoding) is read
// as such.
bool loadReviewFile(xml::Document& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // The declaration is looked for in the first 100 bytes only, in lower case, so Windows-1252
    // and windows-1252 both match.
    const QByteArray head = bytes.left(100).toLower();
    if (!head.contains(kSingleByteEncoding)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The result has to be a QString even though its text is not used: the decoder converts
        // only when its return value is turned into a string, and hasError means nothing before
        // that.
        const QString asUtf8 = utf8.decode(bytes);
        // The XML parser gets the file itself when its bytes are valid UTF-8, plain ASCII
        // included, or when it declares some other encoding. What falls through either declares
        // windows-1252 or declares nothing and is not valid UTF-8, for instance a lone byte E9 for
        // an accented e.
        if (!utf8.hasError() || head.contains("encoding=")) return document.load(path);
    }
    QString text;
    text.reserve(bytes.size());
    // The cast to uchar keeps bytes from 80 hex upwards from turning negative where char is
    // signed.
    for (const char byte : bytes) text += word::cp1252::decode(uchar(byte));
    return document.loadXML(text);
}

// Windows-1252, with every character outside it as a character reference.
QByteArray singleByte(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A negative result means the character has no windows-1252 byte. The arrow U+2192 is such
        // a case and is written as &#8594; which an XML parser turns back into the same character.
        const int byte = word::cp1252::encode(text[i]);
        if (byte >= 0) {
            out += char(byte);
            continue;
        }
        char32_t code = text[i].unicode();
        // A character beyond U+FFFF takes two QChars and must become one reference: D83D DE00 is
        // joined to U+1F600 and written as &#128512; and the extra step of i passes over the low
        // half.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        out += "&#" + QByteArray::number(quint32(code)) + ';';
    }
    return out;
}

void writeReviewFile(const xml::Document& document, const QString& sUtteranceID, ReviewFile kind) {
    const bool pending = kind == ReviewFile::PendingReasons;
    const QString root = pending ? QStringLiteral("pendingReasons") : QStringLiteral("InfoResponse");
    QString text = QStringLiteral("<?xml version=\"1.0\" ") + QLatin1String(kSingleByteEncoding) + QStringLiteral(" standalone=\"yes\" ?>\r\n<") + root + QStringLiteral(">\r\n");
    // The file is rebuilt from its entries alone, so anything else that stood under the root is
    // not carried over. A document with no entries still yields a file with an empty root element.
    for (const xml::Node& node : document.selectNodes(pending ? QStringLiteral("//pendingReason") : QStringLiteral("//error")))
        text += node.xml() + QStringLiteral("\r\n");
    text += QStringLiteral("</") + root + QStringLiteral(">\r\n");
    const QString path = reviewFilePath(sUtteranceID, kind);
    // The text is complete before the file on disk is touched, and a failed replacement raises
    // error 75 with the path.
    if (!win::replaceFileAtomically(path, singleByte(text)))
        rt::raise(75, QStringLiteral("Path/File access error: ") + path);
}

xml::Node child(const xml::Node& node, const char* name) { return node.selectSingleNode(QLatin1String(name)); }

// For elements an entry must have: a missing one raises error 91, whereas optionalText gives an
// empty string.
QString childText(const xml::Node& node, const char* name) {
    const xml::Node found = child(node, name);
    if (!found) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return found.text();
}

QString optionalText(const xml::Node& node, const char* name) {
    const xml::Node found = child(node, name);
    return found ? found.text() : QString();
}

// The case of the type does not matter, but an entry without a pendingCriteriaType element raises
// error 91 through childText.
bool isCustom(const xml::Node& node) {
    return childText(node, "pendingCriteriaType").toUpper() == QLatin1String("CUSTOM");
}

std::shared_ptr<xml::Document> deepCopy(const xml::Document& document) {
    auto copy = std::make_shared<xml::Document>();
    // Copying goes through the serialised text, so the copies share no nodes and removing an entry
    // from one leaves the other and the source alone. An empty document has no text to parse and
    // gives an empty copy.
    const QString text = document.xml();
    if (!text.trimmed().isEmpty()) copy->loadXML(text);
    return copy;
}

template <class Entry>
void classify(std::vector<Entry>& entries, qint16 iMax, const std::optional<QStringList>& all,
              const std::optional<QStringList>& highlighted, const Procedure& proc) {
    // iMax is the number of filled entries, which can be smaller than the array; the second test
    // keeps the index inside it.
    for (qint32 i = 0; i < iMax && i < qint32(entries.size()); ++i) {
        Entry& entry = entries[size_t(i)];
        const QString name = entry.BookMarkRoot + entry.BookMark;
        entry.Location = BOOKMARK_LOCATION::blNotClassified;
        // The order of the tests matters, since a bookmark before the split is in both lists. Root
        // PR_ and bookmark 3 make the name PR_3: found in the highlighted list it lies before the
        // split, found only in the full list it lies after it, found in neither it counts as
        // header. The caller must have made sure that the full list is set.
        if (highlighted && highlighted->contains(name)) {
            entry.Location = BOOKMARK_LOCATION::blHighLightedText;
            queueTrace(proc, QStringLiteral("Bookmark found in highlighted text  ") + name);
        } else if (all->contains(name)) {
            entry.Location = BOOKMARK_LOCATION::blWholeDocument;
            queueTrace(proc, QStringLiteral("Bookmark found in whole document  ") + name);
        } else {
            entry.Location = BOOKMARK_LOCATION::blHeader;
            queueTrace(proc, QStringLiteral("Bookmark found in Header  ") + name);
        }
    }
}

// The stored entry of the other dictation with this bookmark.
template <class Entry>
bool belongsElsewhere(const std::vector<Entry>& entries, const xml::Node& node, BOOKMARK_LOCATION other) {
    const xml::Node bookmark = child(node, "bookmark");
    // An entry without a bookmark cannot be placed, so it is kept in both dictations.
    if (!bookmark) return false;
    const QString text = bookmark.text();
    for (const Entry& entry : entries)
        if (entry.Location == other && entry.BookMark == text) return true;
    return false;
}

}  // namespace

std::shared_ptr<xml::Document> clsQueue::ReadAndStorePendingReasons(const QString& sUtteranceID) {
    Procedure proc(QStringLiteral("clsQueue.ReadAndStorePendingReasons"));
    return proc.inner([&]() -> std::shared_ptr<xml::Document> {
        auto document = std::make_shared<xml::Document>();
        const QString path = reviewFilePath(sUtteranceID, ReviewFile::PendingReasons);
        // A file that does not exist is no failure here: the document stays empty and is returned,
        // so null means only that an existing file could not be read.
        if (QFile::exists(path) && !loadReviewFile(*document, path)) {
            // Dividing a file that could not be read would write both copies empty.
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("The pending-reason file ") + path +
                                             QStringLiteral(" could not be read and is left as it is: ") +
                                             document->parseError().reason,
                                         2);
            return nullptr;
        }
        queueTrace(proc, QStringLiteral("Begin reading PR file for dictation") + sUtteranceID);
        const xml::NodeList nodes = document->selectNodes(QStringLiteral("//pendingReason"));
        if (nodes.length() == 0) return document;
        // Sized for all entries, though only the custom ones are stored, packed from the front.
        // With five entries of which three are custom, count ends at 3 and the last two slots stay
        // at their defaults, which is why count and not the array size is passed on.
        m_udtPendingReasons.assign(size_t(nodes.length()), {});
        qint16 count = 0;
        proc.step();
        for (const xml::Node& node : nodes) {
            if (!isCustom(node)) continue;
            udtPendingReasonEntry& entry = m_udtPendingReasons[size_t(count++)];
            entry.BookMark = optionalText(node, "bookmark");
            entry.BookMarkRoot = optionalText(node, "bookmarkRoot");
            entry.CriteriaType = optionalText(node, "pendingCriteriaType");
        }
        queueTrace(proc, QStringLiteral("Finished reading PR file for dictation") + sUtteranceID +
                             QStringLiteral("Total array:") + QString::number(count));
        proc.step();
        ProcessLoadedPendingReasons(count);
        return document;
    });
}

std::shared_ptr<xml::Document> clsQueue::ReadAndStoreMTRCGrading(const QString& sUtteranceID) {
    Procedure proc(QStringLiteral("clsQueue.ReadAndStoreMTRCGrading"));
    return proc.inner([&]() -> std::shared_ptr<xml::Document> {
        const QString path = reviewFilePath(sUtteranceID, ReviewFile::Grading);
        // Unlike the pending reasons, a missing grading file gives null, the same result as an
        // unreadable one.
        if (!QFile::exists(path)) return nullptr;
        auto document = std::make_shared<xml::Document>();
        if (!loadReviewFile(*document, path)) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("The grading file ") + path +
                                             QStringLiteral(" could not be read and is left as it is: ") +
                                             document->parseError().reason,
                                         2);
            return nullptr;
        }
        queueTrace(proc, QStringLiteral("Begin reading QAG file for dictation") + sUtteranceID);
        const xml::NodeList nodes = document->selectNodes(QStringLiteral("//error"));
        if (nodes.length() == 0) return document;
        m_udtGradingErrors.assign(size_t(nodes.length()), {});
        qint16 count = 0;
        for (const xml::Node& node : nodes) {
            // Every error entry is stored, as grading has no custom type to filter by, so count
            // equals the array size.
            udtGradingEntry& entry = m_udtGradingErrors[size_t(count++)];
            entry.BookMark = optionalText(node, "bookmark");
            entry.BookMarkRoot = optionalText(node, "bookmarkRoot");
        }
        queueTrace(proc, QStringLiteral("Finished reading QAG file for dictation") + sUtteranceID +
                             QStringLiteral(" Total array:") + QString::number(count));
        proc.step();
        ProcessLoadedGradingReasons(count);
        return document;
    });
}

void clsQueue::ProcessLoadedPendingReasons(qint16 iMax) {
    Procedure proc(QStringLiteral("clsQueue.ProcessLoadedPendingReasons"));
    proc.inner([&] {
        // classify reads the full list without testing it, so this return is needed when the
        // document had no bookmarks.
        if (!m_colAllBookMarks) return;
        queueTrace(proc, QStringLiteral("PR file Split start"));
        classify(m_udtPendingReasons, iMax, m_colAllBookMarks, m_colHighLightedBookMarks, proc);
    });
}

void clsQueue::ProcessLoadedGradingReasons(qint16 iMax) {
    Procedure proc(QStringLiteral("clsQueue.ProcessLoadedGradingReasons"));
    proc.logged([&] {
        if (!m_colAllBookMarks) return;
        queueTrace(proc, QStringLiteral("QAG file Split start"));
        classify(m_udtGradingErrors, iMax, m_colAllBookMarks, m_colHighLightedBookMarks, proc);
    });
}

void clsQueue::ProcessAndWritePendingReasons(const xml::Document& objDoc, const QString& sUtteranceID,
                                             const QString& sNextID) {
    Procedure proc(QStringLiteral("clsQueue.ProcessAndWritePendingReasons"));
    proc.logged([&] {
        bool bOpen = false;
        // Copy A becomes the file of sUtteranceID, the part before the split, and copy B that of
        // sNextID, the part after it.
        const auto copyA = deepCopy(objDoc), copyB = deepCopy(objDoc);
        for (const bool passA : {true, false}) {
            const xml::Document& copy = passA ? *copyA : *copyB;
            // Pass A looks for entries located after the split and pass B for those before it.
            // Header entries match neither pass and so remain in both files.
            const BOOKMARK_LOCATION other =
                passA ? BOOKMARK_LOCATION::blWholeDocument : BOOKMARK_LOCATION::blHighLightedText;
            for (const xml::Node& node : copy.selectNodes(QStringLiteral("//pendingReason"))) {
                bool removed = false;
                proc.step();
                if (isCustom(node) && belongsElsewhere(m_udtPendingReasons, node, other)) {
                    // Read in both passes, so a custom entry of the other part must have a
                    // documentVersion or error 91 is raised.
                    const bool current = IsPRofCurrentVersion(rt::CInt(childText(node, "documentVersion")));
                    const QString bookmark = childText(node, "bookmark");
                    // An unresolved entry from an earlier version is kept in the first dictation's
                    // file and marked to be resolved there, with a pointer to the next segment.
                    // With record version 2, an open entry of version 2 is marked, while one of
                    // version 3 counts as current and is removed. Already resolved entries are
                    // removed too, and pass B only removes.
                    if (passA && childText(node, "status") != QLatin1String("resolved") && !current) {
                        proc.step();
                        xml::Node action = child(node, "action"), comment = child(node, "comment");
                        if (!action || !comment) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
                        action.setText(QStringLiteral("resolve"));
                        comment.setText(QStringLiteral("Marked as resolved. This PR is not applicable since it belongs "
                                                       "to the split dictation ID = ") +
                                        sNextID);
                        queueTrace(proc, QStringLiteral("Updated PR as resolved for bookmark = ") + bookmark +
                                             QStringLiteral(" in PR file"));
                    } else {
                        node.parentNode().removeChild(node);
                        removed = true;
                        queueTrace(proc, QStringLiteral("Removed PR (bookmark = ") + bookmark +
                                             QStringLiteral(") from PR file"));
                    }
                }
                proc.step();
                // This runs for a removed node as well, whose children can still be read; every
                // entry therefore needs a status and an action, custom or not.
                const QString status = childText(node, "status"), action = childText(node, "action");
                // Marking an entry above changes its action but not its status, so the action has
                // to be tested too, or a reason just handed to the next segment would still count
                // as open here.
                if (passA && status == QLatin1String("open") && !removed && action != QLatin1String("resolve"))
                    bOpen = true;
            }
        }
        // Cleared only after both passes, which look entries up in it. The writes also wait until
        // here, so an error raised during either pass leaves both files on disk as they were.
        m_udtPendingReasons.clear();
        WritePendingReasonsTOXMLAfterSplit(*copyA, sUtteranceID);
        WritePendingReasonsTOXMLAfterSplit(*copyB, sNextID);
        proc.step();
        // The flag covers the first dictation alone, since pass B never sets it.
        state().UpdatePendForPendingReasons(bOpen);
    });
}

void clsQueue::ProcessAndWriteQAGData(const xml::Document& objDoc, const QString& sUtteranceID, const QString& sNextID) {
    Procedure proc(QStringLiteral("clsQueue.ProcessAndWriteQAGData"));
    proc.logged([&] {
        const auto copyA = deepCopy(objDoc), copyB = deepCopy(objDoc);
        for (const bool passA : {true, false}) {
            const xml::Document& copy = passA ? *copyA : *copyB;
            const BOOKMARK_LOCATION other =
                passA ? BOOKMARK_LOCATION::blWholeDocument : BOOKMARK_LOCATION::blHighLightedText;
            // Grading entries of the other part are removed outright whatever their version or
            // status; nothing is marked as resolved.
            for (const xml::Node& node : copy.selectNodes(QStringLiteral("//error"))) {
                if (!belongsElsewhere(m_udtGradingErrors, node, other)) continue;
                // The name is fetched before the node goes, for the trace line. It cannot be
                // missing, because belongsElsewhere is true only for an entry that has a bookmark.
                const QString bookmark = childText(node, "bookmark");
                node.parentNode().removeChild(node);
                queueTrace(proc, QStringLiteral("Removed MTRC (bookmark = ") + bookmark + QStringLiteral(") from QAG file"));
            }
        }
        m_udtGradingErrors.clear();
        WriteMTRCFileTOXMLAfterSplit(*copyA, sUtteranceID);
        WriteMTRCFileTOXMLAfterSplit(*copyB, sNextID);
    });
}

void clsQueue::WritePendingReasonsTOXMLAfterSplit(const xml::Document& objDoc, const QString& sUtteranceID) {
    Procedure proc(QStringLiteral("clsQueue.WritePendingReasonsTOXMLAfterSplit"));
    proc.logged([&] { writeReviewFile(objDoc, sUtteranceID, ReviewFile::PendingReasons); });
}

void clsQueue::WriteMTRCFileTOXMLAfterSplit(const xml::Document& objDoc, const QString& sUtteranceID) {
    Procedure proc(QStringLiteral("clsQueue.WriteMTRCFileTOXMLAfterSplit"));
    proc.logged([&] { writeReviewFile(objDoc, sUtteranceID, ReviewFile::Grading); });
}

bool clsQueue::IsPRofCurrentVersion(qint16 iVersion) {
    Procedure proc(QStringLiteral("clsQueue.IsPRofCurrentVersion"));
    return proc.logged([&] {
        const auto record = state().CurrentUtteranceObject();
        if (!record) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // An entry is current when its version is one above that of the record: with record
        // version 2, 3 gives true and 2 gives false. Without a current record there is nothing to
        // compare and error 91 is raised.
        return rt::CLng(record->DocumentVersion()) + 1 == qint32(iVersion);
    });
}

}  // namespace editor
