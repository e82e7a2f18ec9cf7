#include "platform/win/SharedCount.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::detail {
namespace {
constexpr off_t kSize = sizeof(quint64);

void flockRetrying(int fd, int operation) {
    while (::flock(fd, operation) != 0 && errno == EINTR) {
    }
}
}  // namespace

SharedCount::SharedCount(const QString& path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) return;
    struct stat st {};
    flockRetrying(m_fd, LOCK_EX);
    // A new file is grown to its size under the lock, so no process maps it shorter.
    const bool sized = ::fstat(m_fd, &st) == 0 && (st.st_size >= kSize || ::ftruncate(m_fd, kSize) == 0);
    flockRetrying(m_fd, LOCK_UN);
    if (!sized) return;
    void* mapped = ::mmap(nullptr, size_t(kSize), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (mapped == MAP_FAILED) return;
    m_count = static_cast<quint64*>(mapped);
    m_device = st.st_dev;
    m_inode = st.st_ino;
}

SharedCount::~SharedCount() {
    if (m_count) ::munmap(m_count, size_t(kSize));
    if (m_fd >= 0) ::close(m_fd);
}

bool SharedCount::stillInPlace() const {
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && st.st_nlink > 0;
}

quint64 SharedCount::load() const { return std::atomic_ref<quint64>(*m_count).load(std::memory_order_acquire); }

void SharedCount::lock() { flockRetrying(m_fd, LOCK_EX); }
void SharedCount::unlock() { flockRetrying(m_fd, LOCK_UN); }

quint64 SharedCount::addOne() { return std::atomic_ref<quint64>(*m_count).fetch_add(1, std::memory_order_acq_rel); }

}  // namespace win::detail
