#include "Servlet.h"

#include "BoundedXml.h"
#include "CheckedInDocuments.h"
#include "ReceivedUploads.h"
#include "WorkQueues.h"
#include "XmlText.h"
#include "ZippedAnswer.h"

#include "platform/xml/Limits.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace devserver {
namespace {

// The whole profile a login stored last, as request 214 answers it: a file named by the
// login, every character but letters, digits and "-._~" percent-encoded.
QString storedProfileFile(const QString& login) {
    return QStringLiteral("storedProfiles/") + QString::fromLatin1(QUrl::toPercentEncoding(login)) + QStringLiteral(".xml");
}

// The pending note a check-in stored, as the server shows it: the texts of the client's
// note items, one a line, or the note as sent when it holds no items.
QByteArray storedNote(const DataFolder& data, const QString& id) {
    const QByteArray sent = data.dictationText(id, "holdNote.txt").toUtf8();
    pugi::xml_document note;
    if (loadBoundedXml(note, sent) != XmlRead::Read) return sent;
    QByteArrayList lines;
    for (const pugi::xpath_node& text : note.select_nodes("/holdNote/item/text"))
        lines << QByteArray(text.node().text().get()).trimmed();
    return lines.isEmpty() ? sent : lines.join("\r\n");
}

// A record with the pending note a check-in stored in place of the one it came with.
void showStoredNote(pugi::xml_node item, const DataFolder& data, const QString& id) {
    const QByteArray note = storedNote(data, id);
    if (note.isEmpty()) return;
    pugi::xml_node problem = item.child("problemNote");
    if (!problem) problem = item.append_child("problemNote");
    problem.text().set(note.constData());
}

// The value of the name in the dictation's record, empty when it has none.
QString recordValue(const DataFolder& data, const QString& id, const char* name) {
    for (const auto& [field, value] : data.dictationValues(id))
        if (field == QLatin1String(name)) return value;
    return {};
}

// The retrieval's choice of whose reviewed work to list: the transcriptionist who uploaded it
// and the reviewer who scored it, each by login; an empty choice takes everyone.
bool reviewedBy(const DataFolder& data, const QString& id, const LoggedRequest& r) {
    if (r.field("mode") != QLatin1String("3")) return true;
    const QString transcriptionist = r.field("rdrTranscriptionist"), reviewer = r.field("rdrReviewer");
    if (transcriptionist.isEmpty() && reviewer.isEmpty()) return true;
    const QString uploader = recordValue(data, id, "documentUploadLogin"), scorer = recordValue(data, id, "reviewerLogin");
    return (transcriptionist.isEmpty() || uploader == transcriptionist) && (reviewer.isEmpty() || scorer == reviewer);
}

// Made by the login's create, which alone names its maker, and nothing of it went up.
bool createdAndUnused(const DataFolder& data, const QString& id, const QString& login) {
    return recordValue(data, id, "createdBy") == login && receivedUploads(data, id).isEmpty();
}

// A dictation's record under the element name a list gives its entries (the work list's
// rows are Row elements, the locked list's Utterance elements), with the list's own values.
QByteArray listEntry(const DataFolder& data, const QString& id, const char* element,
                     const std::vector<std::pair<const char*, QString>>& listValues = {}) {
    pugi::xml_document doc;
    pugi::xml_node item = data.dictationRecordNode(id, doc);
    if (!item) return {};
    item.set_name(element);
    showStoredNote(item, data, id);
    for (const auto& [name, value] : listValues) item.append_child(name).text().set(value.toUtf8().constData());
    return xmlText(item);
}

// What a request changes. Files are replaced whole, so a reader always finds one version of
// each; the locks keep a test and its change, and the several files a change writes, together.
// A number without a row, answered from the data folder alone, is taken to change its dictation.
DictationLocks::Access accessOf(int requestNumber) {
    using Access = DictationLocks::Access;
    const ServletRequestRow* row = findServletRequest(requestNumber);
    if (!row) return Access::WritesDictation;
    switch (row->access) {
    case ServletAccess::ReadsDictation: return Access::ReadsDictation;
    case ServletAccess::WritesQueue: return Access::WritesQueue;
    case ServletAccess::WritesDictation: return Access::WritesDictation;
    case ServletAccess::WritesNoDictation:
    case ServletAccess::ReadsNoDictation: return Access::None;
    }
    return Access::WritesDictation;
}

// How the server holds a dictation nobody has checked out, in the words the client shows.
QString heldByNobody(const DataFolder& data, const QString& id) {
    const QString status = data.dictationStatus(id);
    if (!isSettledState(status)) return QStringLiteral("checked out by nobody");
    const QString version = recordValue(data, id, "documentVersion"), uploader = recordValue(data, id, "documentUploadLogin");
    return (version.isEmpty() ? QString() : QStringLiteral("as version %1, ").arg(version)) +
           (status == QLatin1String("Pending") ? QStringLiteral("pended") : QStringLiteral("checked in")) +
           (uploader.isEmpty() ? QString() : QStringLiteral(" by ") + uploader);
}

// The mode a request names, transcription when it names none.
QString modeOf(const LoggedRequest& r) {
    const QString mode = r.field("mode");
    return mode.isEmpty() ? QStringLiteral("0") : mode;
}

// The reviewed-dictation retrieval (mode 3) views a dictation of its queue without checking it
// out, and sends its revised markup so: from a login that works that queue, of work it offers.
bool retrievalRevision(const DataFolder& data, const LoggedRequest& r, const QString& id) {
    const QString retrieval = QStringLiteral("3");
    return r.requestNumber == int(ServletRequest::DictationUpload) && r.field("mode") == retrieval &&
           worksQueue(data, r.login, retrieval) && queueOffers(data, id, retrieval);
}

Reply refusal(const QString& id, const QString& why, const QString& held) {
    return errorReply(QStringLiteral("Dictation %1 %2. The server holds dictation %1 %3.").arg(id, why, held));
}

// Why the request is not taken from its login for the dictation, by the rule of its row.
std::optional<Reply> refusalOf(const DataFolder& data, const LoggedRequest& r, ServletHolderRule rule, const QString& id) {
    const QString holder = data.lockOwner(id);
    const bool operation = rule == ServletHolderRule::QueueOfItsMode;
    // A check-out, check-in, pend or unlock tells its own refusal of a held dictation.
    if (!holder.isEmpty() && holder != r.login && !operation)
        return refusal(id, QStringLiteral("is not checked out by you"), QStringLiteral("checked out by ") + holder);
    // A dictation the folder lacks is the handler's to answer.
    if (!data.hasDictation(id)) return std::nullopt;
    const QString held = holder.isEmpty() ? heldByNobody(data, id) : QStringLiteral("checked out by ") + holder;
    switch (rule) {
    case ServletHolderRule::Anyone:
    case ServletHolderRule::NotWhileAnotherHolds:
        return std::nullopt;
    case ServletHolderRule::QueueOfItsMode: {
        // Only a check-out takes work; a withdrawn dictation is answered as one unknown.
        if (r.field("operation") != QLatin1String("1") || !holder.isEmpty() || data.dictationStatus(id) == QLatin1String(kWithdrawn))
            return std::nullopt;
        const QString mode = modeOf(r);
        if (!worksQueue(data, r.login, mode))
            return refusal(id, QStringLiteral("is not yours to check out: you work no queue of mode %1").arg(mode), held);
        if (!queueOffers(data, id, mode)) return refusal(id, QStringLiteral("is not in the queue of mode %1").arg(mode), held);
        return std::nullopt;
    }
    case ServletHolderRule::ReviewerOfItsQueue:
        if (reviewQueueOffers(data, id, r.login)) return std::nullopt;
        return refusal(id, QStringLiteral("is in no queue of checked-in work you work"), held);
    case ServletHolderRule::HolderOnly:
        if (!holder.isEmpty() || retrievalRevision(data, r, id)) return std::nullopt;
        return refusal(id, QStringLiteral("is not checked out by you"), held);
    }
    return std::nullopt;
}

// A request is taken from a login only for the work its own queue gives it, by its row's
// rule: a write to a dictation another login holds is refused, as a check-in is, in the words
// the client shows with the holder named. The readers stay open to every login.
std::optional<Reply> holderRefusal(const DataFolder& data, const LoggedRequest& r) {
    const ServletRequestRow* row = findServletRequest(r.requestNumber);
    const ServletHolderRule rule = row ? row->holders : ServletHolderRule::Anyone;
    if (rule == ServletHolderRule::Anyone) return std::nullopt;
    for (const auto& [name, id] : r.fields)
        if (name == QLatin1String("utteranceID"))
            if (std::optional<Reply> refused = refusalOf(data, r, rule, id)) return refused;
    return std::nullopt;
}

// The dictations a request that makes them makes: a clone one for each it names.
int dictationsMade(const LoggedRequest& r) {
    if (r.requestNumber != int(ServletRequest::CloneDictations)) return 1;
    return int(std::count_if(r.fields.begin(), r.fields.end(), [](const auto& field) { return field.first == QLatin1String("utteranceID"); }));
}

// The clone copies its dictations under their own locks before it holds the queue to put
// them in place, and so takes its locks itself.
bool takesItsOwnLocks(int requestNumber) { return requestNumber == int(ServletRequest::CloneDictations); }

// Whether the handler table has one row for each servlet request and nothing else.
template <typename Table>
consteval bool servesEveryRow(const Table& table) {
    for (const ServletRequestRow& request : kServletRequests)
        if (std::count_if(std::begin(table), std::end(table), [&](const auto& row) { return row.request == request.request; }) != 1)
            return false;
    return std::size(table) == std::size(kServletRequests);
}

}  // namespace

