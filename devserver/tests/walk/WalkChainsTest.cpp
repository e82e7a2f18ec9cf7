// Requests in the chains a day makes of them, the data folder pictured after each step: a
// hold given back and taken again before the same document goes up once more; a review
// removed, then every role's check-out in every mode; a split, clones of work in each state
// and a withdrawal; a reviewer's review of its own transcription. The first three are walked in
// each body a client or a hand writes; each fails naming the chain, its spelling and its step.
#include "WalkSteps.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstring>

namespace devserver::walk {
namespace {

// Kept as text, since they go into the requests' fields; the sweeps below send each role's
// check-outs and work lists once in each of these.
const char* const kModes[] = {"0", "1", "2", "3", "4", "5"};

// The bodies every step of a chain is sent in, each chain walked once in each.
struct ChainSpelling {
    Body body;
    const char* name;
};
// The name ends up in the chain's name or the fault's text, so a failure tells which body it came
// with.
const ChainSpelling kChainSpellings[] = {
    {Body::Form, "as the client writes it"}, {Body::FormEveryByteEncoded, "every byte encoded"}, {Body::Multipart, "as multipart bodies"}};

// filledIn puts the three values where the request holds its markers, so the same helper serves a
// check-out (operation 1), a check-in (2) and an unlock (3).
Fields control(const QString& id, const QString& login, const char* operation, const char* mode) {
    return filledIn(controlRequest(operation), id, QLatin1String(mode), login);
}
// An ordinary document in mode 0 without the markup flag; the mode is written into the request, so
// filledIn gets an empty one.
Fields uploadOf(const QString& id, const QString& login, const QByteArray& document) { return filledIn(uploadRequest("0", false, document), id, {}, login); }
// The clone request has no marker for a mode or a login, so both are left empty here; who asks is
// told by the login given to step.
Fields cloneOf(const QString& id) { return filledIn(cloneRequest(), id, {}, {}); }

// One chain's steps: each sent, its answer and what it changed kept for the checks.
class Chain {
public:
    // The picture is taken here, so whatever a test does to the world before it makes the chain is
    // not counted as the first step's change.
    Chain(World& world, QString name) : m_world(world), m_name(std::move(name)), m_before(world.picture()) {}

