#pragma once
// The nesting bound of Limits.h on a tree already read: readers of untrusted text check
// it before they walk, copy or change the tree, since pugixml recurses on those.
#include <QtGlobal>
#include <pugixml.hpp>

namespace xml {

// The first element nested deeper than maxNestingDepth, or a null node. Each level takes
// at least a start and an end tag of seven bytes between them, so a text of fewer bytes
// cannot reach the bound and is not walked.
pugi::xml_node firstTooDeep(pugi::xml_document& tree, qsizetype textBytes);

}  // namespace xml