QByteArray xmlAnswer(const QByteArray& element) { return "<?xml version=\"1.0\"?>\r\n" + element; }

QByteArray infoResponse(const QByteArray& children) { return xmlAnswer("<InfoResponse>" + children + "</InfoResponse>"); }

Reply fileReply(const QByteArray& content) { return {200, content, "application/octet-stream"}; }
Reply fileReply(std::shared_ptr<QFile> file) { return {200, {}, "application/octet-stream", std::move(file)}; }
Reply ackReply() { return {200, infoResponse("<Ack>1</Ack>")}; }
Reply dictationNotFound(const QString& id) { return errorReply(QStringLiteral("Dictation %1 was not found.").arg(id)); }

std::optional<Reply> refusalOfXml(pugi::xml_document& doc, const QByteArray& text, const QString& notXml) {
    switch (loadBoundedXml(doc, text)) {
    case XmlRead::Read: return std::nullopt;
    case XmlRead::NotXml: return errorReply(notXml);
    case XmlRead::TooDeep: return errorReply(xml::nestingTooDeepReason());
    }
    return errorReply(notXml);
}

Reply errorReply(const QString& message, int status) {
    pugi::xml_document doc;
    doc.append_child("ErrorResponse").append_child("ErrorMessage").text().set(message.toUtf8().constData());
    return {status, xmlAnswer(xmlText(doc.first_child())), "text/xml"};
}

