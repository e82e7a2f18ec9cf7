// The work list and the check-out tell of one queue: for every demo role and a login added by
// hand, every mode's work list, then a check-out in that mode of every dictation of every
// state; a dictation listed and refused, or taken and not listed, fails. The login's own
// holds are left out: its list leaves them out as a server's does, and its check-out keeps them.
#include "WalkSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace devserver::walk {
namespace {

TEST(WorkListOfWalkStates, EveryModesListAgreesWithItsCheckOut) {
    World world;
    // Every state at once, each on its own dictation; where two share a sample the later
    // state stands.
    std::map<QString, QString> stateOf;
    for (const WalkState& state : walkStates()) {
        QString fault;
        if (const std::optional<QString> target = prepared(world, state, &fault)) stateOf[*target] = QLatin1String(state.name);
        else ADD_FAILURE() << fault.toStdString();
    }
    world.keep();
    std::vector<QString> dictations = world.dictations();
    dictations.push_back(QStringLiteral("999999"));
    Faults faults;
    for (const WalkRole& role : walkRoles()) {
        const QString login = QLatin1String(role.login);
        for (const char* mode : {"0", "1", "2", "3", "4", "5"}) {
            const Answer list = world.send(login, workList(login, QLatin1String(mode)));
            ASSERT_EQ(list.status, 200) << login.toStdString() << " mode " << mode << ": " << list.body.left(300).toStdString();
            const std::vector<QString> listed = list.listedDictations();
            for (const QString& id : dictations) {
                if (world.fileText(QStringLiteral("locks/%1.lock").arg(id)).trimmed() == login.toUtf8()) continue;
                const Answer checkOut = world.send(login, checkOutOf(id, login, QLatin1String(mode)));
                const bool taken = !checkOut.refused(), shown = std::find(listed.begin(), listed.end(), id) != listed.end();
                if (!world.changesSince(world.kept()).empty()) world.restore();
                if (taken != shown)
                    faults.add(QStringLiteral("%1 in mode %2: dictation %3 (%4) %5").arg(login, QLatin1String(mode), id,
                                                                                      stateOf.count(id) ? stateOf[id] : QStringLiteral("a sample"),
                                                                                      shown ? QStringLiteral("listed, and its check-out refused: ") + checkOut.told()
                                                                                            : QStringLiteral("not listed, and its check-out taken")));
            }
        }
    }
    faults.report("the work list and the check-out");
}

}  // namespace
}  // namespace devserver::walk
