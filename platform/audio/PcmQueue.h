#pragma once
// The converter's samples made and not yet given out: written in place at its end, taken from
// its front. Its storage only grows and is never zeroed first, and what was given out goes only
// once it outweighs what waits, so that a block moves at most once.
#include <QtGlobal>

#include <cstring>
#include <vector>

namespace audio {

class PcmQueue {
public:
    size_t size() const { return m_end - m_at; }
    const qint16* front() const { return m_samples.data() + m_at; }
    // Room for `count` samples at the end, which the caller fills before asking again.
    qint16* append(size_t count) {
        if (m_at > 0 && m_at >= size()) {
            std::memmove(m_samples.data(), front(), size() * sizeof(qint16));
            m_end -= m_at;
            m_at = 0;
        }
        if (m_samples.size() < m_end + count) m_samples.resize(m_end + count);
        qint16* room = m_samples.data() + m_end;
        m_end += count;
        return room;
    }
    void takeFront(size_t count) {
        m_at += count;
        if (m_at == m_end) clear();
    }
    void dropBack(size_t count) { m_end -= count; }
    void clear() { m_at = m_end = 0; }

private:
    std::vector<qint16> m_samples;
    size_t m_at = 0, m_end = 0;
};

}  // namespace audio
