// The check of option values: each option with a rule, the box that asks for a value
// that passes, and the write-back of a corrected value (sent back to the server when the
// option is of her server profile).
#include "OptionRules.h"
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using settings::CheckRule;
using settings::kRules;
using settings::traceAt;
using trace::Procedure;

namespace {
const QString crlf = QStringLiteral("\r\n");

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
// stored). No box to show ends the asking with sValue unchanged and nothing written, so a
// check never waits on a box nobody can answer.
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
