#pragma once
// Window placement for the server's own prompts.
#include <QtGlobal>

namespace ReqServer::modScreenAndWindowSubs {

// Into the top-most layer at the screen's upper-left corner, size kept (or back out of it).
void SetTopMost(quintptr hWnd, bool bTopMost);

}  // namespace ReqServer::modScreenAndWindowSubs
