#pragma once
// A pedal read from a device file whenever it has something to read.
#include "platform/audio/PedalBridge.h"

class QSocketNotifier;

namespace audio {

class FilePedal : public PedalDevice {
public:
    FilePedal();
    ~FilePedal() override;
    void close() override;

protected:
    // Takes the open descriptor and reads it as it becomes readable; a negative one
    // answers false.
    bool watch(int fd);
    virtual void readAvailable() = 0;

    int m_fd = -1;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace audio
