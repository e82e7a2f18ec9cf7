// The request form: its life, the posting sequence, the body helpers and the delivery of
// answers.
#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"
#include "qnClientCommonCode.h"

#include "shared/clientutil/LoggedFields.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"
#include "components/idlewatch/clsIdleWatch.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

QString decimal(qint64 value) { return QString::number(value); }

QString loggedBody(const QString& body, qint32 traceLevel) {
    const bool heavyDebug = traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG);
    QStringList fields = body.split(QLatin1Char('&'));
    for (QString& field : fields) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString name = field.left(equals);
        // The login certificate is a credential: it is never logged.
        if (loggedfields::isPassword(name) || name.compare(QLatin1String("certificate"), Qt::CaseInsensitive) == 0 ||
            (!heavyDebug && loggedfields::isPrivate(name)))
            field = name + QStringLiteral("=****");
    }
    return fields.join(QLatin1Char('&'));
}

quillonPenmanTalker::quillonPenmanTalker(ClientLibrary& library)
    : m_library(library),
      tmrImmediateReturn([this] { tmrImmediateReturn_Timer(); }),
      tmrCancelRequest([this] { tmrCancelRequest_Timer(); }),
      tmrServerSilence([this] { tmrServerSilence_Timer(); }) {
    tmrImmediateReturn.SetInterval(1000);
    tmrCancelRequest.SetInterval(1000);
    tmrServerSilence.SetInterval(kServerSilenceMs);
    m_xferSubscription = iXfer.StateChanged.subscribe([this](qint16 state) { iXfer_StateChanged(state); });
}

quillonPenmanTalker::~quillonPenmanTalker() {
    *m_alive = false;
    if (m_hWnd) win::DestroyWindow(m_hWnd);
}

trace::Context& quillonPenmanTalker::ctx() { return m_library.context(); }

void quillonPenmanTalker::Form_Load() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.Form_Load"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        m_bFileOpen = m_bTruncateRequest = m_bRequestCanceled = m_bInStateChanged = false;
        proc.step();
        m_hWnd = win::CreateWindowEx(0, QStringLiteral("quillonPenmanTalker"), QString::fromLatin1(kCaption), 0, {}, 0,
                                     &win::DefWindowProc);
        if (!m_hWnd) rt::raise(rt::err::ObjectNotSet);
        ClientLibrary* library = &m_library;
        m_lPrevWndProc = win::SetWindowProc(m_hWnd, [library](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
            return qnClientCommonCode::NewWindowProc(*library, w, m, wp, lp);
        });
        qnClientCommonCode::SetDefaultWindowProc(m_library, *this, m_lPrevWndProc);
    });
}

void quillonPenmanTalker::Form_Unload() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.Form_Unload"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Unloading form."));
        m_bShuttingDown = true;
        proc.step();
        CloseOpenFile();
        if (m_tmrIdleWatch) {
            proc.step();
            m_tmrIdleWatch->StopTimer();
            m_idleWatchSubscription.reset();
            m_tmrIdleWatch = nullptr;
        }
    });
}

QString quillonPenmanTalker::locationText(const Procedure& proc) const {
    return QStringLiteral("in ") + proc.location() + QStringLiteral(".") + kCRLF +
           QStringLiteral("The error occured at line: ") + decimal(proc.line());
}

bool quillonPenmanTalker::beginRequest(bool xmlResponse, const QString& errorPrefix, const QString& url,
                                       const QString& login, const http::MaskedSecret& password) {
    m_bXMLResponse = xmlResponse;
    m_sErrorPrefix = errorPrefix;
    iXfer.setURL(url);
    iXfer.setUserName(login);
    iXfer.setPassword(password);
    return bfnControlIsFree();
}

void quillonPenmanTalker::execute(const QByteArray& body, const QString& requestHeaders) {
    iXfer.setAnswerFile(m_bXMLResponse ? QString() : m_sDownloadFilePath);
    iXfer.Execute(QStringLiteral("POST"), body, requestHeaders);
}

void quillonPenmanTalker::summary(const Procedure& proc, const QString& line) {
    modAppTrace::GlobalSummaryLog(proc.source(), line);
}

