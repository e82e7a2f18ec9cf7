#pragma once
// Failures the development servlet can be told to produce, per request number.
#include <QString>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace devserver {

// A refusal changes nothing: the request is not carried out, as a server that refuses it
// does not. Only None, Lost and Truncate carry the request out, the latter two then losing
// its answer on the way, as a connection that breaks after the server did the work.
struct Fault {
    enum class Kind {
        None,          // answer normally (with `delayMs` a slow answer)
        Status,        // `status` with an ErrorResponse holding `message` when it is not empty
        Empty,         // `status` with no body at all
        Unauthorized,  // 401 with the server's authorization page
        LockedOut,     // 403 with the server's forbidden page
        Drop,          // the connection closes before any answer
        Lost,          // carried out, then the connection closes before its answer
        Truncate,      // carried out; the answer's headers promise the whole body, half of it arrives
    };
    Kind kind = Kind::None;
    int status = 500;
    QString message{};
    int delayMs = 0;  // before the outcome, whatever it is
    int times = -1;   // how many requests it applies to; -1 every one, 0 none
};

// Thread-safe plan of faults: each request number has a queue, the first entry applies
// until its count runs out.
class FaultPlan {
public:
    void add(int requestNumber, Fault fault);
    void clear();
    std::optional<Fault> take(int requestNumber);
    bool anyPlanned() const { return m_planned; }

private:
    std::mutex m_mutex;
    std::map<int, std::deque<Fault>> m_faults;  // none of them empty
    // Whether any fault is planned, so that a servlet without a plan, as under load, takes
    // no lock shared by every request.
    std::atomic<bool> m_planned = false;
};

// Whether a fault of the kind lets the request be carried out.
bool carriesOut(Fault::Kind kind);

// The names the control path uses for the kinds ("none", "status", "empty", "unauthorized",
// "lockedout", "drop", "lost", "truncate").
std::optional<Fault::Kind> faultKindFromName(const QString& name);

}  // namespace devserver
