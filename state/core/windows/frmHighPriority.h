#pragma once
// "Quillon MT - Higher Priority": offers a freshly downloaded, more urgent dictation in
// place of the one being edited. Modeless; Yes and No hand the answer to the session.
#include "platform/forms/Form.h"

#include <memory>

namespace ReqServer {
class clsUtteranceObject;
}

namespace QNMTState {

class clsStateMain;

class frmHighPriority : public forms::Form {
    Q_OBJECT
public:
    explicit frmHighPriority(clsStateMain& state, QWidget* parent = nullptr);

    forms::Control& lblCaption;
    forms::Control& cmdYes;
    forms::Control& cmdNo;

    void Init(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bPriorityDictationRequested);
    const std::shared_ptr<ReqServer::clsUtteranceObject>& Utterance() const { return m_objUtterance; }
    // The offered dictation's id in decimal; empty while the prompt holds none.
    QString UtteranceID() const;
    void cmdYes_Click();
    void cmdNo_Click();

protected:
    void reject() override {}
    void showEvent(QShowEvent* event) override;
    // Y and N press Yes and No, as a message box's buttons answer to their letters.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitQuestion();
    clsStateMain& m_state;
    std::shared_ptr<ReqServer::clsUtteranceObject> m_objUtterance;
    bool m_bRequested = false;
};

}  // namespace QNMTState
