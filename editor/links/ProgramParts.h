#pragma once
// The editor's own objects as the program makes them for its main window: the document
// object over the state object's state manager, reaching the work flow and the dialog area
// through the forwarders the program holds from before either exists, with the MT-instruction
// files; the header area's dialog controller; the work flow over both. The state object is the
// caller's (the program makes it through its class factory).
#include "editor/session/EditorLinks.h"

#include <memory>

namespace editor {

class DialogAreaForwarder;
class WorkFlowForwarder;
class frmContainer;

// The window is the one the parts are made for, once it exists; the state object it holds
// must be the client session (error 91).
void addProgramParts(EditorParts& parts, const std::unique_ptr<frmContainer>& container, WorkFlowForwarder& workFlow,
                     DialogAreaForwarder& dialogs);

}  // namespace editor
