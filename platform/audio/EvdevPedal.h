#pragma once
// A USB foot pedal as the Linux input layer shows it: the event device that
// QUILLON_PEDAL_DEVICE names, or the first one whose name holds "pedal" or "foot".
// Its first three buttons are left, centre and right.
#include "platform/audio/PedalBridge.h"

class QSocketNotifier;

namespace audio {

class EvdevPedal : public PedalDevice {
public:
    EvdevPedal();
    ~EvdevPedal() override;
    bool open(qint32 port) override;
    void close() override;

private:
    void readEvents();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace audio
