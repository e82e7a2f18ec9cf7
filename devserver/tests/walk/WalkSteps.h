#pragma once
// What every walk does and checks at a step: a state brought about by a client's requests,
// a request sent and judged against what it changed, each fault told by its row, spelling
// and step.
#include "WalkRules.h"
#include "WalkWorld.h"

#include <QStringList>
#include <optional>

namespace devserver::walk {

// Sends the state's steps; the target, or nothing when a step was refused (named in `fault`).
std::optional<QString> prepared(World& world, const WalkState& state, QString* fault);

// The world brought to the state and kept so; its target, or empty when it was not reached (failed).
QString broughtTo(World& world, const WalkState& state);

// The changes to a dictation's own files: its folder, its lock, its journal and uploads.
std::vector<Change> dictationChanges(const std::vector<Change>& changes);

// A record the step made name as reviewer a login that works no review queue it was sent
// in, or that sent the work's document itself: the fault, or empty.
QString wrongReviewer(const std::vector<Change>& changes, const WalkRole& role, const QString& mode);

// A record the step made name as the document's sender a login whose hold, taken in `heldIn`,
// is a review's: the fault, or empty.
QString wrongSender(const std::vector<Change>& changes, const WalkRole& role, const QString& heldIn);

// Faults as the walk collects them: each once, the first of them reported one by one.
class Faults {
public:
    void add(const QString& fault);
    void report(const char* walk) const;

private:
    QStringList m_faults;
};

// The work list of the mode as the login's client asks for it.
Fields workList(const QString& login, const QString& mode);
Fields checkOutOf(const QString& id, const QString& login, const QString& mode);

}  // namespace devserver::walk
