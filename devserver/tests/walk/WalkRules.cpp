#include "WalkRules.h"

#include <algorithm>

namespace devserver::walk {
namespace {

const QStringList kReviews = {"2", "4", "5"};

}  // namespace

const std::vector<WalkRole>& walkRoles() {
    static const std::vector<WalkRole> roles = {
        {"transcriptionist", "demo", {"0"}, "109", "0"},
        {"mtreview", "mtreview", {"0", "4", "5"}, "113", "4"},
        {"pending", "pending", {"1"}, "114", "1"},
        {"qa", "qa", {"4"}, "117", "4"},
        {"qa9", "qa9", {"2"}, "115", "2"},
        {"rdr", "rdr", {"3"}, "116", "3"},
        {"extras", "extras", {"0"}, "111", "0"},
        // Added by hand with no queues of its own: transcription alone.
        {"", "hand", {"0"}, "108", "0"},
    };
    return roles;
}

const WalkRole* roleOf(const QString& login) {
    for (const WalkRole& role : walkRoles())
        if (login == QLatin1String(role.login)) return &role;
    return nullptr;
}

const std::vector<WalkState>& walkStates() {
    // The samples' states as the generator leaves them, then those a client's requests reach.
    static const std::vector<WalkState> states = {
        {"ready for transcription", "108", {}, {"0"}},
        {"signed", "100", {}, {}},
        {"in the MT reviews", "113", {}, {"4", "5"}},
        {"pended", "114", {}, {"1"}},
        {"pended for distribution", "110", {}, {"1"}},
        {"ready for the version 9 QA", "115", {}, {"2"}},
        {"ready for the version 10 QA", "117", {}, {"4"}},
        {"reviewed", "116", {}, {"3"}},
        {"held by another", "108", {{"demo", controlRequest("1", "0")}}, {}, {}, true},
        {"held by another with its upload", "", {{"demo", createRequest(), true}, {"demo", uploadRequest("0")}}, {}, {}, true},
        // The sample's file names transcription alone: whether its check-in puts it in a review is the servlet's to say.
        {"checked in by another", "109", {{"demo", controlRequest("1", "0")}, {"demo", uploadRequest("0")}, {"demo", controlRequest("2", "0")}}, {}, {"2", "3", "4", "5"}},
        {"pended by another", "111", {{"demo", controlRequest("1", "0")}, {"demo", uploadRequest("0")}, {"demo", pendRequest()}}, {"1"}},
        {"made by another", "", {{"demo", createRequest(), true}}, {}, {}, true},
        {"made, sent and checked in by another", "", {{"demo", createRequest(), true}, {"demo", uploadRequest("0")}, {"demo", controlRequest("2", "0")}}, kReviews, {"3"}},
        {"withdrawn", "", {{"demo", createRequest(), true}, {"demo", controlRequest("3", "0")}}, {}, {}, false, true, true},
        {"a split's new part held by another",
         "112",
         {{"demo", controlRequest("1", "0")},
          {"demo", splitRequest("0", "3000"), true}},
         {}, {}, true},
        {"a clone of the signed one",
         "",
         {{"demo", filledIn(cloneRequest(), "100", {}, {}), true}},
         {"0"}},
        // A review checked in leaves that review's queue for the retrieval's.
        {"scored and checked in by the QA",
         "115",
         {{"qa9", controlRequest("1", "2")},
          {"qa9", scoreRequest("9000")},
          {"qa9", controlRequest("2", "2")}},
         {"3"}},
        {"reviewed in the MT review", "113", {{"mtreview", controlRequest("1", "4")}, {"mtreview", uploadRequest("4", true)}, {"mtreview", controlRequest("2", "4")}},
         {"3"}},
        // The client's pend with a note names no mode: a review's, it stays a review's, and the
        // work goes to the pending list.
        {"pended with a note in a review", "117", {{"qa", controlRequest("1", "4")}, {"qa", uploadRequest("4", true)}, {"qa", pendRequest()}},
         {"1"}},
        {"checked in by the pending list", "114", {{"pending", controlRequest("1", "1")}, {"pending", controlRequest("2", "1")}}, kReviews, {"3"}},
        {"its review removed",
         "",
         {{"demo", createRequest(), true},
          {"demo", uploadRequest("0")},
          {"demo", controlRequest("2", "0")},
          {"qa9", reviewRemovalRequest()}},
         {"4", "5"}, {"3"}},
        {"nonexistent", "999999", {}, {}, {}, false, false},
    };
    return states;
}

// The queue the role took its work from offers it still: what a reviewer may do to work that
// queue offers, it may do to work it holds of it.
WalkState ownHold(const WalkRole& role) {
    return {kOwnHold, role.ownId, {{role.login, controlRequest("1", role.ownMode)}}, {QLatin1String(role.ownMode)}, {}};
}

bool holds(const WalkState& state, const WalkRole& role) {
    const bool held = state.heldByAnother || QLatin1String(state.name) == QLatin1String(kOwnHold);
    return held && !state.steps.empty() && QLatin1String(state.steps.front().login) == QLatin1String(role.login);
}

QString holdMode(const WalkState& state, const WalkRole& role) {
    if (!holds(state, role)) return {};
    const Fields& taken = state.steps.front().fields;
    return valueOf(taken, "request") == "201" ? QString::fromUtf8(valueOf(taken, "mode")) : QStringLiteral("0");
}

bool isReviewMode(const QString& mode) { return mode == "2" || mode == "3" || mode == "4" || mode == "5"; }

bool mayCheckOut(const WalkState& state, const WalkRole& role, const QString& mode, bool strict) {
    if (holds(state, role)) return true;
    if (!state.exists || state.withdrawn || state.heldByAnother || !role.works(mode)) return false;
    return state.offered.contains(mode) || (!strict && state.maybe.contains(mode));
}

bool mayChange(const RowSample& sample, const Fields& sent, const WalkState& state, const WalkRole& role) {
    const QByteArray number = sample.number;
    if (!sample.sound) return false;
    if (number == "220") return true;
    if (!state.exists || state.withdrawn) return false;
    const bool own = holds(state, role), heldByAnother = state.heldByAnother && !own;
    const QString mode = QString::fromUtf8(valueOf(sent, "mode"));
    const QStringList queues = state.offered + state.maybe;
    const bool reviews = std::any_of(queues.begin(), queues.end(), [&](const QString& q) { return q != "0" && role.works(q); });
    if (number == "201") {
        const QByteArray operation = valueOf(sent, "operation");
        // A hold has one mode: its check-in, pend or check-out again in another changes nothing.
        const bool inItsMode = own && (!hasField(sent, "mode") || mode == holdMode(state, role));
        if (operation == "1") return inItsMode || (!own && mayCheckOut(state, role, mode, false));
        if (operation == "2" || operation == "4") return inItsMode;
        return own;
    }
    if (number == "203") return own || (mode == "3" && role.works("3") && queues.contains("3") && !heldByAnother);
    if (number == "208" || number == "212" || number == "222" || number == "223") return own;
    if (number == "204") return !heldByAnother;
    if (number == "224" || number == "226" || number == "413" || number == "464") return reviews && !heldByAnother;
    return false;
}

}  // namespace devserver::walk
