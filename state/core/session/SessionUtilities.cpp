// Small services of the session: the reset of the download cache, the time-open
// bookkeeping of the dictation being edited, the busy test with its developer override,
// window handles, the login window's hand-over to the editor, and the registrations of
// the services in the files beside this one.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/win/IniFiles.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"
#include "state/inactivity/frmInactivityShutDown.h"
#include "shared/clientutil/frmWd2000QAWarning.h"
#include "state/location/frmWorkQueueLocation.h"
#include "state/settings/clsSettings.h"
#include "state/shutdown/modLogShipper.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace QNMTState {

void clsStateMain::RegisterSessionUtilities() {
    SetCompletionHandler(QNC_COMPLETION_ACTION::CA_HL7SEARCH,
                         [this](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) { HandleHL7Search(*request); });
    SetCompletionHandler(QNC_COMPLETION_ACTION::CA_PINGFROMLOCATIONCHANGE,
                         [this](std::shared_ptr<ReqServer::clsDatabaseRequest>& request) {
                             AfterPingFromLocationChange(*request);
                         });
    auto& followUp = m_parts.followUp;
    if (!followUp.LogSystemState) followUp.LogSystemState = [this] { LogSystemState(); };
    if (!followUp.SetUploadLogInfo)
        followUp.SetUploadLogInfo = [this] {
            const auto connection = ConnectionInfo();
            SetUploadParamsXML(m_sTranscriptionist, connection ? connection->InstitutionID() : QString());
            // Without the session's setting the log uploader is never started, at the login or
            // at the end.
            modLogShipper::SetUploadLogInfo(modQuillonClientUtils::sfnMachineID(), m_sTranscriptionist, CurrentLocation(),
                                            m_sAppPath, m_objOptions ? qint32(m_objOptions->LogShipperSetting()) : 0,
                                            option(followup::kRealmOption), UploadLogURL());
        };
    if (!followUp.LaunchLogShipper)
        followUp.LaunchLogShipper = [this] {
            const auto connection = ConnectionInfo();
            modLogShipper::LaunchLogShipper(false, m_sLogRoot, m_sTranscriptionist, m_sPassword,
                                            connection ? connection->CurrentDatabaseURL() : QString());
        };
    if (!followUp.SetupInactivityTimer) followUp.SetupInactivityTimer = [this] { SetupInactivityTimer(); };
    if (!followUp.GetTemplateHtml)
        followUp.GetTemplateHtml = [this](const QString& page, const QString& url) { return GetTemplateHtml(page, url); };
}

void clsStateMain::UnloadSessionWindows() {
    m_inactivitySinks.clear();
    if (m_frmInactivityShutdown) {
        m_frmInactivityShutdown->tmrMonitor.SetEnabled(false);
        m_frmInactivityShutdown->tmrShutDown.SetEnabled(false);
        m_frmInactivityShutdown->hide();
        // Freed from the event loop: the end of the session may have begun in its count-down.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [form = std::move(m_frmInactivityShutdown), link = std::move(m_objInactivityLink)] {}, Qt::QueuedConnection);
    }
    if (m_bQAWarningShown) m_frmWd2000QAWarning.reset();
    if (m_bWQLFormLoaded && m_frmWorkQueueLocation) m_frmWorkQueueLocation->hide();
    m_frmWorkQueueLocation.reset();
    m_bWQLFormLoaded = false;
}

void clsStateMain::ResetDownloadsCollection() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ResetDownloadsCollection"));
    proc.topLevel([&] {
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Resetting Downloads Collection"));
        m_nNumDownloadsPending = 0;
        if (m_colDownloadedUtterances)
            for (const auto& record : m_colDownloadedUtterances->NewEnum()) {
                trace2(proc.source(), QStringLiteral("Resetting LoadedThisSession Property of: %1").arg(record->UtteranceID()));
                record->SetLoadedDuringThisSession(false);
            }
        proc.step();
        m_colDownloadedUtterances.reset();
        trace2(proc.source(), QStringLiteral("Initializing new m_colDownloadedUtterances"));
        CurrentDownloadCollection();
        ReadConfigFilesToObjectCollection();
    });
}

