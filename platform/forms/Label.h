#pragma once
// The intrinsic label ("VB.Label"): an "&" in its caption marks the access key and is not
// shown ("&&" shows one); the key moves the focus to the control that follows the label in
// the tab order, as the runtime's label does. UseMnemonic off shows the caption as written.
#include <QLabel>

namespace forms {

class Label : public QLabel {
public:
    explicit Label(QWidget* parent);
    bool UseMnemonic() const { return buddy() != nullptr; }
    void setUseMnemonic(bool bUse);

protected:
    bool event(QEvent* event) override;
};

}  // namespace forms
