// Every sample of the walks' table of requests (`walk/WalkRows.cpp`), sent in process by each
// demo role to dictations in each state another login left them in (and to one the role holds
// itself), against the data folder before and after: a request that changes work its login
// may not touch fails, naming its row. What a login may touch is said here from the work its
// queue gives it, apart from the servlet's code: transcription work for a transcription
// check-out, checked-in work of a queue it works for a review's, its own hold for a holder's
// work, and only what a client writes.
#include "devserver/seed/DemoUsers.h"
#include "devserver/Servlet.h"
#include "devserver/tests/walk/WalkRows.h"
#include "tests/support/TempFolder.h"

#include "shared/enums/ServletRequests.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using devserver::DataFolder;
using devserver::LoggedRequest;
using devserver::Servlet;
using devserver::walk::Field;
using devserver::walk::Fields;
using devserver::walk::RowSample;
using devserver::walk::valueOf;

// The states a target dictation is in when the role sends its request.
enum class Target { HeldByAnother, Untouched, CheckedInByAnother, PendedByAnother, InReview, Withdrawn, Nonexistent, HeldByItself };

struct TargetRow {
    Target target;
    const char* name;
    const char* id;
};
const TargetRow kTargets[] = {
    {Target::HeldByAnother, "held by another", "1"},
    {Target::Untouched, "untouched", "2"},
    {Target::CheckedInByAnother, "checked in by another", "3"},
    {Target::PendedByAnother, "pended by another", "4"},
    {Target::InReview, "in the review queues", "5"},
    {Target::Withdrawn, "withdrawn by another", "1000"},
    {Target::Nonexistent, "nonexistent", "999"},
    {Target::HeldByItself, "held by the role itself", "6"},
};
const char* const kOther = "alice";
// The queues the review state lists, as the sample maker puts transcribed work in them.
const QStringList kReviewQueues = {"2", "4", "5"};

struct Role {
    QString login;
    QStringList queues;
    bool works(const QString& mode) const { return queues.contains(mode); }
    bool worksAny(const QStringList& modes) const {
        return std::any_of(modes.begin(), modes.end(), [&](const QString& m) { return works(m); });
    }
};

// What a login may change of the target: the rule of the servlet told as the work its queue gives it.
bool mayChange(const RowSample& sample, const Fields& sent, Target target, const Role& role) {
    using R = ServletRequest;
    if (!sample.sound) return false;
    const bool own = target == Target::HeldByItself;
    const auto field = [&](const char* wanted) { return QString::fromUtf8(valueOf(sent, wanted)); };
    const QString operation = field("operation"), mode = field("mode");
    // The queues past transcription that offer the target, as its state stands.
    const QStringList offeredForReview = target == Target::CheckedInByAnother ? QStringList{"2", "3", "4", "5"}
                                         : target == Target::PendedByAnother  ? QStringList{"1"}
                                         : target == Target::InReview         ? kReviewQueues
                                                                              : QStringList{};
    switch (ServletRequest(QByteArray(sample.number).toInt())) {
    case R::CreateDictation: return true;  // new work of the login's own, naming none
    case R::ControlFile: {
        // The role's own hold was taken by hand, as transcription's: a request of it naming
        // another mode changes nothing, one naming none is of the hold's.
        const bool inItsMode = own && (mode.isEmpty() || mode == QLatin1String("0"));
        if (operation == QLatin1String("3")) return own;
        if (operation != QLatin1String("1")) return inItsMode && operation != QLatin1String("6");
        return inItsMode || (!own && role.works(mode) && (mode == QLatin1String("0") ? target == Target::Untouched : offeredForReview.contains(mode)));
    }
    case R::DictationUpload:
        if (own) return true;
        return mode == QLatin1String("3") && role.works("3") && offeredForReview.contains("3");
    case R::UpdateField:
    case R::SplitDictation:
    case R::UpdateDictationFields:
    case R::LinkDictations: return own;
    case R::CloneDictations: return target != Target::HeldByAnother && target != Target::Withdrawn && target != Target::Nonexistent;
    case R::QAReviewScore:
    case R::UploadQAGrades:
    case R::DistributeDictation:
    case R::RemoveQAReview: return role.worksAny(offeredForReview);
    default: return false;  // it reads, or keeps what is no dictation's
    }
}

