#include "Servlet.h"

#include "devserver/handlers/RequestHandlers.h"
#include "devserver/handlers/institution/InstitutionHandlers.h"
#include "devserver/rules/HolderRule.h"
#include "devserver/rules/RequestFields.h"
#include "devserver/rules/WorkQueues.h"

#include <QScopeGuard>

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

}  // namespace

Servlet::Servlet(DataFolder& data, std::function<QString()> servletUrl, std::function<QString()> templatePagesUrl)
    : m_data(data), m_servletUrl(std::move(servletUrl)), m_templatePagesUrl(std::move(templatePagesUrl)), m_latestUploads(data) {
    // A work list looks at the dictations its list is made of alone.
    m_data.groupDictationsBy([&data = m_data](const QString& id) { return workListsOf(data, id); });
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
        return sent.requestNumber == int(ServletRequest::FeatureSettings) ? withOwnFeatures(m_data, reply, sent.login) : reply;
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
    const Reply reply = handler({r, m_data, m_locks, m_latestUploads, m_profiles, m_servletUrl, m_templatePagesUrl});
    done = reply.status == 200;
    return answered(reply);
}

}  // namespace devserver
