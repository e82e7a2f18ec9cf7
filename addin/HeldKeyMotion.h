#pragma once
// A fast motion a key started runs while the key is held and ends at its release, as the
// pedal's does. The keys held when the command ran are watched until one of them is let go;
// a command given by a click holds no key, and its motion runs until the next audio command.
#include "platform/win/Types.h"

#include <functional>
#include <vector>

namespace addin {

class HeldKeyMotion {
public:
    HeldKeyMotion() = default;
    ~HeldKeyMotion();
    HeldKeyMotion(const HeldKeyMotion&) = delete;
    HeldKeyMotion& operator=(const HeldKeyMotion&) = delete;

    // Watches the keys held now (modifiers aside); released runs once when one is let go.
    void follow(std::function<void()> released);
    void stop();

private:
    void check();

    std::vector<int> m_keys;
    std::function<void()> m_released;
    win::ULONG_PTR m_timer = 0;
};

}  // namespace addin
