/*
 * Builds the names, paths, dates and numbers that the request server needs from values its client
 * passes. Each procedure picks how its errors end: inner lets them reach the caller, topLevel ends
 * them with an empty result, and ignoring drops them. The number checks and the minutes conversion
 * all rest on numberOf, so a change there alters what each of them accepts.
 */
#include "ServerUtils.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Rounding.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace ReqServer::modQuillonClientUtils {

using trace::Procedure;

QString ParmName(REQUEST_PARAMETER eParm) {
    Procedure proc(QStringLiteral("modQuillonClientUtils.ParmName"));
    return proc.inner([&] {
        proc.step();
        // One enumerator has a name here; any other raises -1 to the caller.
        if (eParm != REQUEST_PARAMETER::ContactListVersionID) rt::raise(-1, QStringLiteral("Illegal ParmName Enumerator"));
        return QStringLiteral("VersionID");
    });
}

void KillContactExistenceFiles(const QString& folder, const QString& institutionID, const QString& locationID,
                               const QString& realm) {
    Procedure proc(QStringLiteral("modQuillonClientUtils.KillContactExistenceFiles"));
    proc.ignoring([&] {
        // The leading :: is needed because the enclosing namespace has the same name and would be
        // searched first.
        const QString root = ::modQuillonClientUtils::sfnContactsFileRoot(folder, institutionID, locationID, realm, false);
        // The result of remove is not looked at, so a file that is missing does not keep the
        // others from being deleted.
        for (const char* extension : {".suc", ".num", ".ts"}) QFile::remove(root + QLatin1String(extension));
    });
}

QString sfnSearchListZIP(const QString& folder, const QString& institutionID, const QString& locationID) {
    return folder + QStringLiteral("/SearchLists_") + institutionID + QLatin1Char('_') + locationID +
           QStringLiteral(".zip");
}

// A variant holding nullptr is valid in Qt's sense, so isValid tells it apart from one never
// assigned.
QVariant NullValue() { return QVariant::fromValue(nullptr); }

namespace {
bool isNull(const QVariant& value) { return value.metaType() == QMetaType::fromType<std::nullptr_t>(); }

// The value as a number: 0 for one never assigned, the parsed text for a string.
std::optional<double> numberOf(const QVariant& value) {
    // Never assigned counts as 0 and null as no number, so the two have to be told apart before
    // any conversion.
    if (!value.isValid()) return 0.0;
    if (isNull(value)) return std::nullopt;
    if (value.metaType() == QMetaType::fromType<QString>()) return rt::parseNumber(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}
}  // namespace

bool bfnIsValidNumber(const QVariant& value) { return numberOf(value).has_value(); }

bool bfnIsValidPositiveNumber(const QVariant& value) {
    const auto number = numberOf(value);
    // Zero is refused, so a value never assigned is a valid number but not a valid positive one.
    return number && *number > 0;
}

bool bfnMillisecondsFromMinutes(const QVariant& minutes, qint32& milliseconds) {
    Procedure proc(QStringLiteral("modQuillonClientUtils.bfnMillisecondsFromMinutes"));
    return proc.inner([&] {
        if (!bfnIsValidPositiveNumber(minutes)) return false;
        proc.step();
        // Half a minute gives 30000. A tiny positive value may round to 0 and still return true.
        const double product = rt::roundHalfEven(*numberOf(minutes) * 60 * 1000);
        // 2147483648 is the first value a qint32 cannot hold, and converting it would be
        // undefined, so the test must precede the cast. 36000 minutes give 2160000000 and raise.
        if (product >= 2147483648.0) rt::raise(rt::err::Overflow);
        milliseconds = qint32(product);
        return true;
    });
}

QString sfnShortMachineID() { return rt::now().toString(QStringLiteral("MMddyyHHmmss")); }

QString sfnStandardDateFromVoxloreTimeStamp(const QString& timestamp) {
    Procedure proc(QStringLiteral("modQuillonClientUtils.sfnStandardDateFromVoxloreTimeStamp"));
    // Only the first ten characters are parsed, so the time of day after them plays no part.
    return proc.inner([&] { return rt::CDate(timestamp.left(10)).toString(QStringLiteral("MM/dd/yyyy")); });
}

bool bfnMTReviewSGViolation(const QString& text) {
    return text.contains(QStringLiteral("You may not view the errors for dictation"), Qt::CaseInsensitive);
}

QString sfnFileNameExtensionToXML(const QString& name) {
    Procedure proc(QStringLiteral("modQuillonClientUtils.sfnFileNameExtensionToXML"));
    return proc.topLevel([&] {
        proc.step();
        // The cut is counted, not looked up at a dot: "report.rtf" becomes "report.xml". Four
        // characters are the least it accepts, and ".rtf" alone becomes ".xml".
        if (name.size() < 4) rt::raise(rt::err::InvalidProcedureCall);
        return name.left(name.size() - 4) + QStringLiteral(".xml");
    });
}

}  // namespace ReqServer::modQuillonClientUtils
