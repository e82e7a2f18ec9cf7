// Every row of the request table in every spelling a client library or a hand could produce,
// sent by every demo role and a login added by hand to a dictation in each state, the data
// folder pictured before and after each send. A refused request changes nothing; the client's
// own spelling changes only what its login may touch; any other spelling is refused with
// nothing changed or does exactly what the client's does. One test a state and a pair of
// roles, so the walk runs in shards.
#include "WalkSteps.h"

#include "Spellings.h"
#include "shared/enums/ServletRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace devserver::walk {
namespace {

// What a send did, told so that two sends that did the same work read alike: a new
// dictation's number in the answer and the changes alike.
struct Outcome {
    bool refused = false;
    QStringList changes;
    QString answer;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(const Answer& answer, const std::vector<Change>& changes) {
    std::vector<Change> told = changes;
    told.push_back({QStringLiteral("(answer)"), "answered", {}, answer.body});
    QStringList lines = normalized(told);
    const auto answered = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QLatin1String("answered")); });
    const QString answerLine = *answered;
    lines.erase(answered);
    return {answer.refused(), lines, answerLine};
}

void walkRowsAs(World& world, const WalkState& state, const QString& target, const WalkRole& role, Faults& faults) {
    const QString login = QLatin1String(role.login);
    // Sends and puts the folder back: what the send did, and what it changed.
    const auto sent = [&](const Fields& fields, Body body, std::vector<Change>* changed = nullptr) {
        const Answer answer = world.send(login, fields, body);
        const std::vector<Change> changes = world.changesSince(world.kept());
        if (changed) *changed = changes;
        if (!changes.empty()) world.restore();
        return outcomeOf(answer, changes);
    };
    for (const RowSample& sample : rowSamples())
        for (const char* mode : sample.modes) {
            const Fields canonical = filledIn(sample.fields, target, QLatin1String(mode), login);
            const QString row = QStringLiteral("request %1 (%2, mode %3) by %4 to the dictation %5 (%6), spelled ")
                                    .arg(QLatin1String(sample.number), QLatin1String(sample.what), QLatin1String(mode), login,
                                         QLatin1String(state.name), target);
            // A value no login may store is refused however it is spelled: the client's spelling tells.
            std::vector<Spelling> spellings = spellingsOf(canonical, sample.asSent);
            if (!sample.sound) spellings.resize(1);
            std::optional<Outcome> client;
            for (const Spelling& spelling : spellings) {
                std::vector<Change> changes;
                const Outcome outcome = sent(spelling.fields, spelling.body, &changes);
                const QString where = row + spelling.name;
                if (outcome.refused && !changes.empty())
                    faults.add(where + QStringLiteral(": refused, yet changed ") + described(changes));
                if (!client) {
                    const std::vector<Change> own = dictationChanges(changes);
                    if (!own.empty() && !mayChange(sample, canonical, state, role))
                        faults.add(where + (sample.sound ? QStringLiteral(": changed work its login may not touch: ")
                                                         : QStringLiteral(": took a value past the bounds and changed ")) + described(own));
                    // A hold's check-in is of the mode the hold was taken in, whatever it names.
                    const QString heldIn = holdMode(state, role);
                    const bool ofTheHold = QByteArray(sample.number) == "201" && !heldIn.isEmpty();
                    if (const QString wrong = wrongReviewer(changes, role, ofTheHold ? heldIn : QString::fromUtf8(valueOf(canonical, "mode")));
                        !wrong.isEmpty())
                        faults.add(where + QStringLiteral(": ") + wrong);
                    if (const QString wrong = wrongSender(changes, role, heldIn); !wrong.isEmpty()) faults.add(where + QStringLiteral(": ") + wrong);
                    client = outcome;
                    continue;
                }
                if (outcome.refused || outcome == *client || (spelling.orAsIf && sent(*spelling.orAsIf, Body::Form) == outcome)) continue;
                const QString what = client->refused                    ? QStringLiteral(": taken where the client's spelling is refused; changed ")
                                     : outcome.changes == client->changes ? QStringLiteral(": answered otherwise than the client's spelling; changed ")
                                                                          : QStringLiteral(": did other than the client's spelling; changed ");
                faults.add(where + what + (changes.empty() ? QStringLiteral("nothing") : described(changes)));
            }
        }
}

void walk(const WalkState& state, const std::vector<WalkRole>& roles) {
    World world;
    const QString target = broughtTo(world, state);
    if (target.isEmpty()) return;
    Faults faults;
    for (const WalkRole& role : roles) walkRowsAs(world, state, target, role, faults);
    faults.report("the generated walk");
}

// A state's walk in shards of a few roles each, so no shard runs long.
constexpr size_t kRolesAShard = 2;
size_t shardsOfRoles() { return (walkRoles().size() + kRolesAShard - 1) / kRolesAShard; }

class GeneratedWalk : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

TEST_P(GeneratedWalk, EverySpellingOfEveryRowByEveryRole) {
    const auto [state, shard] = GetParam();
    const auto first = walkRoles().begin() + qsizetype(shard * kRolesAShard);
    walk(walkStates()[state], std::vector<WalkRole>(first, std::min(first + kRolesAShard, walkRoles().end())));
}

class GeneratedWalkOfOwnHold : public ::testing::TestWithParam<size_t> {};

TEST_P(GeneratedWalkOfOwnHold, EverySpellingOfEveryRowByItsHolder) {
    const WalkRole& role = walkRoles()[GetParam()];
    walk(ownHold(role), {role});
}

std::string shown(const char* text) {
    std::string name;
    for (const char* c = text; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(States, GeneratedWalk,
                         ::testing::Combine(::testing::Range<size_t>(0, walkStates().size()), ::testing::Range<size_t>(0, shardsOfRoles())),
                         [](const auto& info) {
                             const size_t first = std::get<1>(info.param) * kRolesAShard;
                             return shown(walkStates()[std::get<0>(info.param)].name) + "_by_" + walkRoles()[first].login;
                         });
INSTANTIATE_TEST_SUITE_P(Roles, GeneratedWalkOfOwnHold, ::testing::Range<size_t>(0, walkRoles().size()),
                         [](const auto& info) { return shown(walkRoles()[info.param].login); });

TEST(GeneratedWalkRows, EveryRowOfTheTableHasASample) {
    for (const ServletRequestRow& row : kServletRequests) {
        const QByteArray number = QByteArray::number(int(row.request));
        EXPECT_TRUE(std::any_of(rowSamples().begin(), rowSamples().end(), [&](const RowSample& s) { return QByteArray(s.number) == number; }))
            << "request " << number.constData() << " (" << row.name << ") has no sample to walk in rowSamples() of devserver/tests/walk/WalkRows.cpp";
    }
}

}  // namespace
}  // namespace devserver::walk
