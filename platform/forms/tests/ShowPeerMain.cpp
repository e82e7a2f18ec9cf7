// Shows one modeless form and answers through its exit code how it came up:
// 1 shown, 3 shown as an icon, 0 not shown.
#include "platform/forms/Form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::Form form;
    form.show();
    QApplication::processEvents();
    return (form.isVisible() ? 1 : 0) | (form.isMinimized() ? 2 : 0);
}
