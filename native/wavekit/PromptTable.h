#pragma once
// The recordings inserted into a literal dictation: a beep and the number words, as
// headerless 8-bit mu-law at 8000 samples per second. The table is made at build time
// (scripts/make-prompt-recordings) and ends with an entry without a name.
#include <cstddef>
#include <string_view>

namespace WaveKit {

struct Prompt {
    const char* name;
    std::size_t length;
    const unsigned char* data;
};

extern const Prompt kPrompts[];

// The recording of exactly that name; none when there is no such recording.
inline const Prompt* findPrompt(std::string_view name) {
    for (const Prompt* p = kPrompts; p->name; ++p)
        if (name == p->name) return p;
    return nullptr;
}

}  // namespace WaveKit
