#pragma once
// clsStateOptions: the option properties of the state object, each forwarded to the
// session's settings store. Without a store (before the state object's start-up and
// after its request servers are shut down) a get gives the row's value and a let does
// nothing. The state object owns one and hands it the store it creates.
#include "StateOptionTable.h"

#include "platform/runtime/Collection.h"
#include "state/settings/PropertyDeclarations.h"
#include "state/settings/StateHost.h"
#include "state/settings/TypedValue.h"

#include <QString>
#include <functional>

namespace QNMTState {

class clsSettings;

class clsStateOptions {
public:
    explicit clsStateOptions(StateHost& host) : m_host(host) {}

    // The store to forward to; null while there is none.
    void setOptions(clsSettings* objOptions) { m_objOptions = objOptions; }

    QNMT_STATE_OPTIONS(QNMT_DECLARE_PROPERTY)

    // Whether an offline copy of the roaming options exists (False without a store).
    bool OfflineProfileExists();
    // Loads the offline copy; True exactly when it loaded.
    bool LoadOfflineProfile();

    // Whether the option holds a true value; never fails.
    bool IsPrevented(qint32 eOptionID);
    // The prevented actions of copying and pasting, printing and saving under another
    // name, each keyed by its option ID in decimal; a new collection for each call.
    rt::Collection<qint32> PreventedActions();

private:
    enum class Trace { None, Value, BeforeAfter };
    enum class Failure { Box, BoxArrow, Log, Inner, Pass };
    enum class After { Nothing, SendOptions, InfoURL };

    QVariant Forward(const char* name, Trace trace, Failure failure, const QVariant& noStore,
                     const std::function<QVariant(clsSettings&)>& read);
    void ForwardLet(const char* name, Failure failure, After after, const QVariant& value,
                    const std::function<void(clsSettings&)>& write);

    StateHost& m_host;
    clsSettings* m_objOptions = nullptr;
};

}  // namespace QNMTState
