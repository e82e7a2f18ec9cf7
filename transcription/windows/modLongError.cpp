/*
 * Shows an error text in a modal form and returns once that form is closed.
 */
#include "modLongError.h"

#include "TranscriptionContext.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/frmLongError.h"
#include "shared/trace/Procedure.h"

#include <memory>

namespace modLongError {

void ShowLongError(const QString& text) {
    trace::Procedure proc(transcription::libraryContext(), QStringLiteral("modLongError.ShowLongError"));
    proc.logged([&] {
        proc.step();
        auto form = std::make_unique<frmLongError>();
        form->SetError(QStringLiteral("\r\n") + text);
        // exec blocks until the form closes, so the top-most state has to be set before it.
        ModWindowUtils::SetTopMost(form->hWnd(), true);
        proc.step();
        form->exec();
    });
}

}  // namespace modLongError
