/*
 * Turns key events from a Linux input device into pedal button changes. open finds the device and
 * hands its descriptor to watch, which has readAvailable called whenever there is something to
 * read, and that reports presses and releases of the known buttons through changed. The descriptor
 * is opened non-blocking, because readAvailable reads until nothing is left.
 */
#include "platform/audio/EvdevPedal.h"

#include <QDir>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace audio {
namespace {

QString deviceName(int fd) {
    // The ioctl gets one byte less than the zeroed array holds, so the name stays terminated.
    char name[256] = {};
    if (ioctl(fd, EVIOCGNAME(sizeof name - 1), name) < 0) return {};
    return QString::fromUtf8(name);
}

int openPedalDevice() {
    const QString named = qEnvironmentVariable("QUILLON_PEDAL_DEVICE");
    if (!named.isEmpty()) return ::open(named.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const QDir folder(QStringLiteral("/dev/input"));
    // QDir::System lets device nodes into the list. Names sort as text, so event10 is tried before
    // event2.
    for (const QString& entry : folder.entryList({QStringLiteral("event*")}, QDir::System, QDir::Name)) {
        const int fd = ::open(folder.filePath(entry).toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        const QString name = deviceName(fd);
        if (name.contains(QLatin1String("pedal"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("foot"), Qt::CaseInsensitive))
            return fd;
        ::close(fd);
    }
    return -1;
}

std::optional<PedalButton> buttonOf(unsigned code) {
    switch (code) {
    case BTN_0: case BTN_LEFT: case KEY_A: return PedalButton::Left;
    case BTN_1: case BTN_MIDDLE: case KEY_B: return PedalButton::Center;
    case BTN_2: case BTN_RIGHT: case KEY_C: return PedalButton::Right;
    default: return std::nullopt;
    }
}

}  // namespace

bool EvdevPedal::open(qint32 port) {
    close();
    return port == 0 && watch(openPedalDevice());
}

void EvdevPedal::readAvailable() {
    input_event events[32];
    for (;;) {
        const ssize_t got = ::read(m_fd, events, sizeof events);
        // EAGAIN means everything is read; after either error the notifier fires again if more is
        // waiting.
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got <= 0) return reportLost();
        for (size_t i = 0; i < size_t(got) / sizeof(input_event); ++i) {
            const input_event& e = events[i];
            if (e.type != EV_KEY || e.value == 2) continue;  // key repeats change nothing
            if (const auto button = buttonOf(e.code); button && changed) changed(*button, e.value == 1);
        }
    }
}


}  // namespace audio
