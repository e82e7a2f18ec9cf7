// Running the current action of a queued request: the action due (or the location lookup
// before it), its dictation list, and the start of its client-library object.
#include "ActionTable.h"
#include "ServerLink.h"
#include "ServletURLCache.h"
#include "clsDatabaseRequest.h"

#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QString kRunSource = QStringLiteral("clsDatabaseRequest.Run");

// Whether a value names an action this server starts: a type whose row names a slot.
bool isAction(qint32 value) {
    // The range test comes first because requestTypeRow indexes its table unchecked. Type 7,
    // DBR_CHECKOUTSOFT, is in range but its row has no slot, so it gives false; type 8,
    // DBR_GETLOCATIONINFO, gives true.
    return value >= 0 && value < kRequestTypeCount && requestTypeRow(DBR_REQUEST_TYPE(value)).slot.has_value();
}
}  // namespace

// Chooses the action, prepares its dictations and starts it, in that order, since the list depends
// on the action chosen. An error thrown on the way is caught below and becomes a logged message
// and a closed request.
void clsDatabaseRequest::Run() {
    Procedure proc(context(), kRunSource);
    try {
        GlobalTrace(kRunSource, QStringLiteral("Entering sub."));
        m_bActive = true;
        ResetRequestObjects();
        proc.step();
        // On false, chooseAction has already set the message and closed the request, so nothing is
        // left to do here.
        if (!chooseAction(proc)) return;
        proc.step();
        if (bfnUtteranceListNeeded(m_eCurrentAction) && lfnSetupUtteranceList() == 0) {
            GlobalTrace(kRunSource,
                        QStringLiteral("No utterances found to process for an action which needs them.  Closing request."));
            // With m_nRetries at 0 an empty list ends the request; from 1 up the request stays
            // open and the timer goes on with the queue.
            if (m_nRetries < 1) CloseRequest();
            else RequiredServer().EnableRequestTimer();
            return;
        }
        proc.step();
        // The header retrieval of a split works on the part the split made.
        if (m_eCurrentAction == DBR_REQUEST_TYPE::DBR_TEMPLATEFORSPLIT) {
            // Comes after the general list step, so that the split's one dictation is what stands
            // in m_arrUtteranceInfo when the action starts.
            m_arrUtteranceInfo = buildSingleFileRequestList(
                m_sSplitDictationID, QString::number(m_objConnectionInfo->CurrentLocationID()));
            CreateSingleUtteranceCollection(m_sSplitDictationID, QStringLiteral("0"));
        }
        proc.step();
        startAction(proc);
    } catch (...) {
        // An action that cannot start ends its request, so the queue never waits on it.
        const rt::Error error = rt::currentAsError();
        logRunError(proc.topLevelText(error));
        // A message set before the throw is kept; the error's own text only fills an empty one.
        if (m_sGlobalErrorMessage.isEmpty()) m_sGlobalErrorMessage = error.description();
        CloseRequest();
    }
}

void clsDatabaseRequest::logRunError(const QString& text) { modAppTrace::GlobalErrorsLog(kRunSource, text, 2, true, true); }

