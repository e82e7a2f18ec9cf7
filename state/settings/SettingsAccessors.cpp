// The typed option properties: every get reads the store, may have the text checked,
// and converts it; every let converts and writes through. The rows of
// SettingsAccessorTable.h say how each property departs from that.
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/trace/modAppTrace.h"

#include <type_traits>

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace accessor {
enum class Access { Get, GetLet };
enum class Conv { String, Boolean, Integer, Long, Double, Variant };
enum class Validated { No, Get, GetLet };
enum class Failure { Box, BoxNoReset, Raise, Log, None, Quiet };
enum class Hook {
    Plain,
    CommPortTrace,         // let: traces the new port first
    LocationIdOne,         // get: an empty text, or any error, gives "1"
    EntryTraces,           // get: traces entering and leaving
    PedalBounceBackEvent,  // let: tells the editor, then traces the value written
    EmptyIsFalse,          // get: an empty text is False, unchecked and unconverted
    ReadFailureTrue,       // get: a failed read is logged and gives True
    FillEmptyFalse,        // get: an empty text is first stored as "False"
    FillEmptyTrue,         // get: an empty text is first stored as "True"
    SValueTrace,           // get: traces the text read
    EmptyIs1500,           // get: an empty text gives 1500, traced
    ShortCutsTrace,        // get: traces the checked text
};
}  // namespace accessor
using namespace accessor;

struct SettingsAccessorRow {
    const char* name;
    qint32 option;
    Conv conversion;
    const char* readDefault;
    Validated validated;
    Failure getFailure;
    Failure letFailure;
    Hook hook;
    const char* checkName;  // empty: the property's name

    QString nameText() const { return QString::fromLatin1(*checkName ? checkName : name); }
    QString source() const { return QStringLiteral("clsSettings.") + QString::fromLatin1(name); }
};

#define QNMT_ACCESSOR_ROW(Name, Type, Acc, Option, Conversion, Default, Valid, GetFail, LetFail, HookKind, Check) \
    SettingsAccessorRow{#Name,           Option,          Conv::Conversion, Default,          \
                             Validated::Valid, Failure::GetFail, Failure::LetFail, Hook::HookKind, Check},

// The rows, in the table's order; a property finds its row by its position.
namespace {
enum class Row {
#define QNMT_ACCESSOR_INDEX(Name, ...) Name,
    QNMT_SETTINGS_ACCESSORS(QNMT_ACCESSOR_INDEX)
#undef QNMT_ACCESSOR_INDEX
};
}  // namespace

static const SettingsAccessorRow kRows[] = {QNMT_SETTINGS_ACCESSORS(QNMT_ACCESSOR_ROW)};
#undef QNMT_ACCESSOR_ROW

namespace {
const SettingsAccessorRow& row(Row r) { return kRows[std::size_t(r)]; }

QVariant convertText(Conv conversion, const QString& text) {
    switch (conversion) {
    case Conv::String: return text;
    case Conv::Variant: return QVariant(text);
    case Conv::Boolean: return rt::CBool(text);
    case Conv::Integer: return qint32(rt::CInt(text));
    case Conv::Long: return rt::CLng(text);
    case Conv::Double: return rt::CDbl(text);
    }
    return {};
}

QString textOf(Conv conversion, const QVariant& value) {
    switch (conversion) {
    case Conv::Boolean: return rt::CStr(value.toBool());
    case Conv::Integer:
    case Conv::Long: return rt::CStr(qint32(value.toInt()));
    case Conv::Double: return rt::CStr(value.toDouble());
    case Conv::String: return value.toString();
    case Conv::Variant: break;
    }
    if (!value.canConvert<QString>()) rt::raise(rt::err::TypeMismatch);
    return value.toString();
}

// Runs the body under the row's failure form.
template <class F>
auto guarded(Procedure& proc, Failure failure, F&& body) {
    switch (failure) {
    case Failure::Box: {
        // The default pointer comes back after the report, not before it.
        struct ResetAfterReport {
            bool failed = true;
            ~ResetAfterReport() {
                if (failed) forms::restoreDefaultPointer();
            }
        } reset;
        return proc.topLevel([&] {
            if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
                body();
                reset.failed = false;
            } else {
                auto value = body();
                reset.failed = false;
                return value;
            }
        });
    }
    case Failure::BoxNoReset: return proc.topLevel(body);
    case Failure::Raise: return proc.inner(body);
    case Failure::Log: return proc.logged(body, 2);
    case Failure::Quiet: return proc.ignoring(body);
    case Failure::None: break;
    }
    return body();
}

template <class T>
T fromVariant(const QVariant& value) {
    if constexpr (std::is_enum_v<T>) return static_cast<T>(value.toInt());
    else if constexpr (std::is_same_v<T, QVariant>) return value;
    else return value.value<T>();
}

template <class T>
QVariant toVariant(T value) {
    if constexpr (std::is_enum_v<T>) return qint32(value);
    else return QVariant::fromValue(value);
}
}  // namespace

