#pragma once
// A USB foot pedal as the Linux input layer shows it: the event device that
// QUILLON_PEDAL_DEVICE names, or the first one whose name holds "pedal" or "foot".
// Its first three buttons are left, centre and right.
#include "platform/audio/FilePedal.h"

namespace audio {

class EvdevPedal : public FilePedal {
public:
    bool open(qint32 port) override;

private:
    void readAvailable() override;
};

}  // namespace audio
