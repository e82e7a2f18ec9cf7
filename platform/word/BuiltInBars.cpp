/*
 * Builds the built-in bars and links the record and stop buttons through their Click events. The
 * caller must keep the returned subscriptions, as the links last only as long as they do.
 */
#include "BuiltInBars.h"

#include "CommandBars.h"
#include "Dialogs.h"
#include "MacroEditor.h"
#include "RecordMacroDialog.h"

namespace word {

std::vector<com::Subscription> addBuiltInBars(CommandBars& bars, MacroEditorWindow& macroEditor) {
    std::vector<com::Subscription> actions;
    actions.push_back(addMenuBar(bars, macroEditor));
    const ControlPtr stop = bars.Add(QStringLiteral("Stop Recording"))->Controls().Add(1, QStringLiteral("Stop Recording"));
    stop->Enabled = false;
    const ControlPtr record =
        bars.Add(QStringLiteral("Visual Basic"))->Controls().Add(1, QStringLiteral("&Record New Macro..."));
    // A shared pointer held by the stop button's own Click handler would keep the button alive in
    // a cycle; with a weak one, a button that is gone is skipped.
    std::weak_ptr<CommandBarControl> stopButton = stop;
    actions.push_back(record->Click.subscribe([stopButton](ControlPtr, bool&) {
        if (runDialog(kRecordMacroDialog, showRecordMacroDialog) == -1)
            if (const auto button = stopButton.lock()) button->Enabled = true;
    }));
    actions.push_back(stop->Click.subscribe([stopButton](ControlPtr, bool&) {
        if (const auto button = stopButton.lock()) button->Enabled = false;
    }));
    return actions;
}

}  // namespace word
