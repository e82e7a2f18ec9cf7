// The typed properties of the legacy INI file (LegacyOptionTable.h) and their check.
#include "AccessorGuard.h"
#include "SettingsInternal.h"
#include "TypedValue.h"
#include "clsOptions.h"

#include "platform/runtime/Convert.h"

#include <QFileInfo>
#include <initializer_list>

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;
using typed::Conv;
using typed::Failure;
using typed::Validated;

namespace legacy {
// The extra tracing a table row asks for: CommPortTrace logs the new text in LetTyped, EntryTraces
// marks the start and end of GetTyped, and Plain adds nothing.
enum class Hook { Plain, CommPortTrace, EntryTraces };
}  // namespace legacy
using namespace legacy;

// Completes the type that clsOptions.h only declares, so the header needs none of the accessor
// machinery.
struct LegacyOptionRow : typed::AccessorRow<Failure, Hook> {
    QString source() const { return AccessorRow::source("clsOptions"); }
};

namespace {
// Gives each property its position in kLegacyRows. Both are expanded from QNMT_LEGACY_OPTIONS, so
// a property added to or moved in that table keeps its index and its row in step.
enum class Row {
#define QNMT_LEGACY_INDEX(Name, ...) Name,
    QNMT_LEGACY_OPTIONS(QNMT_LEGACY_INDEX)
#undef QNMT_LEGACY_INDEX
};
}  // namespace

// The inner braces fill the AccessorRow base by position, so the order here must match the order
// of its fields. Type and Acc are not stored; they matter only to the macros that define the
// methods.
#define QNMT_LEGACY_ROW(Name, Type, Acc, Option, Conversion, Valid, GetFail, LetFail, HookKind, Check) \
    LegacyOptionRow{{#Name, Option, Conv::Conversion, "", Validated::Valid, Failure::GetFail, Failure::LetFail, \
                     Hook::HookKind, Check}},
static const LegacyOptionRow kLegacyRows[] = {QNMT_LEGACY_OPTIONS(QNMT_LEGACY_ROW)};
#undef QNMT_LEGACY_ROW

// Reads the text, checks it and only then converts it. ValidateOption may replace the text with
// the user's answer, so converting earlier would return the rejected value.
QVariant clsOptions::GetTyped(const LegacyOptionRow& r) {
    Procedure proc(r.source());
    return typed::guarded(proc, r.getFailure, [&] {
        proc.step();
        if (r.hook == Hook::EntryTraces) traceAt(TRACE_LEVEL::tlHEAVYDEBUG, r.source(), QStringLiteral("Entering sub."));
        QString text = sfnGetOptionValue(r.option);
        if (r.validated != Validated::No) ValidateOption(r.option, r.nameText(), text);
        proc.step();
        const QVariant value = typed::fromText(r.conversion, text);
        if (r.hook == Hook::EntryTraces) traceAt(TRACE_LEVEL::tlHEAVYDEBUG, r.source(), QStringLiteral("Leaving sub."));
        return value;
    });
}

void clsOptions::LetTyped(const LegacyOptionRow& r, const QVariant& given) {
    Procedure proc(r.source());
    typed::guarded(proc, r.letFailure, [&] {
        proc.step();
        QVariant value = given;
        // A get checks a row with any Validated value but No, whereas a let checks only rows
        // marked GetLet.
        if (r.validated == Validated::GetLet) {
            QString text = typed::toText(r.conversion, value);
            ValidateOption(r.option, r.nameText(), text);
            proc.step();
            // Picks up a corrected answer. If 0 is given for an option that needs a positive
            // number and the user answers 5, ValidateOption has already written "5"; value becomes
            // 5 here and the write below stores the same text again.
            value = rt::CLng(text);  // the check works on a whole number
        }
        const QString text = typed::toText(r.conversion, value);
        if (r.hook == Hook::CommPortTrace)
            traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("Storing new COMPORT value: ") + text);
        proc.step();
        WriteOptionValue(r.option, text);
    });
}

// Row::Name picks the property's row at compile time, and the QVariant from GetTyped is turned
// into the declared type.
#define QNMT_DEFINE_Get(Name, Type) \
    Type clsOptions::Name() { return typed::fromVariant<Type>(GetTyped(kLegacyRows[std::size_t(Row::Name)])); }
#define QNMT_DEFINE_GetLet(Name, Type)                         \
    QNMT_DEFINE_Get(Name, Type) void clsOptions::set##Name(Type value) { \
        LetTyped(kLegacyRows[std::size_t(Row::Name)], typed::toVariant(value)); \
    }
// The Acc column selects the macro by token pasting: Get defines only the getter, GetLet the
// getter and the matching set method.
#define QNMT_DEFINE_OPTION(Name, Type, Acc, ...) QNMT_DEFINE_##Acc(Name, Type)
QNMT_LEGACY_OPTIONS(QNMT_DEFINE_OPTION)
#undef QNMT_DEFINE_OPTION
#undef QNMT_DEFINE_GetLet
#undef QNMT_DEFINE_Get

// ---- The check

