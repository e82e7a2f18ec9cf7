#pragma once
// The stretcher's input blocks, each decoded onto the end of one buffer, which keeps the last
// moment of what came since a mark (the word begun last) for the push-through: only that moment
// ever moves, once the buffer is full, where copying it out of every block cost a copy a block.
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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
    // One turn of a mirror of the moment: backwards, then forwards again.
    void mirrorTurn(std::vector<float>& turn) const {
        const size_t n = momentSize();
        const float* from = moment();
        turn.resize(2 * n);
        size_t i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            const __m128 four = _mm_loadu_ps(from + n - i - 4);
            _mm_storeu_ps(turn.data() + i, _mm_shuffle_ps(four, four, _MM_SHUFFLE(0, 1, 2, 3)));
        }
#endif
        for (; i < n; ++i) turn[i] = from[n - 1 - i];
        std::memcpy(turn.data() + n, from, n * sizeof(float));
    }

private:
    size_t momentStart() const { return std::max(m_mark, m_end - std::min(m_end, m_moment)); }
    std::vector<float> m_samples;
    size_t m_moment = 400, m_mark = 0, m_end = 0;
};

}  // namespace audio