QString fileTypeExtension(int fileType) {
    switch (fileType) {
    case 1: return ".pcm";
    case 2: return ".wal";
    case 3: return ".tem";
    case 5: return ".aux";
    case 6: case 7: case 9: return ".doc";
    case 8: return ".off";
    case 11: return ".rtf";
    case 12: return ".xrn";
    case 13: return ".Markup.RTF";
    default: return {};
    }
}

Servlet::Servlet(DataFolder& data, std::function<QString()> servletUrl, std::function<QString()> templatePagesUrl)
    : m_data(data), m_servletUrl(std::move(servletUrl)), m_templatePagesUrl(std::move(templatePagesUrl)), m_latestUploads(data) {}

Servlet::Handler Servlet::handlerOf(int requestNumber) {
    using R = ServletRequest;
    static constexpr HandlerRow table[] = {
        {R::InstitutionInfo, &Servlet::institutionInfo},
        {R::Ping, &Servlet::ping},
        {R::UploadWithFileType, &Servlet::uploadWithFileType},
        {R::ReleaseInfo, &Servlet::releaseInfo},
        {R::RouteTrace, &Servlet::routeTrace},
        {R::ServerTime, &Servlet::serverTime},
        {R::SecureLogin, &Servlet::secureLogin},
        {R::RequestCertificate, &Servlet::ping},
        {R::LogUpload, &Servlet::logUpload},
        {R::WorkList, &Servlet::workList},
        {R::ControlFile, &Servlet::controlFile},
        {R::FileDownload, &Servlet::fileDownload},
        {R::DictationUpload, &Servlet::dictationUpload},
        {R::CloneDictations, &Servlet::cloneDictations},
        {R::TemplateText, &Servlet::templateText},
        {R::ContactSegment, &Servlet::contactSegment},
        {R::ContactDeltas, &Servlet::contactDeltas},
        {R::UpdateField, &Servlet::updateField},
        {R::LockedDictations, &Servlet::lockedDictations},
        {R::Metrics, &Servlet::metrics},
        {R::Hl7Search, &Servlet::hl7Search},
        {R::SplitDictation, &Servlet::splitDictation},
        {R::OptionsProfile, &Servlet::optionsProfile},
        {R::StoreOptionsProfile, &Servlet::storeOptionsProfile},
        {R::TemplateList, &Servlet::loginList},
        {R::TemplateDocument, &Servlet::templateDocument},
        {R::CreateDictation, &Servlet::createDictation},
        {R::HeaderValues, &Servlet::headerValues},
        {R::UpdateDictationFields, &Servlet::updateDictationFields},
        {R::LinkDictations, &Servlet::linkDictations},
        {R::QAReviewScore, &Servlet::qaReviewScore},
        {R::DownloadQAGrades, &Servlet::downloadQAGrades},
        {R::UploadQAGrades, &Servlet::uploadQAGrades},
        {R::ReviewedCount, &Servlet::reviewedCount},
        {R::AverageScore, &Servlet::averageScore},
        {R::ReviewedPeople, &Servlet::loginList},
        {R::DictionaryList, &Servlet::loginList},
        {R::DictionaryFile, &Servlet::dictionaryFile},
        {R::ReviewPermissions, &Servlet::reviewPermissions},
        {R::Lists, &Servlet::lists},
        {R::DistributeDictation, &Servlet::distributeDictation},
        {R::FeatureSettings, &Servlet::featureSettings},
        {R::PatientSearch, &Servlet::patientSearch},
        {R::DictationProperties, &Servlet::dictationProperties},
        {R::RemoveQAReview, &Servlet::removeQAReview},
        {R::GradingCriteria, &Servlet::loginList},
        {R::PendingReasons, &Servlet::pendingReasons},
    };
    static_assert(servesEveryRow(table), "every servlet request needs its handler, and only one");
    for (const HandlerRow& row : table)
        if (int(row.request) == requestNumber) return row.handler;
    return nullptr;
}

