#include "clsFormHandler.h"

#include "ClientLibrary.h"
#include "qnClientCommonCode.h"
#include "quillonPenmanTalker.h"

#include "platform/com/Factory.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QString kReinitializeSource = QStringLiteral("QuillonClientDLL.clsFormHandler");
}

clsFormHandler::clsFormHandler() : m_library(ClientLibrary::loadedIntoCurrent()) {
    Procedure proc(m_library->context(), QStringLiteral("clsFormHandler.Class_Initialize"));
    proc.logged([&] {
        m_library->traceResponses = true;
        proc.step();
        m_library->takeChargeOfForms(*this);
        GlobalTrace(proc.source(), QStringLiteral("Setting quillonForm = quillonPenmanTalker"));
        setUp(m_library->form());
    });
}

clsFormHandler::~clsFormHandler() {
    Procedure proc(m_library->context(), QStringLiteral("clsFormHandler.Class_Terminate"));
    proc.ignoring([&] {
        GlobalTrace(QStringLiteral("clsFormHandler.TermInit"), QStringLiteral("Terminate"));
        GlobalTrace(proc.source(), QStringLiteral("Before calling ResetPenmanTalker"));
        qnClientCommonCode::ResetPenmanTalker(*m_library);
        m_library->leaveChargeOfForms(*this);
        m_formSubscription.reset();
        m_silenceSubscription.reset();
        m_library->discardForm();
        GlobalTrace(proc.source(), QStringLiteral("After setting quillonPenmanTalker to nothing"));
        GlobalTrace(proc.source(), QStringLiteral("After setting quillonForm to nothing"));
    });
}

quillonPenmanTalker& clsFormHandler::quillonForm() { return m_library->form(); }

void clsFormHandler::setUp(quillonPenmanTalker& form) {
    m_formSubscription = form.ReinitializeHandler.subscribe([this] { quillonForm_ReinitializeHandler(); });
    m_silenceSubscription = form.ServerSilence.subscribe([this](bool& silent) { ServerSilence.fire(silent); });
    if (m_timeOut) form.InitializeTimeOutMechanism(m_timeOut->interval, m_timeOut->monitor, m_timeOut->minutes);
    if (m_binaryRTFUploads) form.SetBinaryRTFUploadsImplemented(*m_binaryRTFUploads);
    if (m_cutoffForRTFTextUpload) form.SetCutoffForRTFTextUpload(*m_cutoffForRTFTextUpload);
    if (m_customDateFormat) form.PrepareUseCustomDateFormat(*m_customDateFormat);
}

void clsFormHandler::SetInstance(const QString& instance) {
    trace::ContextScope scope(m_library->context());
    m_instance = instance;
    auto& state = m_library->context().appTrace();
    state.componentSuffix = instance;
    state.componentName = m_library->context().executableName() + instance;
}

QString clsFormHandler::GlobalLogFile() const { return m_library->context().appTrace().detailLogPath; }

void clsFormHandler::SetGlobalLogFile(const QString& path) { m_library->context().appTrace().detailLogPath = path; }

QString clsFormHandler::GlobalSummaryLogFile() const { return m_library->context().appTrace().summaryLogPath; }

void clsFormHandler::SetGlobalSummaryLogFile(const QString& path) {
    m_library->context().appTrace().summaryLogPath = path;
}

void clsFormHandler::SetLogFilePath(const QString& folder) {
    Procedure proc(m_library->context(), QStringLiteral("clsFormHandler.LogFilePath"));
    proc.topLevel([&] {
        m_logFilePath = folder;
        auto& state = m_library->context().appTrace();
        state.logFolder = folder;
        proc.step();
        // The log folder is the application folder followed by "/Logs".
        if (folder.size() < 5) rt::raise(rt::err::InvalidProcedureCall);
        state.appPath = folder.left(folder.size() - 5);
    });
}

void clsFormHandler::InitializeTimeOutMechanism(qint32 lTimeOutInterval, idlewatch::clsIdleWatch& tmrIdleWatch,
                                                double dIntervalInMinutes) {
    Procedure proc(m_library->context(), QStringLiteral("clsFormHandler.InitializeTimeOutMechanism"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        proc.step();
        quillonForm().InitializeTimeOutMechanism(lTimeOutInterval, &tmrIdleWatch, dIntervalInMinutes);
        m_timeOut = TimeOutMechanism{lTimeOutInterval, &tmrIdleWatch, dIntervalInMinutes};
    });
}

TRACE_LEVEL clsFormHandler::TraceLevel() const { return TRACE_LEVEL(m_library->context().appTrace().traceLevel); }

void clsFormHandler::SetTraceLevel(TRACE_LEVEL level) { m_library->context().appTrace().traceLevel = qint32(level); }

void clsFormHandler::PrepareForShutDown() {
    Procedure proc(m_library->context(), QStringLiteral("clsFormHandler.PrepareForShutDown"));
    proc.logged([&] {
        modAppTrace::SetDisplayErrorsToUser(false);
        proc.step();
        quillonForm().AdjustTimersForShutDown();
    });
}

void clsFormHandler::TruncateRequest() { quillonForm().TruncateRequest(); }

void clsFormHandler::TurnOffTruncateFlag() { quillonForm().TurnOffTruncateFlag(); }

void clsFormHandler::SetBinaryRTFUploadsImplemented(bool value) {
    quillonForm().SetBinaryRTFUploadsImplemented(value);
    m_binaryRTFUploads = value;
}

void clsFormHandler::SetCutoffForRTFTextUpload(qint32 kilobytes) {
    quillonForm().SetCutoffForRTFTextUpload(kilobytes);
    m_cutoffForRTFTextUpload = kilobytes;
}

bool clsFormHandler::Reinitialize() const {
    trace::ContextScope scope(m_library->context());
    GlobalTrace(kReinitializeSource, QStringLiteral("Get Reinitialize"));
    return m_reinitialize;
}

void clsFormHandler::SetReinitialize(bool value) {
    trace::ContextScope scope(m_library->context());
    GlobalTrace(kReinitializeSource, QStringLiteral("Let Reinitialize"));
    m_reinitialize = value;
}

void clsFormHandler::SetUseCustomDateFormat(bool value) {
    Procedure proc(m_library->context(), QStringLiteral("clsFormHandler.UseCustomDateFormat"));
    proc.logged([&] {
        quillonForm().PrepareUseCustomDateFormat(value);
        m_customDateFormat = value;
    });
}

void clsFormHandler::quillonForm_ReinitializeHandler() {
    Procedure proc(m_library->context(), QStringLiteral("clsFormHandler.quillonForm_ReinitializeHandler"));
    proc.topLevel([&] {
        GlobalTrace(kReinitializeSource, QStringLiteral("quillonForm_ReinitializeHandler set Reinitialize = True"));
        SetReinitialize(true);
    });
}

logInfo::logInfo() : m_library(ClientLibrary::loadedIntoCurrent()) {}

void logInfo::SetGlobalLogFile(const QString& path) { m_library->context().appTrace().detailLogPath = path; }

void logInfo::SetGlobalSummaryFile(const QString& path) { m_library->context().appTrace().summaryLogPath = path; }

void logInfo::SetLogFilePath(const QString& folder) { m_library->context().appTrace().logFolder = folder; }

void RegisterClasses() {
    com::registerClass(QString::fromLatin1(ReqServer::kFormHandlerProgId), QString(),
                       [] { return std::make_shared<clsFormHandler>(); });
    com::registerClass(QString::fromLatin1(ReqServer::kLogInfoProgId), QString(), [] { return std::make_shared<logInfo>(); });
}

}  // namespace clientlib
