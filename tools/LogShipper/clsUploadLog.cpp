/*
 * Prepares one file for upload and sends it by POST, in one of two ways that share the retry loop
 * in Upload. For a log, Compress writes the zip and UploadLog posts it with a list of fields; for
 * an errors log, UploadErrors condenses the file and posts the text inside a form body. Init and
 * SetLoginParameters must come before either, since they set the file names, the servlet and the
 * credentials that Upload reads. CheckAttachmentParameters is needed only for a problem report,
 * whose note and contact data UploadLog then adds.
 */
#include "clsUploadLog.h"

#include "LaunchView.h"
#include "shared/toolkit/ZipOneFile.h"
#include "clsPriorityUpload.h"
#include "clsUploadErrors.h"
#include "shared/enums/TraceEnums.h"
#include "shared/enums/ServletRequests.h"
#include "platform/runtime/Error.h"
#include "shared/clientutil/clsHttpRequest.h"
#include "shared/clientutil/clsInternetSession.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/toolkit/clsParameter.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "tools/routeprobe/UploadAnswer.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace logshipper {
namespace {
const QString kCrLf = QStringLiteral("\r\n");
// The one status that Upload counts as success; any other goes through the failure branch.
constexpr qint32 kStatusOk = 200;

// Puts the class name in front of the source, so that "Init" is logged as "clsUploadLog.Init".
void trace(const QString& source, const QString& text, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG) {
    modAppTrace::GlobalTrace(QStringLiteral("clsUploadLog.") + source, text, level);
}

toolkit::clsParameter parameter(const QString& name, const QString& value) {
    toolkit::clsParameter p;
    p.SetsName(name);
    p.SetsValue(value);
    return p;
}
}  // namespace

// Without parameters this falls back to "Prod" and logs the omission, whereas Transcriptionist and
// Institution quietly give an empty string. Both upload paths send the result as their "system"
// value.
QString clsUploadLog::Realm() const {
    trace::Procedure proc("clsUploadLog.Realm");
    return proc.logged([&] {
        if (!m_parameters) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objParameters uninitialized"));
            return QStringLiteral("Prod");
        }
        return m_parameters->Realm();
    });
}

QString clsUploadLog::Transcriptionist() const {
    trace::Procedure proc("clsUploadLog.Transcriptionist");
    return proc.logged([&] { return m_parameters ? m_parameters->Login() : QString(); });
}

QString clsUploadLog::Institution() const {
    trace::Procedure proc("clsUploadLog.Institution");
    return proc.logged([&] { return m_parameters ? m_parameters->Institution() : QString(); });
}

QString clsUploadLog::GetShortDirectory(const QString& sFilePath) {
    const qint32 cut = sFilePath.lastIndexOf(QLatin1Char('/'));
    // Worked example: "/q/PriorityUploads/Dec/P_1.log" splits into the folder
    // "/q/PriorityUploads/Dec" and the name "P_1.log". The parent is "Dec", and since the name
    // holds "P_" the result is "PriorityUploads/Dec/P_1.log". "/q/Logs/a.log" gives "Logs/a.log".
    const QString folder = cut < 0 ? sFilePath : sFilePath.left(cut);
    const QString name = cut < 0 ? sFilePath : sFilePath.mid(cut + 1);
    const QString parent = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    const QString shortPath = parent + QLatin1Char('/') + name;
    return name.contains(QStringLiteral("P_")) ? QStringLiteral("PriorityUploads/") + shortPath : shortPath;
}

void clsUploadLog::Init(const QString& sFilePath, std::shared_ptr<toolkit::clsUploadParams> objParameters,
                        std::shared_ptr<clsAppMachineInfo> objMachineInfo) {
    trace::Procedure proc("clsUploadLog.Init");
    proc.logged([&] {
        trace(QStringLiteral("Init"), QStringLiteral("sFileName=") + QFileInfo(sFilePath).fileName());
        m_originalFileName = sFilePath;
        // "a.log" is zipped as "a.zip" and "a.txt" as "a.txt.zip". The test is case-sensitive, so
        // "a.LOG" becomes "a.LOG.zip".
        m_zipFileName = sFilePath.endsWith(QStringLiteral(".log"))
                            ? QString(sFilePath).replace(QStringLiteral(".log"), QStringLiteral(".zip"))
                            : sFilePath + QStringLiteral(".zip");
        // Ownership is shared with the caller, who may pass the same parameters and machine
        // information to several uploads. Either may be null; the methods that read them check
        // first.
        m_parameters = std::move(objParameters);
        m_machineInfo = std::move(objMachineInfo);
        trace(QStringLiteral("Init"), QStringLiteral("Exiting sub.  OriginalFileName = ") + m_originalFileName);
    });
}