bool Servlet::answers(int requestNumber) const {
    return handlerOf(requestNumber) || m_data.file(QStringLiteral("answers/%1.xml").arg(requestNumber)).has_value();
}

bool Servlet::onlyReads(int requestNumber) {
    const ServletRequestRow* row = findServletRequest(requestNumber);
    return row && (row->access == ServletAccess::ReadsDictation || row->access == ServletAccess::ReadsNoDictation) &&
           !takesItsOwnLocks(requestNumber);
}

Reply Servlet::answer(const LoggedRequest& r) { return *answer(r, false); }

std::optional<Reply> Servlet::answerAtOnce(const LoggedRequest& r) {
    if (!onlyReads(r.requestNumber)) return std::nullopt;
    return answer(r, true);
}

std::optional<Reply> Servlet::answer(const LoggedRequest& r, bool atOnce) {
    if (r.requestNumber < 0) return errorReply(QStringLiteral("No request number was given."), 400);
    // A reader that names no dictation lists or searches the queue: it holds the queue against
    // the requests that make dictations, or it could offer a split's part before its lock is
    // taken. Any other request that names none takes no lock: the option profiles keep one of
    // their own, held only to read or store one, and the uploads into "binary" are named apart.
    const bool namesDictation = r.hasField(QStringLiteral("utteranceID"));
    const auto access = accessOf(r.requestNumber);
    const auto fixed = m_data.file(QStringLiteral("answers/%1.xml").arg(r.requestNumber));
    const Handler handler = handlerOf(r.requestNumber);
    if (!fixed && !handler)
        return errorReply(QStringLiteral("Request %1 is not supported by the development servlet.").arg(r.requestNumber));
    const auto answered = [&](const Reply& reply) {
        return r.requestNumber == int(ServletRequest::FeatureSettings) ? withOwnFeatures(reply, r.login) : reply;
    };
    // A fixed answer stands in for the work, which is not done: nothing of it is refused or counted.
    if (fixed) return answered({200, *fixed});
    // A login that makes dictations faster than a person would is refused before it holds the
    // queue, which every other login's work list waits on; each dictation made counts, and a
    // request refused, here or after, counts for nothing.
    const std::string maker = r.login.toStdString();
    const int made = access == DictationLocks::Access::WritesQueue ? dictationsMade(r) : 0;
    if (made > 0 && !m_newDictations.tryTake(maker, RateLimit::Clock::now(), made))
        return errorReply(QStringLiteral("Too many new dictations at once; try again in a few seconds."), 503);
    bool done = false;
    const auto giveBack = qScopeGuard([&] {
        if (made > 0 && !done) m_newDictations.giveBack(maker, made);
    });
    const QString id = r.field("utteranceID");
    const DictationLocks::Access taken = takesItsOwnLocks(r.requestNumber)                                   ? DictationLocks::Access::None
                                         : namesDictation || access != DictationLocks::Access::WritesDictation ? access
                                                                                                             : DictationLocks::Access::None;
    const std::optional<DictationLocks::Held> held = atOnce ? m_locks.tryAcquire(taken, id) : m_locks.acquire(taken, id);
    if (!held) return std::nullopt;
    if (const std::optional<Reply> refusal = holderRefusal(m_data, r)) return *refusal;
    const Reply reply = (this->*handler)(r);
    done = reply.status == 200;
    return answered(reply);
}

