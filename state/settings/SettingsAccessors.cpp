// The typed option properties: every get reads the store, may have the text checked,
// and converts it; every let converts and writes through. The rows of
// SettingsAccessorTable.h say how each property departs from that.
#include "AccessorGuard.h"
#include "SettingsInternal.h"
#include "TypedValue.h"
#include "clsSettings.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/trace/modAppTrace.h"

#include <algorithm>

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace accessor {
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
    EmptyIsTrueText,       // get: an empty text is checked and converted as "TRUE"
    FailureIsTrueStored,   // get: a text that cannot be read or converted gives True, stored
    InstructionTrace,      // get: traces the text read
    InstructionTraceEmptyZero,  // get: traces the text read; an empty text is 0
    DisplayAudioDialogEvent,    // let: tells the editor once written
    ReleaseNotePair,       // the general value and the login's own: the login's is read first
    GraceCounter,          // get: a text that is no number is 0, stored
    WordZoomLimits,        // let: a zoom outside 25 to 500 is told, traced and clamped
};
}  // namespace accessor
using namespace accessor;
using typed::Conv;
using typed::Validated;
using typed::Failure;
using typed::guarded;
using typed::fromVariant;
using typed::toVariant;

struct SettingsAccessorRow : typed::AccessorRow<Failure, Hook> {
    QString source() const { return AccessorRow::source("clsSettings"); }
};

#define QNMT_ACCESSOR_ROW(Name, Type, Acc, Option, Conversion, Default, Valid, GetFail, LetFail, HookKind, Check, Forwarding) \
    SettingsAccessorRow{{#Name, Option, Conv::Conversion, Default, Validated::Valid, Failure::GetFail, \
                         Failure::LetFail, Hook::HookKind, Check}},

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

}  // namespace

namespace {
// The login's own copy of a general release-note option.
qint32 loginPartner(qint32 eGeneral) {
    return eGeneral == qint32(OPTION_TYPE::optShowReleaseNotes) ? qint32(OPTION_TYPE::optShowReleaseNotesToThisLogin)
                                                                 : qint32(OPTION_TYPE::optReleaseNoteVersionForThisLogin);
}
}  // namespace

// A login without a value of its own takes the general one, which is then stored for it.
// The general text was read already (sGeneral); the login's is read first all the same.
QVariant clsSettings::ReadReleaseNotePair(const SettingsAccessorRow& r, const QString& sGeneral) {
    if (r.conversion == Conv::String) {
        const QString own = ReleaseNoteVersionForThisLogin();
        if (!own.trimmed().isEmpty()) return own;
        setReleaseNoteVersionForThisLogin(sGeneral);
        return sGeneral;
    }
    const QString unreadable = QStringLiteral("Unable to retrieve boolean value from ShowReleaseNotesToThisLogin");
    // A login's first session has no value of its own yet: it is seeded, which is no error.
    const bool seeded =
        !sfnGetOptionValue(qint32(OPTION_TYPE::optShowReleaseNotesToThisLogin)).trimmed().isEmpty();
    try {
        if (seeded) return ShowReleaseNotesToThisLogin();
    } catch (...) {
        modAppTrace::GlobalErrorsLog(r.source(), unreadable, 2);
    }
    bool general = true;
    try {
        general = rt::CBool(sGeneral);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(r.source(), unreadable, 2);
    }
    setShowReleaseNotesToThisLogin(general);
    return general;
}

qint16 clsSettings::ClampedZoom(qint16 iZoom, Procedure& proc) {
    const auto tell = [&](const char* text) {
        modAppTrace::MsgBox(QString::fromLatin1(text), prompt::style::OKOnly | prompt::style::SystemModal, QString(), 3);
    };
    proc.step();
    if (iZoom > 500) {
        tell("The maximum zoom value for QuillonMT is 500%.");
        traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                QStringLiteral("Value too high (%1). Setting to 500").arg(iZoom));
        return 500;
    }
    if (iZoom < 25) {
        tell("The minimum zoom value for QuillonMT is 25%.");
        traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("Value too low (%1). Setting to 25").arg(iZoom));
        return 25;
    }
    return iZoom;
}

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
    if (r.hook == Hook::ReleaseNotePair) return ReadReleaseNotePair(r, text);
    switch (r.hook) {
    case Hook::GraceCounter:
        if (!rt::IsNumeric(text.trimmed())) {
            proc.step();
            WriteOptionValue(r.option, QStringLiteral("0"));
            return 0;
        }
        break;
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
    case Hook::EmptyIsTrueText:
        if (text.isEmpty()) text = QStringLiteral("TRUE");
        break;
    case Hook::InstructionTrace:
    case Hook::InstructionTraceEmptyZero:
        traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("sValue ") + text);
        if (text.isEmpty() && r.hook == Hook::InstructionTraceEmptyZero) return 0;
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
            value = typed::fromText(r.conversion, text);
        } catch (...) {
            return false;  // a text that is no Boolean is no error here
        }
    } else {
        value = typed::fromText(r.conversion, text);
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
        QString text = typed::toText(r.conversion, value);
        ValidateOption(r.option, r.nameText(), text);
        try {
            value = typed::fromText(r.conversion, text);
        } catch (...) {
        }
    }
    if (r.hook == Hook::WordZoomLimits) value = ClampedZoom(qint16(value.toInt()), proc);
    const QString text = typed::toText(r.conversion, value);
    if (r.hook == Hook::CommPortTrace)
        traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("Storing new COMPORT value: ") + text);
    proc.step();
    WriteOptionValue(r.option, text);
    if (r.hook == Hook::PedalBounceBackEvent) {
        proc.step();
        m_host.Fire_PedalBouncebackChange(value.toDouble());
        traceAt(TRACE_LEVEL::tlNORMALLOG, r.source(), QStringLiteral("Set to ") + text);
    }
    if (r.hook == Hook::ReleaseNotePair) WriteOptionValue(loginPartner(r.option), text);
    if (r.hook == Hook::DisplayAudioDialogEvent) m_host.Fire_NewDisplayAudioSetting(value.toBool());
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
    if (r.hook == Hook::FailureIsTrueStored) {
        try {
            return ReadTyped(r, proc);
        } catch (...) {
            proc.ignoring([&] { WriteOptionValue(r.option, QStringLiteral("True")); });
            return true;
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

QString clsSettings::sfnGetCheckedOptionValue(qint32 eOptionType, const QString& sDefault) {
    QString text = sfnGetOptionValue(eOptionType);
    if (text.isEmpty()) return sDefault;
    const auto checked = std::find_if(std::begin(kRows), std::end(kRows), [&](const SettingsAccessorRow& r) {
        return r.option == eOptionType && r.validated != Validated::No;
    });
    if (checked != std::end(kRows)) ValidateOption(eOptionType, checked->nameText(), text);
    return text;
}

LOGSHIPPER_SETTING clsSettings::LogShipperSetting() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.LogShipperSetting"));
    qint32 setting = 0;
    proc.topLevel([&] {
        proc.step();
        if (rt::CBool(sfnGetOptionValue(qint32(OPTION_TYPE::optLogShipperAtLogin), QStringLiteral("False")))) setting = 1;
        proc.step();
        if (rt::CBool(sfnGetOptionValue(qint32(OPTION_TYPE::optLogShipperAtLogoff), QStringLiteral("False")))) setting += 2;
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
