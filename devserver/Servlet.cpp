#include "Servlet.h"

#include "devserver/rules/HolderRule.h"
#include "devserver/rules/RequestFields.h"
#include "devserver/rules/WorkQueues.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

namespace devserver {
namespace {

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


// The dictations a request that makes them makes: a clone one for each it names.
int dictationsMade(const ReadRequest& r) {
    if (r.requestNumber != int(ServletRequest::CloneDictations)) return 1;
    return int(r.texts(QStringLiteral("utteranceID")).size());
}

// The clone copies its dictations under their own locks before it holds the queue to put
// them in place, and so takes its locks itself.
bool takesItsOwnLocks(int requestNumber) { return requestNumber == int(ServletRequest::CloneDictations); }

// Stops the build, naming the request and the table, unless the handler table has exactly
// one row for a row of the request table: the compiler's note of this instantiation names
// the request ("with ServletRequest request = ServletRequest::...").
template <ServletRequest request, std::ptrdiff_t handlers>
consteval void needsOneHandlerRow() {
    static_assert(handlers == 1, "the handler table of Servlet::handlerOf (devserver/Servlet.cpp) needs exactly one row "
                                 "for this request of kServletRequests (shared/enums/ServletRequests.h)");
}

template <typename Table>
consteval std::ptrdiff_t handlerRows(const Table& table, ServletRequest request) {
    return std::count_if(std::begin(table), std::end(table), [&](const auto& row) { return row.request == request; });
}

}  // namespace

Reply fileReply(const QByteArray& content) { return {200, content, "application/octet-stream"}; }
Reply fileReply(std::shared_ptr<QFile> file) { return {200, {}, "application/octet-stream", std::move(file)}; }
Reply fileReply(DataFolder::ServedFile served) { return served.bytes ? fileReply(*served.bytes) : fileReply(std::move(served.opened)); }
Reply ackReply() { return {200, infoResponse("<Ack>1</Ack>")}; }
Reply dictationNotFound(const QString& id) { return errorReply(QStringLiteral("Dictation %1 was not found.").arg(id)); }
Reply storedListOr(const DataFolder& data, ServletRequest list, const QByteArray& builtIn) {
    if (const auto stored = data.file(QStringLiteral("lists/%1.xml").arg(int(list)))) return {200, *stored};
    return {200, builtIn};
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
    : m_data(data), m_servletUrl(std::move(servletUrl)), m_templatePagesUrl(std::move(templatePagesUrl)), m_latestUploads(data) {
    // A work list looks at the dictations its list is made of alone.
    m_data.groupDictationsBy([&data = m_data](const QString& id) { return workListsOf(data, id); });
}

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
        {R::TemplateList, &Servlet::templateList},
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
        {R::ReviewedPeople, &Servlet::reviewedPeople},
        {R::DictionaryList, &Servlet::dictionaryList},
        {R::DictionaryFile, &Servlet::dictionaryFile},
        {R::ReviewPermissions, &Servlet::reviewPermissions},
        {R::Lists, &Servlet::lists},
        {R::DistributeDictation, &Servlet::distributeDictation},
        {R::FeatureSettings, &Servlet::featureSettings},
        {R::PatientSearch, &Servlet::patientSearch},
        {R::DictationProperties, &Servlet::dictationProperties},
        {R::RemoveQAReview, &Servlet::removeQAReview},
        {R::GradingCriteria, &Servlet::gradingCriteria},
        {R::PendingReasons, &Servlet::pendingReasons},
    };
    [&]<std::size_t... row>(std::index_sequence<row...>) {
        (needsOneHandlerRow<kServletRequests[row].request, handlerRows(table, kServletRequests[row].request)>(), ...);
    }(std::make_index_sequence<std::size(kServletRequests)>());
    // Each request has one row (above), so only a row more than the requests is one for a
    // number kServletRequests lacks; a missing row is told once, above.
    static_assert(std::size(table) <= std::size(kServletRequests),
                  "the handler table of Servlet::handlerOf (devserver/Servlet.cpp) has a row for a number kServletRequests "
                  "(shared/enums/ServletRequests.h) lacks");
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

std::optional<Reply> Servlet::answer(const LoggedRequest& sent, bool atOnce) {
    if (sent.requestNumber < 0) return errorReply(QStringLiteral("No request number was given."), 400);
    const auto fixed = m_data.file(QStringLiteral("answers/%1.xml").arg(sent.requestNumber));
    const Handler handler = handlerOf(sent.requestNumber);
    if (!fixed && !handler)
        return errorReply(QStringLiteral("Request %1 is not supported by the development servlet.").arg(sent.requestNumber));
    const auto answered = [&](const Reply& reply) {
        return sent.requestNumber == int(ServletRequest::FeatureSettings) ? withOwnFeatures(reply, sent.login) : reply;
    };
    // A fixed answer stands in for the work, which is not done: nothing of it is read, refused or counted.
    if (fixed) return answered({200, *fixed});
    // Read once, here: the rules and the handlers take these values and no other reading.
    std::variant<ReadRequest, QString> read = readRequest(sent);
    if (const QString* misspelled = std::get_if<QString>(&read)) return errorReply(*misspelled);
    const ReadRequest& r = std::get<ReadRequest>(read);
    // A reader that names no dictation lists or searches the queue: it holds the queue against
    // the requests that make dictations, or it could offer a split's part before its lock is
    // taken. Any other request that names none takes no lock: the option profiles keep one of
    // their own, held only to read or store one, and the uploads into "binary" are named apart.
    const bool namesDictation = r.has(QStringLiteral("utteranceID"));
    const auto access = accessOf(r.requestNumber);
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
    const QString id = r.text(QStringLiteral("utteranceID"));
    const DictationLocks::Access taken = takesItsOwnLocks(r.requestNumber)                                   ? DictationLocks::Access::None
                                         : namesDictation || access != DictationLocks::Access::WritesDictation ? access
                                                                                                             : DictationLocks::Access::None;
    const std::optional<DictationLocks::Held> held = atOnce ? m_locks.tryAcquire(taken, id) : m_locks.acquire(taken, id);
    if (!held) return std::nullopt;
    if (const std::optional<QString> refusal = holderRefusal(m_data, r)) return errorReply(*refusal);
    const Reply reply = (this->*handler)(r);
    done = reply.status == 200;
    return answered(reply);
}

}  // namespace devserver