void quillonPenmanTalker::PostRequest(const QString& sUrl, const QString& sLogin, const http::MaskedSecret& sPassword,
                                      const QString& sRequestString, const QString& sErrorPrefix, bool bXMLResponse,
                                      const QString& sDownloadFilePath, bool bReturnImmediately) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.PostRequest"));
    m_bXMLResponse = bXMLResponse;
    if (bReturnImmediately) {
        tmrImmediateReturn.SetEnabled(true);
        return;
    }
    m_sErrorPrefix = sErrorPrefix;
    guarded(proc, [&] {
        if (!bXMLResponse) {
            m_sDownloadFilePath = sDownloadFilePath;
            proc.step();
            if (m_sDownloadFilePath.isEmpty())
                rt::raise(-1, QStringLiteral("Internal Quillon Error: No download file path specified for a request "
                                             "which requires this path. Parameters=") +
                                  loggedBody(sRequestString, ctx().appTrace().traceLevel));
        }
        proc.step();
        if (!beginRequest(bXMLResponse, sErrorPrefix, sUrl, sLogin, sPassword)) return;
        StartIdleWatch();
        proc.step();
        execute(sRequestString.toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + loggedBody(sRequestString, ctx().appTrace().traceLevel));
    });
}

void quillonPenmanTalker::pingServlet(const QString& url, const QString& login, const http::MaskedSecret& password) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.pingServlet"));
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, QStringLiteral("Error connecting to servlet (") + url + QStringLiteral(")"), url, login,
                          password))
            return;
        summary(proc, QStringLiteral("POST ") + servletRequestField(ServletRequest::Ping) + QStringLiteral(", ") + kFormContentType);
        StartIdleWatch();
        proc.step();
        execute(servletRequestField(ServletRequest::Ping).toUtf8(), kFormContentType);
    });
}

QString quillonPenmanTalker::encode(const QString& text) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.encode"));
    return proc.logged([&] { return modQuillonClientUtils::EncodeStringForHttp(text); });
}

QString quillonPenmanTalker::getContents(const QString& path) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.getContents"));
    return proc.topLevel([&] {
        proc.step();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound);
        const QByteArray bytes = file.readAll();
        proc.step();
        if (bytes.isEmpty()) rt::raise(rt::err::InputPastEndOfFile);
        // Text that is not UTF-8 goes byte for byte, so nothing of the document changes.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        if (utf8.hasError()) return QString::fromLatin1(bytes.toPercentEncoding());
        return encode(text);
    });
}

// A failure goes to the builder, which ends the request with it: nothing half read is sent.
QByteArray quillonPenmanTalker::getRawContents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound);
    QByteArray content = file.readAll();
    if (content.size() != file.size()) rt::raise(rt::err::DeviceIOError);
    return content;
}

void quillonPenmanTalker::Fire_RequestComplete(QString responseString) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.Fire_RequestComplete"));
    proc.logged([&] {
        if (m_bRequestCanceled) {
            GlobalTrace(proc.source(), QStringLiteral(": request canceled because of timeout."));
            return;
        }
        RequestComplete.fire(responseString);
    });
}

void quillonPenmanTalker::Fire_BinaryReceived() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.Fire_BinaryReceived"));
    proc.logged([&] {
        if (m_bRequestCanceled) {
            GlobalTrace(proc.source(), QStringLiteral(": request canceled because of timeout."));
            return;
        }
        BinaryReceived.fire();
    });
}

void quillonPenmanTalker::RaiseRuntimeError(qint32 number, const QString& description, const QString& prefix,
                                            const QString& location) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.RaiseRuntimeError"));
    proc.topLevel([&] {
        const QString message = prefix + kCRLF + QStringLiteral("Error ") + decimal(number) + QStringLiteral(": ") +
                                description + kCRLF + location;
        GlobalTrace(proc.source(), message);
        SetReqErrorMessage(modQuillonClientUtils::bfnRequestTimeOutMessageCode(number) ? sfnCommunicationsError(prefix)
                                                                                        : message);
        m_bRequestCanceled = true;
        if (!stopIdleWatchAndLive()) return;
        CloseOpenFile();
        PostCancel();
    });
}

}  // namespace clientlib
