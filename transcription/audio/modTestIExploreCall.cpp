/*
 * Opens the address in kHomePage in the web browser, asking for a maximized window; the launch
 * runs inside the trace procedure's top-level wrapper, under the library's trace context.
 */
#include "modTestIExploreCall.h"

#include "platform/forms/MousePointer.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

namespace modTestIExploreCall {

void ViewNorvaneDotCom() {
    trace::Procedure proc(transcription::libraryContext(), QStringLiteral("modTestIExploreCall.ViewNorvaneDotCom"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        constexpr qint32 maximized = 3;
        modShellExecute::LaunchBrowser(QString::fromLatin1(kHomePage), maximized);
    });
}

}  // namespace modTestIExploreCall