// Sets m_eCurrentAction and returns true, or closes the request and returns false. The due action
// is taken if the connection is already at m_sLocation or the cache can move it there; otherwise
// the lookup stands in. With m_arrRequests holding one DBR_DOWNLOAD and m_nCurrentRequest at 0, a
// known location gives DBR_DOWNLOAD and index 1. An unknown one gives DBR_GETLOCATIONINFO and
// leaves the index at 0, so the download is still due.
bool clsDatabaseRequest::chooseAction(Procedure& proc) {
    if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
    const auto& connection = *m_objConnectionInfo;
    GlobalTrace(kRunSource, QStringLiteral("URL = ") + connection.CurrentDatabaseURL() + QStringLiteral(".  m_sLocation = ") +
                                m_sLocation + QStringLiteral(". m_objConnectionInfo.CurrentLocation = ") +
                                connection.CurrentLocation());
    const auto takeFromList = [&] {
        proc.step();
        // Both checks stand before the assignments, so an error leaves the action and the index as
        // they were.
        if (m_nCurrentRequest < 0 || size_t(m_nCurrentRequest) >= m_arrRequests.size())
            rt::raise(rt::err::SubscriptOutOfRange);
        if (m_nCurrentRequest == 32767) rt::raise(rt::err::Overflow);
        m_eCurrentAction = DBR_REQUEST_TYPE(m_arrRequests[size_t(m_nCurrentRequest)]);
        ++m_nCurrentRequest;
    };
    if (connection.CurrentLocation() == m_sLocation) {
        takeFromList();
        GlobalTrace(kRunSource, QStringLiteral("Incremented m_nCurrentRequest to: ") + QString::number(m_nCurrentRequest) +
                                    QStringLiteral(".  NumActions: ") + QString::number(m_nNumRequests));
        return true;
    }
    proc.step();
    if (size_t(m_nCurrentRequest) >= m_arrRequests.size()) rt::raise(rt::err::SubscriptOutOfRange);
    // The due action is only looked at here. The index moves in takeFromList after a hit, so a
    // miss does not use the action up.
    if (InstitutionURLExistsInCache(DBR_REQUEST_TYPE(m_arrRequests[size_t(m_nCurrentRequest)]))) {
        GlobalTrace(kRunSource, QStringLiteral("InstitutionURLExistsInCache  ") + connection.CurrentDatabaseURL());
        takeFromList();
        return true;
    }
    GlobalTrace(kRunSource, QStringLiteral("InstitutionURLExistsInCache  ") + QStringLiteral(" Does NOT exist in Cache"));
    // The information servlet changes on a first try or near the limit. With a RetryLimit() of 5
    // that is at 0 retries and from 4 up; retries 1 to 3 ask the same servlet again.
    if (m_nRetries == 0 || m_nRetries >= RetryLimit() - 1) {
        proc.step();
        // Asked before the next URL is taken: once the last one has been handed out, the next pass
        // through here ends the request instead of looking up again.
        if (ServerAllServletURL().AllURLsTried(connection.Realm())) {
            m_sGlobalErrorMessage = QStringLiteral("Information for the current institution was not found.");
            CloseRequest();
            return false;
        }
        // A new information servlet gets tries of its own; the same one does not, so the
        // retries stay bounded however often the lookup fails.
        if (SetTheAllServletUrl(connection.Realm())) m_nRetries = 0;
    }
    GlobalTrace(kRunSource, QStringLiteral("All Servlet m_objConnectionInfo.CurrentLocation <> m_sLocation.  Setting up "
                                           "DBR_GETLOCATIONINFO request."));
    GlobalTrace(kRunSource, QStringLiteral("m_objConnectionInfo.InformationURL ") + connection.InformationURL() +
                                QStringLiteral(" Realm: ") + connection.Realm());
    // The lookup runs in place of the due action, which its completion lets run next.
    m_eCurrentAction = DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO;
    return true;
}

// Refuses in two ways. A number that isAction rejects raises an error, and Run's catch closes the
// request; a known type without an entry in the action table is logged and closed here, so Run's
// catch is not involved.
void clsDatabaseRequest::startAction(Procedure& proc) {
    const qint32 value = qint32(m_eCurrentAction);
    if (!isAction(value)) rt::raise(-1, QStringLiteral("Unrecognized Request Type"));
    const ActionStart* start = findActionStart(m_eCurrentAction);
    if (!start) {
        m_sGlobalErrorMessage =
            QStringLiteral("Action ") + QString::number(value) + QStringLiteral(" is not available yet in this request server.");
        logRunError(m_sGlobalErrorMessage);
        CloseRequest();
        return;
    }
    proc.step();
    (*start)(*this);
}

