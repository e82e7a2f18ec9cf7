/*
 * Turns completed requests into what the editor's events carry: a text and, for searches, whether
 * it is an error. The lock and search handlers share these helpers, and the check of a dictation
 * number guards the way in before a request is built.
 */
#include "state/core/editing/OperationAnswers.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "requestserver/record/clsUtterances.h"

#include <QRegularExpression>

namespace QNMTState::operations {

Outcome firstAnswer(const followup::Generic& generic, qint32 line) {
    const auto responses = generic ? generic->ResponseStrings() : nullptr;
    // Responses count from 1, and any after the first are ignored.
    if (responses && responses->Count() > 0) return {responses->Item(1), false};
    return {QStringLiteral("Suppressed error at line %1:\r\nNo answer was stored for the request.").arg(line), true};
}

std::optional<Outcome> errorOf(const ReqServer::clsDatabaseRequest& request, const followup::Generic& generic) {
    // The error of the whole request hides the one on the entry.
    if (!request.GlobalErrorMessage().isEmpty()) return Outcome{request.GlobalErrorMessage(), true};
    if (followup::errorCount(generic) > 0) return Outcome{followup::firstError(generic), true};
    return std::nullopt;
}

QString recordErrors(const ReqServer::clsDatabaseRequest& request,
                     const std::function<void(const std::shared_ptr<ReqServer::clsUtteranceObject>&)>& onError) {
    QString text;
    const auto records = request.Utterances();
    if (!records) return text;
    for (const auto& record : records->NewEnum()) {
        if (record->ErrorString().isEmpty()) continue;
        // Each error gets a line break on both sides, so two errors are parted by a blank line.
        text += QStringLiteral("\r\n") + record->ErrorString() + QStringLiteral("\r\n");
        if (onError) onError(record);
    }
    return text;
}

qint32 dictationNumber(const QString& sUtteranceID) {
    // Nine digits at most keeps the value to 999999999, within a qint32; ten digits could
    // overflow. " 00123 " passes after trimming and gives 123, while "-5" and an empty text raise.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    if (!digits.match(sUtteranceID.trimmed()).hasMatch())
        rt::raise(13, QStringLiteral("Type mismatch: \"") + sUtteranceID + QStringLiteral("\" is no dictation number."));
    return sUtteranceID.trimmed().toInt();
}

}  // namespace QNMTState::operations
