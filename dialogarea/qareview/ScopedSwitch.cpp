/*
 * Calls the setter with true on construction and false on destruction, where an exception is
 * logged because it must not leave a destructor.
 */
#include "ScopedSwitch.h"

#include "shared/trace/modAppTrace.h"

namespace qareview {

ScopedSwitch::ScopedSwitch(std::function<void(bool)> set, QString sSource)
    : m_set(std::move(set)), m_source(std::move(sSource)) {
    m_set(true);
}

ScopedSwitch::~ScopedSwitch() {
    try {
        m_set(false);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(m_source, QStringLiteral("The framer's switch could not be set back."));
    }
}

}  // namespace qareview
