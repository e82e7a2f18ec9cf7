#pragma once
// Window messages between the user's processes (internal).
//
// Each process that owns a top-level window listens on the socket "sockets/<pid>" of
// the runtime folder. A sender keeps one connection per target process, so what it
// posts arrives in order. Every frame is: length (4 bytes), kind (1 post, 2 send,
// 3 answer), sequence, window, message, wParam, lParam, the WM_COPYDATA kind and its
// bytes. Both ends read the peer's user id from the socket (SO_PEERCRED) and drop a
// peer that is not the user.
#include "platform/win/Types.h"

#include <QByteArray>
#include <functional>

namespace win::detail {

struct WireMessage {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    ULONG_PTR copyKind = 0;
    QByteArray copyData;  // WM_COPYDATA only
};

// What the listening side does with an arriving message: a post is queued, a send
// runs and answers.
struct MessageSink {
    std::function<void(const WireMessage&)> post;
    std::function<LRESULT(const WireMessage&)> send;
};

// Starts this process's listener once (on the calling thread, which must run an event
// loop); later calls do nothing.
void listenForMessages(const MessageSink& sink);

// Sends to the process that owns the window. FALSE/0 with the last error set
// (NOT_CONNECTED when it cannot be reached or ends before it answers, ACCESS_DENIED for a
// peer of another user, TIMEOUT when a sent message is not answered in time).
BOOL postRemote(DWORD pid, const WireMessage& message);
bool sendRemote(DWORD pid, const WireMessage& message, DWORD timeoutMs, LRESULT& result);

// The user id that peers must run as.
qint64 expectedPeerUid();
void setExpectedPeerUid(qint64 uid);  // -1: the process's own

}  // namespace win::detail
