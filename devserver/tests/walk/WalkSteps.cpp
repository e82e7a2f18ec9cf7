/*
 * Brings a dictation to a state by sending that state's steps in order, then judges a later step
 * by comparing its changed files before and after. The target number runs through the steps: it
 * starts as the state's own and is replaced whenever a step makes a new dictation. The checks on
 * changes return a fault as text, empty when there is none, and the collector holds such texts
 * until its report turns them into test failures.
 */
#include "WalkSteps.h"

#include "OpenFaults.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iostream>

namespace devserver::walk {
namespace {

// Takes the first such element whose text holds no '<'. An absent element and an empty one both
// give an empty string, so a record that did not exist before a step compares as naming nobody.
QString recordValue(const QByteArray& record, const char* name) {
    const QRegularExpression value(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(name)));
    return value.match(QString::fromUtf8(record)).captured(1);
}

}  // namespace

std::optional<QString> prepared(World& world, const WalkState& state, QString* fault) {
    QString target = QLatin1String(state.target);
    int step = 0;
    for (const PrepStep& prep : state.steps) {
        ++step;
        // The mode passed is empty, so a step has to carry its own mode in its fields. The target
        // is filled in afresh at each step.
        const Answer answer = world.send(QLatin1String(prep.login), filledIn(prep.fields, target, {}, QLatin1String(prep.login)));
        if (answer.refused() || (prep.makes && answer.madeDictation().isEmpty())) {
            *fault = QStringLiteral("the state \"%1\" was not reached: step %2 (request %3 by %4) answered %5 %6")
                         .arg(QLatin1String(state.name)).arg(step).arg(QString::fromUtf8(valueOf(prep.fields, "request")),
                              QLatin1String(prep.login)).arg(answer.status).arg(QString::fromUtf8(answer.body.left(300)));
            return std::nullopt;
        }
        // For the split state the target starts as 112, and from here on it is the number the
        // split's answer gave.
        if (prep.makes) target = answer.madeDictation();
    }
    return target;
}

// Keeps the order of the changes. Those under uploads/binary/ are left out although they lie in
// uploads/.
std::vector<Change> dictationChanges(const std::vector<Change>& changes) {
    std::vector<Change> own;
    for (const Change& change : changes)
        for (const char* folder : {"queue/", "locks/", "received/", "uploads/"})
            if (change.path.startsWith(QLatin1String(folder)) && !change.path.startsWith(QLatin1String("uploads/binary/"))) {
                own.push_back(change);
                break;
            }
    return own;
}

QString wrongReviewer(const std::vector<Change>& changes, const WalkRole& role, const QString& mode) {
    static const QStringList kReviewQueues = {"2", "3", "4", "5"};
    for (const Change& change : changes) {
        if (!change.path.endsWith(QLatin1String("/record.xml"))) continue;
        const QString named = recordValue(change.after, "reviewerLogin");
        // Only a name this step put there is judged: a record that already named the login passes.
        if (named != QLatin1String(role.login) || recordValue(change.before, "reviewerLogin") == named) continue;
        if (recordValue(change.before, "documentUploadLogin") == named || recordValue(change.before, "transcriptionistName") == named)
            return QStringLiteral("%1 names %2 as the reviewer of its own transcription").arg(change.path, named);
        // Without a mode, one review queue the role works is enough. With one, it must be that
        // very queue: "mtreview" works 0, 4 and 5, so mode "2" is a fault, and so is "0", which is
        // no review queue.
        const bool reviewsThere = mode.isEmpty() ? std::any_of(kReviewQueues.begin(), kReviewQueues.end(), [&](const QString& q) { return role.works(q); })
                                                 : kReviewQueues.contains(mode) && role.works(mode);
        if (!reviewsThere) return QStringLiteral("%1 names %2 as reviewer, who works no review queue of mode \"%3\"").arg(change.path, named, mode);
    }
    return {};
}

QString wrongSender(const std::vector<Change>& changes, const WalkRole& role, const QString& heldIn) {
    // An empty mode, which `holdMode` gives for a role that holds nothing, ends the check here.
    if (!isReviewMode(heldIn)) return {};
    for (const Change& change : changes) {
        if (!change.path.endsWith(QLatin1String("/record.xml"))) continue;
        const QString named = recordValue(change.after, "documentUploadLogin");
        if (named == QLatin1String(role.login) && recordValue(change.before, "documentUploadLogin") != named)
            return QStringLiteral("%1 names %2, who holds it for the review of mode %3, as the sender of its document").arg(change.path, named, heldIn);
    }
    return {};
}

void Faults::add(const QString& fault) {
    if (!m_faults.contains(fault)) m_faults << fault;
}

// Open faults are printed without failing the test and do not count towards the limit. With 152
// others, 150 are reported singly and one last failure tells of 2 more.
void Faults::report(const char* walk) const {
    constexpr int kShown = 150;
    QStringList failing;
    for (const QString& fault : m_faults) {
        if (const OpenFault* open = openFaultOf(fault)) {
            std::cout << walk << ": open (" << open->left << "): " << fault.toStdString() << "\n";
            continue;
        }
        failing << fault;
    }
    for (int i = 0; i < std::min<int>(kShown, int(failing.size())); ++i) ADD_FAILURE() << walk << ": " << failing[i].toStdString();
    if (failing.size() > kShown) ADD_FAILURE() << walk << ": and " << failing.size() - kShown << " faults more";
}

Fields workList(const QString& login, const QString& mode) {
    Fields fields{{"request", "200"}, {"transcriptionistLogin", login.toUtf8()}, {"includeAll", "0"}, {"locationID", "1"}, {"maxDesired", "1000"},
                  {"mode", mode.toUtf8()}};
    // Retrieval's two extra fields go in before the version, which stays last in every mode.
    if (mode == QLatin1String("3")) {
        fields.push_back({"rdrTranscriptionist", ""});
        fields.push_back({"rdrReviewer", ""});
    }
    fields.push_back({"version", "10"});
    return fields;
}

Fields checkOutOf(const QString& id, const QString& login, const QString& mode) { return filledIn(controlRequest("1"), id, mode, login); }

QString broughtTo(World& world, const WalkState& state) {
    QString fault;
    const std::optional<QString> target = prepared(world, state, &fault);
    if (!target) {
        // This failure does not stop the test, so the caller has to check for an empty target
        // before going on.
        ADD_FAILURE() << fault.toStdString();
        return {};
    }
    world.keep();
    return *target;
}

}  // namespace devserver::walk
