// Whether a request failed on the way rather than at the server, whether it may be
// dropped, and the client library's mode and operation names.
#include "modQuillonClientUtils.h"

#include "platform/runtime/Convert.h"
#include "shared/enums/RecordEnums.h"
#include "shared/enums/RequestEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <algorithm>
#include <array>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace modQuillonClientUtils {
namespace {

// Matched one by one, in addition to the range below; a number in neither is not taken for a
// communications failure.
constexpr std::array<qint32, 13> communicationFailureNumbers{10,    35750, 35754, 35756, 35758, 35761, 35764,
                                                             35768, 35773, 35795, 35796, 35930, 35931};
// The internet client's own error numbers.
constexpr qint32 firstInternetError = 12000, lastInternetError = 12171;

// sfnWithServerAnswer writes this text and sfnServerAnswer searches for it, so both must go on
// sharing the one constant.
const QString kServerAnswered = QStringLiteral("The server answered: ");

}  // namespace

// Appends the server's status to a failure text. "Upload failed" with "HTTP/1.1 503 Service
// Unavailable" becomes "Upload failed.  The server answered: 503 Service Unavailable." Only the
// first line of the status is used, and one with nothing after its first word leaves the failure
// unchanged.
QString sfnWithServerAnswer(const QString& failure, const QString& statusLine) {
    // The status line less its protocol: the code and the reason phrase.
    const QString status = statusLine.section(QLatin1Char('\n'), 0, 0).trimmed().section(QLatin1Char(' '), 1).trimmed();
    return status.isEmpty() ? failure : failure + QStringLiteral(".  ") + kServerAnswered + status + QLatin1Char('.');
}

// Returns everything from the first marker to the end of the message, marker included, or an empty
// string when there is none.
QString sfnServerAnswer(const QString& message) {
    const qsizetype at = message.indexOf(kServerAnswered);
    return at < 0 ? QString() : message.mid(at);
}

bool bfnRequestTimeOutMessageCode(qint32 errorNumber) {
    Procedure proc("modQuillonClientUtils.bfnRequestTimeOutMessageCode");
    return proc.inner([&] {
        // Both ends of the range count: 12000 and 12171 give true, 12172 does not.
        return (errorNumber >= firstInternetError && errorNumber <= lastInternetError) ||
               std::find(communicationFailureNumbers.begin(), communicationFailureNumbers.end(), errorNumber) !=
                   communicationFailureNumbers.end();
    });
}

// Looks for known phrases first and only then for an error number in parentheses. "Upload failed
// (12029)" yields 12029, which lies in the internet client's range, so the answer is true; "Upload
// failed (404)" gives false. A phrase decides at once, whatever number the message also holds.
bool bfnRequestTimeOutMessage(const QString& message) {
    Procedure proc("modQuillonClientUtils.bfnRequestTimeOutMessage");
    return proc.inner([&] {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral(" sMessage= ") + message);
        // Only this test ignores case; the phrases below must match letter for letter.
        if (message.toUpper().contains(QStringLiteral("CHECKSUM"))) return true;
        for (const char* shutdownOrRights :
             {"REQUEST TERMINATED DURING SHUTDOWN", "Request terminated because of communications problems during shutdown",
              "Error verifying security rights"}) {
            if (message.contains(QLatin1String(shutdownOrRights))) return true;
        }
        if (message.contains(QStringLiteral("network communications error"))) {
            GlobalTrace(proc.source(), QStringLiteral("cDBRNetworkErrorMessage ") + message + QStringLiteral(" true"));
            return true;
        }
        if (message.contains(QStringLiteral("Missing request number"))) {
            GlobalTrace(proc.source(), QStringLiteral("Handled Missing request number"));
            return true;
        }
        bool result = false;
        const qsizetype open = message.indexOf(QLatin1Char('('));
        // The closing parenthesis is sought after the opening one, so a stray ")" earlier in the
        // text does no harm. If either is missing, close is -1 and no number is read. Only the
        // first pair is looked at.
        const qsizetype close = open < 0 ? -1 : message.indexOf(QLatin1Char(')'), open + 1);
        if (close > open) {
            const QString code = message.mid(open + 1, close - open - 1);
            GlobalTrace(proc.source(), QStringLiteral("Message Code: ") + code, TRACE_LEVEL::tlHEAVYDEBUG);
            qint32 number = 0;
            try {
                number = rt::CLng(code);
            } catch (const rt::Error&) {
                // Text in the parentheses that is no number is traced and answered with false
                // instead of reaching the caller as an error.
                GlobalTrace(proc.source(), QStringLiteral("Extracted illegal number from message: \r\n") + message);
                return false;
            }
            result = bfnRequestTimeOutMessageCode(number);
        }
        GlobalTrace(proc.source(), QStringLiteral("Returns ") + rt::CStr(result) + QStringLiteral(".  Message was: ") +
                                       message);
        return result;
    });
}

