#pragma once
// A switch of the main window (a framer property) held on for a scope and set off again
// however the scope ends; a failure to set it off is logged under the given source.
#include <QString>
#include <functional>

namespace qareview {

class ScopedSwitch {
public:
    ScopedSwitch(std::function<void(bool)> set, QString sSource);
    ~ScopedSwitch();
    ScopedSwitch(const ScopedSwitch&) = delete;
    ScopedSwitch& operator=(const ScopedSwitch&) = delete;

private:
    std::function<void(bool)> m_set;
    QString m_source;
};

}  // namespace qareview
