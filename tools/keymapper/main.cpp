// KeyMapper: changes the shortcuts of the shortcut template's macros and carries changed
// shortcuts over into a new release.
#include "Form1.h"

#include "platform/forms/WindowPlacement.h"
#include "shared/editorutil/HelpWindow.h"
#include "shared/toolkit/Usage.h"
#include "shared/trace/Context.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>

// The usage request is tested before the argument count, so that asking for help is not refused as
// an unknown argument.
int main(int argc, char** argv) {
    if (toolkit::usageRequested(argc, argv,
                                "KeyMapper\n"
                                "Takes no switches: it opens its window, whose \"Change Shortcuts\" edits the shortcut\n"
                                "template's keys and \"Import Saved ShortCuts\" carries saved ones into a new release."))
        return 0;
    if (argc > 1) return toolkit::unknownArgument("KeyMapper", argv[1], "KeyMapper, with no arguments");
    // The display is settled before QApplication exists, because its constructor picks the
    // platform plugin and ends the process, without returning, when none can be loaded.
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::windowCanShow(QStringLiteral("KeyMapper"))) return toolkit::kNoWindowCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    modHelpFile::installWindowHelp();
    trace::Context component("KeyMapper", "KeyMapper");
    // Declared after the context and before the form, so on leaving main the form goes first, then
    // the scope, then the context they use.
    trace::ContextScope scope(component);
    keymapper::Form1 form(component);
    form.Form_Load();
    form.show();
    return application.exec();
}
