#pragma once
// Small helpers the settings store's files share.
#include "platform/xml/Dom.h"
#include "shared/enums/TraceEnums.h"

#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace QNMTState::settings {

// The first child element of that name, or a null node. Names here come from the user
// (logins), so they are compared, never put into a path.
xml::Node childElement(const xml::Node& parent, const QString& name);
// The first `option` child of the tree that the path "option[optionID=<id>]" selects: an
// `optionID` child whose text reads as the number. Found by a walk of the tree, as an
// option is read many times over.
xml::Node optionWithId(const xml::Node& tree, qint32 id);
// The first `option` child of the tree whose child `child` has exactly this text.
xml::Node firstOptionWhere(const xml::Node& tree, const QString& child, const QString& text);
// Whether a file exists, hidden or not.
bool fileExists(const QString& path);
// Sets a file's attributes, raising the file error when the file cannot be reached.
void setAttributes(const QString& path, quint32 attributes);
// The INI file shown normal around a read or write of it, and hidden again after; one hidden
// and writable already is left as it is, since the two settings would end where they began
// (each a marker file made or removed). A missing file fails here.
bool showNormal(const QString& path);
void hideAgain(const QString& path, bool shown);
// Moves a damaged option file aside as "<file>.bad", replacing an earlier copy.
void keepAside(const QString& path);
// The mini-dump level test the store's check and the dialog's checks share: numeric, 0 to 8.
bool bfnIsValidMiniDumpType(const QVariant& vValue);
// Asks in the input box while the value fails the test, the prompt made from the value
// as it stands; Cancel answers the empty text. True with the passing value in sValue
// (bChanged when an answer replaced it); false, sValue unchanged, when no box can be
// shown ("NoMsgBox.flg" in the application folder, or a service without boxes).
bool askUntilValid(const std::function<bool(const QString&)>& passes,
                   const std::function<QString(const QString&)>& promptFor, const QString& sTitle,
                   const QString& sPreset, const QString& sAppPath, QString& sValue, bool& bChanged);
// The rule of the first entry whose options hold the ID; null when none does.
template <class Entries>
auto findRule(const Entries& entries, qint32 eID) -> decltype(&std::begin(entries)->rule) {
    for (const auto& entry : entries)
        if (std::find(entry.options.begin(), entry.options.end(), eID) != entry.options.end()) return &entry.rule;
    return nullptr;
}
// Traces the INI file under the banner, one plain line per item (an item ends at a comma
// or a line's end; quotes around it are dropped); raises when the file cannot be opened.
void traceIniItems(const QString& path, const QString& source);
void traceAt(TRACE_LEVEL level, const QString& source, const QString& message);

}  // namespace QNMTState::settings
