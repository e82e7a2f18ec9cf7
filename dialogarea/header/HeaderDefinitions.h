#pragma once
// The value rules of the institution's header definitions file, for every reader of its
// headers, frames, fields and columns.
#include "platform/xml/Dom.h"

#include <QString>

namespace modHeaderDefinitions {

// The root of the file.
inline const QString kRootName = QStringLiteral("InfoResponse");
// A 16-bit integer child: absent, empty or non-numeric is a type mismatch, out of range an overflow.
qint16 Integer(const xml::Node& node, const QString& child);
// "Y" in any case is yes, other text no, absent or empty the default.
bool Flag(const xml::Node& node, const QString& child, bool defaultValue);
// A width: absent or empty gives the default; non-numeric text is logged and gives the default.
qint16 Width(const xml::Node& node, const QString& child, qint16 defaultValue);

}  // namespace modHeaderDefinitions
