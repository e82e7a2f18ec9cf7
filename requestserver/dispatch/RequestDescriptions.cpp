// The readable sentence of a queued request and its framed forms for each state of its life.
#include "RequestTable.h"
#include "clsDatabaseRequest.h"

#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
const QString kTabs3 = QStringLiteral("\t\t\t");
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

// Raises when there is no collection or no item "1", instead of returning an empty string. Callers
// therefore have to decide what a missing dictation means; ConstructDescription does so with its
// ignoring guards.
QString clsDatabaseRequest::firstUtteranceNumber() const {
    if (!m_colUtterances) rt::raise(rt::err::ObjectNotSet);
    const auto first = m_colUtterances->Item(QStringLiteral("1"), QString());
    if (!first) rt::raise(rt::err::SubscriptOutOfRange);
    return QString::number(first->UtteranceID());
}

// Looks at the first generic request alone, whatever the number of requests queued. A missing
// collection, request or parameter raises, so a sentence is never put together with a silent gap.
QString clsDatabaseRequest::firstGenericParameter(const QString& name) const {
    if (!m_colGenericRequests) rt::raise(rt::err::ObjectNotSet);
    const auto first = m_colGenericRequests->Item(1);
    if (!first) rt::raise(rt::err::SubscriptOutOfRange);
    const auto parameter = first->Parameters()->Item(name);
    if (!parameter) rt::raise(rt::err::SubscriptOutOfRange);
    return parameter->ParmValue();
}

// Sets m_sDescription, the sentence that Description later frames, so it has to run before the
// framed forms are of use. The actions whose sentence may lack its data are settled in the switch
// under an ignoring guard; the others go through the topLevel block below.
void clsDatabaseRequest::ConstructDescription() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.ConstructDescription"));
    const qint32 action = qint32(m_eCompletionAction);
    // The sentences that read the first dictation leave the earlier sentence when it is missing.
    const auto withFirstDictation = [&](const QString& head) {
        // The assignment happens after firstUtteranceNumber has returned. When that raises,
        // m_sDescription is not touched and the earlier sentence stays whole.
        proc.ignoring([&] { m_sDescription = head + firstUtteranceNumber(); });
    };
    switch (action) {
    case 16:
        return withFirstDictation(QStringLiteral("Updating the dictation properties for dictation: "));
    case 24:
        return withFirstDictation(QStringLiteral("Retrieving the header files for the dictation: "));
    case 19:
        // The whole sentence is built before it is assigned, so one missing piece out of the three
        // keeps the earlier sentence rather than leaving half of a new one.
        return proc.ignoring([&] {
            m_sDescription = QStringLiteral("Updating header field ") + firstGenericParameter(QStringLiteral("type")) +
                             QStringLiteral(" to ") + firstGenericParameter(QStringLiteral("value")) +
                             QStringLiteral(" for dictation: ") + firstUtteranceNumber();
        });
    case 37: {
        // Here a missing dictation is no reason to keep the old sentence: the number simply stays
        // empty and selects the wording that names no dictation.
        const QString number = proc.ignoring([&] { return firstUtteranceNumber(); });
        m_sDescription = number.isEmpty()
                             ? QStringLiteral("Notifying the server that a new dictation has been loaded into Microsoft Word.")
                             : QStringLiteral("Notifying the server that dictation ") + number +
                                   QStringLiteral(" has been loaded.");
        return;
    }
    default:
        break;
    }
    proc.topLevel([&] {
        proc.step();
        // The first entry of m_arrRequests picks the verb for the whole request. A check-in of
        // dictations 12 and 15 reads "Check in these dictations: 12, 15". The empty list is tested
        // because front() on an empty container is undefined.
        if (action == 3) {
            m_sDescription = sfnSourceControlAction(m_arrRequests.empty() ? DBR_REQUEST_TYPE(-1)
                                                                          : DBR_REQUEST_TYPE(m_arrRequests.front())) +
                             QStringLiteral(" these dictations: ") + sfnUtteranceList();
        } else if (action == 29) {
            m_sDescription = QStringLiteral("Splitting dictation ") + firstGenericParameter(QStringLiteral("utteranceID")) +
                             QStringLiteral(".  AudioStart offset: ") + firstGenericParameter(QStringLiteral("audioStart")) +
                             QStringLiteral(".  AudioEnd offset: ") + firstGenericParameter(QStringLiteral("audioEnd"));
        } else if (const SentenceRow* row = findSentence(action); row && row->form == SentenceForm::Fixed) {
            // The row's text is a template: %L takes the location and %U the list of dictations.
            // The list is built only for a sentence that asks for it, which saves a walk over the
            // collection.
            QString sentence = QString::fromLatin1(row->text);
            sentence.replace(QLatin1String("%L"), m_sLocation);
            if (sentence.contains(QLatin1String("%U"))) sentence.replace(QLatin1String("%U"), sfnUtteranceList());
            m_sDescription = sentence;
        } else {
            // Reached by an action without a row in the table and also by one whose row is not of
            // the Fixed form. The number in the sentence tells which action needs a text.
            m_sDescription = QStringLiteral("Description undefined.  Completion Action Number = ") + QString::number(action);
        }
    });
}