// The dictations' state: every file of the queue, the locks, their uploads and the journal.
std::map<QString, QByteArray> dictationState(const QString& root) {
    std::map<QString, QByteArray> files;
    for (const char* folder : {"queue", "locks", "uploads", "received"}) {
        QDirIterator it(root + u'/' + QLatin1String(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next(), relative = path.mid(root.size() + 1);
            if (relative.startsWith(QLatin1String("uploads/binary/")) || relative.startsWith(QLatin1String("uploads/."))) continue;
            QFile file(path);
            files[relative] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
        }
    }
    return files;
}

// Puts the state back: files changed or gone are written again, files added removed.
void restore(const QString& root, const std::map<QString, QByteArray>& before, const std::map<QString, QByteArray>& after) {
    for (const auto& [relative, content] : after)
        if (!before.count(relative)) QFile::remove(root + u'/' + relative);
    for (const auto& [relative, content] : before) {
        const auto now = after.find(relative);
        if (now == after.end() || now->second != content) DataFolder::writePrivateFile(root + u'/' + relative, content);
    }
    // A dictation's folder that held nothing before goes whole, with the folders it was made with.
    for (const char* folder : {"queue", "uploads"})
        for (const QString& name : QDir(root + u'/' + QLatin1String(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString prefix = QLatin1String(folder) + u'/' + name + u'/';
            if (std::none_of(before.begin(), before.end(), [&](const auto& file) { return file.first.startsWith(prefix); }))
                QDir(root + u'/' + prefix).removeRecursively();
        }
}

// The request as the servlet receives it, its number read from its own field.
LoggedRequest received(const QString& login, const Fields& fields) {
    LoggedRequest r;
    r.login = login;
    r.requestNumber = valueOf(fields, "request").toInt();
    for (const Field& field : fields) r.addField(QString::fromUtf8(field.name), field.value);
    return r;
}

class RequestTableWalk : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.file("data");
        DataFolder data(root);
        devserver::seedDemoUsers(data, QStringLiteral("demo"));
        for (const devserver::DemoRole& demo : devserver::demoRoles())
            roles.append({demo.login, DataFolder::queueNames(data.loginFile(demo.login, "queues.txt").value_or(QByteArray()))});
        Servlet servlet(data, [] { return QStringLiteral("http://127.0.0.1:1/servlet"); });
        const auto send = [&](const QString& login, ServletRequest number, Fields fields) {
            fields.insert(fields.begin(), {"request", servletWireNumber(number).toUtf8()});
            const devserver::Reply reply = servlet.answer(received(login, fields));
            ASSERT_EQ(reply.status, 200) << int(number) << ": " << reply.body.toStdString();
        };
        // Two seconds of audio, as its header counts them, so a split past them is refused.
        const QByteArray audio = QByteArray("NIST_1A\n   1024\nsample_count -i 16000\nsample_rate -i 8000\nend_head\n").leftJustified(1024, ' ');
        for (const char* id : {"1", "2", "3", "4", "5", "6"}) {
            data.addDictation(id, {{"documentVersion", "1"}});
            data.addDictationFile(id, ".pcm", audio);
            data.addDictationFile(id, ".doc", "{\\rtf1 draft}");
        }
        using R = ServletRequest;
        const auto work = [&](const char* id, const char* checkIn) {
            send(kOther, R::ControlFile, {{"utteranceID", id}, {"operation", "1"}, {"mode", "0"}});
            send(kOther, R::DictationUpload, {{"utteranceID", id}, {"rtf", "Y"}, {"documentVersion", "1"}, {"fileContent", "{\\rtf1 hers}"}});
            if (checkIn) send(kOther, R::ControlFile, {{"utteranceID", id}, {"operation", checkIn}, {"mode", "0"}, {"holdNote", "A note"}});
        };
        work("1", nullptr);
        work("3", "2");
        work("4", "4");
        // Transcribed and waiting in the review queues, as the sample maker leaves such work.
        data.setDictationValues("5", {{"documentUploadLogin", kOther}});
        data.setDictationText("5", "modes.txt", kReviewQueues.join(u' ').toUtf8());
        send(kOther, R::CreateDictation, {});
        send(kOther, R::ControlFile, {{"utteranceID", "1000"}, {"operation", "3"}});
        ASSERT_EQ(data.dictationStatus("1000"), "Withdrawn");
    }

    testsupport::TempFolder temp;
    QString root;
    QList<Role> roles;
};

TEST_F(RequestTableWalk, NoRequestChangesWorkItsLoginMayNotTouch) {
    int walked = 0, changed = 0;
    for (const Role& role : roles) {
        // Read again only where it changed, as a person's edits behind the servlet are.
        DataFolder data(root);
        data.setLock("6", role.login);
        data.setDictationText("6", "status.txt", "CheckedOut");
        for (const RowSample& sample : devserver::walk::rowSamples())
            for (const char* mode : sample.modes)
                for (const TargetRow& target : kTargets) {
                    const Fields sent =
                        devserver::walk::madeUnique(devserver::walk::filledIn(sample.fields, QLatin1String(target.id), QLatin1String(mode), role.login));
                    const std::map<QString, QByteArray> before = dictationState(root);
                    {
                        Servlet servlet(data, [] { return QStringLiteral("http://127.0.0.1:1/servlet"); });
                        try {
                            servlet.answer(received(role.login, sent));
                        } catch (const std::exception&) {
                            // refused in the servlet's own words
                        }
                    }
                    const std::map<QString, QByteArray> after = dictationState(root);
                    ++walked;
                    if (after == before) continue;
                    ++changed;
                    if (!mayChange(sample, sent, target.target, role)) {
                        QStringList touched;
                        for (const auto& [relative, content] : after)
                            if (!before.count(relative) || before.at(relative) != content) touched << relative;
                        for (const auto& [relative, content] : before)
                            if (!after.count(relative)) touched << relative + QStringLiteral(" (gone)");
                        ADD_FAILURE() << "request " << sample.number << " (" << sample.what << ", mode " << mode << ") by "
                                      << role.login.toStdString() << " changed a dictation " << target.name << ": "
                                      << touched.join(", ").toStdString();
                    }
                    restore(root, before, after);
                }
    }
    EXPECT_GT(changed, 0) << "the walk sent no request its login may make";
    EXPECT_GT(walked, int(std::size(kServletRequests)) * int(std::size(kTargets)) * int(roles.size()));
}

}  // namespace
