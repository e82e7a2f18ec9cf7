#pragma once
// The walk's own reading of who may do what, apart from the servlet's rules: each login's
// queues, each state's place in the queues, and which requests may change a dictation.
// Transcription (mode 0) offers work no one checked in; the pending list (1) pended work;
// QA review (2) and the MT reviews (4, 5) checked-in work; reviewed-document retrieval (3)
// reviewed work. A check-out takes work its mode's queue offers from a login that works
// that queue while no one holds it; the holder alone writes to what it holds, and checks it
// in in the mode it was taken in; a review checked in leaves that review's queue for the
// retrieval's; a review's
// score, grades, removal and distribution go to work a queue past transcription the login
// works offers; anyone makes new work, and clones work no one else holds.
#include "WalkRows.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace devserver::walk {

struct WalkRole {
    const char* role;  // as `--seed-demo` prints it; empty for the login added by hand
    const char* login;
    QStringList queues;
    // The work it checks out itself for the state of work it holds: a dictation and mode.
    const char* ownId;
    const char* ownMode;
    bool works(const QString& mode) const { return queues.contains(mode); }
};
const std::vector<WalkRole>& walkRoles();
const WalkRole* roleOf(const QString& login);

// A step a client takes to bring a dictation to its state: `{T}` the target, which a step
// marked `makes` takes from its answer.
struct PrepStep {
    const char* login;
    Fields fields;
    bool makes = false;
};

struct WalkState {
    const char* name;
    const char* target;  // the sample's number; empty when a step makes it
    std::vector<PrepStep> steps;
    QStringList offered;  // the queues that offer it (with nobody holding it)
    QStringList maybe;    // queues the reading leaves open: taking it there is no fault, nor leaving it
    bool heldByAnother = false;
    bool exists = true;
    bool withdrawn = false;
};
// Every state but the role's own hold, which `ownHold` makes for each role.
const std::vector<WalkState>& walkStates();
WalkState ownHold(const WalkRole& role);
inline const char* const kOwnHold = "held by the role itself";

// Whether the role holds the dictation of the state: the first step's login took it.
bool holds(const WalkState& state, const WalkRole& role);

// The mode the role's hold of the state was taken in (a creation's or a split's is
// transcription's), empty when it holds none. A hold's check-in is of that mode, whatever
// it names: one naming another is refused, one naming none (the client's pend with a note)
// is the hold's.
QString holdMode(const WalkState& state, const WalkRole& role);
bool isReviewMode(const QString& mode);

// Whether the login may change the dictation's own files (its folder, lock and uploads) with
// the sample in the mode, the dictation in the state.
bool mayChange(const RowSample& sample, const Fields& sent, const WalkState& state, const WalkRole& role);

// Whether a check-out in the mode by the role takes the dictation of the state.
bool mayCheckOut(const WalkState& state, const WalkRole& role, const QString& mode, bool strict);

}  // namespace devserver::walk