Reply Servlet::ping(const LoggedRequest&) { return ackReply(); }
Reply Servlet::contactList(const LoggedRequest& r) { return contactFile(r, QStringLiteral("contacts/ContactList")); }
Reply Servlet::contactDeltas(const LoggedRequest& r) { return contactFile(r, QStringLiteral("contacts/ContactDeltas")); }

Reply Servlet::institutionInfo(const LoggedRequest&) {
    pugi::xml_document doc;
    pugi::xml_node institution = doc.append_child("Institution");
    for (const auto& [name, value] : m_data.institution()) {
        QString text = value;
        if (text.isEmpty() && name == "url") text = m_servletUrl();
        if (text.isEmpty() && name == "urlStem") text = m_servletUrl().section(u'/', 0, 2) + u'/';
        if (text.isEmpty() && name == "webPath" && m_templatePagesUrl) text = m_templatePagesUrl();
        institution.append_child(name.toUtf8().constData()).text().set(text.toUtf8().constData());
    }
    return {200, infoResponse(xmlText(institution))};
}

Reply Servlet::workList(const LoggedRequest& r) {
    const bool includeAll = r.field("includeAll").toInt() != 0;
    const int maxDesired = r.field("maxDesired").toInt();
    QByteArray items;
    int count = 0;
    const bool ofAMode = r.hasField(QStringLiteral("mode"));
    m_data.forEachDictation([&](const QString& id) {
        if (maxDesired > 0 && count == maxDesired) return false;
        const QString status = m_data.dictationStatus(id);
        if (status == QLatin1String("CheckedIn") || status == QLatin1String(kWithdrawn)) return true;
        // Without includeAll only unlocked dictations are listed, the caller's own locks
        // too: a get-next must not be handed a dictation it holds already.
        if (!includeAll && !m_data.lockOwner(id).isEmpty()) return true;
        if (ofAMode && !m_data.inWorkQueue(id, r.field("mode"))) return true;
        if (!reviewedBy(m_data, id, r)) return true;
        items += listEntry(m_data, id, "Row");
        ++count;
        return true;
    });
    return {200, infoResponse(items)};
}

