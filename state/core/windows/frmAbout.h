#pragma once
// "About Quillon MT": the program's version and its notices. OK hides and unloads it.
#include "platform/forms/Form.h"

namespace QNMTState {

class frmAbout : public forms::Form {
    Q_OBJECT
public:
    // The version shown until the caller names its own.
    explicit frmAbout(const QString& sVersion, QWidget* parent = nullptr);

    forms::Control& lblVersion;
    forms::Control& lblCopyright;
    forms::Control& lblWarning;
    forms::Control& cmdOK;

    void cmdOK_Click();
};

}  // namespace QNMTState
