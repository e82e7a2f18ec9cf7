/*
 * Holds two process-wide function pointers, null until installed: one tells which component runs,
 * the other enters a component.
 */
#include "platform/win/Components.h"

#include <atomic>

namespace win {
namespace {
std::atomic<ComponentSource> g_source{nullptr};
std::atomic<ComponentEntry> g_entry{nullptr};
}  // namespace

ComponentId currentComponent() {
    const ComponentSource source = g_source.load();
    return source ? source() : nullptr;
}

ComponentSource setComponentSource(ComponentSource source) { return g_source.exchange(source); }
ComponentEntry setComponentEntry(ComponentEntry entry) { return g_entry.exchange(entry); }

// The entry is kept in the scope, so the destructor goes back through the same function even if
// another was installed meanwhile.
ComponentScope::ComponentScope(ComponentId component) : m_entry(g_entry.load()) {
    if (m_entry) m_previous = m_entry(component);
}

ComponentScope::~ComponentScope() {
    if (m_entry) m_entry(m_previous);
}

}  // namespace win