Reply Servlet::controlFile(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const QString owner = m_data.lockOwner(id);
    const bool heldByOther = !owner.isEmpty() && owner != r.login;
    const int operation = r.field("operation").toInt();
    switch (operation) {
    case 1:  // check out
        if (m_data.dictationStatus(id) == QLatin1String(kWithdrawn)) return dictationNotFound(id);
        if (heldByOther) return errorReply(QStringLiteral("Dictation %1 is checked out by another user.").arg(id));
        m_data.setLock(id, r.login, r.field("clientMachine"));
        // The lock says who holds it; a pended or finished dictation keeps its state under it.
        if (!isSettledState(m_data.dictationStatus(id))) m_data.setDictationText(id, "status.txt", "CheckedOut");
        break;
    case 2:  // check in
    case 4:  // check in as pending
        if (owner != r.login) return errorReply(QStringLiteral("Dictation %1 is not checked out by you.").arg(id));
        // The note and reasons first, the status last: a refused reason list leaves the
        // dictation checked out, and whoever sees the status changed finds what came with it.
        if (operation == 4) {
            // A check-in that brings no note (the pending reasons come in its place) keeps
            // the note the dictation was pended with.
            if (!r.field("holdNote").isEmpty()) m_data.setDictationText(id, "holdNote.txt", r.bytes("holdNote"));
            // A pended dictation waits in the pending list, no longer in the queue it came from.
            m_data.setDictationText(id, "modes.txt", "1");
        }
        if (!r.field("pendingReasons").isEmpty())
            m_data.setDictationText(id, "pendingReasons.xml", r.bytes("pendingReasons"));
        // A check-in whose hold sent the document names who sent it, by login and by name, as
        // the review's own-work rule and the retrieval's transcriptionist choice compare them;
        // a review's check-in keeps the transcriptionist and names the reviewer. What the hold
        // uploaded is what is served from now on.
        if (hasHeldDocuments(m_data, id) && (!isReviewMode(r.field("mode")) || recordValue(m_data, id, "documentUploadLogin").isEmpty()))
            m_data.setDictationValues(id, {{QStringLiteral("documentUploadLogin"), r.login},
                                           {QStringLiteral("documentUploadFullName"), m_data.fullName(r.login)}});
        if (isReviewMode(r.field("mode"))) nameReviewer(m_data, id, r.login);
        checkInHeldDocuments(m_data, id);
        m_data.setLock(id, {});
        m_data.setDictationText(id, "status.txt", operation == 2 ? "CheckedIn" : "Pending");
        break;
    case 3:  // undo the check-out
        if (heldByOther) return errorReply(QStringLiteral("Dictation %1 is checked out by another user.").arg(id));
        // A checked-in dictation stays so (pended ones too): an unlock must not put it back
        // in the queue as new. Its holder's unlock gives the lock back and leaves the state.
        // One nobody holds has its lock back already (a release sent again, its answer lost)
        // and nothing of it changes.
        if (owner.isEmpty()) {
            if (isSettledState(m_data.dictationStatus(id)))
                return errorReply(QStringLiteral("Dictation %1 is checked in and cannot be unlocked.").arg(id));
            break;
        }
        if (!isSettledState(m_data.dictationStatus(id)))
            m_data.setDictationText(id, "status.txt", createdAndUnused(m_data, id, r.login) ? kWithdrawn : "Available");
        dropHeldDocuments(m_data, id);
        m_data.setLock(id, {});
        break;
    case 5: case 6: case 7: case 8: case 9:  // notifications and review steps change nothing here
        break;
    default:
        return errorReply(QStringLiteral("Unknown operation %1.").arg(r.field("operation")));
    }
    return ackReply();
}

Reply Servlet::fileDownload(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    const int fileType = r.field("fileType").toInt();
    const QString extension = fileTypeExtension(fileType);
    if (extension.isEmpty()) return errorReply(QStringLiteral("Unknown file type %1.").arg(r.field("fileType")));
    if (std::shared_ptr<QFile> checkedIn = checkedInDocument(m_data, id, fileType)) return fileReply(std::move(checkedIn));
    if (std::shared_ptr<QFile> stored = m_data.openDictationFile(id, extension)) return fileReply(std::move(stored));
    // A file the dictation does not have ends in the server's own words, by which the client
    // tells a part a dictation may lack (a template name, a literal's alignment and draft)
    // from a failed download.
    const QString missing = fileType == 3   ? QStringLiteral("No prototype file found in request 0202.")
                            : fileType == 7 ? QStringLiteral("Rtf file not found in request 0202.")
                                            : QStringLiteral("Database record not found in request 0202.");
    return errorReply(QStringLiteral("No %1 file for dictation %2. ").arg(extension, id) + missing);
}

