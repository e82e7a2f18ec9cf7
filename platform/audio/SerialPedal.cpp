/*
 * Opens a serial port as a raw, non-blocking terminal and turns the bytes read from it into button
 * changes. open prepares the descriptor and hands it to watch; readAvailable compares each byte's
 * low three bits with m_held, the state the byte before left, and reports the buttons that differ.
 * Opening again starts from no pedal held.
 */
#include "platform/audio/SerialPedal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace audio {
namespace {
// Raw bytes at 9600 baud, 8 data bits, no parity, one stop bit; the modem lines are not
// waited for.
bool makeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    cfmakeraw(&settings);
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

constexpr PedalButton kButtons[] = {PedalButton::Left, PedalButton::Center, PedalButton::Right};
}  // namespace

QString SerialPedal::devicePath(qint32 port) {
    const QString named = qEnvironmentVariable(QStringLiteral("QUILLON_COM%1").arg(port).toLatin1().constData());
    return named.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(port - 1) : named;
}

bool SerialPedal::open(qint32 port) {
    close();
    if (port < 1 || port > 6) return false;
    const int fd = ::open(devicePath(port).toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The path can come from the environment, so what opens may be no terminal; it is refused, and
    // closed here because watch has not been given it yet.
    if (fd >= 0 && (!isatty(fd) || !makeRaw(fd))) {
        ::close(fd);
        return false;
    }
    m_held = 0;
    return watch(fd);
}

void SerialPedal::readAvailable() {
    quint8 bytes[64];
    for (;;) {
        const ssize_t got = ::read(m_fd, bytes, sizeof bytes);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got <= 0) return reportLost();
        for (ssize_t i = 0; i < got; ++i) {
            const quint8 held = bytes[i] & 0x07;
            // With m_held 0x01 and a byte 0x06 all three bits differ: left is released, then
            // centre and right are pressed.
            for (int bit = 0; bit < 3; ++bit) {
                const quint8 mask = quint8(1u << bit);
                if ((held ^ m_held) & mask && changed) changed(kButtons[bit], held & mask);
            }
            m_held = held;
        }
        if (m_fd < 0) return;
    }
}

}  // namespace audio