// Puts the state's wording around m_sDescription and changes no member. The dictation list and the
// errors are read at the time of the call, so the same state can give a different text once
// records or errors change.
QString clsDatabaseRequest::Description(DBR_REQUEST_STATE eState) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.Description"));
    return proc.topLevel([&] {
        const QString request = QStringLiteral("Request ") + m_sID;
        const bool download = m_eCompletionAction == QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD ||
                              m_eCompletionAction == QNC_COMPLETION_ACTION::CA_RAPIDDOWNLOAD;
        switch (eState) {
        case DBR_REQUEST_STATE::AddedToQueue:
            return request + QStringLiteral(" added to queue: ") + m_sDescription;
        case DBR_REQUEST_STATE::Initiated:
            return request + QStringLiteral(" started: ") + m_sDescription;
        case DBR_REQUEST_STATE::Completed: {
            // Success is judged by the error text alone: the request counts as completed
            // successfully when neither m_sGlobalErrorMessage nor any dictation record holds a
            // message.
            const QString errors = sfnErrorMessagesAsOneString();
            if (errors.isEmpty()) {
                if (!download) return request + QStringLiteral(" completed successfully: ") + m_sDescription;
                return request + QStringLiteral(" completed successfully.") + kCrLf + kTabs3 +
                       QStringLiteral("Original request: ") + m_sDescription + kCrLf + kTabs3 +
                       QStringLiteral("The request successfully downloaded these dictations: ") + sfnUtteranceList();
            }
            const QString head = request + QStringLiteral(" completed with errors.") + kCrLf;
            if (!download)
                return head + QStringLiteral("\t\tOriginal request: ") + m_sDescription +
                       QStringLiteral(".  The errors were: ") + kCrLf + errors;
            // Without records sfnUtteranceList would give its "*** No dictations ***" placeholder,
            // so the sentence about attempted dictations is left out here.
            if (!m_colUtterances || m_colUtterances->Count() == 0)
                return head + kTabs3 + QStringLiteral("Original request: ") + m_sDescription +
                       QStringLiteral(".  The errors were: ") + kCrLf + errors;
            return head + kTabs3 + QStringLiteral("Original request: ") + m_sDescription + kCrLf +
                   QStringLiteral("\t\tAttempted to download these dictations: ") + sfnUtteranceList() +
                   QStringLiteral(". The errors were: ") + kCrLf + errors;
        }
        case DBR_REQUEST_STATE::Discarded:
            return request + QStringLiteral(" discarded: ") + m_sDescription;
        case DBR_REQUEST_STATE::TimedOut:
            // The number is m_nRetries as it stands at the call. retryOrWarn raises the count
            // before it asks for this text, while the closing branch of SetupRequestForRetry asks
            // without raising it.
            return request + QStringLiteral(" timed out on try number: ") + QString::number(m_nRetries) +
                   (m_bContinueRetries ? QStringLiteral(": ")
                                       : QStringLiteral("Retries have been halted because Quillon is shutting down.")) +
                   kCrLf + kTabs3 + m_sDescription;
        case DBR_REQUEST_STATE::RawDesc:
            // The bare sentence without request number or state, which the retry question and the
            // communications warning build into sentences of their own.
            return m_sDescription;
        }
        return QString();
    });
}

// Puts the request's own message first and then those of the dictation records, one to a line
// behind three tabs. An empty result is the sign for "no errors" that Description relies on, so
// nothing may be added when there is no message.
QString clsDatabaseRequest::sfnErrorMessagesAsOneString() const {
    QString text = m_sGlobalErrorMessage.isEmpty() ? QString() : kTabs3 + m_sGlobalErrorMessage;
    if (!m_colUtterances) return text;
    for (const auto& record : m_colUtterances->NewEnum()) {
        const QString error = record->ErrorString();
        if (error.isEmpty()) continue;
        modAppTrace::GlobalTrace(QStringLiteral("clsDatabaseRequest.sfnErrorMessagesAsOneString"), error);
        // The line break goes before an entry and only when text is already there, so the result
        // neither starts nor ends with one. A global "A" and records with "" and "B" give two
        // lines, A and B.
        text += (text.isEmpty() ? kTabs3 : kCrLf + kTabs3) + error;
    }
    return text;
}

QString clsDatabaseRequest::sfnUtteranceList() const {
    QStringList numbers;
    if (m_colUtterances)
        for (const auto& record : m_colUtterances->NewEnum()) numbers << QString::number(record->UtteranceID());
    const QString list = numbers.join(QStringLiteral(", "));
    // A missing collection and an empty one end in the same placeholder, so the callers' sentences
    // never stop after the colon.
    return list.isEmpty() ? QStringLiteral("*** No dictations ***") : list;
}

// Gives the verb that opens the source control sentence. Any other action, the -1 that
// ConstructDescription passes for an empty list included, falls to the empty string.
QString clsDatabaseRequest::sfnSourceControlAction(DBR_REQUEST_TYPE eAction) const {
    switch (eAction) {
    case DBR_REQUEST_TYPE::DBR_CHECKOUT:
        return QStringLiteral("Check out");
    case DBR_REQUEST_TYPE::DBR_CHECKIN:
        return QStringLiteral("Check in");
    case DBR_REQUEST_TYPE::DBR_UNCHECKOUT:
        return QStringLiteral("Uncheck out");
    case DBR_REQUEST_TYPE::DBR_CHECKOUTSOFT:
        return QStringLiteral("Soft check out");
    default:
        return QString();
    }
}

void clsDatabaseRequest::HandleStatus(const QString& sStatus) {
    const QString source = QStringLiteral("clsDatabaseRequest.HandleStatus");
    modAppTrace::GlobalTrace(source, QStringLiteral("Entering sub: ") + sStatus);
    modAppTrace::GlobalTrace(source, QStringLiteral("Leaving sub: ") + sStatus);
}

}  // namespace ReqServer