namespace {
const QString crlf = QStringLiteral("\r\n");

// One check with the texts of its question. Only the Range kind uses low and high, both ends
// included.
struct LegacyRule {
    enum Kind { TrueOrFalse, PositiveNumber, MiniDumpLevel, Range } kind;
    const char* leadIn;
    const char* middle;
    const char* secondLine;
    const char* preset;
    qint16 low = 0;
    qint16 high = 0;
};

// Lets several option IDs share one rule. The initializer_list does not own its elements, so
// entries belong in a static table like the one below.
struct LegacyRuleEntry {
    std::initializer_list<qint32> options;
    LegacyRule rule;
};

// ValidateOption raises an error for an ID not listed here, so a property whose row asks for
// validation needs its ID in one of these lists. Each ID stands in one list only, and each has an
// INI key, which the write of a corrected value requires.
const LegacyRuleEntry kLegacyRules[] = {
    {{14, 23, 24, 26, 30, 31, 33, 37, 40, 41, 42, 43, 44, 45, 47, 48, 50, 129},
     {LegacyRule::TrueOrFalse, "The value of the ", " entry in the Quillon Options File is: ",
      "It must be either TRUE or FALSE.  Please enter one of these values below:", "TRUE"}},
    {{15, 16, 18, 19, 28, 29, 39, 49},
     {LegacyRule::PositiveNumber, "The current value of the ", " entry in the Quillon Options file is: ",
      "It must be a number above 0.  Please enter a number below:", ""}},
    {{38},
     {LegacyRule::MiniDumpLevel, "The current value of the ", " entry in the Quillon Options file is: ",
      "It must be a number between 0 and 7.  Please enter a number below:", ""}},
    {{17}, {LegacyRule::Range, "The value of the ", " entry is: ", "It must be between 0 and 4.  Please enter a valid value below:", "", 0, 4}},
    {{25, 34}, {LegacyRule::Range, "The value of the ", " entry is: ", "It must be between 0 and 3.  Please enter a valid value below:", "", 0, 3}},
    {{27}, {LegacyRule::Range, "The value of the ", " entry is: ", "It must be an integer between 0 and 3.  Please enter a valid value below:", "", 0, 3}},
    {{32}, {LegacyRule::Range, "The value of the ", " entry is: ", "It must be between 50 and 200.  Please enter a valid value below:", "", 50, 200}},
};


// TrueOrFalse ignores case, so "true" passes. PositiveNumber also refuses values above 32767,
// through bfnIsValidNumber. MiniDumpLevel compares as a double, so "7.5" fails. Range leaves the
// switch and is decided by the last line: for option 17 (0 to 4) "4" passes and "5" does not.
bool passesLegacy(const LegacyRule& rule, const QString& value) {
    switch (rule.kind) {
    case LegacyRule::TrueOrFalse: {
        const QString upper = value.toUpper();
        return upper == QStringLiteral("TRUE") || upper == QStringLiteral("FALSE");
    }
    case LegacyRule::PositiveNumber: return bfnIsValidPositiveNumber(value, false);
    case LegacyRule::MiniDumpLevel: {
        if (!rt::IsNumeric(value)) return false;
        const double level = rt::CDbl(value);
        return level >= 0 && level <= 7;
    }
    case LegacyRule::Range: break;
    }
    return rt::CInt(value) >= rule.low && rt::CInt(value) <= rule.high;
}
}  // namespace

void clsOptions::ValidateOption(qint32 eOptionType, const QString& sOptionName, QString& vValue) {
    Procedure proc(QStringLiteral("clsOptions.ValidateOption"));
    typed::guarded(proc, Failure::Box, [&] {
        proc.step();
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Entering sub. Option = ") + sOptionName);
        const LegacyRule* rule = settings::findRule(kLegacyRules, eOptionType);
        if (!rule) rt::raise(-1, QStringLiteral("Unexpected option passed to be validated: ") + sOptionName, proc.source());
        // Builds the question anew for the value it is given. For option 17 and the value 9 it
        // reads "The value of the", the option name, "entry is: 9", and on the next line the
        // allowed range.
        const auto prompt = [&](const QString& current) {
            return QString::fromLatin1(rule->leadIn) + sOptionName + QString::fromLatin1(rule->middle) + current + crlf +
                   QString::fromLatin1(rule->secondLine);
        };
        bool changed = false;
        proc.step();
        // askUntilValid gets vValue and changed by reference, so the caller sees a corrected text
        // through vValue.
        const bool passed = settings::askUntilValid([&](const QString& value) { return passesLegacy(*rule, value); },
                                                    prompt, QStringLiteral("Invalid Option Value"),
                                                    QString::fromLatin1(rule->preset),
                                                    QFileInfo(m_iniFile).absolutePath(), vValue, changed);
        // Both flags are needed: a value that passed at once is already what the caller holds and
        // is not written, and one that never passed must not reach the file.
        if (passed && changed) {
            proc.step();
            WriteOptionValue(eOptionType, vValue);
        }
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Leaving sub. Option = ") + sOptionName);
    });
}

}  // namespace QNMTState
