/*
 * Looks up a parent's first element child by name in two stages: a short walk over its children,
 * then, if that neither hits nor reaches the end, a map of them all that serves later lookups
 * until it is cleared.
 */
#include "ChildIndex.h"

#include <cstring>

namespace xml::detail {
namespace {
// Children compared by name before their parent is indexed: a short list is walked as it is.
constexpr int kWalkedChildren = 16;

template <class Names>
pugi::xml_node named(const Names& names, const char* name) {
    const auto found = names.find(name);
    return found == names.end() ? pugi::xml_node() : pugi::xml_node(found->second);
}
}  // namespace

pugi::xml_node ChildIndex::firstChild(pugi::xml_node parent, const char* name) {
    if (!m_parents.empty())
        if (const auto indexed = m_parents.find(parent.internal_object()); indexed != m_parents.end())
            return named(indexed->second, name);
    pugi::xml_node child = parent.first_child();
    for (int walked = 0; child && walked < kWalkedChildren; child = child.next_sibling(), ++walked)
        if (std::strcmp(child.name(), name) == 0 && child.type() == pugi::node_element) return child;
    // The list ended within the walk, so the miss is final: 16 children stop here, 17 go on to be
    // indexed.
    if (!child) return {};
    Names& names = m_parents[parent.internal_object()];
    // try_emplace keeps the first of several children with one name, as the walk does.
    for (child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) names.try_emplace(child.name(), child.internal_object());
    return named(names, name);
}

}  // namespace xml::detail
