#pragma once
// frmHangDump: the top-most notice shown while hang dumps are written. It is shown only
// where the program has a window system (a QApplication); elsewhere its lines are traced alone.
#include "platform/forms/Form.h"

namespace NorvaneDbg {

class frmHangDump : public forms::Form {
    Q_OBJECT
public:
    frmHangDump();
    // The argument is not used.
    void Init(bool calledInternally);
    void Form_Unload();

    forms::Control& Label1;
};

}  // namespace NorvaneDbg
