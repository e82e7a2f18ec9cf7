#pragma once
// The one way a header value goes back to the text saved before its first change.
#include "platform/xml/Dom.h"

#include <QString>

namespace modHeaderNodes {

// When the element holds the saved child: its text goes into the value child, the saved
// child is removed, and the value before is handed back. False when nothing was saved.
bool RestoreSaved(const xml::Node& element, const QString& savedChild, const QString& valueChild, QString* before = nullptr);

}  // namespace modHeaderNodes
