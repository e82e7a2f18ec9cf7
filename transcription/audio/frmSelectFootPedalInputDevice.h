#pragma once
// The dialog in which the transcriptionist names the foot pedal's port.
#include "platform/forms/Form.h"

#include <QString>

class QComboBox;

class frmSelectFootPedalInputDevice : public forms::Form {
    Q_OBJECT
public:
    explicit frmSelectFootPedalInputDevice(QWidget* parent = nullptr);
    QComboBox* cbxInputDevice() const { return m_cbxInputDevice; }
    void cmdOK_Click();
    // Empty for no pedal; "None" when the dialog was closed without OK.
    QString sfnInputDevice();

private:
    void Form_Load();

    QComboBox* m_cbxInputDevice;
    QString m_sInputDevice;
};
