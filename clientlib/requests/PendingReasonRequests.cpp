/*
 * Pending-reason data is fetched in two ways: the criteria with a single post, and the recorded
 * reasons with one post per listed dictation. For the second, the base class's run calls
 * sendCurrent for an entry, which either posts it or skips it with a reason.
 */
#include "PendingReasonRequests.h"

#include "FormBody.h"

#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

#include <limits>

namespace clientlib {

using trace::Procedure;

bool clsPRCriteria::GetPRCriteria() {
    Procedure proc(ctx(), QStringLiteral("clsPRCriteria.GetPRCriteria"));
    // 92 data-type flags: only the last, the pending-reason criteria, asked for.
    return !handOver(proc, Reporting::Log, [&] {
        post(formBody(ServletRequest::Lists, {{QStringLiteral("dataTypeList"), QString(91, QLatin1Char('n')) + QLatin1Char('Y')},
                            {QStringLiteral("doCompress"), QStringLiteral("0")},
                            {QStringLiteral("pendingCriteriaTypes"), QStringLiteral("1")},
                            {QStringLiteral("version"), modAppTrace::Version()}}),
             QStringLiteral("Error retrieving Pending Reason Criteria."));
    });
}

void clsDownloadPRs::sendCurrent() {
    modAppTrace::GlobalTrace(m_className + QStringLiteral(".doRequest"),
                             QStringLiteral("UtteranceID = ") + QString::number(current().UtteranceID));
    // Outside the review mode this text is sent unchanged, without trimming or a number check.
    QString version = current().DocumentVersion;
    // The review mode asks for the reasons of the version that follows.
    if (m_nWorkQueueMode == qint16(WorkQueueModeType::RDR)) {
        bool ok = false;
        const qint16 number = version.trimmed().toShort(&ok);
        // A version of "12" is sent as 13. Text such as "abc", an empty version or 40000 fails the
        // conversion, and 32767 is refused because its successor would not fit in 16 bits.
        if (!ok || number == std::numeric_limits<qint16>::max())
            return skipEntry(QStringLiteral("The document version \"") + version + QStringLiteral("\" is not a version number."));
        version = QString::number(number + 1);
    }
    postEntry(formBody(ServletRequest::PendingReasons, {{QStringLiteral("utteranceID"), QString::number(current().UtteranceID)},
                              {QStringLiteral("documentVersion"), version}}),
              QStringLiteral("Error retrieving PRs File."));
}

}  // namespace clientlib
