#include "clsInternetSession.h"

#include "platform/http/Request.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <atomic>
#include <limits>

using modAppTrace::GlobalErrorsLog;
using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
qint32 nextHandle() {
    static std::atomic<qint32> last{0xCC00};
    return ++last;
}
}  // namespace

clsInternetSession::clsInternetSession() : m_session(QStringLiteral("NorvaneHttpUtility/1.0")) {
    Procedure proc("clsInternetSession.Class_Initialize");
    proc.ignoring([&] {
        if (!m_session.isOpen()) {
            proc.step();
            rt::raise(-1, QStringLiteral("InternetOpen error & ") + QString::number(http::failure::InternalError) +
                              QStringLiteral(". Unable to start internet session."));
        }
        m_handle = nextHandle();
        GlobalTrace(QStringLiteral("clsInternetSession.GetLibraryVersion"), QStringLiteral("Calling InternetQueryOption."));
        std::tie(m_majorVersion, m_minorVersion) = http::Session::libraryVersion();
        GlobalTrace(proc.source(), QStringLiteral("Internet session successfully opened."));
    });
}

clsInternetSession::~clsInternetSession() = default;

qint32 clsInternetSession::Handle() const { return m_handle; }

void clsInternetSession::setTimeOutSeconds(qint32 lNewValue) {
    Procedure proc("clsInternetSession.TimeOut");
    proc.inner([&] {
        proc.step();
        const qint64 milliseconds = qint64(lNewValue) * 1000;
        if (milliseconds > std::numeric_limits<qint32>::max() || milliseconds < std::numeric_limits<qint32>::min())
            rt::raise(rt::err::Overflow);
        m_timeOutMs = qint32(milliseconds);
        if (m_handle == 0) {
            // One entry per option that could not be set: connect, receive, send.
            for (int option = 0; option < 3; ++option)
                GlobalErrorsLog(proc.source(),
                                QStringLiteral("InternetSetOption Error: ") + QString::number(http::failure::InvalidHandle),
                                2, true, true);
            return;
        }
        // The time-out bounds the whole exchange too: a server that keeps sending, or keeps
        // trickling, holds the caller no longer.
        http::Timeouts timeouts{m_timeOutMs, m_timeOutMs, m_timeOutMs};
        timeouts.exchangeMs = m_timeOutMs;
        m_session.setTimeouts(timeouts);
    });
}
