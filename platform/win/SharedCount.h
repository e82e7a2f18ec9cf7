#pragma once
// A count the user's processes share through a file of eight bytes that each of them maps,
// so that reading it is a load from memory rather than calls to the system (internal).
// Changes are made under the file's exclusive lock; a reader needs no lock.
#include "platform/win/LockFile.h"

#include <QString>
#include <QtGlobal>

#include <sys/types.h>

namespace win::detail {

class SharedCount {
public:
    explicit SharedCount(const QString& path);  // opens or creates it, mode 0600
    ~SharedCount();
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;

    bool isOpen() const { return m_count != nullptr; }
    // False once the file has been removed from its folder (a folder made again holds another).
    bool stillInPlace() const;
    dev_t device() const { return m_device; }
    ino_t inode() const { return m_inode; }
    quint64 load() const;

    // Adds one under the exclusive lock, holding it while `whileLocked` runs with the count
    // before; answers that count.
    template <class WhileLocked>
    quint64 bump(WhileLocked&& whileLocked) {
        ExclusiveLock guard(m_file);
        const quint64 before = addOne();
        whileLocked(before);
        return before;
    }

private:
    quint64 addOne();

    LockFile m_file;
    quint64* m_count = nullptr;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

}  // namespace win::detail
