#pragma once
// A foot pedal on a serial port: COM1 to COM6 are /dev/ttyS0 to /dev/ttyS5, or the device
// that QUILLON_COM1 to QUILLON_COM6 names (a USB serial adapter, a test's pseudo-terminal).
// The pedal sends a byte at each change: its low three bits are the left, centre and right
// pedals, a set bit for a pedal held down.
#include "platform/audio/FilePedal.h"

namespace audio {

class SerialPedal : public FilePedal {
public:
    bool open(qint32 port) override;
    static QString devicePath(qint32 port);

private:
    void readAvailable() override;

    quint8 m_held = 0;
};

}  // namespace audio
