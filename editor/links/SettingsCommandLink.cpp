/*
 * Reads the command-row settings that come from the state object itself: the interface choices
 * from its console settings, the two shortcut options from the user's profile through
 * loadedOption, and the transcriptionist directly.
 */
#include "SettingsCommandLink.h"

#include "state/core/clsStateMain.h"

namespace editor {

qint32 SettingsCommandLink::TemplateInterface() { return qint32(m_state.AppConsoleSettings()->TemplateInterface()); }
qint32 SettingsCommandLink::CCListInterface() { return qint32(m_state.AppConsoleSettings()->CCListInterface()); }
bool SettingsCommandLink::CreateHasShortCut() { return loadedOption(m_state, &QNMTState::clsSettings::CreateHasShortcut); }
bool SettingsCommandLink::SplitHasShortCut() { return loadedOption(m_state, &QNMTState::clsSettings::SplitHasShortcut); }
QString SettingsCommandLink::Transcriptionist() { return m_state.Transcriptionist(); }

}  // namespace editor
