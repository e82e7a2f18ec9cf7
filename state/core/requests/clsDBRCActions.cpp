/*
 * Stores one shared record per request ID in a keyed collection and traces what is added and
 * removed. Add and Item hand out the stored record itself, while NewEnum and Take return copies
 * that no longer affect it.
 */
#include "state/core/requests/clsDBRCActions.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"

namespace QNMTState {

namespace {

// Names an index for the trace and for error texts: the key if it has one, else the position as a
// number, else nothing.
QString indexText(const rt::CollectionIndex& index) {
    if (const QString* key = index.key()) return *key;
    if (const qint32* position = index.position()) return QString::number(*position);
    return {};
}

}  // namespace

clsDBRCAction& clsDBRCActions::Add(const QString& sID, QNC_COMPLETION_ACTION eAction) {
    auto record = std::make_shared<clsDBRCAction>();
    record->Action = eAction;
    record->ID = sID;
    m_colActions.Add(record, sID);
    trace2(QStringLiteral("clsDBRCActions.Add"), QStringLiteral("Added object. Key = ") + sID);
    return *record;
}

void clsDBRCActions::Remove(const rt::CollectionIndex& index) {
    trace::Procedure proc(QStringLiteral("clsDBRCActions.Remove"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Attempting to remove object: ") + indexText(index));
        proc.step();
        try {
            m_colActions.Remove(index);
        } catch (rt::Error& error) {
            // The same error is thrown on with its number unchanged, so callers can still tell a
            // missing ID from a bad position.
            error.setDescription(error.description() + QStringLiteral("\r\nWhile removing object ") + indexText(index));
            throw;
        }
    });
}

clsDBRCAction& clsDBRCActions::Item(const rt::CollectionIndex& index) const { return *m_colActions.Item(index); }

std::vector<clsDBRCAction> clsDBRCActions::NewEnum() const {
    std::vector<clsDBRCAction> records;
    for (const auto& record : m_colActions) records.push_back(*record);
    return records;
}

std::optional<clsDBRCAction> clsDBRCActions::Take(const QString& sID) {
    if (!Exists(sID)) return std::nullopt;
    // Copied by value before the removal, as the stored record may be freed with its entry.
    clsDBRCAction record = Item(sID);
    Remove(sID);
    return record;
}

}  // namespace QNMTState
