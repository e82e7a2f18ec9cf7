#pragma once

namespace audio {

// The C library's wide copies can leave the upper halves of the vector registers in use,
// and on processors that then merge them into every SSE result, code built for SSE alone
// (the stretcher's filters) runs several times slower: four times in its filter, measured
// on an AMD EPYC. Called before such code takes a block; nothing where the processor has
// no such registers.
void clearUpperVectorState();

}  // namespace audio