void clsUploadLog::SetLoginParameters(const QString& sLogin, const QString& sPassword, const QString& sServletAddress,
                                      const QString& sUrl) {
    m_login = sLogin;
    m_password = sPassword;
    m_servletAddress = sServletAddress;
    m_url = sUrl;
    // The trace names the address and the file but leaves out the login and the password; keep it
    // so when adding to it.
    trace(QStringLiteral("SetLoginParameters"), QStringLiteral("URL = ") + m_url + QStringLiteral(". ServletAddress = ") +
                                                     m_servletAddress + QStringLiteral("... OriginalFileName = ") +
                                                     m_originalFileName);
}

QString clsUploadLog::GetDescription(const QString& sPath) {
    QFile file(sPath);
    // An empty path and a file that cannot be opened both give an empty note, which UploadLog then
    // leaves out of its fields.
    if (sPath.isEmpty() || !file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void clsUploadLog::CheckAttachmentParameters(const clsPriorityUploadNode& objPriorityUploadNode) {
    trace::Procedure proc("clsUploadLog.CheckAttachmentParameters");
    proc.logged([&] {
        m_hasAttachments = objPriorityUploadNode.HasAttachments();
        // Taken even when there are no attachments, unlike the fields after the check below, which
        // then keep their earlier values.
        m_priorityConfigFile = objPriorityUploadNode.ConfigFile();
        if (!m_hasAttachments) return;
        m_eMailAddress = objPriorityUploadNode.eMailAddress();
        m_phoneNumber = objPriorityUploadNode.PhoneNumber();
        m_description = GetDescription(objPriorityUploadNode.UserNote());
        m_problemDescriptionFile = objPriorityUploadNode.UserNote();
    });
}

// Writes the zip that UploadLog later sends from disk, so it has to succeed before UploadLog is
// called. A failure is logged with the reason and returned as false, not raised.
bool clsUploadLog::Compress() {
    trace::Procedure proc("clsUploadLog.Compress");
    return proc.logged([&] {
        trace(QStringLiteral("Compress"), QStringLiteral("OriginalFileName=") + m_originalFileName);
        trace(QStringLiteral("Compress"), QStringLiteral("ZipFileName=") + m_zipFileName);
        trace(QStringLiteral("Compress"), QStringLiteral("ShortOriginalFileName=") + GetShortDirectory(m_originalFileName));
        trace(QStringLiteral("Compress"), QStringLiteral("ShortZipFileName=") + GetShortDirectory(m_zipFileName));
        QString reason;
        if (toolkit::zipOneFile(m_originalFileName, m_zipFileName, &reason)) return true;
        modAppTrace::GlobalErrorsLog(proc.source(), reason);
        return false;
    });
}

// Repeats a request until it succeeds, fails in a way that repeating cannot help, or has used up
// kAttempts. The callback send performs the actual transfer and returns the status, which lets the
// zip upload and the form upload share the connection, error and cleanup steps. The result tells
// whether the last attempt made got status 200.
bool clsUploadLog::Upload(const QString& body, qint32 contentKind, const QString& successText,
                          const std::function<qint32(clsHttpRequest&, QString&)>& send) {
    bool succeeded = false;
    const auto [host, port] = clsHttpRequest::HostAndPort(m_url);
    // The counter rises only when a retry is due, at the end of the body. With status 503 each
    // time, attempt runs from 0 to 4, the retries are traced as 1 to 4, and the loop ends at 5
    // with false.
    for (qint32 attempt = 0; attempt < kAttempts;) {
        bool retry = false;
        // Session and request are made anew for each attempt, so that nothing of a failed
        // connection is carried into the next one.
        auto session = std::make_shared<clsInternetSession>();
        // Ten minutes, which leaves time for a large zip on a slow line.
        session->setTimeOutSeconds(600);
        trace(QStringLiteral("NewRequest"), QStringLiteral("URL = ") + m_url + QStringLiteral(". ServletAddress = ") + m_servletAddress);
        clsHttpRequest request;
        request.Init(session);
        request.setLogin(m_login);
        request.setPassword(m_password);
        request.setURL(host);
        request.setSubDirectory(m_servletAddress);
        // Empty for a zip upload, whose fields travel through DoBinaryUpload in the callback
        // instead.
        request.setParameters(body);
        request.setPort(port);
        request.setSSL(m_secure);
        // Host, port, credentials and the SSL choice are all set before this point; connecting,
        // opening and sending then follow in that order.
        request.Connect();
        request.OpenRequest(QStringLiteral("POST"), contentKind);
        QString error;
        const qint32 status = send(request, error);
        if (status == kStatusOk) {
            if (m_view) m_view->ShowCaption(successText);
            succeeded = true;
        } else {
            // Has to run before CloseRequest below, because it builds its text from the request
            // that just failed. The result replaces error, so the log and the view show the same
            // message.
            error = uploadanswer::FailureText(request, error, m_appPath + QStringLiteral("/Logs/UploadError.txt"));
            // Only a communications problem may pass: a refusal or a rejected login stays.
            retry = status <= 0 || status >= 500;
            succeeded = false;
            modAppTrace::GlobalErrorsLog(QStringLiteral("clsUploadLog.Upload"),
                                         QStringLiteral("An error occurred while attempting to upload ") +
                                             m_originalFileName + QStringLiteral(":") + kCrLf + kCrLf + error);
            if (m_view) m_view->ShowError(error);
        }
        trace(QStringLiteral("Upload"), QStringLiteral("Beginning cleanup"));
        // Runs after success and failure alike, before the loop decides whether to go round again.
        uploadanswer::CloseRequest(QStringLiteral("clsUploadLog.CloseRequest"), true, &request);
        if (!retry) break;
        ++attempt;
        if (attempt < kAttempts)
            trace(QStringLiteral("Upload"), QStringLiteral("Repeating request because of communications problem.  Retry ") +
                                                QString::number(attempt));
    }
    return succeeded;
}

bool clsUploadLog::UploadLog() {
    trace::Procedure proc("clsUploadLog.UploadLog");
    return proc.logged([&] {
        // Built once, before the loop in Upload, so that every attempt sends the same fields.
        // Missing parameters give empty values here and do not stop the upload.
        std::vector<toolkit::clsParameter> fields{
            parameter(QStringLiteral("request"), servletWireNumber(ServletRequest::LogUpload)),
            parameter(QStringLiteral("locationID"), m_parameters ? m_parameters->LocationID() : QString()),
            parameter(QStringLiteral("clientMachine"), m_parameters ? m_parameters->MachineID() : QString()),
            parameter(QStringLiteral("institution"), Institution()),
            parameter(QStringLiteral("transcriptionistLogin"), Transcriptionist()),
            parameter(QStringLiteral("fileTypeID"), QStringLiteral("15")),
            parameter(QStringLiteral("system"), Realm()),
            parameter(QStringLiteral("tag"), QStringLiteral("3")),
        };
        // Set by CheckAttachmentParameters. An ordinary log goes out without these fields, and in
        // a problem report an empty one is left out rather than sent blank.
        if (m_hasAttachments) {
            // The note is the user's own text: only the heavy-debug level may carry it.
            trace(QStringLiteral("ConstructLogUploadParameterList"),
                  QStringLiteral("Preparing problem report upload. problemNote: ") + kCrLf + kCrLf + m_description,
                  TRACE_LEVEL::tlHEAVYDEBUG);
            if (!m_description.isEmpty()) fields.push_back(parameter(QStringLiteral("problemNote"), m_description));
            if (!m_eMailAddress.isEmpty())
                fields.push_back(parameter(QStringLiteral("transcriptionistEMailAddress"), m_eMailAddress));
            if (!m_phoneNumber.isEmpty()) fields.push_back(parameter(QStringLiteral("transcriptionistPhone"), m_phoneNumber));
        }
        trace(QStringLiteral("UploadLog"), QStringLiteral("Uploading ") + m_originalFileName);
        // The callback holds fields by reference. That works because Upload calls it before
        // returning and does not keep it.
        return Upload(QString(), 1, QStringLiteral("Successfully uploaded ") + m_originalFileName,
                      [&](clsHttpRequest& request, QString& error) {
                          return request.DoBinaryUpload(fields, m_zipFileName, error,
                                                        QStringLiteral("application/x-zip-compressed"));
                      });
    });
}

QString clsUploadLog::sfnUploadErrorsParameters(const QString& sErrorsXML) const {
    trace::Procedure proc("clsUploadLog.sfnUploadErrorsParameters");
    return proc.logged([&] {
        // Values are encoded one by one, before they are joined, so that an "&" or "=" inside a
        // value cannot be taken for a separator of the body.
        const auto encoded = [](const QString& value) { return modQuillonClientUtils::EncodeStringForHttp(value); };
        // Takes a pointer to a getter, so one null check covers all the machine fields. Without
        // machine information the key is still sent, with an empty value.
        const auto info = [&](QString (clsAppMachineInfo::*member)() const) {
            return m_machineInfo ? encoded((m_machineInfo.get()->*member)()) : QString();
        };
        // The name is derived from the zip's name although no zip is made for an errors upload:
        // "Dec28_1405Errors.log" has the zip name "Dec28_1405Errors.zip" and is sent as
        // "Dec28_1405Summary.zip". With no errors the name is sent empty.
        QString logFilename;
        if (!sErrorsXML.isEmpty())
            logFilename = QFileInfo(m_zipFileName).fileName().replace(QStringLiteral("Errors"), QStringLiteral("Summary"),
                                                                      Qt::CaseInsensitive);
        QString body = servletRequestField(ServletRequest::LogUpload);
        // Adds the value as it stands, so a caller must pass it already encoded. The fixed tag
        // needs no encoding.
        const auto add = [&](const char* key, const QString& value) {
            body += QLatin1Char('&') + QLatin1String(key) + QLatin1Char('=') + value;
        };
        add("urlPrefix", encoded(Institution()));
        add("userLogin", encoded(Transcriptionist()));
        add("system", encoded(Realm()));
        add("tag", QStringLiteral("7"));
        add("clientMachine", info(&clsAppMachineInfo::machineName));
        add("macAddress", info(&clsAppMachineInfo::macAddress));
        add("platformInfo", info(&clsAppMachineInfo::PlatformInfo));
        add("auxiliaryAppVersion", info(&clsAppMachineInfo::auxiliaryAppVersion));
        add("majorVersion", info(&clsAppMachineInfo::majorVersion));
        add("minorVersion", info(&clsAppMachineInfo::minorVersion));
        add("patchNumber", info(&clsAppMachineInfo::patchNumber));
        add("applicationID", info(&clsAppMachineInfo::appID));
        add("logFilename", encoded(logFilename));
        // Left out altogether when the log held no errors; the rest of the body is still sent.
        if (!sErrorsXML.isEmpty()) add("errorData", encoded(sErrorsXML));
        return body;
    });
}

// Sends the form even when the condensed text is empty, as for a missing log. Only a failure while
// reading or condensing the log returns false without a request.
bool clsUploadLog::UploadErrors() {
    trace::Procedure proc("clsUploadLog.UploadErrors");
    return proc.logged([&] {
        QString errorsText;
        {
            // The inner scope frees both parsed documents before the upload starts, which may take
            // several attempts; only the text is kept.
            clsUploadErrors objErrors;
            try {
                objErrors.Init(m_originalFileName);
            } catch (...) {
                const rt::Error e = rt::currentAsError();
                // The log stays and is offered again: deleting it would lose the errors for good.
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error ") + QString::number(e.number()) +
                                                                QStringLiteral(" while calling objErrors.Init on ") +
                                                                m_originalFileName + QStringLiteral(": ") + e.description());
                return false;
            }
            errorsText = objErrors.ErrorsXML();
        }
        trace(QStringLiteral("UploadErrors"), QStringLiteral("Uploading Errors: ") + m_originalFileName);
        // The callback needs no captures, because Upload has already put the body into the request
        // with setParameters.
        return Upload(sfnUploadErrorsParameters(errorsText), 0,
                      QStringLiteral("Upload of ") + m_originalFileName + QStringLiteral(" successful"),
                      [](clsHttpRequest& request, QString& error) { return request.SendRequest(error, true); });
    });
}

}  // namespace logshipper
