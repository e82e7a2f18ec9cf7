#include "platform/win/SharedCount.h"

#include <atomic>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::detail {
namespace {
constexpr off_t kSize = sizeof(quint64);
}  // namespace

SharedCount::SharedCount(const QString& path) : m_file(path) {
    if (!m_file.isOpen()) return;
    struct stat st {};
    bool sized = false;
    {
        // A new file is grown to its size under the lock, so no process maps it shorter.
        ExclusiveLock guard(m_file);
        sized = ::fstat(m_file.fd(), &st) == 0 && (st.st_size >= kSize || ::ftruncate(m_file.fd(), kSize) == 0);
    }
    if (!sized) return;
    void* mapped = ::mmap(nullptr, size_t(kSize), PROT_READ | PROT_WRITE, MAP_SHARED, m_file.fd(), 0);
    if (mapped == MAP_FAILED) return;
    m_count = static_cast<quint64*>(mapped);
    m_device = st.st_dev;
    m_inode = st.st_ino;
}

SharedCount::~SharedCount() {
    if (m_count) ::munmap(m_count, size_t(kSize));
}

bool SharedCount::stillInPlace() const {
    struct stat st {};
    return m_file.isOpen() && ::fstat(m_file.fd(), &st) == 0 && st.st_nlink > 0;
}

quint64 SharedCount::load() const { return std::atomic_ref<quint64>(*m_count).load(std::memory_order_acquire); }

quint64 SharedCount::addOne() { return std::atomic_ref<quint64>(*m_count).fetch_add(1, std::memory_order_acq_rel); }

}  // namespace win::detail
