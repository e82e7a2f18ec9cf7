/*
 * Ties a descriptor to an event loop notifier that calls readAvailable, and owns both until close
 * or destruction.
 */
#include "platform/audio/FilePedal.h"

#include <QSocketNotifier>

#include <unistd.h>

namespace audio {

FilePedal::FilePedal() = default;

FilePedal::~FilePedal() { FilePedal::close(); }

bool FilePedal::watch(int fd) {
    m_fd = fd;
    if (m_fd < 0) return false;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
    return true;
}

void FilePedal::close() {
    // The notifier must not outlive the descriptor it watches.
    m_notifier.reset();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace audio
