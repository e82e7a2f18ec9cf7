#pragma once
// The user's description of a problem, with the dictation concerned and how to be
// reached, written into the session's detail log so it travels with the logs.
#include "platform/forms/Form.h"

namespace trace {
class Context;
}

class frmProblemReport : public forms::Form {
    Q_OBJECT
public:
    explicit frmProblemReport(trace::Context& component, QWidget* parent = nullptr);
    ~frmProblemReport() override;

    forms::Control& Label6;
    forms::Control& Frame1;
    forms::Control& Label1;
    forms::Control& Label2;
    forms::Control& txtDescription;
    forms::Control& Label3;
    forms::Control& txtDictationID;
    forms::Control& Label4;
    forms::Control& txtEmailAddress;
    forms::Control& Label5;
    forms::Control& txtPhoneNumber;
    forms::Control& cmdOK;
    forms::Control& cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    void ClearFields();

    trace::Context& m_component;
};
