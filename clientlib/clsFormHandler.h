#pragma once
// clsFormHandler: a request server's handle on the client library it loaded and on that
// library's request form. Creating it loads the form; releasing it unloads and discards
// the form, so the next handler works with a new one. Reinitialize turns True once the
// form could not stop a timed-out transfer.
#include "platform/com/Events.h"
#include "clientlib/ClientParts.h"

#include <QString>
#include <memory>
#include <optional>

namespace clientlib {

class ClientLibrary;
class quillonPenmanTalker;

class clsFormHandler : public ReqServer::IFormHandler {
public:
    clsFormHandler();
    ~clsFormHandler() override;
    clsFormHandler(const clsFormHandler&) = delete;
    clsFormHandler& operator=(const clsFormHandler&) = delete;

    QString Instance() const { return m_instance; }
    void SetInstance(const QString& instance) override;
    QString GlobalLogFile() const;
    void SetGlobalLogFile(const QString& path) override;
    QString GlobalSummaryLogFile() const;
    void SetGlobalSummaryLogFile(const QString& path) override;
    QString LogFilePath() const { return m_logFilePath; }
    void SetLogFilePath(const QString& folder) override;
    void InitializeTimeOutMechanism(qint32 lTimeOutInterval, idlewatch::clsIdleWatch& tmrIdleWatch,
                                    double dIntervalInMinutes = 1) override;
    TRACE_LEVEL TraceLevel() const;
    void SetTraceLevel(TRACE_LEVEL level) override;
    void PrepareForShutDown() override;
    void TruncateRequest() override;
    void TurnOffTruncateFlag() override;
    void SetBinaryRTFUploadsImplemented(bool value) override;
    void SetCutoffForRTFTextUpload(qint32 kilobytes) override;
    bool Reinitialize() const override;
    void SetReinitialize(bool value);
    void SetUseCustomDateFormat(bool value) override;

    ClientLibrary& library() { return *m_library; }
    quillonPenmanTalker& quillonForm();
    // Listens to a form and gives it what the request server told this handler about its form.
    void setUp(quillonPenmanTalker& form);

private:
    void quillonForm_ReinitializeHandler();

    // The request server sets the form up once per handler, but the form it set up may go and
    // a new one take its place while the handler lives.
    struct TimeOutMechanism {
        qint32 interval;
        idlewatch::clsIdleWatch* monitor;
        double minutes;
    };
    std::optional<TimeOutMechanism> m_timeOut;
    std::optional<bool> m_binaryRTFUploads, m_customDateFormat;
    std::optional<qint32> m_cutoffForRTFTextUpload;

    std::shared_ptr<ClientLibrary> m_library;
    QString m_instance;
    QString m_logFilePath;
    bool m_reinitialize = false;
    com::Subscription m_formSubscription, m_silenceSubscription;
};

// logInfo: the library's log paths, as a request server sets them.
class logInfo : public ReqServer::ILogInfo {
public:
    logInfo();
    void SetGlobalLogFile(const QString& path) override;
    void SetGlobalSummaryFile(const QString& path) override;
    void SetLogFilePath(const QString& folder);

private:
    std::shared_ptr<ClientLibrary> m_library;
};

// Makes both classes known to the object factory under the library's identifiers.
void RegisterClasses();

}  // namespace clientlib
