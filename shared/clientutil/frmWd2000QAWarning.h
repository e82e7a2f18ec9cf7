#pragma once
// The warning about the moving highlight in QA mode on the old word processor, with the
// choice not to show it again (which turns the user's option off and sends the options).
#include "platform/forms/Form.h"

namespace trace {
class Context;
}

class frmWd2000QAWarning : public forms::Form {
    Q_OBJECT
public:
    // What the form needs of the state object.
    class StateObject {
    public:
        virtual ~StateObject() = default;
        virtual void setShowWd2000QAWarning(bool value) = 0;
        virtual void PostSendOptions(bool& initialSend) = 0;
    };

    // stateObject is the state program's reference to its state object; null before the
    // state object has initialised.
    frmWd2000QAWarning(trace::Context& component, StateObject* stateObject, QWidget* parent = nullptr);

    forms::Control& lblWarning;
    forms::Control& chkDoNotShow;
    forms::Control& cmdOK;

    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    void Form_Load();

    trace::Context& m_component;
    StateObject* m_stateObject;
    bool m_centred = false;
};