// A resend (the same bytes of the same part for the same document version as the part's
// latest copy, whose answer the client did not get) is answered as the first was, and
// stored once.
Reply Servlet::dictationUpload(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const bool rtf = r.field("rtf") == "Y";
    const QString extension = !rtf ? ".xrn" : (r.field("QAReview") == "Y" ? ".Markup.RTF" : ".rtf");
    FilePart content;
    if (r.files.isEmpty()) content.content = r.bytes("fileContent");
    else content = r.files.first();
    ReceivedUpload upload{.part = "Local_" + id + extension, .documentVersion = r.field("documentVersion"),
                          .digest = uploadDigest(content)};
    const std::optional<ReceivedUpload> latest = m_latestUploads.latest(id, upload.part);
    if (latest && latest->documentVersion == upload.documentVersion && latest->digest == upload.digest &&
        QFileInfo::exists(m_data.path(QStringLiteral("uploads/%1/%2").arg(id, latest->storedFile))))
        return ackReply();
    upload.storedFile = QFileInfo(m_data.storeUpload(id, upload.part, content)).fileName();
    // The retrieval's revision, sent without a hold, is kept among the uploads alone: it is no
    // document of a hold for a later check-in to serve.
    if (isCheckedInPart(extension) && m_data.lockOwner(id) == r.login) holdUploadedDocument(m_data, id, extension, content.bytes());
    upload.login = r.login;
    upload.arrived = QDateTime::currentDateTime();
    upload.mode = r.field("mode");
    upload.duration = r.field("transcriptionDuration");
    upload.lines = textLines(content);
    m_latestUploads.record(id, upload);
    return ackReply();
}

Reply Servlet::binaryUpload(const LoggedRequest& r) {
    if (r.files.isEmpty()) return errorReply(QStringLiteral("The upload holds no file."));
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(QString(r.files.first().fileName).replace(u'\\', u'/')).suffix();
    m_data.storeUpload("binary", plainSuffix.match(suffix).hasMatch() ? "upload." + suffix : "upload", r.files.first());
    return ackReply();
}

Reply Servlet::templateText(const LoggedRequest& r) {
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    const QString stored = m_data.dictationText(id, "template.xml");
    return {200, stored.isEmpty() ? infoResponse() : stored.toUtf8()};
}

Reply Servlet::contactFile(const LoggedRequest& r, const QString& base) {
    const bool compressed = r.field("doCompress") == "1";
    if (std::shared_ptr<QFile> stored = m_data.openFile(base + (compressed ? ".zip" : ".xml"))) return fileReply(std::move(stored));
    const QByteArray plain = m_data.file(base + ".xml").value_or(infoResponse());
    if (!compressed) return fileReply(plain);
    // As a real servlet: the stored list compressed on the way out.
    if (const auto zipped = zippedAnswer(plain, (QFileInfo(base).fileName() + ".xml").toUtf8().constData())) return fileReply(*zipped);
    return errorReply(QStringLiteral("No compressed contact file is available."));
}

Reply Servlet::lockedDictations(const LoggedRequest& r) {
    QByteArray items;
    // Each entry names the machine its lock was taken from, so that a login there knows a
    // lock whose dictation never arrived as its own.
    for (const QString& id : m_data.dictations())
        if (m_data.lockOwner(id) == r.login)
            items += listEntry(m_data, id, "Utterance", {{"clientMachine", m_data.lockMachine(id)}});
    return {200, infoResponse(items)};
}

Reply Servlet::dictationProperties(const LoggedRequest& r) {
    if (!r.hasField(QStringLiteral("utteranceID"))) return dictationSearch(r);
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return dictationNotFound(id);
    pugi::xml_document record;
    const QByteArray text = m_data.dictationRecord(id);
    record.load_buffer(text.constData(), size_t(text.size()));
    pugi::xml_node item = record.child("WorkQueueItem");
    showStoredNote(item, m_data, id);
    if (!item.child("problemNote")) item.append_child("problemNote");
    // What the client asks before it believes a refusal that names the dictation's state.
    const QString status = m_data.dictationStatus(id);
    item.remove_child("sourceControlStatus");
    item.remove_child("checkedOutBy");
    item.append_child("sourceControlStatus").text().set((status.isEmpty() ? QStringLiteral("Available") : status).toUtf8().constData());
    item.append_child("checkedOutBy").text().set(m_data.lockOwner(id).toUtf8().constData());
    return {200, infoResponse(xmlText(item))};
}

Reply Servlet::serverTime(const LoggedRequest&) {
    const QDateTime now = QDateTime::currentDateTime();
    const auto element = [](const char* name, int value) {
        return QByteArray("<") + name + ">" + QByteArray::number(value) + "</" + name + ">";
    };
    return {200, infoResponse(element("Day", now.date().day()) + element("Month", now.date().month()) +
                              element("Year", now.date().year()) + element("Hour", now.time().hour()) +
                              element("Minute", now.time().minute()) + element("Second", now.time().second()))};
}

