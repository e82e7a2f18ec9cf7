// CorrectionAdder: adds a list of AutoCorrect entries to the word processor, or deletes them.
// Started with a list file's path as its whole command line it imports that file and ends.
#include "Form1.h"

#include "shared/trace/Context.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    trace::Context component("CorrectionAdder", "CorrectionAdder");
    trace::ContextScope scope(component);
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    correctionadder::Form1 form;
    if (!form.Form_Load(arguments.join(QLatin1Char(' ')))) return 0;
    form.show();
    return application.exec();
}
