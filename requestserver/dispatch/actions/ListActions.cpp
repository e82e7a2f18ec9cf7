// The work list of a refresh and the list of dictations the user holds locked.
#include "ActionObject.h"

#include "clientlib/requests/ListRequests.h"
#include "requestserver/dispatch/ActionTable.h"

namespace ReqServer::actions {
namespace {

using clientlib::clsLocksRetriever;
using clientlib::workRetriever;

void startRefresh(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    const auto queue = request.WorkQueue();
    if (!queue) rt::raise(rt::err::ObjectNotSet);
    queue->SetRetrieveLocation(connection.CurrentLocationID());
    queue->SetDatabaseURL(connection.CurrentDatabaseURL());
    queue->SetTranscriptionist(connection.Transcriptionist());
    queue->SetMachineID(connection.MachineID());
    traceRun(QStringLiteral("During refresh. Location = ") + connection.CurrentLocation() +
             QStringLiteral(". LocationID = ") + QString::number(connection.CurrentLocationID()));
    if (queue->RetrieveLocation() < 0) rt::raise(-1, QStringLiteral("RetrieveLocation not initialized in WorkQueue object"));
    auto& object = hold<workRetriever>(request, &workRetriever::RetrievalComplete,
                                           &clsDatabaseRequest::m_Wr_RetrievalComplete, &olderAnswer<workRetriever>,
                                           StatusRoute<workRetriever>{&workRetriever::StatusUpdate, &clsDatabaseRequest::m_Wr_StatusUpdate});
    QString rdrTranscriptionist, includeViewing, includeViewed, rdrReviewer;
    request.GetRDRArgs(rdrTranscriptionist, includeViewing, includeViewed, rdrReviewer);
    object.Init(connection.CurrentDatabaseURL(), queue->RetrieveLocked(), queue->RetrieveLocation(),
                connection.Transcriptionist(), connection.Password(), request.RowsToAskFor(), queue->WorkQueueMode(),
                rdrTranscriptionist, includeViewing, includeViewed, rdrReviewer, request.UseMTReview());
    traceRun(QStringLiteral("m_Wr.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             QString::number(queue->RetrieveLocked()) + QStringLiteral(", ") + QString::number(queue->RetrieveLocation()) +
             QStringLiteral(", ") + connection.Transcriptionist() + QStringLiteral(", **********, ") +
             QString::number(queue->WorkQueueMode()) + QStringLiteral(",") +
             (request.UseMTReview() ? QStringLiteral("True") : QStringLiteral("False")));
    if (!object.getWorkAsync()) failWithMessage(request, QStringLiteral("Bad call to getWorkAsync()."));
}

void startLockedList(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsLocksRetriever>(request, &clsLocksRetriever::RequestComplete, &clsDatabaseRequest::m_objLockedList_RequestComplete, &smallAnswer<clsLocksRetriever>);
    takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_LOCKEDLIST);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                locationOf(request));
    traceRun(QStringLiteral("m_objLockedList.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.DownloadPath() + QStringLiteral(", ") + connection.Transcriptionist() +
             QStringLiteral(", ********, ") + QString::number(connection.CurrentLocationID()));
    if (object.GetLockedDictationsAsync())
        failWithMessage(request, QStringLiteral("Bad call to getLockedDictationsAsync()."));
}

const ActionRegistration kRefresh(DBR_REQUEST_TYPE::DBR_REFRESH, startRefresh);
const ActionRegistration kLockedList(DBR_REQUEST_TYPE::DBR_LOCKEDLIST, startLockedList);

}  // namespace
}  // namespace ReqServer::actions
