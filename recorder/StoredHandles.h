#pragma once
// The handles and thread ids a client stores on the recorder and playback objects; the
// word processor's two are what the CBT hook is placed with.
#include "recorder/journal/modWordCBT.h"

namespace recorder {

class StoredHandles : public CbtOwner {
public:
    qint32 WordInstanceHandle() const override { return m_wordInstanceHandle; }
    void setWordInstanceHandle(qint32 value) { m_wordInstanceHandle = value; }
    qint32 WordThreadID() const override { return m_wordThreadId; }
    void setWordThreadID(qint32 value) { m_wordThreadId = value; }
    qint32 QNClientInstanceHandle() const { return m_clientInstanceHandle; }
    void setQNClientInstanceHandle(qint32 value) { m_clientInstanceHandle = value; }
    qint32 QNClientThreadID() const { return m_clientThreadId; }
    void setQNClientThreadID(qint32 value) { m_clientThreadId = value; }

private:
    qint32 m_wordInstanceHandle = 0, m_wordThreadId = 0, m_clientInstanceHandle = 0, m_clientThreadId = 0;
};

}  // namespace recorder
