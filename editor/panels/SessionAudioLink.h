#pragma once
// The audio panel's session over the transcription session of the loaded document
// (cQuillon), with its word-alignment list and highlight. The main window hands the panel
// one of these in Setup.
#include "editor/panels/PanelLinks.h"

class cQuillon;

namespace editor::panels {

std::shared_ptr<AudioSession> SessionAudioLink(std::shared_ptr<::cQuillon> session);

}  // namespace editor::panels
