#pragma once
// The element children of a parent by name, for the steps of a path: a record's seventy
// fields are each found at once, not after up to seventy name comparisons. A parent is
// indexed once a step has looked through many of its children in vain. The index holds the
// parser's node addresses, so the document drops it whole whenever an element joins a
// parent, moves or is freed (a node made waits outside the tree, where no step starts).
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

namespace xml::detail {

class ChildIndex {
public:
    // The first element child of `parent` named `name`, or a null node.
    pugi::xml_node firstChild(pugi::xml_node parent, const char* name);
    void clear() {
        if (!m_parents.empty()) m_parents.clear();
    }

private:
    using Names = std::unordered_map<std::string_view, pugi::xml_node_struct*>;
    std::unordered_map<pugi::xml_node_struct*, Names> m_parents;
};

}  // namespace xml::detail
