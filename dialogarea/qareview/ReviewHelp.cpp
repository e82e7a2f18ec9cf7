/*
 * Binds a widget's help key to a handler that looks up the help context and the owning window when
 * the key is pressed, not at binding.
 */
#include "ReviewHelp.h"

#include "platform/win/Types.h"
#include "shared/editorutil/HelpWindow.h"
#include "shared/trace/Procedure.h"

#include <QWidget>

namespace qareview {

void BindReviewHelp(QWidget& widget) {
    modHelpFile::BindHelpKey(widget, [&widget] {
        trace::Procedure proc(QStringLiteral("qareview.BindReviewHelp"));
        proc.logged([&] {
            QString helpFile;
            modHelpFile::ShowHelp(win::HWND(widget.window()->winId()), modHelpFile::HelpContextOf(widget), helpFile);
        });
    });
}

}  // namespace qareview