// Moves the connection to m_sLocation from the cached entry. True needs a URL, a location ID and a
// URL stem that are all non-blank.
bool clsDatabaseRequest::InstitutionURLExistsInCache(DBR_REQUEST_TYPE currentAction) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.InstitutionURLExistsInCache"));
    return proc.logged([&] {
        const QString source = proc.source();
        GlobalTrace(source, QStringLiteral("currentAction = ") + QString::number(qint32(currentAction)) +
                                QStringLiteral("    Me.Retries = ") + QString::number(m_nRetries) +
                                QStringLiteral("    Me.MaxRetries = ") + QString::number(m_nMaxRetries));
        // A secure login that has used up its retries counts as a miss even if the entry exists,
        // which sends chooseAction on to the next information servlet.
        if (currentAction == DBR_REQUEST_TYPE::DBR_SECURELOGIN && m_nRetries >= RetryLimit()) {
            GlobalTrace(source, QStringLiteral("Me.Retries = Me.MaxRetries"));
            return false;
        }
        GlobalTrace(source, QStringLiteral("Entered all Servlet for ") + m_sLocation + QStringLiteral(" <<"));
        auto& connection = *m_objConnectionInfo;
        proc.step();
        clsLocationURLCache& cache = ServerURLCache();
        // This call also makes the found entry the cache's last one. The getters below take no
        // key, so they must come after it.
        const QString url = cache.GetServletURL(connection.Realm(), m_sLocation);
        if (url.trimmed().isEmpty()) return false;
        connection.SetCurrentDatabaseURL(url);
        connection.SetRealTimePath(cache.RealTimePath());
        connection.SetRealTimeTemplateChooser(cache.RealTimeTemplateChooser());
        connection.SetInstitutionDirectory(cache.InstitutionDirectory());
        connection.SetCurrentLocation(cache.LocationName());
        // Takes the name back from the connection so that chooseAction's comparison matches on a
        // later run and the cache is not asked again.
        m_sLocation = connection.CurrentLocation();
        GlobalTrace(source, QStringLiteral("CurrentLocation = ") + connection.CurrentLocation());
        if (cache.LocationID().trimmed().isEmpty()) {
            GlobalTrace(source, QStringLiteral(" LocationID does not exist in cache returning InstitutionURLExistsInCache = false "));
            return false;
        }
        proc.step();
        bool ok = false;
        const qint32 locationID = cache.LocationID().trimmed().toInt(&ok);
        if (!ok) rt::raise(rt::err::TypeMismatch);
        // The ID is stored in 16 bits: "12" passes, "abc" has already raised TypeMismatch, and
        // "40000" raises Overflow here, where a bare cast would have made it -25536.
        if (locationID < -32768 || locationID > 32767) rt::raise(rt::err::Overflow);
        connection.SetCurrentLocationID(qint16(locationID));
        if (cache.UrlStem().trimmed().isEmpty()) {
            GlobalTrace(source, QStringLiteral(" urlStem does not exist in cache returning InstitutionURLExistsInCache = false "));
            return false;
        }
        connection.SetCurrentUrlStem(cache.UrlStem());
        connection.SetInstitutionID(cache.InstitutionID());
        GlobalTrace(source, QStringLiteral(" CurrentLocationID ") + QString::number(connection.CurrentLocationID()));
        GlobalTrace(source, QStringLiteral(" CurrentDatabaseURL ") + connection.CurrentDatabaseURL());
        GlobalTrace(source, QStringLiteral(" InstitutionID ") + connection.InstitutionID());
        GlobalTrace(source, QStringLiteral(" RealTimePath ") + connection.RealTimePath());
        GlobalTrace(source, QStringLiteral(" RealTimeTemplateChooser ") + connection.RealTimeTemplateChooser());
        GlobalTrace(source, QStringLiteral(" InstitutionDirectory ") + connection.InstitutionDirectory());
        GlobalTrace(source, QStringLiteral(" AppPath in AllServlet ") + cache.AppPath());
        return true;
    });
}

// Returns true only if a new URL was stored, which is what lets chooseAction reset its retries. On
// false the connection keeps the InformationURL it had.
bool clsDatabaseRequest::SetTheAllServletUrl(const QString& realm) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.SetAllServletURl"));
    return proc.logged([&] {
        proc.step();
        const std::optional<qint32> kind = clsAllServletURL::RealmKind(realm);
        // A realm of no known kind gives an empty URL without moving any list on.
        const QString url = kind ? ServerAllServletURL().GetNextURL(*kind) : QString();
        if (url.trimmed().isEmpty()) {
            GlobalTrace(proc.source(), QStringLiteral("Using URL from loginREalm ") + realm + QStringLiteral(" <<"));
            return false;
        }
        GlobalTrace(proc.source(), QStringLiteral("Get next URL from list realm ") + realm + QStringLiteral(" << "));
        m_objConnectionInfo->SetInformationURL(url);
        return true;
    });
}

}  // namespace ReqServer
