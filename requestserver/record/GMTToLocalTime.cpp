/*
 * Turns a GMT text into local time: the text is checked, parsed, marked as UTC, shifted to the
 * computer's zone and formatted again.
 */
#include "GMTToLocalTime.h"

#include "platform/runtime/Dates.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QTimeZone>

namespace ReqServer::modQuillonClientUtils {

using trace::Procedure;

QString GMTToLocalTime(const QString& text) {
    Procedure proc(QStringLiteral("modQuillonClientUtils.GMTToLocalTime"));
    return proc.logged([&] {
        if (!rt::IsDate(text)) {
            modAppTrace::GlobalErrorsLog(
                proc.source(), QStringLiteral("Could not convert the following date from GMT to Local Time:") + text, 2,
                true, true);
            return QString();
        }
        proc.step();
        QDateTime gmt = rt::CDate(text);
        // Changes only the zone and keeps the clock reading; converting here instead would shift
        // the time twice.
        gmt.setTimeZone(QTimeZone::utc());
        QDateTime local = gmt.toLocalTime();
        // Only the local date and clock time go into the text.
        return rt::CStr(QDateTime(local.date(), local.time()));
    });
}

}  // namespace ReqServer::modQuillonClientUtils
