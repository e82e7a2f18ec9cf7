#pragma once
// The window that tells the user a crash is being diagnosed. While it is up, closing it
// from its control menu or the Task Manager only minimizes it.
#include "platform/forms/Form.h"

namespace ReqServer {

class frmCrashMessage : public forms::Form {
    Q_OBJECT
public:
    frmCrashMessage();
    ~frmCrashMessage() override;

    // bWordCrash: the word processor crashed, rather than one of the system's processes.
    void ShowMessage(bool bWordCrash);
    void Form_QueryUnload(bool& Cancel, qint16 UnloadMode);
    QString Label1() const { return controls().Item(QStringLiteral("Label1")).Text(); }
    quintptr hWnd() const { return m_hWnd; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    quintptr m_hWnd;
};

}  // namespace ReqServer
