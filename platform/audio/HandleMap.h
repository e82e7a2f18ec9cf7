#pragma once
// What the open handles of one kind stand for, the one asked for last kept at hand: the player
// asks of one file and one device several times for every buffer.
#include <map>

namespace audio {

template <class Handle, class Value>
class HandleMap {
public:
    Value* find(Handle handle) {
        if (handle == m_lastHandle && m_last) return m_last;
        const auto it = m_values.find(handle);
        if (it == m_values.end()) return nullptr;
        m_lastHandle = handle;
        return m_last = &it->second;
    }
    Value& add(Handle handle) { return m_values[handle]; }
    bool erase(Handle handle) {
        if (handle == m_lastHandle) m_last = nullptr;
        return m_values.erase(handle) > 0;
    }

private:
    std::map<Handle, Value> m_values;
    Handle m_lastHandle{};
    Value* m_last = nullptr;
};

}  // namespace audio
