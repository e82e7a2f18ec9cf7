// Dates typed by users or sent by the server: range checks, durations, time zones.
#include "modQuillonClientUtils.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace modQuillonClientUtils {
namespace {

// Abbreviations removed before the text is read again; the second group only when the
// first did not give a date. Order matters: an earlier key may cut a later one apart.
const char* const commonZones[] = {"AKDT", "CDT", "EDT", "EST", "GMT", "MDT", "PDT", "PST", "HST", "UTC"};
// Keys that contain a shorter key must stay ahead of it: "AMST" stands before "MST" and "LINT"
// before "NT". With "NT" moved to the front, "LINT" would leave "LI" in the text.
const char* const otherZones[] = {
    "ACDT", "ACST", "ACT",  "ADT",   "AEDT", "AEST", "AFT",  "AKST", "AMST", "AMT",  "ART",  "AST",  "AWDT", "AWST",
    "AZOST", "AZT", "BDT",  "BIOT",  "BIT",  "BOT",  "BRT",  "BST",  "BTT",  "CAT",  "CCT",  "CEDT", "CEST", "CET",
    "CHAST", "ChST", "CIST", "CKT",  "CLST", "CLT",  "COST", "COT",  "CST",  "CUT",  "CVT",  "CXT",  "DFT",  "DST",
    "EAST", "EAT",  "ECT",  "EEDT",  "EEST", "EET",  "FJT",  "FKST", "GALT", "GET",  "GFT",  "GILT", "GIT",  "GST",
    "GYT",  "HADT", "HAST", "HKT",   "HMT",  "IRKT", "IRST", "IST",  "JST",  "KRAT", "KST",  "LHST", "LINT", "MAGT",
    "MIT",  "MSD",  "MSK",  "MST",   "MUT",  "NDT",  "NFT",  "NPT",  "NST",  "NT",   "OMST", "PETT", "PHOT", "PKT",
    "RET",  "SAMT", "SAST", "SBT",   "SCT",  "SLT",  "SST",  "TAHT", "THA",  "UYST", "UYT",  "VET",  "VLAT", "WAT",
    "WEDT", "WEST", "WST"};

// Deletes every occurrence of each key, in array order and with exact case. Only the letters go:
// "10:00 PST" keeps the blank before the zone.
template <std::size_t N>
void removeAll(QString& text, const char* const (&keys)[N]) {
    for (const char* key : keys) text.remove(QLatin1String(key), Qt::CaseSensitive);
}

}  // namespace

// The accepted days run from 1/1/1990 up to and including tomorrow. The result starts as true and
// only a failed comparison clears it, so test the text with rt::IsDate first, as sfnDateRangeCheck
// does.
bool bfnValidateYearDateRange(const QString& date) {
    Procedure proc("modQuillonClientUtils.bfnValidateYearDateRange");
    bool valid = true;
    proc.topLevel([&] {
        proc.step();
        const QDateTime value = rt::CDate(date);
        const QDateTime tomorrow = rt::DateAdd(QStringLiteral("d"), 1, rt::Now());
        // The difference counts days from value to tomorrow, so it turns negative only when value
        // lies after tomorrow.
        if (rt::DateDiff(QStringLiteral("d"), value, tomorrow) < 0) valid = false;
        proc.step();
        if (rt::DateDiff(QStringLiteral("d"), value, rt::CDate(QStringLiteral("1/1/1990"))) > 0) valid = false;
    });
    return valid;
}

// Returns the message for the first rule broken, or an empty string when the range is acceptable.
// The order matters: both texts must be known to be dates before the range check and the
// comparison convert them.
QString sfnDateRangeCheck(const QString& startDate, const QString& endDate) {
    Procedure proc("modQuillonClientUtils.sfnDateRangeCheck");
    return proc.inner([&]() -> QString {
        proc.step();
        if (!rt::IsDate(startDate)) return startDate + QStringLiteral(" is not a valid date.");
        if (!rt::IsDate(endDate)) return endDate + QStringLiteral(" is not a valid date.");
        const QString outOfRange = QStringLiteral(" should not be less than 1/1/1990 or greater than the current date.");
        if (!bfnValidateYearDateRange(startDate)) return startDate + outOfRange;
        if (!bfnValidateYearDateRange(endDate)) return endDate + outOfRange;
        proc.step();
        // Only the days are compared, so a start at 17:00 and an end at 08:00 on the same day
        // pass.
        if (rt::DateValue(startDate) > rt::DateValue(endDate)) return startDate + QStringLiteral(" is later than ") + endDate;
        return QString();
    });
}

double dfnHoursFromSeconds(qint32 seconds, QString& display) {
    Procedure proc("modQuillonClientUtils.dfnHoursFromSeconds");
    return proc.inner([&] {
        proc.step();
        // Each unit is taken out of what the larger one leaves: 3725 seconds give 1 hour, 2
        // minutes and 5 seconds, shown as "01:02:05". Hours do not wrap at a day, so 90000 seconds
        // show as "25:00:00".
        const qint32 hours = seconds / 3600;
        const qint32 minutes = (seconds - hours * 3600) / 60;
        const qint32 rest = seconds - hours * 3600 - minutes * 60;
        const QString twoDigits = QStringLiteral("00");
        display = rt::Format(hours, twoDigits) + QLatin1Char(':') + rt::Format(minutes, twoDigits) + QLatin1Char(':') +
                  rt::Format(rest, twoDigits);
        // Dividing by 60.0 keeps the fraction that integer division would drop: 3725 seconds
        // return about 1.0347.
        return hours + (minutes + rest / 60.0) / 60.0;
    });
}

QString sfnRemoveTimeZone(const QString& dateTime) {
    Procedure proc("modQuillonClientUtils.sfnRemoveTimeZone");
    QString text = dateTime;
    proc.logged([&] {
        proc.step();
        const TRACE_LEVEL heavy = TRACE_LEVEL::tlHEAVYDEBUG;
        // Text that already reads as a date is returned untouched, so no letters are cut from it;
        // so is text shorter than three characters.
        if (rt::IsDate(text) || text.size() < 3) {
            GlobalTrace(proc.source(), QStringLiteral("Date does not contain timezone"), heavy);
            return;
        }
        GlobalTrace(proc.source(), QStringLiteral("Removing time zones from ") + text, heavy);
        removeAll(text, commonZones);
        // The longer list is tried only if the text still is no date, which limits accidental
        // cuts. The result is not checked again, so a caller may get back text that still is not a
        // date.
        if (!rt::IsDate(text)) removeAll(text, otherZones);
        GlobalTrace(proc.source(), QStringLiteral("Done. Returning: ") + text, heavy);
    });
    return text;
}

}  // namespace modQuillonClientUtils