// Discardable is whatever is not listed as kept, including numbers the enumeration does not know.
// A new action whose request must not be dropped has to be added to the list.
bool bfnIsDiscardable(qint32 completionAction) {
    Procedure proc("modQuillonClientUtils.bfnIsDiscardable");
    return proc.inner([&] {
        using CA = QNC_COMPLETION_ACTION;
        constexpr std::array<CA, 12> kept{CA::CA_LISTVIEWUPLOAD,   CA::CA_PLAINUPLOAD,
                                          CA::CA_PINGFROMLOCATIONCHANGE, CA::CA_RELEASEDOWNLOADS,
                                          CA::CA_PLAINUNLOCK,      CA::CA_UPDATEFIELD,
                                          CA::CA_PREUPDATE_DICTATIONPROPERTIES, CA::CA_RETRIEVETEMPLATE,
                                          CA::CA_SENDOPTIONS,      CA::CA_UPDATEDICTFIELDS,
                                          CA::CA_QASCORE,          CA::CA_UPDATEDICTFIELDS_FORNEWHEADER};
        return std::none_of(kept.begin(), kept.end(), [&](CA action) { return qint32(action) == completionAction; });
    });
}

// Gives the servlet's number for a work queue mode. useMTReview matters for MTReviewOriginal
// alone, which becomes 4 with it and 2 without.
qint16 MapModeToServlet(qint16 workQueueMode, bool useMTReview) {
    Procedure proc("modQuillonClientUtils.MapModeToServlet");
    return proc.logged([&]() -> qint16 {
        switch (WorkQueueModeType(workQueueMode)) {
        case WorkQueueModeType::Normal: return 0;
        case WorkQueueModeType::PendingListReview: return 1;
        case WorkQueueModeType::MTReviewOriginal: return useMTReview ? 4 : 2;
        case WorkQueueModeType::RDR: return 3;
        case WorkQueueModeType::MTReviewCurrent: return 5;
        }
        // A mode without a case above gets the same number as Normal.
        return 0;
    });
}

// The suffix goes inside the phrase, after the verb: "ing" gives "Checking out " or "Unlocking ",
// and "ed" gives "Checked in pending ". The trailing space lets the caller append a name directly.
// An operation not listed gives an empty string.
QString sfnSourceControlOperation(qint32 operation, const QString& suffix) {
    Procedure proc("modQuillonClientUtils.sfnSourceControlOperation");
    return proc.inner([&]() -> QString {
        switch (CONTROL_OPERATION(operation)) {
        case CONTROL_OPERATION::OP_CHECKOUT: return QStringLiteral("Check") + suffix + QStringLiteral(" out ");
        case CONTROL_OPERATION::OP_CHECKIN: return QStringLiteral("Check") + suffix + QStringLiteral(" in ");
        case CONTROL_OPERATION::OP_UNCHECKOUT: return QStringLiteral("Unlock") + suffix + QStringLiteral(" ");
        case CONTROL_OPERATION::OP_CHECKINWITHPENDING:
            return QStringLiteral("Check") + suffix + QStringLiteral(" in pending ");
        default: return QString();
        }
    });
}

}  // namespace modQuillonClientUtils
