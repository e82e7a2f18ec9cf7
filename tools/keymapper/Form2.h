#pragma once
// Form2: the macro list shown beside the Customize Keyboard dialog, to find the macro whose
// shortcut is to change: each row the picture of a toolbar button and its macro's name.
#include "platform/forms/Form.h"

namespace keymapper {

class Form2 : public forms::Form {
    Q_OBJECT
public:
    Form2();

private:
    void fitToText(QWidget& frame);
};

}  // namespace keymapper
