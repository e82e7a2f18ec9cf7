#pragma once
// The stretcher's input blocks, each decoded onto the end of one buffer, which keeps the last
// moment of what came since a mark (the word begun last) for the push-through: only that moment
// ever moves, once the buffer is full, where copying it out of every block cost a copy a block.
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

namespace audio {

class RecentInput {
public:
    // How much the last moment holds, in samples.
    void setMoment(size_t samples) { m_moment = samples; }
    // Room for the next block of `count` samples, which the caller decodes into.
    float* append(size_t count) {
        if (m_end + count > m_samples.size()) {
            const size_t kept = size_t(m_end - momentStart());
            std::memmove(m_samples.data(), m_samples.data() + momentStart(), kept * sizeof(float));
            m_mark = 0;
            m_end = kept;
            m_samples.resize(std::max(m_samples.size(), m_end + count + 8 * m_moment));
        }
        float* room = m_samples.data() + m_end;
        m_end += count;
        return room;
    }
    // What came from here on is the next word's.
    void mark() { m_mark = m_end; }
    // The last moment since the mark, oldest first.
    const float* moment() const { return m_samples.data() + momentStart(); }
    size_t momentSize() const { return m_end - momentStart(); }

private:
    size_t momentStart() const { return std::max(m_mark, m_end - std::min(m_end, m_moment)); }
    std::vector<float> m_samples;
    size_t m_moment = 400, m_mark = 0, m_end = 0;
};

}  // namespace audio
