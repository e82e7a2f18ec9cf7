#pragma once
// The word processor's own command bars that callers reach by name: first the menu bar
// (MacroEditor.h), then "Visual Basic" with "&Record New Macro..." (the Record Macro
// dialog; OK starts a recording) and "Stop Recording" with its button, enabled while a
// recording runs.
#include "platform/com/Events.h"

#include <vector>

namespace word {

class CommandBars;
class MacroEditorWindow;

constexpr qint32 kRecordMacroDialog = 214;

// Adds the bars; their own actions stay subscribed while the subscriptions live.
std::vector<com::Subscription> addBuiltInBars(CommandBars& bars, MacroEditorWindow& macroEditor);

}  // namespace word
