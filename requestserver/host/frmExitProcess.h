#pragma once
// The server's hidden exit window: loaded on the first request for its handle and kept
// until the server ends; never shown.
#include <QtGlobal>

namespace ReqServer {

class frmExitProcess {
public:
    frmExitProcess();
    ~frmExitProcess();
    frmExitProcess(const frmExitProcess&) = delete;
    frmExitProcess& operator=(const frmExitProcess&) = delete;

    quintptr hWnd() const { return m_hWnd; }

private:
    quintptr m_hWnd;
};

}  // namespace ReqServer
