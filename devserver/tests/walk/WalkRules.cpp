#include "WalkRules.h"

#include <algorithm>

namespace devserver::walk {
namespace {

Fields control(const char* operation, const char* mode) {
    return {{"request", "201"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"transcriptionistLogin", "{L}"},
            {"operation", operation}, {"clientMachine", "walk desk"}, {"mode", mode}, {"documentVersion", "1"}, {"version", "10"}};
}
Fields pended() {
    return {{"request", "201"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"transcriptionistLogin", "{L}"}, {"pendedDictationOwnerID", ""},
            {"operation", "4"}, {"documentVersion", "1"}, {"holdNote", "Ask for the plan"}, {"version", "10"}};
}
Fields uploaded(const char* mode, bool markup = false) {
    Fields fields{{"request", "203"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"transcriptionistLogin", "{L}"}, {"version", "10"}, {"rtf", "Y"}};
    if (markup) fields.push_back({"QAReview", "Y"});
    for (Field field : Fields{{"fileContent", "{\\rtf1 typed {U}}"}, {"documentVersion", "1"}, {"mode", mode}, {"transcriptionDuration", "30"}})
        fields.push_back(field);
    return fields;
}
Fields created() { return {{"request", "220"}, {"transcriptionistLogin", "{L}"}, {"clientMachine", "walk desk"}}; }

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
        {"held by another", "108", {{"demo", control("1", "0")}}, {}, {}, true},
        {"held by another with its upload", "", {{"demo", created(), true}, {"demo", uploaded("0")}}, {}, {}, true},
        {"checked in by another", "109", {{"demo", control("1", "0")}, {"demo", uploaded("0")}, {"demo", control("2", "0")}}, kReviews, {"3"}},
        {"pended by another", "111", {{"demo", control("1", "0")}, {"demo", uploaded("0")}, {"demo", pended()}}, {"1"}},
        {"made by another", "", {{"demo", created(), true}}, {}, {}, true},
        {"made, sent and checked in by another", "", {{"demo", created(), true}, {"demo", uploaded("0")}, {"demo", control("2", "0")}}, kReviews, {"3"}},
        {"withdrawn", "", {{"demo", created(), true}, {"demo", control("3", "0")}}, {}, {}, false, true, true},
        {"a split's new part held by another",
         "",
         {{"demo", control("1", "0")},
          {"demo", {{"request", "212"}, {"locationID", "1"}, {"clientMachine", "walk desk"}, {"transcriptionistLogin", "{L}"},
                    {"utteranceID", "112"}, {"audioStart", "0"}, {"audioEnd", "3000"}}, true}},
         {}, {}, true},
        {"a clone of the signed one",
         "",
         {{"demo", {{"request", "204"}, {"locationID", "1"}, {"utteranceCount", "1"}, {"utteranceID", "100"}, {"workStatusID", "3"}}, true}},
         {"0"}},
        {"scored and checked in by the QA",
         "115",
         {{"qa9", control("1", "2")},
          {"qa9", {{"request", "224"}, {"transcriptionistLogin", "{L}"}, {"utteranceID", "{T}"}, {"reviewScore", "9000"}, {"reviewNote", "fine"}}},
          {"qa9", control("2", "2")}},
         {"3"}, {"2"}},
        {"reviewed in the MT review", "113", {{"mtreview", control("1", "4")}, {"mtreview", uploaded("4", true)}, {"mtreview", control("2", "4")}},
         {}, {"2", "3", "4", "5"}},
        {"checked in by the pending list", "114", {{"pending", control("1", "1")}, {"pending", control("2", "1")}}, kReviews, {"3"}},
        {"its review removed",
         "",
         {{"demo", created(), true},
          {"demo", uploaded("0")},
          {"demo", control("2", "0")},
          {"qa9", {{"request", "464"}, {"utteranceID", "{T}"}, {"reviewStatusID", "3"}}}},
         {"4", "5"}, {"3"}},
        {"nonexistent", "999999", {}, {}, {}, false, false},
    };
    return states;
}

WalkState ownHold(const WalkRole& role) {
    return {kOwnHold, role.ownId, {{role.login, control("1", role.ownMode)}}, {}, {}};
}

bool mayCheckOut(const WalkState& state, const WalkRole& role, const QString& mode, bool strict) {
    if (!state.exists || state.withdrawn || state.heldByAnother || !role.works(mode)) return false;
    return state.offered.contains(mode) || (!strict && state.maybe.contains(mode));
}

bool mayChange(const RowSample& sample, const Fields& sent, const WalkState& state, const WalkRole& role) {
    const QByteArray number = sample.number;
    if (!sample.sound) return false;
    if (number == "220") return true;
    if (!state.exists || state.withdrawn) return false;
    const bool own = QLatin1String(state.name) == QLatin1String(kOwnHold);
    const QString mode = QString::fromUtf8(valueOf(sent, "mode"));
    const QStringList queues = state.offered + state.maybe;
    const bool reviews = std::any_of(queues.begin(), queues.end(), [&](const QString& q) { return q != "0" && role.works(q); });
    if (number == "201") {
        if (valueOf(sent, "operation") != "1") return own;
        return own || mayCheckOut(state, role, mode, false);
    }
    if (number == "203") return own || (mode == "3" && role.works("3") && queues.contains("3") && !state.heldByAnother);
    if (number == "208" || number == "212" || number == "222" || number == "223") return own;
    if (number == "204") return !state.heldByAnother;
    if (number == "224" || number == "226" || number == "413" || number == "464") return reviews && !state.heldByAnother;
    return false;
}

}  // namespace devserver::walk