bool clsStateMain::DoOverrideBusy() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.DoOverrideBusy"));
    return proc.logged([&] {
        const QString file = m_sAppPath + QStringLiteral("/LabTest.ini");
        if (!QFileInfo::exists(file)) return false;
        QString value;
        win::GetPrivateProfileString(QStringLiteral("QuillonClientOptions"), QStringLiteral("OverrideBusy"),
                                     QStringLiteral("False"), value, 50, file);
        proc.step();
        const bool bOverride = rt::CBool(value.trimmed());
        trace2(proc.source(), QStringLiteral("Returning ") + (bOverride ? QStringLiteral("True") : QStringLiteral("False")));
        return bOverride;
    });
}

bool clsStateMain::PleaseWait() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PleaseWait"));
    return proc.logged([&] {
        if (DoOverrideBusy()) return false;
        trace2(proc.source(), QStringLiteral("Calling WaitUntilQuillonIsReady"));
        const bool busy = WaitUntilQuillonIsReady(true);
        trace2(proc.source(), QStringLiteral("Returning ") + (busy ? QStringLiteral("True") : QStringLiteral("False")));
        return busy;
    });
}

void clsStateMain::RecordOpen() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RecordOpen"));
    proc.logged([&] {
        const auto current = CurrentUtteranceObject();
        if (!current) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No current utterance object."), 2);
            return;
        }
        current->SetFileOpened(rt::CStr(rt::Now()));
        proc.step();
        current->WriteObjectToConfigFile(current->ConfigFile());
    });
}

void clsStateMain::RecordClose(qint16 nSpeed) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RecordClose"));
    proc.logged([&] {
        const QString now = rt::CStr(rt::Now());
        trace2(proc.source(), QStringLiteral("Recording close at: ") + now + QStringLiteral(". AudioSpeed: %1").arg(nSpeed));
        if (const auto current = CurrentUtteranceObject()) {
            current->CalculateTimeOpen(now);
            current->SetClosingAudioSpeed(nSpeed);
        }
        proc.step();
        if (!m_objOptions || m_objOptions->PreviousAudioSpeed() == nSpeed) return;
        m_objOptions->setPreviousAudioSpeed(nSpeed);
        // Her server profile keeps the speed for the next login only once it is sent, as the
        // volume is when she changes it.
        PostSendOptions(false);
    });
}

qint32 clsStateMain::LoginWindowHandle() {
    try {
        return m_frmLogin ? m_frmLogin->hWnd() : 0;
    } catch (const rt::Error&) {
        return 0;
    }
}

qint32 clsStateMain::FormHandle(QuillonClientForms eForm) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.FormHandle"));
    return proc.logged([&] {
        if (eForm == QuillonClientForms::qncfTranscriptionistMetrics)
            return m_parts.operations.TranscriptionMetricsHandle ? m_parts.operations.TranscriptionMetricsHandle() : 0;
        return eForm == QuillonClientForms::qncfLogin ? LoginWindowHandle() : 0;
    });
}

void clsStateMain::HideLoginDialog() {
    const QString source = QStringLiteral("clsStateMain.HideLoginDialog");
    trace::ContextScope scope(*m_context);
    if (m_frmLogin) m_frmLogin->ForgetPassword();
    if (!m_frmLogin || !m_frmLogin->Visible()) {
        trace2(source, QStringLiteral("frmLogin was not visible"));
        return;
    }
    trace2(source, QStringLiteral("frmLogin is visible."));
    m_frmLogin->Hide();
    trace2(source, QStringLiteral("After turning frmLogin invisible"));
    ActivateWord.fire();
    trace2(source, QStringLiteral("After raising ActivateWord"));
}

}  // namespace QNMTState
