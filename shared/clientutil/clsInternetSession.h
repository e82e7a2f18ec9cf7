#pragma once
// One internet session of a program: the agent, the time-outs and the trusted
// certificates under which its HTTP requests (clsHttpRequest) are made. Requests hold a
// shared reference; the session closes when the last one goes.
#include "platform/http/Session.h"

#include <QtGlobal>

class clsInternetSession {
public:
    // Opening never fails to the creator: a session that could not open has Handle() 0.
    clsInternetSession();
    ~clsInternetSession();
    clsInternetSession(const clsInternetSession&) = delete;
    clsInternetSession& operator=(const clsInternetSession&) = delete;

    qint32 Handle() const;
    // Sets the connect, receive and send time-outs of later requests, and the bound on each
    // whole exchange; error 6 when the milliseconds overflow 32 bits.
    void setTimeOutSeconds(qint32 lNewValue);
    // The last time-out set, in milliseconds.
    qint32 TimeOutSeconds() const { return m_timeOutMs; }

    http::Session& session() { return m_session; }

private:
    http::Session m_session;
    qint32 m_handle = 0;
    qint32 m_majorVersion = 0, m_minorVersion = 0;
    qint32 m_timeOutMs = 0;
};
