// The restart inside the editor's process, and the events the editor is handed.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"
#include "components/idlewatch/clsIdleWatch.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

namespace {

constexpr qint32 kInfoURL = 5, kRealm = 46;

}  // namespace

void clsStateMain::Restart(const QString& sLogName, const RestartInfo& udtInfo) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.Restart"));
    proc.inner([&] {
        m_bRestart = true;
        trace2(proc.source(), QStringLiteral("Calling Init"));
        Init(sLogName);
        proc.step();
        if (!m_objOptions) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        SetCurrentLocation(udtInfo.CurrentLocation);
        m_objOptions->ApplyValueToSetting(kInfoURL, udtInfo.DatabaseInfoURL);
        m_objOptions->setLoginLocation(udtInfo.LoginLocation);
        m_objOptions->ApplyValueToSetting(kRealm, udtInfo.Realm);
        trace2(proc.source(), QStringLiteral("Calling InitializeDBR"));
        InitializeDBR(udtInfo.Transcriptionist, udtInfo.password);
        trace2(proc.source(), QStringLiteral("Returned from InitializeDBR"));
    });
}

void clsStateMain::InitializeStaleDictationTimer() {
    idlewatch::clsGeneralLogInfo logInfo;
    logInfo.SetGlobalLog(m_sDetailLogPath);
    logInfo.SetGlobalSummaryLog(m_sSummaryLogPath);
    logInfo.SetLogFilePath(m_sLogsFolder);
    logInfo.SetTraceLevel(TRACE_LEVEL(m_context->appTrace().traceLevel));
    if (m_objStaleDictationTimer) m_objStaleDictationTimer->TearDown();
    m_objStaleDictationTimer = std::make_unique<idlewatch::clsIdleWatch>();
    trace2(QStringLiteral("clsStateMain.InitializeStaleDictationTimer"), QStringLiteral("Initializing timer."));
    m_objStaleDictationTimer->Init(QStringLiteral("QNC_StaleDictationTimer"), kStaleDictationIntervalMs, logInfo, false);
    m_staleDictationSink = m_objStaleDictationTimer->TimeOut.subscribe([this](QVariant&) {
        if (m_parts.operations.ReleaseUntouchedDownloads) m_parts.operations.ReleaseUntouchedDownloads(true);
    });
    m_objStaleDictationTimer->StartTimer();
}

void clsStateMain::FireEditCall(QString& sFileName, bool& bFileExists) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.FireEditCall"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Opening ") + sFileName + QLatin1Char(' ') +
                                  (bFileExists ? QStringLiteral("True") : QStringLiteral("False")));
        if (!m_bUIDisabled) EditCall.fire(sFileName, bFileExists);
        trace2(proc.source(), QStringLiteral("Returned from call."));
    });
}

void clsStateMain::FireUploadCall(QStringList& sarrFileNames) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.FireUploadCall"));
    proc.topLevel([&] { UploadCall.fire(sarrFileNames); });
}

void clsStateMain::Fire_InlineContactInsert(QString& sInsert) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.Fire_InlineContactInsert"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Before firing event to insert: ") + sInsert);
        InlineContactInsert.fire(sInsert);
        trace2(proc.source(), QStringLiteral("After firing event."));
    });
}

void clsStateMain::Fire_ActivateWord() {
    if (!m_bUIDisabled) ActivateWord.fire();
}

void clsStateMain::Fire_PedalBouncebackChange(double dNewValue) { PedalBouncebackChange.fire(dNewValue); }

void clsStateMain::Fire_NewDisplayAudioSetting(bool bNewValue) { NewDisplayAudioSetting.fire(bNewValue); }

void clsStateMain::Fire_DictionarySettingChange(bool bLoad) { DictionarySettingChange.fire(bLoad); }

// The request servers' connections take the new address at once; new ones read the option.
void clsStateMain::DatabaseInfoURLChanged(const QString& sURL) {
    for (const ServerSlot& slot : m_servers)
        if (slot.connection) slot.connection->SetInformationURL(sURL);
}

}  // namespace QNMTState
