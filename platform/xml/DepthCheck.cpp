/*
 * Walks a parsed tree in document order, without recursion, up to the first element past the
 * nesting bound.
 */
#include "DepthCheck.h"

#include "Limits.h"

namespace xml {

pugi::xml_node firstTooDeep(pugi::xml_document& tree, qsizetype textBytes) {
    if (textBytes < 7 * qsizetype(maxNestingDepth)) return {};
    struct DepthCheck : pugi::xml_tree_walker {
        pugi::xml_node deep;
        bool for_each(pugi::xml_node& node) override {
            // The document's children are at depth 0.
            if (depth() < maxNestingDepth || node.type() != pugi::node_element) return true;
            // Counting from 0, depth maxNestingDepth is level maxNestingDepth + 1; returning false
            // ends the walk.
            deep = node;
            return false;
        }
    } check;
    tree.traverse(check);
    return check.deep;
}

}  // namespace xml
