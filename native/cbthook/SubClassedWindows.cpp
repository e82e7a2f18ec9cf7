#include "SubClassedWindows.h"

#include "CBTHookLibrary.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTCBTHook {
namespace {

const com::Registration windowEncapsulation(QLatin1String(kWindowEncapsulationProgId),
                                            QLatin1String(kWindowEncapsulationClassId),
                                            [] { return std::make_shared<clsWindowEncapsulation>(); });
const com::Registration subClassedWindows(QLatin1String(kSubClassedWindowsProgId),
                                          QLatin1String(kSubClassedWindowsClassId),
                                          [] { return std::make_shared<clsSubClassedWindows>(); });

QString keyOf(win::HWND hWnd) { return QString::number(hWnd); }

}  // namespace

trace::Context& threadWindowsComponent() {
    static trace::Context& context =
        trace::lastingContext(QStringLiteral("ThreadWindows"), QStringLiteral("QNMTCBTHook"));
    return context;
}

clsSubClassedWindows::clsSubClassedWindows() {
    trace::Procedure proc(threadWindowsComponent(), QStringLiteral("clsThreadWindows.Class_Initialize"));
    proc.inner([&] { m_colSubClassedWindow.emplace(); });
}

clsSubClassedWindows::~clsSubClassedWindows() {
    trace::Procedure proc(component(), QStringLiteral("clsSubClassedWindows.Class_Terminate"));
    proc.logged([&] { DestroyWindows(); });
}

const clsSubClassedWindows::Windows& clsSubClassedWindows::windows() const {
    if (!m_colSubClassedWindow) rt::raise(rt::err::ObjectNotSet);
    return *m_colSubClassedWindow;
}

void clsSubClassedWindows::DestroyWindows() {
    trace::Procedure proc(threadWindowsComponent(), QStringLiteral("clsThreadWindows.DestroyGenericWindows"));
    proc.inner([&] { m_colSubClassedWindow.reset(); });
}

qint32 clsSubClassedWindows::Count() const {
    trace::Procedure proc(threadWindowsComponent(), QStringLiteral("clsThreadWindows.NumWindows"));
    return proc.inner([&] { return windows().Count(); });
}

clsSubClassedWindows::Windows* clsSubClassedWindows::WindowsCollection() {
    trace::Procedure proc(component(), QStringLiteral("clsSubClassedWindows.WindowsCollection"));
    return proc.logged([&]() -> Windows* {
        windows();
        return &*m_colSubClassedWindow;
    });
}

std::shared_ptr<clsWindowEncapsulation> clsSubClassedWindows::WindowObject(const rt::CollectionIndex& Index) const {
    trace::Procedure proc(threadWindowsComponent(), QStringLiteral("clsThreadWindows.WindowObject"));
    return proc.inner([&] { return windows().Item(Index); });
}

std::shared_ptr<clsWindowEncapsulation> clsSubClassedWindows::Item(const rt::CollectionIndex& Index) const {
    trace::Procedure proc(threadWindowsComponent(), QStringLiteral("clsThreadWindows.Item"));
    return proc.inner([&] { return windows().Item(Index); });
}

std::vector<std::shared_ptr<clsWindowEncapsulation>> clsSubClassedWindows::NewEnum() const {
    trace::Procedure proc(threadWindowsComponent(), QStringLiteral("clsThreadWindows.NewEnum"));
    return proc.inner([&] {
        std::vector<std::shared_ptr<clsWindowEncapsulation>> out;
        for (const auto& window : windows()) out.push_back(window);
        return out;
    });
}

std::shared_ptr<clsWindowEncapsulation> clsSubClassedWindows::Add(win::HWND hWnd) {
    trace::Procedure proc(component(), QStringLiteral("clsSubClassedWindows.Add"));
    return proc.logged([&]() -> std::shared_ptr<clsWindowEncapsulation> {
        proc.step();
        auto window = com::create<clsWindowEncapsulation>(QLatin1String(kWindowEncapsulationProgId));
        const QString key = keyOf(hWnd);
        if (!m_colSubClassedWindow) rt::raise(rt::err::ObjectNotSet);
        auto& collection = *m_colSubClassedWindow;
        try {
            collection.Add(window, key);
        } catch (const rt::Error&) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Window ") + key + QStringLiteral(" is already in the list"));
            return nullptr;
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After adding window, attempting to find "
                                                               "m_colSubClassedWindow(\"") + key + QStringLiteral("\")"));
        std::shared_ptr<clsWindowEncapsulation> found;
        try {
            found = collection.Item(key);
        } catch (const rt::Error&) {
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After adding window, (objWindow Is Nothing) = ") +
                                                    (found ? QStringLiteral("False") : QStringLiteral("True")));
        return window;
    });
}

void clsSubClassedWindows::Remove(const rt::CollectionIndex& Index) {
    trace::Procedure proc(component(), QStringLiteral("clsSubClassedWindows.Remove"));
    proc.logged([&] {
        proc.step();
        if (!m_colSubClassedWindow) rt::raise(rt::err::ObjectNotSet);
        m_colSubClassedWindow->Remove(Index);
    });
}

}  // namespace QNMTCBTHook
