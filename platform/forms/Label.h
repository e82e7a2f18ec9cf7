#pragma once
// The intrinsic label ("VB.Label"): an "&" in its caption marks the access key and is not
// shown ("&&" shows one); the key moves the focus to the control that follows the label in
// the tab order, as the runtime's label does. UseMnemonic off shows the caption as written.
// A label inside a part of a window whose keys are its own (a header form in the main
// window) shows its marked letter underlined and leaves the key to that part: a key of the
// window's would make the letter ambiguous with the window's own keys.
#include <QLabel>

namespace forms {

class Label : public QLabel {
public:
    explicit Label(QWidget* parent);
    bool UseMnemonic() const { return buddy() != nullptr; }
    void setUseMnemonic(bool bUse);
    bool AccessKeyShownOnly() const { return m_accessKeyShownOnly; }
    void setAccessKeyShownOnly(bool bShownOnly);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_accessKeyShownOnly = false;
};

}  // namespace forms
