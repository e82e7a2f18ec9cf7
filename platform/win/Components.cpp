#include "platform/win/Components.h"

#include <atomic>

namespace win {
namespace {
std::atomic<ComponentSource> g_source{nullptr};
}  // namespace

ComponentId currentComponent() {
    const ComponentSource source = g_source.load();
    return source ? source() : nullptr;
}

ComponentSource setComponentSource(ComponentSource source) { return g_source.exchange(source); }

}  // namespace win
