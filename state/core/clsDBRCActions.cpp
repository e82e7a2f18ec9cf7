/*
 * Stores each record under its own ID, the one key that lookup, removal and hand-out go by.
 */
#include "clsDBRCActions.h"

namespace QNMTState {

void clsDBRCActions::Add(const QString& sID, QNC_COMPLETION_ACTION eAction) {
    m_colActions.Add(clsDBRCAction{sID, eAction}, sID);
}

void clsDBRCActions::Remove(const QString& sID) {
    // An ID not held is passed over, so a second removal does nothing.
    if (m_colActions.Contains(sID)) m_colActions.Remove(sID);
}

bool clsDBRCActions::Exists(const QString& sID) const { return m_colActions.Contains(sID); }

std::optional<clsDBRCAction> clsDBRCActions::Take(const QString& sID) {
    if (!m_colActions.Contains(sID)) return std::nullopt;
    // Copied first, since the key finds nothing after the removal.
    clsDBRCAction record = m_colActions.Item(sID);
    m_colActions.Remove(sID);
    return record;
}

// The result is a copy, so the caller may remove records while walking it.
std::vector<clsDBRCAction> clsDBRCActions::NewEnum() const {
    std::vector<clsDBRCAction> records;
    for (const auto& record : m_colActions) records.push_back(record);
    return records;
}

}  // namespace QNMTState