QVariant clsSettings::ReadTyped(const SettingsAccessorRow& r, Procedure& proc) {
    proc.step();
    if (r.hook == Hook::EntryTraces) traceAt(TRACE_LEVEL::tlHEAVYDEBUG, r.source(), QStringLiteral("Entering sub."));
    QString text;
    if (r.hook == Hook::ReadFailureTrue) {
        try {
            text = sfnGetOptionValue(r.option, QString::fromLatin1(r.readDefault));
        } catch (const rt::Error& e) {
            modAppTrace::GlobalErrorsLog(r.source(), QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()), 2);
            return true;
        }
    } else {
        text = sfnGetOptionValue(r.option, QString::fromLatin1(r.readDefault));
    }
    switch (r.hook) {
    case Hook::LocationIdOne:
        if (text.isEmpty()) return QStringLiteral("1");
        break;
    case Hook::EmptyIsFalse:
        if (text.isEmpty()) return false;
        break;
    case Hook::FillEmptyFalse:
    case Hook::FillEmptyTrue:
        if (text.isEmpty()) {
            text = r.hook == Hook::FillEmptyTrue ? QStringLiteral("True") : QStringLiteral("False");
            proc.step();
            WriteOptionValue(r.option, text);
        }
        break;
    case Hook::SValueTrace: traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("SValue= ") + text); break;
    case Hook::EmptyIs1500:
        if (text.isEmpty()) {
            traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("No setting value found. Using default: 1500"));
            return 1500;
        }
        traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(),
                QStringLiteral("Max number of dictations shown in work queue grid is ") + text);
        break;
    default: break;
    }
    if (r.validated != Validated::No) {
        proc.step();
        ValidateOption(r.option, r.nameText(), text);
    }
    proc.step();
    QVariant value;
    if (r.hook == Hook::ReadFailureTrue) {
        try {
            value = convertText(r.conversion, text);
        } catch (...) {
            return false;  // a text that is no Boolean is no error here
        }
    } else {
        value = convertText(r.conversion, text);
    }
    if (r.hook == Hook::EntryTraces) traceAt(TRACE_LEVEL::tlHEAVYDEBUG, r.source(), QStringLiteral("Leaving sub."));
    if (r.hook == Hook::ShortCutsTrace)
        traceAt(TRACE_LEVEL::tlNORMALLOG, QStringLiteral("HideButtonsWithShortCuts"), QStringLiteral(" Hide short cuts = ") + text);
    return value;
}

void clsSettings::WriteTyped(const SettingsAccessorRow& r, const QVariant& given, Procedure& proc) {
    proc.step();
    QVariant value = given;
    if (r.validated == Validated::GetLet) {
        // The check works on text; an answer that is no number leaves the number given.
        QString text = textOf(r.conversion, value);
        ValidateOption(r.option, r.nameText(), text);
        try {
            value = convertText(r.conversion, text);
        } catch (...) {
        }
    }
    const QString text = textOf(r.conversion, value);
    if (r.hook == Hook::CommPortTrace)
        traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("Storing new COMPORT value: ") + text);
    proc.step();
    WriteOptionValue(r.option, text);
    if (r.hook == Hook::PedalBounceBackEvent) {
        proc.step();
        m_host.Fire_PedalBouncebackChange(value.toDouble());
        traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("Set to ") + text);
    }
}

QVariant clsSettings::GetTyped(const SettingsAccessorRow& r) {
    Procedure proc(m_host.context(), r.source());
    if (r.hook == Hook::LocationIdOne) {
        try {
            return ReadTyped(r, proc);
        } catch (...) {
            return QStringLiteral("1");
        }
    }
    const QVariant value = guarded(proc, r.getFailure, [&] { return ReadTyped(r, proc); });
    if (!value.isValid() && r.hook == Hook::EmptyIs1500) return -1;  // the failure's own answer
    return value;
}

void clsSettings::LetTyped(const SettingsAccessorRow& r, const QVariant& value) {
    Procedure proc(m_host.context(), r.source());
    guarded(proc, r.letFailure, [&] { WriteTyped(r, value, proc); });
}

#define QNMT_DEFINE_Get(Name, Type) \
    Type clsSettings::Name() { return fromVariant<Type>(GetTyped(row(Row::Name))); }
#define QNMT_DEFINE_GetLet(Name, Type) \
    QNMT_DEFINE_Get(Name, Type) void clsSettings::set##Name(Type value) { LetTyped(row(Row::Name), toVariant(value)); }
#define QNMT_DEFINE_ACCESSOR(Name, Type, Acc, ...) QNMT_DEFINE_##Acc(Name, Type)
QNMT_SETTINGS_ACCESSORS(QNMT_DEFINE_ACCESSOR)
#undef QNMT_DEFINE_ACCESSOR
#undef QNMT_DEFINE_GetLet
#undef QNMT_DEFINE_Get

LOGSHIPPER_SETTING clsSettings::LogShipperSetting() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.LogShipperSetting"));
    qint32 setting = 0;
    proc.topLevel([&] {
        proc.step();
        if (rt::CBool(sfnGetOptionValue(qint32(OPTION_TYPE::optLogShipperAtLogin), QString()))) setting = 1;
        proc.step();
        if (rt::CBool(sfnGetOptionValue(qint32(OPTION_TYPE::optLogShipperAtLogoff), QString()))) setting += 2;
    });
    return static_cast<LOGSHIPPER_SETTING>(setting);
}

bool clsSettings::EnabledForMTReview() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.EnabledForMTReview"));
    return proc.logged([&] {
        proc.step();
        const bool original = EnabledForMTReviewOriginal();
        const bool current = EnabledForMTReviewCurrent();
        return original || current;
    });
}

}  // namespace QNMTState
