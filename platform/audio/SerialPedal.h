#pragma once
// A foot pedal on a serial port: COM1 to COM6 are /dev/ttyS0 to /dev/ttyS5, or the device
// that QUILLON_COM1 to QUILLON_COM6 names (a USB serial adapter, a test's pseudo-terminal).
// The pedal sends a byte at each change: its low three bits are the left, centre and right
// pedals, a set bit for a pedal held down.
#include "platform/audio/PedalBridge.h"

class QSocketNotifier;

namespace audio {

class SerialPedal : public PedalDevice {
public:
    SerialPedal();
    ~SerialPedal() override;
    bool open(qint32 port) override;
    void close() override;

    static QString devicePath(qint32 port);

private:
    void readBytes();

    int m_fd = -1;
    quint8 m_held = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace audio
