// The message-box wrapper every box of the system goes through: priority reset, logs,
// errors-log record, the "NoMsgBox.flg" switch, suppression and the busy event.
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"
#include "platform/prompt/Prompt.h"
#include "shared/toolkit/modPrioritySDK.h"

namespace modAppTrace {
using namespace detail;

namespace {
const QString kSource = QStringLiteral("modAppTrace.MsgBox");
const QString kServerPrefix = QStringLiteral("com.Norvane.penman.");

void tracePending(const rt::Error& e) {
    GlobalTrace(kSource, QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") + e.description());
}

// Runs one step of the wrapper; a failing step is traced and skipped.
template <class F>
void step(F&& body) {
    try {
        body();
    } catch (...) {
        try {
            tracePending(rt::currentAsError());
        } catch (...) {
        }
    }
}

// The server's class-name prefix ("com.Norvane.penman.Class: ") is no text for the user.
QString withoutServerPrefix(const QString& prompt) {
    const qsizetype at = prompt.indexOf(kServerPrefix, 0, Qt::CaseInsensitive);
    if (at < 0) return prompt;
    QString text = prompt;
    const qsizetype colon = text.indexOf(QLatin1Char(':'), at + kServerPrefix.size());
    if (colon < 0) return text.remove(kServerPrefix);
    const QString piece = text.mid(at, colon - at + 1);
    return text.remove(piece);
}

}  // namespace

QString sfnRemoveExceptionPrefix(const QString& text) { return withoutServerPrefix(text); }

namespace {

// Marks around document or patient text in a prompt (noncharacters, never typed).
const QChar kDocumentOpen(0xFDD0);
const QChar kDocumentClose(0xFDD1);

QString withoutDocumentMarks(const QString& text) {
    return QString(text).remove(kDocumentOpen).remove(kDocumentClose);
}

// The prompt as the logs may hold it: marked text only at the heavy-debug level.
QString forLogs(const QString& prompt) {
    if (!prompt.contains(kDocumentOpen)) return prompt;
    if (documentTextLogged()) return withoutDocumentMarks(prompt);
    QString logged;
    bool inside = false;
    for (const QChar c : prompt) {
        if (c == kDocumentOpen) {
            if (!inside) logged += kWithheld;
            inside = true;
        } else if (c == kDocumentClose) {
            inside = false;
        } else if (!inside) {
            logged += c;
        }
    }
    return logged;
}

// What a box answers when nobody can press a button: its default button, but never a
// consent (Yes, OK) where the box offers a refusal.
qint32 unattendedAnswer(qint32 style) {
    const qint32 buttons = style & 7;
    const qint32 fallback = prompt::defaultAnswer(style);
    if (buttons == prompt::style::OKOnly) return prompt::answer::OK;
    if (fallback == prompt::answer::Yes) return buttons == prompt::style::YesNo ? prompt::answer::No : prompt::answer::Cancel;
    if (fallback == prompt::answer::OK) return prompt::answer::Cancel;
    return fallback;
}

void logToSummary(const QString& line) {
    if (state().summaryLogPath.isEmpty()) return;
    if (const auto tracer = SendingTracer())
        SendTraceStatementTo(tracer, line, 2, false);
    else
        WriteToSummaryLog(line);
}

void logToDetail(const QString& line) {
    if (state().detailLogPath.isEmpty()) return;
    if (const auto tracer = SendingTracer())
        SendTraceStatementTo(tracer, kCrLf + line, 1, false);
    else
        WriteToDetailLog(line);
}

void logToPossibleErrors(const QString& stamp, const QString& line) {
    writePossibleErrors(kCrLf + stamp + QStringLiteral("\tMsgbox in ") + state().detailLogPath);
    writePossibleErrors(line);
}

void logBoxLine(const QString& stamp, const QString& what) {
    const QString line = stamp + QLatin1Char('\t') + what;
    step([&] { logToSummary(kCrLf + line); });
    step([&] { logToDetail(line); });
    step([&] { logToPossibleErrors(stamp, line); });
}
}  // namespace

QString sfnMsgboxReturn(qint32 answer) {
    switch (answer) {
    case 1: return QStringLiteral("OK");
    case 2: return QStringLiteral("CANCEL");
    case 3: return QStringLiteral("ABORT");
    case 4: return QStringLiteral("RETRY");
    case 5: return QStringLiteral("IGNORE");
    case 6: return QStringLiteral("YES");
    case 7: return QStringLiteral("NO");
    default: return QStringLiteral("Code ") + QString::number(answer);
    }
}

QString DocumentTextInBox(const QString& text) { return kDocumentOpen + withoutDocumentMarks(text) + kDocumentClose; }

QString sfnFormatMsgboxForLog(const QString& text) {
    // Continuation lines stand indented under the first line of the box.
    return QString(text).replace(kCrLf, kCrLf + QStringLiteral("\t\t\t"));
}

namespace {

// A box on its way to the user: logged as shown, with the texts it shows and holds.
struct Announced {
    QString logText;  // as the logs hold it
    QString held;     // as held while boxes are suppressed: its marks kept
    QString shown;    // as the user reads it
};

Announced announce(const QString& prompt, qint32 severity) {
    Announced box;
    // A box shown at a priority above what the system can serve safely would hang it.
    step([&] {
        if (modPrioritySDK::bfnPriorityIsDangerous()) modPrioritySDK::SetNormalPriority({}, {}, false);
    });
    QString stamp;
    step([&] {
        stamp = SystemTimeStamp();
        box.logText = sfnFormatMsgboxForLog(forLogs(prompt));
    });
    logBoxLine(stamp, QStringLiteral("MSGBOX: ") + box.logText);
    if (severity >= 5) {
        step([&] { GlobalTrace(kSource, QStringLiteral("Severity: ") + QString::number(severity), TRACE_LEVEL::tlHEAVYDEBUG); });
    } else {
        step([&] { IncrementFieldCount(SESSION_STAT_TYPE::statSeverity3Count); });
        step([&] {
            GlobalTrace(kSource, QStringLiteral("Calling AppendErrorNode"), TRACE_LEVEL::tlHEAVYDEBUG);
            AppendErrorNode(severity, forLogs(prompt), true, QString(), QString(), QString());
        });
    }
    // Held texts keep their marks, so showing them later keeps the logs as clean.
    box.held = withoutServerPrefix(prompt);
    box.shown = withoutDocumentMarks(box.held);
    return box;
}

// The answer of a box that is not to be shown now ("NoMsgBox.flg", suppression); a
// suppressed one is held for later.
std::optional<qint32> answeredWithoutShowing(const Announced& box, qint32 buttons) {
    bool noBoxes = false;
    step([&] { noBoxes = fileExists(AppPath() + QStringLiteral("/NoMsgBox.flg")); });
    if (noBoxes) return unattendedAnswer(buttons);
    if (!state().suppressMessageBoxes) return std::nullopt;
    state().heldMessages.append(box.held);
    step([&] { GlobalTrace(kSource, QStringLiteral("Message boxes currently suppressed")); });
    return unattendedAnswer(buttons);
}

// While a box is up the busy event exists unsignalled; its close releases one waiter.
std::shared_ptr<links::HeldEvent> holdBusyEvent() {
    std::shared_ptr<links::HeldEvent> busy;
    step([&] { busy = std::make_shared<links::HeldEvent>(QString::fromLatin1(kBusyEventName)); });
    return busy;
}

void releaseBusyEvent(links::HeldEvent* busy) {
    if (busy && busy->valid())
        busy->signalAndClose();
    else
        step([&] { GlobalErrorsLog(kSource, QStringLiteral("Unable to create MsgBox event"), 2, true, true); });
}

void logAnswer(const QString& logText, qint32 answer) {
    const QString answerText = sfnMsgboxReturn(answer);
    QString stamp;
    step([&] { stamp = SystemTimeStamp(); });
    logBoxLine(stamp, QStringLiteral("User clicked: ") + answerText);
    step([&] {
        if (!UseSendTrace())
            links::debuggerOutput(QStringLiteral("MSGBOX: ") + logText + kCrLf + QStringLiteral("\t\t\tUser clicked: ") +
                                  answerText);
    });
}

QString titleOrDefault(const QString& title) { return title.isEmpty() ? QStringLiteral("Quillon MT") : title; }

}  // namespace

qint32 MsgBox(const QString& prompt, qint32 buttons, const QString& title, qint32 severity) {
    return MsgBoxStandingAtMost(prompt, buttons, title, severity, 0);
}

qint32 MsgBoxStandingAtMost(const QString& prompt, qint32 buttons, const QString& title, qint32 severity, int ms) {
    const Announced box = announce(prompt, severity);
    qint32 answer = 0;
    if (const auto atOnce = answeredWithoutShowing(box, buttons)) {
        answer = *atOnce;
    } else {
        const auto busy = holdBusyEvent();
        step([&] { answer = prompt::service().messageBoxStandingAtMost(box.shown, buttons, titleOrDefault(title), ms); });
        releaseBusyEvent(busy.get());
    }
    logAnswer(box.logText, answer);
    return answer;
}

void ShowMsgBox(const QString& prompt, qint32 buttons, const QString& title, qint32 severity,
                const std::shared_ptr<trace::Context>& owner) {
    const Announced box = announce(prompt, severity);
    if (const auto atOnce = answeredWithoutShowing(box, buttons)) return logAnswer(box.logText, *atOnce);
    auto closed = [busy = holdBusyEvent(), owner, logText = box.logText](qint32 answer) {
        std::optional<trace::ContextScope> scope;
        if (owner) scope.emplace(*owner);
        releaseBusyEvent(busy.get());
        logAnswer(logText, answer);
    };
    step([&] { prompt::service().showBox(box.shown, buttons, titleOrDefault(title), std::move(closed)); });
}

void SuppressMessageBoxes(bool suppress) {
    try {
        GlobalTrace(QStringLiteral("modAppTrace.SuppressMessageBoxes"),
                    QStringLiteral("Setting m_bSuppressMessageBoxes = ") + (suppress ? QStringLiteral("True") : QStringLiteral("False")));
    } catch (...) {
    }
    state().suppressMessageBoxes = suppress;
}

bool MessageBoxesSuppressed() { return state().suppressMessageBoxes; }

void ResumeMessageBoxes(QStringList& messages, qint32& count) {
    trace::Procedure proc("modAppTrace.ResumeMessageBoxes");
    proc.logged([&] {
        auto& s = state();
        messages = s.heldMessages;
        count = qint32(messages.size());
        s.heldMessages.clear();
        s.suppressMessageBoxes = false;
        GlobalTrace(proc.source(), QStringLiteral("Message count = ") + QString::number(count));
    });
}

void ShowSuppressedMessages(const QStringList& messages) {
    try {
        if (messages.isEmpty()) return;
        QString text;
        for (const QString& m : messages) text += m + kCrLf;
        MsgBox(text, 4096, QString(), 3);
    } catch (...) {
    }
}

}  // namespace modAppTrace
