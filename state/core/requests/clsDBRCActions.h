#pragma once
// The completion actions of the requests posted and not yet handled, keyed by request ID
// (any case), in the order they were posted. Their number is what the shutdown waits for.
#include "platform/runtime/Collection.h"
#include "shared/enums/RequestEnums.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace QNMTState {

struct clsDBRCAction {
    QString ID;
    QNC_COMPLETION_ACTION Action = QNC_COMPLETION_ACTION::CA_UNDEFINED;
};

class clsDBRCActions {
public:
    // Error 457 when the ID is held already; the pair stored first stays as it was.
    clsDBRCAction& Add(const QString& sID, QNC_COMPLETION_ACTION eAction);
    qint32 Count() const { return m_colActions.Count(); }
    // Error 5 for an ID (or 9 for a position) not held; the description then also names it.
    void Remove(const rt::CollectionIndex& index);
    // The stored pair: changing its Action changes what the dispatcher reads. Error 5 for
    // an ID not held.
    clsDBRCAction& Item(const rt::CollectionIndex& index) const;
    std::vector<clsDBRCAction> NewEnum() const;

    bool Exists(const QString& sID) const { return m_colActions.Contains(sID); }
    // Removes the pair and hands it out; none when it is not (or no longer) there.
    std::optional<clsDBRCAction> Take(const QString& sID);

private:
    rt::Collection<std::shared_ptr<clsDBRCAction>> m_colActions;
};

}  // namespace QNMTState
