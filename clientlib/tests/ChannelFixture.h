#pragma once
// A request server's view of the client library for tests: the development servlet on
// loopback, a host component that loads the library, its form handler and time-out
// monitor, driven timers, scripted boxes, and every event of the request form recorded.
#include "clientlib/ClientLibrary.h"
#include "clientlib/clsFormHandler.h"
#include "clientlib/quillonPenmanTalker.h"

#include "devserver/DevServer.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "tests/support/TempFolder.h"
#include "components/idlewatch/clsIdleWatch.h"

#include <QStringList>
#include <functional>
#include <QList>
#include <memory>
#include <optional>

namespace clientlib::testing {

inline const QString kLogin = QStringLiteral("mt1");
inline const QString kPassword = QStringLiteral("p&ss=word");
// A value a body would split or change if it went raw or were encoded twice.
inline const QString kOdd = QStringLiteral("a&b=c 50%+/x");
// A body's fields in order, as the servlet received them.
using Fields = QList<std::pair<QString, QString>>;

// A completion probe for a request's completion event.
struct Completion {
    int count = 0;
    bool flag = false;
    com::Subscription sub;
    Completion() = default;
    explicit Completion(com::Event<bool&>& event) { listen(event); }
    void listen(com::Event<bool&>& event) {
        sub = event.subscribe([this](bool& f) {
            ++count;
            flag = f;
        });
    }
    bool done() const { return count > 0; }
};

class Channel {
public:
    // minutes: the monitor's time-out handed to the form, as the request server hands it.
    explicit Channel(double minutes = 1);
    ~Channel();

    quillonPenmanTalker& form() { return handler->quillonForm(); }
    QString url() const { return server->servletUrl(); }
    trace::Context& library() { return handler->library().context(); }

    // Runs the event loop until the running transfer has ended and its states are handled.
    void settle();
    // settle(), then lets the form's one-second cancel timer tick.
    void settleAndTick();
    // Runs the event loop and the form's cancel timer until done() holds (80 rounds at most).
    void runUntil(const std::function<bool()>& done);
    // The outcome count: completions, files and errors so far.
    qsizetype outcomes() const { return completes.size() + binaries + errors.size(); }

    // The last request the servlet received.
    devserver::LoggedRequest last() const;
    qsizetype received() const { return server->log().entries().size(); }
    QString detailLog() const;
    QString summaryLog() const;

    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    std::optional<prompt::ServiceOverride> promptOverride;
    win::TimerOverride timers;
    std::unique_ptr<devserver::DevServer> server;
    trace::Context host{QStringLiteral("RequestBroker"), QStringLiteral("RequestBroker")};
    std::optional<trace::ContextScope> hostScope;
    std::unique_ptr<clsFormHandler> handler;
    idlewatch::clsIdleWatch watch;

    QStringList completes;
    qsizetype binaries = 0;
    QStringList errors;
    qsizetype reinitializations = 0;

    // Subscribes to the current form's events (again after the form was rebuilt).
    void listen();

private:
    com::Subscription m_complete, m_binary, m_error, m_reinit;
};

}  // namespace clientlib::testing
