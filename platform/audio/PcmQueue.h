#pragma once
// The converter's samples made and not yet given out: written in place, taken from the front.
// While nothing waits, what is made goes straight into the caller's block, as much as it holds,
// and only the rest waits here: a copy of every block saved. Its storage only grows and is never
// zeroed first, and what was given out goes only once it outweighs what waits, so that a sample
// moves at most once.
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

namespace audio {

class PcmQueue {
public:
    // Samples made and not given out, those in the caller's block too.
    size_t size() const { return m_inBlock + queued(); }
    // From here on (nothing waiting) samples go into `room` samples at `block` first.
    void beginBlock(qint16* block, size_t room) {
        m_block = block;
        m_room = room;
        m_inBlock = 0;
    }
    // How many went into the block since beginBlock; what came after it waits.
    size_t endBlock() {
        const size_t given = m_inBlock;
        m_block = nullptr;
        m_room = m_inBlock = 0;
        return given;
    }
    // `count` samples at the end, filled by fill(to, first, n) a contiguous part at a time.
    template <class Fill>
    void append(size_t count, const Fill& fill) {
        const size_t inBlock = std::min(count, m_room - m_inBlock);
        if (inBlock > 0) fill(m_block + m_inBlock, size_t(0), inBlock);
        m_inBlock += inBlock;
        if (inBlock < count) fill(queueRoom(count - inBlock), inBlock, count - inBlock);
    }
    const qint16* front() const { return m_samples.data() + m_at; }
    void takeFront(size_t count) {
        m_at += count;
        if (m_at == m_end) m_at = m_end = 0;
    }
    // The last `count` samples made go, those waiting first.
    void dropBack(size_t count) {
        const size_t fromQueue = std::min(count, queued());
        m_end -= fromQueue;
        m_inBlock -= count - fromQueue;
    }
    void clear() {
        m_at = m_end = 0;
        endBlock();
    }

private:
    size_t queued() const { return m_end - m_at; }
    qint16* queueRoom(size_t count) {
        if (m_at > 0 && m_at >= queued()) {
            std::memmove(m_samples.data(), front(), queued() * sizeof(qint16));
            m_end -= m_at;
            m_at = 0;
        }
        if (m_samples.size() < m_end + count) m_samples.resize(m_end + count);
        qint16* room = m_samples.data() + m_end;
        m_end += count;
        return room;
    }
    std::vector<qint16> m_samples;
    size_t m_at = 0, m_end = 0;
    qint16* m_block = nullptr;
    size_t m_room = 0, m_inBlock = 0;
};

}  // namespace audio
