// What the actions hand their client-library objects besides the connection data: the
// review filters of a refresh, the parameter string of a search and the time of the last
// contact list.
#include "clsDatabaseRequest.h"

#include "platform/runtime/Dates.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/TextFiles.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// All four values come from one refresh request, looked up once, so they belong together. The
// references are overwritten in turn: the two names fall back to an empty string and the two
// include choices to "N".
void clsDatabaseRequest::GetRDRArgs(QString& sRDRTranscriptionist, QString& sIncludeViewing, QString& sIncludeViewed,
                                    QString& sRDRReviewer) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.GetRDRArgs"));
    proc.logged([&] {
        // Without a collection the pointer is null, and reviewArgument then hands out the
        // fallbacks, so a refresh without filters needs no special case here.
        const auto refresh = proc.ignoring([&] {
            return m_colGenericRequests ? m_colGenericRequests->NextAction(DBR_REQUEST_TYPE::DBR_REFRESH,
                                                                           REQUEST_STATE::NotTransmitted)
                                        : nullptr;
        });
        sRDRTranscriptionist = reviewArgument(refresh, "rdrTranscriptionist", "", "RDRTranscriptionist");
        sRDRReviewer = reviewArgument(refresh, "rdrReviewer", "", "RDRReviewer");
        sIncludeViewing = reviewArgument(refresh, "includeViewing", "N", "IncludeViewing");
        sIncludeViewed = reviewArgument(refresh, "includeViewed", "N", "IncludeViewed");
    });
}

// The value starts as the fallback and is declared outside the guarded block, so an early return
// or a raise leaves the fallback in place. In a queue that is not in RDR mode, for instance,
// "includeViewing" gives "N" and "rdrReviewer" gives an empty string. The accessor only names the
// source in the trace.
QString clsDatabaseRequest::reviewArgument(const std::shared_ptr<clsGenericRequest>& request, const char* parameter,
                                           const char* fallback, const char* accessor) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.") + QLatin1String(accessor));
    QString value = QLatin1String(fallback);
    proc.logged([&] {
        proc.step();
        if (!m_objWorkQueue) rt::raise(rt::err::ObjectNotSet);
        if (m_objWorkQueue->WorkQueueMode() != qint16(WorkQueueModeType::RDR) || !request) return;
        // The work queue leaves a choice out where it is the default (the viewed documents
        // unchecked): an absent parameter is the default, no failure.
        const auto parameters = request->Parameters();
        // Exists is asked before Item so that an absent parameter keeps the fallback quietly,
        // while one that is listed but has no object behind it is raised as an error.
        if (!parameters->Exists(QLatin1String(parameter))) return;
        const auto item = parameters->Item(QLatin1String(parameter));
        if (!item) rt::raise(rt::err::SubscriptOutOfRange);
        value = item->ParmValue();
        GlobalTrace(proc.source(), QStringLiteral("Returning ") + value);
    });
    return value;
}

// Replaces each listed character by a percent sign and its two-digit upper-case hex code, so "/"
// becomes "%2F". Characters outside the list, the space among them, pass unchanged.
QString clsDatabaseRequest::encode(const QString& text) {
    QString encoded = text;
    // The percent sign has to stay first in the list, because the later replacements bring in
    // percent signs of their own. "a&b%" becomes "a&b%25" and then "a%26b%25"; with "&" handled
    // first, the new "%26" would turn into "%2526".
    for (const QChar reserved : QStringLiteral("%?&#$+<>,/~={}[]:;!"))
        encoded.replace(reserved, QStringLiteral("%") + QStringLiteral("%1").arg(reserved.unicode(), 2, 16, QLatin1Char('0')).toUpper());
    return encoded;
}

// Every pair starts with "&", the first one too, so a non-empty result can be appended directly to
// text that precedes it. A parameter "name" with the value " A/B " gives "&name=A%2FB": the value
// is trimmed and encoded, the name goes in as it stands. No parameters give an empty string.
QString clsDatabaseRequest::sfnHL7SearchParameterString(const clsParameters& parameters) const {
    QString s;
    for (const auto& parameter : parameters.NewEnum()) {
        if (parameter->ParmName() == QLatin1String("HoldNote")) continue;
        s += QLatin1Char('&') + parameter->ParmName() + QLatin1Char('=') + encode(parameter->ParmValue().trimmed());
    }
    GlobalTrace(QStringLiteral("clsDatabaseRequest.sfnHL7SearchParameterString"), QStringLiteral("ParmString = ") + s);
    return s;
}

// The stamp file sits beside the contacts file: the same root, built from institution, location
// and realm, with ".ts" added. Changing any of these arguments makes sfnContactDeltaTimestamp look
// for a different file.
QString clsDatabaseRequest::sfnTimeStampFile() const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.sfnTimeStampFile"));
    return proc.logged([&] {
        proc.step();
        if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
        const auto& connection = *m_objConnectionInfo;
        return modQuillonClientUtils::sfnContactsFileRoot(modAppTrace::AppPath(), connection.InstitutionID(),
                                                          QString::number(connection.CurrentLocationID()),
                                                          connection.Realm(), false) +
               QStringLiteral(".ts");
    });
}

// Returns the stamp as the text found in the file, not reformatted. An empty result covers several
// cases: no path, no file, or a first field that is not a date.
QString clsDatabaseRequest::sfnContactDeltaTimestamp() const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.sfnContactDeltaTimestamp"));
    QString result;
    proc.logged([&] {
        const QString path = sfnTimeStampFile();
        // The empty path is tested as well because sfnTimeStampFile has a guard of its own and may
        // come back without a path. A directory of that name counts as missing too.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            GlobalTrace(proc.source(), QStringLiteral("Can't find ") + path);
        } else {
            proc.step();
            const QString stamp = modAppTrace::textfiles::firstField(path);
            // Text that does not read as a date is logged and dropped, so the caller gets either a
            // usable date or nothing.
            if (rt::IsDate(stamp)) result = stamp;
            else
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Bad timestamp in ") + path +
                                                                QStringLiteral(": ") + stamp, 2, true, true);
        }
        GlobalTrace(proc.source(), QStringLiteral("Returning ") + result);
    });
    return result;
}

}  // namespace ReqServer
