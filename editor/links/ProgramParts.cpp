#include "ProgramParts.h"

#include "DialogAreaForwarder.h"
#include "DialogAreaLink.h"
#include "DocumentObjectLink.h"
#include "MTInstructionFiles.h"
#include "QueueObjectLink.h"
#include "StateMainLink.h"

#include "editor/mainwindow/frmContainer.h"
#include "platform/runtime/Error.h"

namespace editor {

void addProgramParts(EditorParts& parts, const std::unique_ptr<frmContainer>& container, WorkFlowForwarder& workFlow,
                     DialogAreaForwarder& dialogs) {
    parts.makeDocument = [&]() -> std::shared_ptr<DocumentLink> {
        auto* state = dynamic_cast<StateMainLink*>(container->StateObject());
        if (!state) rt::raise(91, rt::standardErrorText(91));
        StateManager* manager = &state->Manager();
        DocumentServices services{container->DocumentHosting(manager), workFlow, dialogs, state->SessionSettingsObject()};
        services.newInstructionSource = [] { return std::make_shared<MTInstructionFiles>(); };
        return std::make_shared<DocumentObjectLink>(std::move(services), manager);
    };
    parts.makeController = [&]() -> std::shared_ptr<DialogControllerLink> {
        return std::make_shared<DialogAreaLink>(*container, &dialogs);
    };
    parts.makeQueue = [&]() -> std::shared_ptr<QueueLink> { return makeContainerQueue(*container, workFlow, &dialogs); };
}

}  // namespace editor
