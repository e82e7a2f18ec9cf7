/*
 * Builds a running client channel against a local development server and records what the request
 * form reports. The constructor starts the server, makes the handler, sets up logging and the
 * time-out, then subscribes through listen(). Tests send a request through form() and call one of
 * the settle methods, which run real events and move the driven timers, before they look at the
 * recorded outcomes.
 */
#include "ChannelFixture.h"

#include "tests/support/SentRequests.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace clientlib::testing {

Channel::Channel(double minutes) {
    promptOverride.emplace(prompts);
    devserver::ServerOptions options;
    options.dataFolder = temp.file("servlet");
    options.logSettings.keepSentValues = true;  // the tests check what the client sent
    server = std::make_unique<devserver::DevServer>(options);
    server->data().addUser(kLogin, kPassword);
    server->data().addDictation("12", {{"patientName", "Doe"}, {"documentVersion", "1"}});
    server->start();

    // Opened before the handler is made, so the handler is constructed with the host context in
    // place.
    hostScope.emplace(host);
    handler = std::make_unique<clsFormHandler>();
    auto& state = library().appTrace();
    state.modulePath = temp.path();
    temp.write("version.txt", "10.0.7\r\n");
    QDir().mkpath(temp.file("Logs"));
    QDir().mkpath(temp.file("Downloads"));
    handler->SetGlobalLogFile(temp.file("Logs/detail.log"));
    handler->SetGlobalSummaryLogFile(temp.file("Logs/summary.log"));
    handler->SetLogFilePath(temp.file("Logs"));
    handler->SetTraceLevel(TRACE_LEVEL::tlDEBUG);
    handler->SetInstance("1");

    idlewatch::clsGeneralLogInfo info;
    info.SetGlobalLog(temp.file("Logs/watch.log"));
    info.SetLogFilePath(temp.file("Logs"));
    // Minutes to milliseconds: 1 gives 60000, and a fraction such as 0.5 gives 30000.
    const qint32 interval = qint32(minutes * 60000);
    watch.Init(QStringLiteral("RequestBroker1"), interval, info, false);
    handler->InitializeTimeOutMechanism(interval, watch, minutes);
    handler->SetUseCustomDateFormat(false);
    listen();
}

// The handler goes first, while the server it talks to still runs. The log is read last, once the
// server has stopped and can add nothing more.
Channel::~Channel() {
    handler.reset();
    server->stop();
    testsupport::noteSentRequests(server->log().entries());
}

void Channel::listen() {
    quillonPenmanTalker& f = form();
    m_complete = f.RequestComplete.subscribe([this](QString& text) { completes << text; });
    m_binary = f.BinaryReceived.subscribe([this] { ++binaries; });
    m_error = f.RequestError.subscribe([this](QString& text) { errors << text; });
    m_reinit = f.ReinitializeHandler.subscribe([this] { ++reinitializations; });
}

// Gives up silently after ten real seconds, so a hanging transfer shows up in the test's own
// expectations. The three extra passes deliver events still queued when the transfer ends.
void Channel::settle() {
    QDeadlineTimer deadline(10000);
    while (form().transferControl().StillExecuting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void Channel::settleAndTick() {
    settle();
    timers.advance(1000);
}

void Channel::runUntil(const std::function<bool()>& done) {
    // done() is asked again after settling, so no tick is given once it holds. Running out of
    // rounds, after at most 80 driven seconds, is not reported; the caller has to check.
    for (int i = 0; i < 80 && !done(); ++i) {
        settle();
        if (!done()) timers.advance(1000);
    }
}

// Before the first request this is a default-made entry, not an error.
devserver::LoggedRequest Channel::last() const {
    const auto entries = server->log().entries();
    return entries.isEmpty() ? devserver::LoggedRequest{} : entries.last();
}

QString Channel::detailLog() const { return QString::fromUtf8(temp.read("Logs/detail.log")); }

QString Channel::summaryLog() const { return QString::fromUtf8(temp.read("Logs/summary.log")); }

}  // namespace clientlib::testing