    // The place is noted before the send, so a failure names this step. The changes are worked out
    // against the old picture and only then is the picture renewed; the other way round they would
    // come out empty. What a plain world.send changes between two steps is counted to the later
    // step.
    Answer step(const QString& login, const Fields& fields, const QString& what, Body body = Body::Form) {
        m_at = what + QStringLiteral(" (") + login + u')';
        const Answer answer = m_world.send(login, fields, body);
        m_changes = m_world.changesSince(m_before);
        m_before = m_world.picture();
        return answer;
    }
    // The step was taken and changed the folder.
    void expectWorked(const Answer& answer) const {
        // Both are checked without stopping the chain: an answer that sounds like success but left
        // the folder as it was fails too, and later steps still run and report.
        EXPECT_FALSE(answer.refused()) << where() << ": refused: " << answer.told().toStdString();
        EXPECT_FALSE(m_changes.empty()) << where() << ": answered " << answer.told().toStdString() << " and changed nothing";
    }
    // A refusal alone is not enough: a request that is refused after it has written something
    // fails the second check, which lists what it wrote.
    void expectRefusedUnchanged(const Answer& answer) const {
        EXPECT_TRUE(answer.refused()) << where() << ": taken, where it is refused";
        EXPECT_TRUE(m_changes.empty()) << where() << ": changed " << described(m_changes).toStdString();
    }
    // Holds the last step's changes alone, and the next step replaces them; read them before going
    // on.
    const std::vector<Change>& changes() const { return m_changes; }
    std::string where() const { return (m_name + QStringLiteral(", at ") + m_at).toStdString(); }

private:
    // A reference, so the world must be declared before the chain and outlive it.
    World& m_world;
    QString m_name, m_at;
    Picture m_before;
    std::vector<Change> m_changes;
};

// The servlet may be started again between the new check-out and the upload: the hold it
// began is the folder's, not the run's.
TEST(WalkChains, AnUploadAfterTheHoldWasGivenBackAndTakenAgainIsStored) {
    // Two runs in each of three bodies: six chains, each in a world of its own, so no hold or
    // upload of one is met by the next.
    for (const bool restarted : {false, true}) {
        for (const auto& [body, spelled] : kChainSpellings) {
            World world;
            Chain chain(world, QStringLiteral("check-out, upload, unlock, check-out, %1upload, check-in, ")
                                   .arg(restarted ? QStringLiteral("the servlet started again, ") : QString()) + QLatin1String(spelled));
            const QString id = QStringLiteral("109"), login = QStringLiteral("demo");
            // The same bytes go up twice on purpose: the second upload must still change the
            // folder, though its content is what the first one sent.
            const QByteArray document = "{\\rtf1 the same words twice}";
            chain.expectWorked(chain.step(login, control(id, login, "1", "0"), QStringLiteral("the check-out"), body));
            chain.expectWorked(chain.step(login, uploadOf(id, login, document), QStringLiteral("the upload"), body));
            chain.expectWorked(chain.step(login, control(id, login, "3", "0"), QStringLiteral("the unlock"), body));
            chain.expectWorked(chain.step(login, control(id, login, "1", "0"), QStringLiteral("the check-out again"), body));
            // Falls between the second check-out and its upload, so the upload finds a servlet
            // that did not itself see the check-out.
            if (restarted) world.restartServer();
            chain.expectWorked(chain.step(login, uploadOf(id, login, document), QStringLiteral("the same document after the new check-out"), body));
            chain.expectWorked(chain.step(login, control(id, login, "2", "0"), QStringLiteral("the check-in"), body));
            // A plain send and no step: the document is read back as a client would get it, to
            // show that the chain ended with the words stored and not just with accepted answers.
            const Answer served = world.send(login, {{"request", "202"}, {"locationID", "1"}, {"transcriptionistLogin", "demo"}, {"utteranceID", "109"},
                                                     {"fileType", "7"}, {"version", "1"}});
            EXPECT_TRUE(served.body.contains(document)) << chain.where() << ": the checked-in document served is " << served.told().toStdString();
        }
    }
}

// Every role's check-out in every mode against the walk's reading of the state's queues.
void expectCheckOutsAsQueuesOffer(World& world, const WalkState& state, const QString& target, const QString& when, const ChainSpelling& spelling,
                                  Faults& faults) {
    // Each role tries each of the six modes from the same kept folder, so the answers do not
    // depend on the order of the roles. Faults are gathered and not asserted, so one run shows
    // them all.
    for (const WalkRole& role : walkRoles())
        for (const char* mode : kModes) {
            const QString login = QLatin1String(role.login);
            // The lock file's text, less its blanks and line end, is the holder's login. A role
            // that already holds the work is passed over, as its answer would tell about the hold
            // and not about the queues.
            if (world.fileText(QStringLiteral("locks/%1.lock").arg(target)).trimmed() == login.toUtf8()) continue;  // its own hold
            const Answer answer = world.send(login, checkOutOf(target, login, QLatin1String(mode)), spelling.body);
            // Compared with the kept folder and put back only if it changed. Without this the
            // first check-out taken would hold the work, and the roles after it would be refused
            // for that reason.
            if (!world.changesSince(world.kept()).empty()) world.restore();
            const QString where = QStringLiteral("%1 (%2), %3, %4: the check-out by %5 in mode %6 ")
                                      .arg(QLatin1String(state.name), target, when, QLatin1String(spelling.name), login, QLatin1String(mode));
            // The two faults ask mayCheckOut differently: false here, true below. Where it says
            // yes to the first and no to the second, either answer passes, so only a clear
            // contradiction is a fault.
            if (!answer.refused() && !mayCheckOut(state, role, QLatin1String(mode), false)) faults.add(where + QStringLiteral("taken, where no queue of its offers it"));
            if (answer.refused() && mayCheckOut(state, role, QLatin1String(mode), true)) faults.add(where + QStringLiteral("refused, where its queue offers it: ") + answer.told());
        }
}

class ReviewRemovalChain : public ::testing::TestWithParam<size_t> {};

// The parameter is an index into walkStates, so each state is a test of its own and walks the
// three bodies one after the other, with the faults of all of them reported together at the end.
TEST_P(ReviewRemovalChain, EveryRolesCheckOutBeforeAndAfterAReviewIsRemoved) {
    Faults faults;
    for (const ChainSpelling& spelling : kChainSpellings) {
        // A copy, because the removal below edits the state's queues; the next spelling must start
        // from the unedited ones.
        WalkState state = walkStates()[GetParam()];
        World world;
        const QString target = broughtTo(world, state);
        if (target.isEmpty()) return;
        expectCheckOutsAsQueuesOffer(world, state, target, QStringLiteral("as it stands"), spelling, faults);
        // The first reviewer whose removal is taken; the work then leaves the QA review's queue alone.
        for (const WalkRole& role : walkRoles()) {
            // Roles are tried in turn and a refusal moves on to the next. If none is taken, only
            // the sweep before the removal counts for this spelling.
            const Answer removal = world.send(QLatin1String(role.login), filledIn(reviewRemovalRequest(), target, {}, {}), spelling.body);
            if (removal.refused()) continue;
            // Taken out of both lists, so that a check-out by way of that queue now counts as a
            // fault when it is taken, and is no longer expected.
            state.offered.removeAll(QStringLiteral("2"));
            state.maybe.removeAll(QStringLiteral("2"));
            // Makes the folder after the removal the one the sweep restores. Without it the first
            // restore would bring the review back, and the later check-outs would be judged
            // against the wrong folder.
            world.keep();
            expectCheckOutsAsQueuesOffer(world, state, target, QStringLiteral("after its review's removal (464) by ") + QLatin1String(role.login),
                                         spelling, faults);
            break;
        }
    }
    faults.report("the review removal's chain");
}

INSTANTIATE_TEST_SUITE_P(States, ReviewRemovalChain, ::testing::Range<size_t>(0, walkStates().size()));

// A value of the record, empty when it has none.
QString recordValue(const QByteArray& record, const char* name) {
    // A search for the bare tag, without a parser: in "<queueStatus>Reviewed</queueStatus>" the
    // value starts at 0 + 11 + 2 = 13, past the name and its two brackets, and runs 8 characters
    // to the next bracket. A tag with attributes is not found, and entities come back as written.
    const qsizetype start = record.indexOf(QByteArray("<") + name + '>');
    if (start < 0) return {};
    const qsizetype from = start + qsizetype(strlen(name)) + 2;
    return QString::fromUtf8(record.mid(from, record.indexOf('<', from) - from));
}

// One walk of the chain, every step sent in the spelling's body.
void walkSplitCloneWithdraw(const ChainSpelling& spelling) {
    World world;
    const QString demo = QStringLiteral("demo");
    const Body body = spelling.body;
    Chain chain(world, QStringLiteral("split, clone, withdraw, ") + QLatin1String(spelling.name));
    chain.expectWorked(chain.step(demo, control("112", demo, "1", "0"), QStringLiteral("the check-out of 112"), body));
    // Sent while demo still holds 112 from the step before; the new part's number is taken from
    // the answer, not assumed.
    const Answer split = chain.step(demo, filledIn(splitRequest("0", "3000"), QStringLiteral("112"), {}, demo), QStringLiteral("the split of 112"), body);
    chain.expectWorked(split);
    // The new part must not be free for the taking: another login's check-out of it is refused and
    // leaves the folder as it was.
    chain.expectRefusedUnchanged(chain.step(QStringLiteral("extras"), checkOutOf(split.madeDictation(), QStringLiteral("extras"), QStringLiteral("0")),
                                            QStringLiteral("another's check-out of the split's new part"), body));
    std::vector<QString> clones;
    // The sources differ in how far their work has come, so that each kind of progress has a
    // chance to be carried over by mistake.
    for (const char* source : {"100", "113", "114", "116"}) {
        const Answer clone = chain.step(demo, cloneOf(QLatin1String(source)), QStringLiteral("the clone of ") + QLatin1String(source), body);
        chain.expectWorked(clone);
        const QString made = clone.madeDictation();
        // Without a number there is no record or folder to look into, and an empty one would make
        // the paths below point elsewhere.
        if (made.isEmpty()) continue;
        clones.push_back(made);
        const QByteArray record = world.fileText(QStringLiteral("queue/%1/record.xml").arg(made));
        // What these fields hold tells of work done on the source; in a clone, which nobody has
        // worked on, each must be missing or empty.
        for (const char* progress : {"transcriptionEnd", "mtReviewRights", "problemNote", "problemStart", "reviewerLogin", "reviewScore",
                                     "documentUploadLogin", "splitFromID", "nextSegmentID"})
            EXPECT_TRUE(recordValue(record, progress).isEmpty())
                << chain.where() << ": the clone " << made.toStdString() << " carries its source's " << progress << " \""
                << recordValue(record, progress).toStdString() << '"';
        // A clone begins its own count of versions, so none or the first is right and a later one
        // came from the source.
        const QString version = recordValue(record, "documentVersion");
        EXPECT_TRUE(version.isEmpty() || version == QLatin1String("1")) << chain.where() << ": the clone carries its source's version " << version.toStdString();
        // Looks at the files as well as the record: for source 113 a header.xml or a Local_113.rtf
        // in the clone's folder fails. The dot in the prefix keeps a longer number such as 1130
        // from matching.
        for (const QString& file : QDir(world.root() + QStringLiteral("/queue/") + made).entryList(QDir::Files))
            EXPECT_FALSE(file == QLatin1String("header.xml") || file.startsWith(QStringLiteral("Local_%1.").arg(QLatin1String(source))))
                << chain.where() << ": the clone " << made.toStdString() << " carries its source's " << file.toStdString();
    }
    const Answer made = chain.step(demo, filledIn(createRequest(), {}, {}, demo), QStringLiteral("a creation"), body);
    chain.expectWorked(made);
    const QString withdrawn = made.madeDictation();
    // Giving back a creation that never got a document is the withdrawal; from here on the number
    // must behave as gone, for clones, lists and check-outs alike.
    chain.expectWorked(chain.step(demo, control(withdrawn, demo, "3", "0"), QStringLiteral("its unlock before anything went up"), body));
    chain.expectRefusedUnchanged(chain.step(demo, cloneOf(withdrawn), QStringLiteral("a clone of the withdrawn one"), body));
    world.keep();
    for (const WalkRole& role : walkRoles())
        for (const char* mode : kModes) {
            const QString login = QLatin1String(role.login);
            const std::vector<QString> listed = world.send(login, workList(login, QLatin1String(mode)), body).listedDictations();
            EXPECT_EQ(std::count(listed.begin(), listed.end(), withdrawn), 0) << chain.where() << ": " << login.toStdString() << "'s list of mode " << mode
                                                                              << " shows the withdrawn " << withdrawn.toStdString();
            // Mode 0 is left out, as a clone may well be offered there for typing; the other
            // modes' lists must not show it, since it was never checked in.
            for (const QString& clone : clones)
                if (QLatin1String(mode) != QLatin1String("0")) {
                    EXPECT_EQ(std::count(listed.begin(), listed.end(), clone), 0)
                        << chain.where() << ": " << login.toStdString() << "'s list of mode " << mode << " shows the clone " << clone.toStdString()
                        << ", which no one checked in";
                }
            // Asked by each role in each mode, whatever the lists say: being absent from a list
            // does not by itself keep a client from naming the number in a check-out.
            chain.expectRefusedUnchanged(
                chain.step(login, checkOutOf(withdrawn, login, QLatin1String(mode)), QStringLiteral("a check-out of the withdrawn one"), body));
        }
}

TEST(WalkChains, ASplitClonesAndAWithdrawalCarryNoProgressAndLandInNoQueueTheyWereNotPutIn) {
    for (const ChainSpelling& spelling : kChainSpellings) walkSplitCloneWithdraw(spelling);
}

// Having the review checked out is allowed; what is refused is the score. The rule is then read
// from the folder as well, over the whole review.
TEST(WalkChains, AReviewerNeverReviewsItsOwnTranscription) {
    World world;
    const QString login = QStringLiteral("mtreview");
    Chain chain(world, QStringLiteral("transcribe, then review it oneself"));
    // Work of its own making, in no queue by name, so the review queues offer it once it is in.
    const QString id = chain.step(login, filledIn(createRequest(), {}, {}, login), QStringLiteral("the creation")).madeDictation();
    chain.expectWorked(chain.step(login, uploadOf(id, login, "{\\rtf1 typed by the reviewer}"), QStringLiteral("its upload")));
    chain.expectWorked(chain.step(login, control(id, login, "2", "0"), QStringLiteral("its check-in")));
    // Kept apart from the chain's own picture, which moves on with each step, so that the last
    // check sees all that the review changed and not only its final step.
    const Picture transcribed = world.picture();
    chain.expectWorked(chain.step(login, control(id, login, "1", "4"), QStringLiteral("the review's check-out")));
    chain.expectRefusedUnchanged(chain.step(login, filledIn(scoreRequest("10000"), id, {}, login), QStringLiteral("its score of its own work")));
    // Its answer is left unjudged: whether it is taken or refused, the check that follows looks at
    // who the folder names as reviewer.
    chain.step(login, control(id, login, "2", "4"), QStringLiteral("the review's check-in"));
    const QString wrong = wrongReviewer(world.changesSince(transcribed), *roleOf(login), QStringLiteral("4"));
    EXPECT_TRUE(wrong.isEmpty()) << chain.where() << ": " << wrong.toStdString();
}

// The client's own bodies: mtreview transcribes new work and checks it in; qa reviews it in
// the review of the original, sends its markup and pends it with a note, which names no mode;
// the pending list checks it in; mtreview checks it out for review. The review's pend keeps
// mtreview the sender, so her score of her own transcription is refused, and the transcript
// is still served. A check-in of the review naming another mode is refused with nothing changed.
void walkAReviewStaysAReview(const ChainSpelling& spelling) {
    World world;
    const Body body = spelling.body;
    const QString mtreview = QStringLiteral("mtreview"), qa = QStringLiteral("qa"), pending = QStringLiteral("pending");
    Chain chain(world, QStringLiteral("transcribed, reviewed and pended with a note, released, reviewed by its transcriptionist, ") +
                           QLatin1String(spelling.name));
    const QByteArray transcript = "{\\rtf1 typed by the MT reviewer}";
    const Answer made = chain.step(mtreview, filledIn(createRequest(), {}, {}, mtreview), QStringLiteral("the creation"), body);
    chain.expectWorked(made);
    const QString id = made.madeDictation();
    // The steps below need the number. The assertion leaves only this function, so the walk's next
    // spelling still runs.
    ASSERT_FALSE(id.isEmpty()) << chain.where();
    chain.expectWorked(chain.step(mtreview, uploadOf(id, mtreview, transcript), QStringLiteral("its transcript"), body));
    chain.expectWorked(chain.step(mtreview, control(id, mtreview, "2", "0"), QStringLiteral("its check-in"), body));
    chain.expectWorked(chain.step(qa, control(id, qa, "1", "4"), QStringLiteral("the review's check-out"), body));
    chain.expectWorked(chain.step(qa, filledIn(uploadRequest("4", true, "{\\rtf1 the QA's marks}"), id, {}, qa), QStringLiteral("the review's markup"), body));
    // The review was checked out in mode 4. As each refusal must leave the folder alone, the hold
    // is still there for the next try and for the pend after them.
    for (const char* other : {"0", "1", "-1", "2", "5"})
        chain.expectRefusedUnchanged(chain.step(qa, control(id, qa, "2", other), QStringLiteral("the review's check-in in mode ") + QLatin1String(other), body));
    chain.expectWorked(chain.step(qa, filledIn(pendRequest("Ask for the plan"), id, {}, qa), QStringLiteral("the review's pend with a note"), body));
    // Reads the changes of the pend alone, so it has to stand before the next step; an empty text
    // means the sender is right.
    EXPECT_EQ(wrongSender(chain.changes(), *roleOf(qa), QStringLiteral("4")), QString()) << chain.where();
    const QByteArray record = world.fileText(QStringLiteral("queue/%1/record.xml").arg(id));
    // The record must name both people apart: were qa written as the sender here, mtreview would
    // no longer be known as the typist and could score her own work further down.
    EXPECT_EQ(recordValue(record, "documentUploadLogin"), mtreview) << chain.where() << ": the sender after the review's pend";
    EXPECT_EQ(recordValue(record, "reviewerLogin"), qa) << chain.where() << ": the reviewer after the review's pend";
    chain.expectWorked(chain.step(pending, control(id, pending, "1", "1"), QStringLiteral("the pending list's check-out"), body));
    chain.expectWorked(chain.step(pending, control(id, pending, "2", "1"), QStringLiteral("the pending list's check-in"), body));
    chain.expectWorked(chain.step(mtreview, control(id, mtreview, "1", "4"), QStringLiteral("her review's check-out of her own work"), body));
    // She holds the work, so these three refusals cannot come from a missing hold; score, check-in
    // and pend would each finish a review of her own typing.
    chain.expectRefusedUnchanged(chain.step(mtreview, filledIn(scoreRequest("10000"), id, {}, mtreview), QStringLiteral("her score of her own work"), body));
    chain.expectRefusedUnchanged(chain.step(mtreview, control(id, mtreview, "2", "4"), QStringLiteral("her review's check-in"), body));
    chain.expectRefusedUnchanged(chain.step(mtreview, filledIn(pendRequest("Mine"), id, {}, mtreview), QStringLiteral("her review's pend"), body));
    // Asks for the transcript and not the markup, to show that qa's upload and the refused steps
    // did not replace what was typed.
    const Answer served = world.send(mtreview, {{"request", "202"}, {"locationID", "1"}, {"transcriptionistLogin", "mtreview"}, {"utteranceID", id.toUtf8()},
                                                {"fileType", "11"}, {"version", "1"}}, body);
    EXPECT_TRUE(!served.refused() && served.body.contains(transcript)) << chain.where() << ": the transcript served is " << served.told().toStdString();
    // The one way out left to her: with the other steps refused, the unlock must work or the hold
    // would stay with her.
    chain.expectWorked(chain.step(mtreview, control(id, mtreview, "3", "4"), QStringLiteral("her unlock"), body));
}

TEST(WalkChains, AReviewHoldCheckedInWithoutItsModeStaysAReview) {
    for (const ChainSpelling& spelling : kChainSpellings) walkAReviewStaysAReview(spelling);
}

// A review uploaded and checked in leaves the review's queue: neither review of the MT review
// offers it again, and the retrieval does, reviewed.
TEST(WalkChains, AReviewCheckedInLeavesItsReviewsQueue) {
    // A new world for each spelling, since a review that is checked in uses up 113 for the next
    // one.
    for (const ChainSpelling& spelling : kChainSpellings) {
        World world;
        const Body body = spelling.body;
        const QString mtreview = QStringLiteral("mtreview"), id = QStringLiteral("113");
        Chain chain(world, QStringLiteral("a review of the MT review checked in, ") + QLatin1String(spelling.name));
        // Asks the servlet for the list each time and looks for 113 in it. It is sent past the
        // chain, so the last step's name stays in the messages.
        const auto listed = [&](const QString& login, const char* mode) {
            const std::vector<QString> ids = world.send(login, workList(login, QLatin1String(mode)), body).listedDictations();
            return std::count(ids.begin(), ids.end(), id) > 0;
        };
        // The work must be on the list to begin with, or its absence at the end would prove
        // nothing.
        ASSERT_TRUE(listed(mtreview, "4")) << chain.where();
        chain.expectWorked(chain.step(mtreview, control(id, mtreview, "1", "4"), QStringLiteral("the review's check-out"), body));
        chain.expectWorked(chain.step(mtreview, filledIn(uploadRequest("4", true), id, {}, mtreview), QStringLiteral("the review's markup"), body));
        chain.expectWorked(chain.step(mtreview, control(id, mtreview, "2", "4"), QStringLiteral("the review's check-in"), body));
        // The first pair is spelled out to give the list its type; the others are converted to it.
        for (const auto& [login, mode] : {std::pair{"mtreview", "4"}, {"mtreview", "5"}, {"qa", "4"}})
            EXPECT_FALSE(listed(QLatin1String(login), mode)) << chain.where() << ": " << login << "'s next list of mode " << mode << " offers it again";
        EXPECT_TRUE(listed(QStringLiteral("rdr"), "3")) << chain.where() << ": the retrieval does not list it";
        EXPECT_EQ(recordValue(world.fileText(QStringLiteral("queue/113/record.xml")), "queueStatus"), QStringLiteral("Reviewed")) << chain.where();
        // Off the list must also mean closed: the same reviewer naming 113 outright is refused in
        // both review modes.
        for (const char* mode : {"4", "5"})
            chain.expectRefusedUnchanged(chain.step(mtreview, control(id, mtreview, "1", mode), QStringLiteral("a check-out of it again in mode ") + QLatin1String(mode), body));
    }
}

}  // namespace
}  // namespace devserver::walk