// The user is known from the Basic login; any certificate the client keeps is accepted.
Reply Servlet::secureLogin(const LoggedRequest& r) {
    pugi::xml_document doc;
    doc.append_child("status").text().set("0");
    doc.append_child("majorVersion").text().set("10");
    doc.append_child("transcriptionistName").text().set(m_data.fullName(r.login).toUtf8().constData());
    QByteArray children;
    for (const pugi::xml_node& child : doc.children()) children += xmlText(child);
    return {200, infoResponse(children)};
}

// The profile the login stored last, else the data folder's with the login's own options
// over it, else an empty one.
Reply Servlet::optionsProfile(const LoggedRequest& r) { return {200, storedProfile(r.login).first}; }

std::pair<QByteArray, quint64> Servlet::storedProfile(const QString& login) {
    {
        std::lock_guard lock(m_profileMutex);
        if (const auto stored = m_data.file(storedProfileFile(login))) return {*stored, m_profileGenerations[login]};
    }
    const QByteArray institution = m_data.file(QStringLiteral("options.xml")).value_or(infoResponse("<Options/>"));
    const std::optional<QByteArray> own = m_data.loginFile(login, QStringLiteral("options.xml"));
    if (!own) return {institution, 0};
    pugi::xml_document kept, ownDocument;
    kept.load_buffer(institution.constData(), size_t(institution.size()));
    ownDocument.load_buffer(own->constData(), size_t(own->size()));
    return {mergedProfile(kept, ownDocument.child("InfoResponse")), 0};
}

bool Servlet::storeProfile(const QString& login, const QByteArray& profile, std::optional<quint64> basedOn) {
    std::lock_guard lock(m_profileMutex);
    quint64& generation = m_profileGenerations[login];
    if (basedOn && *basedOn != generation) return false;
    DataFolder::writePrivateFile(m_data.path(storedProfileFile(login)), profile);
    ++generation;
    return true;
}

// Each option of `changes` goes into the profile by its optionID, field by field, and its
// Personalized flag replaces the profile's; the profile's answer text with them. The
// options are found through an index, so a profile of many options merges in one pass.
QByteArray Servlet::mergedProfile(pugi::xml_document& profile, const pugi::xml_node& changes) {
    pugi::xml_node root = profile.child("InfoResponse");
    if (!root) root = profile.append_child("InfoResponse");
    pugi::xml_node options = root.child("Options");
    if (!options) options = root.append_child("Options");
    if (const pugi::xml_node personalized = changes.child("Personalized")) {
        root.remove_child("Personalized");
        root.prepend_copy(personalized);
    }
    std::unordered_map<std::string_view, pugi::xml_node> byId;  // the first option of each id
    for (const pugi::xml_node option : options.children()) byId.emplace(option.child_value("optionID"), option);
    for (const pugi::xml_node option : changes.child("Options").children("option")) {
        const auto found = byId.find(option.child_value("optionID"));
        if (found == byId.end()) {
            const pugi::xml_node added = options.append_copy(option);
            byId.emplace(added.child_value("optionID"), added);
            continue;
        }
        pugi::xml_node target = found->second;
        for (const pugi::xml_node field : option.children()) {
            if (const pugi::xml_node existing = target.child(field.name())) {
                target.insert_copy_after(field, existing);
                target.remove_child(existing);
            } else {
                target.append_copy(field);
            }
        }
    }
    return xmlAnswer(xmlText(root));
}

// The client sends only the options it changed (a new user's first profile whole): each
// goes into the login's profile, so the next retrieval answers the whole profile, names and
// types and all, with the changes. The merge runs unlocked, on the profile as it was; a
// store by the same login in between makes it start again on the newer one.
Reply Servlet::storeOptionsProfile(const LoggedRequest& r) {
    const QByteArray sentText = r.bytes("profileData");
    pugi::xml_document sent;
    if (std::optional<Reply> refused = refusalOfXml(sent, sentText, QStringLiteral("The options profile is not XML."))) return *refused;
    const pugi::xml_node sentRoot = sent.child("InfoResponse");
    if (!sentRoot) {
        // A body that is no profile answer has nothing to merge by option: kept as sent.
        storeProfile(r.login, sentText, std::nullopt);
        return ackReply();
    }
    for (;;) {
        const auto [current, generation] = storedProfile(r.login);
        pugi::xml_document kept;
        kept.load_buffer(current.constData(), size_t(current.size()));
        if (storeProfile(r.login, mergedProfile(kept, sentRoot), generation)) return ackReply();
    }
}

}  // namespace devserver
