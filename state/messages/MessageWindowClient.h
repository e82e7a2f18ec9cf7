#pragma once
// What the hidden message window asks of the state object.
#include <QString>

namespace QNMTState {

class MessageWindowClient {
public:
    virtual ~MessageWindowClient() = default;
    // Ends the three request servers, releases them, cleans the session up and arms the
    // shutdown timer.
    virtual void ShutDownDBR() = 0;
    // Delivers the completion object stored under the key (a sequence number in decimal).
    virtual void PopCompletionObject(const QString& sKey) = 0;
};

}  // namespace QNMTState
