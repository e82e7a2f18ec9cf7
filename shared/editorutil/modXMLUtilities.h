#pragma once
// modXMLUtilities: free functions over single nodes for the header machinery.
#include "platform/xml/Dom.h"

#include <QString>

namespace modXMLUtilities {

QString ChildNodeValue(const xml::Node& node, const QString& path);
QString NodeText(const xml::Node& node);
void SetChildNodeValue(const xml::Node& node, const QString& path, const QString& value);
// The first match of the path under the node; when none matches and creation is asked,
// a new element named by the path text, appended to the node.
xml::Node GetChildNode(xml::Node node, const QString& path, bool createIfMissing);
// True exactly for "Y" in any case; the default for an empty text.
bool BoolFromYN(const QString& text, bool defaultValue);
bool BoolFromYNNode(const xml::Node& node, const QString& path, bool defaultValue);

}  // namespace modXMLUtilities
