#pragma once
// The completion actions of the requests posted and not yet handled, keyed by request ID
// (any case). Their number is what the shutdown waits for.
#include "components/enums/RequestEnums.h"
#include "platform/runtime/Collection.h"

#include <QString>
#include <optional>
#include <vector>

namespace QNMTState {

struct clsDBRCAction {
    QString ID;
    QNC_COMPLETION_ACTION Action = QNC_COMPLETION_ACTION::CA_UNDEFINED;
};

class clsDBRCActions {
public:
    // Error 457 when the ID is held already.
    void Add(const QString& sID, QNC_COMPLETION_ACTION eAction);
    void Remove(const QString& sID);
    bool Exists(const QString& sID) const;
    // Removes the record and hands it out; none when it is not (or no longer) there.
    std::optional<clsDBRCAction> Take(const QString& sID);
    qint32 Count() const { return m_colActions.Count(); }
    std::vector<clsDBRCAction> NewEnum() const;

private:
    rt::Collection<clsDBRCAction> m_colActions;
};

}  // namespace QNMTState
