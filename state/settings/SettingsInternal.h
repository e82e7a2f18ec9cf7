#pragma once
// Small helpers the settings store's files share.
#include "components/enums/TraceEnums.h"
#include "platform/xml/Dom.h"

#include <QString>
#include <QVariant>

namespace QNMTState::settings {

// The first child element of that name, or a null node. Names here come from the user
// (logins), so they are compared, never put into a path.
xml::Node childElement(const xml::Node& parent, const QString& name);
// The first `option` child of the tree whose child `child` has exactly this text.
xml::Node firstOptionWhere(const xml::Node& tree, const QString& child, const QString& text);
// Whether a file exists, hidden or not.
bool fileExists(const QString& path);
// Sets a file's attributes, raising the file error when the file cannot be reached.
void setAttributes(const QString& path, quint32 attributes);
// Moves a damaged option file aside as "<file>.bad", replacing an earlier copy.
void keepAside(const QString& path);
// The mini-dump level test the store's check and the dialog's checks share: numeric, 0 to 8.
bool bfnIsValidMiniDumpType(const QVariant& vValue);
void traceAt(TRACE_LEVEL level, const QString& source, const QString& message);

}  // namespace QNMTState::settings
