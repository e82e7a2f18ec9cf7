// CorrectionAdder: adds a list of AutoCorrect entries to the word processor, or deletes them.
// Started with a list file's path as its whole command line it imports that file and ends.
#include "Form1.h"

#include "platform/forms/WindowPlacement.h"
#include "shared/toolkit/Usage.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/trace/Context.h"
#include "shared/toolkit/HeadlessStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    const char* usage = "CorrectionAdder [<list file>]";
    // Usage and unknown switches are answered before QApplication exists, so neither needs a
    // display.
    if (toolkit::usageRequested(argc, argv,
                                "CorrectionAdder [<list file>]\n"
                                "With a list file's full path it imports that list and ends; without, it opens its window.\n"
                                "A list holds one entry a line: the abbreviation, a blank or TAB, and its replacement\n"
                                "(^b, ^i and ^u around it make it bold, italic or underlined)."))
        return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument("CorrectionAdder", bad, usage);
    // Has to come before QApplication is constructed, since Qt settles its platform there.
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::applicationFolderWritable(QStringLiteral("CorrectionAdder"))) return toolkit::kJobFailedCode;
    QApplication application(argc, argv);
    forms::installWindowPlacement();
    trace::Context component("CorrectionAdder", "CorrectionAdder");
    trace::ContextScope scope(component);
    QStringList arguments = application.arguments();
    // Qt lists the program's own name first.
    arguments.removeFirst();
    correctionadder::Form1 form;
    // The arguments are joined with blanks, so a path with single blanks works unquoted: "my" and
    // "list.txt" become "my list.txt". A false result ends the program without entering the event
    // loop.
    if (!form.Form_Load(arguments.join(QLatin1Char(' ')))) return form.exitCode();
    // Asked only when the window is to stay open; a finished batch run has already returned.
    if (!toolkit::windowCanShow(QStringLiteral("CorrectionAdder"))) return toolkit::kNoWindowCode;
    form.show();
    return application.exec();
}
