/*
 * Clears the upper halves of the vector registers on x86-64 processors with AVX, and does nothing
 * elsewhere.
 */
#include "platform/audio/VectorState.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace audio {

#if defined(__x86_64__)
namespace {
// AVX is enabled for this function alone, so it may run only after the processor check below.
__attribute__((target("avx"))) void zeroUpperHalves() { _mm256_zeroupper(); }
}  // namespace

void clearUpperVectorState() {
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide) zeroUpperHalves();
}
#else
void clearUpperVectorState() {}
#endif

}  // namespace audio
