/*
 * Posts one zip file to the servlet over SSL and reports whether it was accepted, repeating the
 * post while the failure looks like a communications problem. The address, login, port and file
 * name have to be set first. UploadDump builds the parameters once, then a new session and request
 * for each attempt. A later failure replaces the reason of an earlier one, so Failure() is to be
 * read only after a false result.
 */
#include "clsUploadDump.h"

#include "tools/routeprobe/UploadAnswer.h"

#include "shared/clientutil/clsHttpRequest.h"
#include "shared/clientutil/clsInternetSession.h"
#include "shared/enums/ServletRequests.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace {
constexpr qint32 kSessionTimeOutSeconds = 7200;
// Counts the repeats, not the first attempt.
constexpr qint32 kMostRetries = 4;
const QString kZipType = QStringLiteral("application/x-zip-compressed");
}  // namespace

void clsUploadDump::AddParamStruct(Parameters& parameters, const QString& name, const QString& value) {
    toolkit::clsParameter parameter;
    parameter.SetsName(name);
    parameter.SetsValue(value);
    parameters.push_back(parameter);
}

void clsUploadDump::ConstructUploadParameterList(Parameters& parameters) const {
    AddParamStruct(parameters, QStringLiteral("request"), servletWireNumber(ServletRequest::UploadWithFileType));
    AddParamStruct(parameters, QStringLiteral("sendTo"), m_eMailAddress);
    AddParamStruct(parameters, QStringLiteral("comment"), m_comment);
    AddParamStruct(parameters, QStringLiteral("fileTypeID"), QStringLiteral("18"));
}

void clsUploadDump::SetLoginParameters(const QString& login, const QString& password, const QString& servletAddress,
                                       const QString& url) {
    m_login = login;
    m_password = password;
    m_servletAddress = servletAddress;
    m_url = url;
}

// "C:\dumps\A12\x.zip" gives "A12/x.zip" and path becomes "A12". With "P_" anywhere in the file
// name the result is "PriorityUploads/A12/" and the name, and path stays as it was. A bare "x.zip"
// has no parent and serves as its own folder: "x.zip/x.zip".
QString clsUploadDump::GetShortDirectory(QString& path) {
    Procedure proc("clsUploadDump.GetShortDirectory");
    QString result;
    proc.logged([&] {
        proc.step();
        const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
        const QString file = parts.last();
        const QString folder = parts.size() > 1 ? parts[parts.size() - 2] : file;
        if (file.contains(QLatin1String("P_"))) {
            result = QStringLiteral("PriorityUploads/") + folder + QLatin1Char('/') + file;
            return;
        }
        result = folder + QLatin1Char('/') + file;
        path = folder;
    });
    return result;
}

bool clsUploadDump::UploadDump() {
    Procedure proc("clsUploadDump.UploadDump");
    bool result = false;
    // Set before the first step that can fail: it is the reason left standing when an error ends
    // the body before the servlet's answer has supplied one.
    m_failure = QStringLiteral("the upload stopped on an error; see the errors log");
    proc.logged([&] {
        Parameters parameters;
        ConstructUploadParameterList(parameters);
        for (qint32 retries = 0;;) {
            proc.step();
            bool retry = false;
            // A new session and request for each attempt, so that nothing of a failed connection
            // is carried into the next.
            auto session = std::make_shared<clsInternetSession>();
            session->setTimeOutSeconds(kSessionTimeOutSeconds);
            auto request = std::make_unique<clsHttpRequest>();
            request->Init(session);
            request->setLogin(m_login);
            request->setPassword(m_password);
            request->setURL(m_url);
            request->setSubDirectory(m_servletAddress);
            request->setParameters(QString());
            request->setPort(m_port);
            request->setSSL(true);
            request->Connect();
            request->OpenRequest(QStringLiteral("POST"), 1);
            proc.step();
            QString error;
            const qint32 status = request->DoBinaryUpload(parameters, m_zipFileName, error, kZipType);
            if (status == 200) {
                result = true;
            } else {
                const QString logFolder = trace::current().appTrace().logFolder;
                // Has to come before the cleanup below, as the reason is taken from the request
                // while it still exists.
                error = uploadanswer::FailureText(*request, error, logFolder + QStringLiteral("/UploadError.txt"));
                // Only a communications problem may pass: a refusal or a rejected login stays.
                retry = status <= 0 || status >= 500;
                result = false;
                m_failure = error;
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("An error occurred while attempting to upload ") +
                                                                m_zipFileName + QStringLiteral(":\r\n\r\n") + error);
            }
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Beginning cleanup"));
            // Runs after a success as well as a failure, and lets go of the request before the
            // session it was initialised with.
            uploadanswer::CloseRequest(QStringLiteral("clsUploadDump.CloseRequest"), true, request.get());
            request.reset();
            session.reset();
            // A status of 0 or 503 asks for a repeat, 202 or 401 does not. The counter goes up
            // before it is compared: 1 to 4 go round again and 5 ends the loop, after five posts.
            // The return leaves only the lambda; UploadDump then returns result.
            if (!retry || ++retries > kMostRetries) return;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Repeating request because of communications problem.  Retry ") +
                                                        QString::number(retries));
        }
    });
    return result;
}
