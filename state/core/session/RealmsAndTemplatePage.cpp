// The log-upload address, the template browser page fetched after login, and two
// questions about the downloaded dictations.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/clsHttpRequest.h"
#include "shared/clientutil/clsInternetSession.h"
#include "shared/trace/Procedure.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

QString clsStateMain::UploadLogURL() {
    if (!m_objOptions) {
        trace::ContextScope scope(*m_context);
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.UploadLogURL"), QStringLiteral("Options object uninitialized."), 2);
        return PublicWebHost();
    }
    return m_objOptions->LogShipperURL();
}

bool clsStateMain::GetTemplateHtml(const QString& sPagePath, const QString& sURL) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.GetTemplateHtml"));
    const QString cleanupSource = QStringLiteral("clsStateMainGetTemplateHtml");
    auto session = std::make_shared<clsInternetSession>();
    auto request = std::make_unique<clsHttpRequest>();
    bool opened = false, fetched = false;
    try {
        proc.step();
        const QStringList pieces = sURL.split(QLatin1Char('/'));
        // The page lies on the database's own server, reached as its address says: a plain
        // address (a development servlet's) over plain HTTP, any other over TLS.
        const bool plain = pieces.value(0).compare(QLatin1String("http:"), Qt::CaseInsensitive) == 0;
        auto [host, port] = clsHttpRequest::HostAndPort(pieces.value(2));
        if (plain && host == pieces.value(2)) port = 80;
        request->Init(session);
        request->setLogin(m_sTranscriptionist);
        request->setPassword(m_sPassword);
        request->setURL(host);
        request->setSubDirectory(QLatin1Char('/') + pieces.value(3) + QLatin1Char('/') + pieces.value(4));
        request->setPort(port);
        request->setSSL(!plain);
        proc.step();
        request->Connect();
        request->OpenRequest(QStringLiteral("GET"));
        opened = true;
        QString httpError;
        proc.step();
        const qint32 status = request->SendRequest(httpError, true);
        if (status < 200 || status > 299) rt::raise(status, httpError);
        proc.step();
        request->DownloadFile(sPagePath);
        fetched = true;
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(
            proc.source(),
            QStringLiteral("Error %1 while retrieving html for browsing templates locally on your machine: ").arg(error.number()) +
                error.description() + QStringLiteral("\r\nin ") + proc.location() +
                QStringLiteral(".\r\nThe error occured at line: %1.\r\n\r\n").arg(proc.line()) +
                QStringLiteral("Template searches during the current Quillon session will work properly but will be "
                               "redirected to the internet"),
            4);
    }
    trace2(cleanupSource, QStringLiteral("In PerformAction Cleanup"));
    if (opened) {
        trace2(cleanupSource, QStringLiteral("Closing request"));
        request->CloseRequest();
    } else {
        trace2(cleanupSource, QStringLiteral("No request open. No need to close it."));
    }
    request.reset();
    trace2(cleanupSource, QStringLiteral("After setting objHttpRequest = Nothing"));
    session.reset();
    trace2(cleanupSource, QStringLiteral("After setting objInternetSession = Nothing"));
    return fetched;
}

bool clsStateMain::UtteranceInDownloadCollection(const ReqServer::clsUtteranceObject& objUtterance) {
    const auto cache = CurrentDownloadCollection();
    return cache && cache->bfnMatches(objUtterance.UtteranceID(), objUtterance.locationID(), objUtterance.DocumentVersion());
}

void clsStateMain::ResetCurrentUtteranceLoadedStatus() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ResetCurrentUtteranceLoadedStatus"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        const auto current = CurrentUtteranceObject();
        if (!current) return;
        current->SetInUserSpecifiedQueue(true);
        current->SetLoadedDuringThisSession(false);
        current->SetScheduledForReload(false);
    });
}

}  // namespace QNMTState
