/*
 * Keeps the planned faults in a queue per request number, from which take() hands out the front
 * entry and removes it once its count is used up. An atomic flag, written under the mutex, lets
 * take() return without locking while nothing is planned.
 */
#include "Faults.h"

namespace devserver {

void FaultPlan::add(int requestNumber, Fault fault) {
    if (fault.times == 0) return;
    std::lock_guard lock(m_mutex);
    m_faults[requestNumber].push_back(std::move(fault));
    m_planned = true;
}

void FaultPlan::clear() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    m_planned = false;
}

std::optional<Fault> FaultPlan::take(int requestNumber) {
    if (!m_planned) return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto found = m_faults.find(requestNumber);
    if (found == m_faults.end()) return std::nullopt;
    Fault& first = found->second.front();
    // Copied before the pop below destroys the entry.
    const Fault taken = first;
    // With times 2, the first take leaves 1 and the second pops the entry. A negative count never
    // drops, so entries behind it wait until clear().
    if (first.times > 0 && --first.times == 0) found->second.pop_front();
    if (found->second.empty()) m_faults.erase(found);
    m_planned = !m_faults.empty();
    return taken;
}

bool carriesOut(Fault::Kind kind) { return kind == Fault::Kind::None || kind == Fault::Kind::Lost || kind == Fault::Kind::Truncate; }

std::optional<Fault::Kind> faultKindFromName(const QString& name) {
    static const std::map<QString, Fault::Kind> kinds{
        {"none", Fault::Kind::None},         {"status", Fault::Kind::Status}, {"empty", Fault::Kind::Empty}, {"unauthorized", Fault::Kind::Unauthorized},
        {"lockedout", Fault::Kind::LockedOut}, {"drop", Fault::Kind::Drop},     {"lost", Fault::Kind::Lost},
        {"truncate", Fault::Kind::Truncate},
    };
    const auto found = kinds.find(name.toLower());
    if (found == kinds.end()) return std::nullopt;
    return found->second;
}

}  // namespace devserver
