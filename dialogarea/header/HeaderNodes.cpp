/*
 * Puts a saved text back into an element's value child and drops the saved copy, so a second call
 * finds nothing to restore.
 */
#include "HeaderNodes.h"

#include "shared/editorutil/modXMLUtilities.h"

namespace modHeaderNodes {

bool RestoreSaved(const xml::Node& element, const QString& savedChild, const QString& valueChild, QString* before) {
    const xml::Node saved = element.selectSingleNode(savedChild);
    if (saved.isNull()) return false;
    // Read before the overwrite below, which would lose it.
    if (before) *before = modXMLUtilities::ChildNodeValue(element, valueChild);
    modXMLUtilities::SetChildNodeValue(element, valueChild, saved.text());
    xml::Node parent = element;
    parent.removeChild(saved);
    return true;
}

}  // namespace modHeaderNodes
