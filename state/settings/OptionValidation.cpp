// The check of option values: each option with a rule, the box that asks for a value
// that passes, and the write-back of a corrected value (sent back to the server when the
// option is of her server profile).
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/modAppTrace.h"

#include <initializer_list>

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {
const QString crlf = QStringLiteral("\r\n");

struct CheckRule {
    enum Kind { PositiveNumber, NumberFromZero, TrueOrFalse, Range, MiniDumpLevel } kind;
    const char* title;
    const char* request;  // after the lead-in
    const char* preset;
    qint16 low = 0;
    qint16 high = 0;
};

const char* const kNumberTitle = "Invalid Quillon MT Option Value";
const char* const kRangeTitle = "Invalid Option Value";

struct RuleEntry {
    std::initializer_list<qint32> options;
    CheckRule rule;
};

const RuleEntry kRules[] = {
    {{13, 15, 16, 18, 19, 71, 102},
     {CheckRule::PositiveNumber, kNumberTitle,
      "a number above 0 and less than 32768.  Please enter a number below:", ""}},
    {{28, 29, 39, 49, 57, 84},
     {CheckRule::NumberFromZero, kNumberTitle,
      "a number which is 0 or above and less than 32768.  Please enter a number below:", ""}},
    {{14, 23, 24, 26, 30, 31, 33, 37, 40, 41, 42, 43, 44, 45, 47, 48, 50, 83, 98, 100, 101, 123, 126, 127, 128, 129},
     {CheckRule::TrueOrFalse, "Invalid  Quillon MT Option Value",
      "either TRUE or FALSE.  Please enter one of these values below:", "TRUE"}},
    {{17}, {CheckRule::Range, kRangeTitle, "between 0 and 4.  Please enter a valid value below:", "", 0, 4}},
    {{25, 34}, {CheckRule::Range, kRangeTitle, "between 0 and 3.  Please enter a valid value below:", "", 0, 3}},
    {{27}, {CheckRule::Range, kRangeTitle, "an integer between 0 and 3.  Please enter a valid value below:", "", 0, 3}},
    {{32}, {CheckRule::Range, kRangeTitle, "between 50 and 200.  Please enter a valid value below:", "", 50, 200}},
    {{38},
     {CheckRule::MiniDumpLevel, kNumberTitle, "a number between 0 and 8.  Please enter a number below:", ""}},
};


// A range rule meets a value that is no whole number as an error, not as a failure.
bool passes(const CheckRule& rule, const QString& value) {
    switch (rule.kind) {
    case CheckRule::PositiveNumber: return bfnIsValidPositiveNumber(value, false);
    case CheckRule::NumberFromZero: return bfnIsValidPositiveNumber(value, true);
    case CheckRule::TrueOrFalse: {
        const QString upper = value.toUpper();
        return upper == QStringLiteral("TRUE") || upper == QStringLiteral("FALSE");
    }
    case CheckRule::MiniDumpLevel: return settings::bfnIsValidMiniDumpType(value);
    case CheckRule::Range: break;
    }
    const qint16 number = rt::CInt(value);
    return number >= rule.low && number <= rule.high;
}

QString leadIn(const QString& name, const QString& value, bool fromDownload) {
    if (fromDownload)
        return QStringLiteral("The current value of the ") + name +
               QStringLiteral(" entry downloaded from the server is invalid: ") + value + QLatin1Char('.') + crlf +
               QStringLiteral("It must be ");
    return QStringLiteral("You have entered the value ") + value + QStringLiteral(" for the ") + name +
           QStringLiteral(" option.") + crlf + QStringLiteral("You must enter ");
}
}  // namespace

// True when the value passes (sValue then holds it; a corrected value from the server is
// stored). Cancel, or no box to show, ends the asking with sValue unchanged and nothing
// written, so a check never waits on a box nobody can answer.
bool clsSettings::CheckOptionValue(qint32 eID, const QString& sOptionName, QString& sValue,
                                   bool bCheckingFromDownload) {
    if (modAppTrace::MessageBoxesSuppressed()) return false;
    Procedure proc(QStringLiteral("clsSettings.EnsureOptionIsValid"));
    return proc.logged([&] {
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, QStringLiteral("clsSettings.ValidateOption"),
                QStringLiteral("Entering sub. Option = ") + sOptionName);
        const QString lead = leadIn(sOptionName, sValue, bCheckingFromDownload);
        const CheckRule* rule = settings::findRule(kRules, eID);
        if (!rule) {
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                    QStringLiteral("Unexpected option passed to be validated: ") + sOptionName);
            return true;
        }
        proc.step();
        bool changed = false;
        if (!settings::askUntilValid([&](const QString& value) { return passes(*rule, value); },
                                     [&](const QString&) { return lead + QString::fromLatin1(rule->request); },
                                     QString::fromLatin1(rule->title),
                                     QString::fromLatin1(rule->preset), m_host.AppPath(), sValue, changed))
            return false;
        if (bCheckingFromDownload && changed) {
            proc.step();
            WriteOptionValue(eID, sValue);
            // Her server profile keeps the correction only once it is sent: left to the
            // next change of another option, it may never go, and every login asks again.
            if (GetSettingSpec(eID).eSource == SettingSourceType::srcRoaming) m_host.PostSendOptions(false);
        }
        return true;
    });
}

QString clsSettings::EnsureOptionIsValid(qint32 eOptionType, const QString& sOptionName, const QString& vOptionValue,
                                         bool bCheckingFromDownload) {
    trace::ContextScope scope(m_host.context());
    QString value = vOptionValue;
    if (!CheckOptionValue(eOptionType, sOptionName, value, bCheckingFromDownload) || bCheckingFromDownload)
        return QString();
    return value;
}

void clsSettings::ValidateOption(qint32 eID, const QString& sOptionName, QString& sValue) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.ValidateOption"));
    forms::DefaultPointerOnError pointer;
    proc.topLevel([&] {
        proc.step();
        CheckOptionValue(eID, sOptionName, sValue, true);
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Leaving sub. Option = ") + sOptionName);
    });
}

}  // namespace QNMTState
