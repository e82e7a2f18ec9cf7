#include "clsStateOptions.h"

#include "state/settings/AccessorGuard.h"
#include "state/settings/clsSettings.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using trace::Procedure;

namespace {
typed::Failure failureForm(int failure) {
    // Box, BoxArrow, Log, Inner, Pass, as the row names them.
    static const typed::Failure forms[] = {typed::Failure::BoxNoReset, typed::Failure::Box, typed::Failure::Log,
                                           typed::Failure::Raise, typed::Failure::None};
    return forms[failure];
}

QString traced(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return rt::CStr(value.toBool());
    return value.toString();
}
}  // namespace

QVariant clsStateOptions::Forward(const char* name, Trace trace, Failure failure, const QVariant& noStore,
                                  const std::function<QVariant(clsSettings&)>& read) {
    if (!m_objOptions) return noStore;
    const QString source = QStringLiteral("clsStateMain.") + QString::fromLatin1(name);
    Procedure proc(m_host.context(), source);
    return typed::guarded(proc, failureForm(int(failure)), [&] {
        proc.step();
        if (trace == Trace::BeforeAfter)
            modAppTrace::GlobalTrace(source, QStringLiteral("Before retrieving value"), TRACE_LEVEL::tlHEAVYDEBUG);
        const QVariant value = read(*m_objOptions);
        if (trace == Trace::BeforeAfter)
            modAppTrace::GlobalTrace(source, QStringLiteral("After retrieving value"), TRACE_LEVEL::tlHEAVYDEBUG);
        if (trace == Trace::Value) modAppTrace::GlobalTrace(source, QStringLiteral(" = ") + traced(value));
        return value;
    });
}

void clsStateOptions::ForwardLet(const char* name, Failure failure, After after, const QVariant& value,
                                 const std::function<void(clsSettings&)>& write) {
    if (!m_objOptions) return;
    Procedure proc(m_host.context(), QStringLiteral("clsStateMain.") + QString::fromLatin1(name));
    typed::guarded(proc, failureForm(int(failure)), [&] {
        proc.step();
        write(*m_objOptions);
        proc.step();
        if (after == After::SendOptions) m_host.PostSendOptions(false);
        if (after == After::InfoURL) m_host.DatabaseInfoURLChanged(value.toString());
    });
}

// A row whose store property the store lacks (its accessor row left out) stops the build
// with the one message below, naming the row and the table the property needs its row in: the
// row's forwarding reads and writes the store only through templates made where it has it.
#define QNMT_STORE_PROPERTY(Name, Type, Access, Member, ...)                                                              \
    template <typename Store>                                                                                            \
    constexpr bool kStoreHas##Name = requires(Store& s) { s.Member(); };                                                 \
    static_assert(kStoreHas##Name<clsSettings>, "the row " #Name " of QNMT_STATE_OPTIONS (state/options/StateOptionTable.h) " \
                                                "forwards the store's property " #Member ", which needs its row in "       \
                                                "QNMT_SETTINGS_ACCESSORS (state/settings/SettingsAccessorTable.h)");       \
    template <typename Store>                                                                                            \
    QVariant read##Name(Store& s) {                                                                                      \
        return typed::toVariant(s.Member());                                                                             \
    }                                                                                                                    \
    template <typename Store, typename Value>                                                                            \
    void write##Name(Store& s, const Value& value) {                                                                     \
        s.set##Member(value);                                                                                            \
    }
namespace {
QNMT_STATE_OPTIONS(QNMT_STORE_PROPERTY)
}  // namespace
#undef QNMT_STORE_PROPERTY

#define QNMT_FORWARD_Get(Name, Type, Member, NoStore, TraceKind, Fail, AfterKind)                                 \
    Type clsStateOptions::Name() {                                                                                 \
        return typed::fromVariant<Type>(Forward(#Name, Trace::TraceKind, Failure::Fail, typed::toVariant<Type>(NoStore), \
                                                [](clsSettings& s) {                                               \
                                                    if constexpr (kStoreHas##Name<clsSettings>) return read##Name(s); \
                                                    else return QVariant();                                        \
                                                }));                                                               \
    }
#define QNMT_FORWARD_GetLet(Name, Type, Member, NoStore, TraceKind, Fail, AfterKind)   \
    QNMT_FORWARD_Get(Name, Type, Member, NoStore, TraceKind, Fail, AfterKind)          \
    void clsStateOptions::set##Name(Type value) {                                      \
        ForwardLet(#Name, Failure::Fail, After::AfterKind, typed::toVariant(value),    \
                   [&](clsSettings& s) {                                               \
                       if constexpr (kStoreHas##Name<clsSettings>) write##Name(s, value); \
                   });                                                                 \
    }
#define QNMT_FORWARD(Name, Type, Access, ...) QNMT_FORWARD_##Access(Name, Type, __VA_ARGS__)
QNMT_STATE_OPTIONS(QNMT_FORWARD)
#undef QNMT_FORWARD
#undef QNMT_FORWARD_GetLet
#undef QNMT_FORWARD_Get

bool clsStateOptions::OfflineProfileExists() { return m_objOptions && m_objOptions->OfflineProfileExists(); }

bool clsStateOptions::LoadOfflineProfile() {
    if (!m_objOptions) return false;
    Procedure proc(m_host.context(), QStringLiteral("clsStateMain.LoadOfflineProfile"));
    return proc.logged([&] {
        proc.step();
        m_objOptions->LoadLastDownloadedOptions();
        return true;
    });
}

}  // namespace QNMTState
