// Every request of the servlet's table, sent by each demo role to dictations in each state
// another login left them in (and to one the role holds itself), against the data folder
// before and after: a request that changes work its login may not touch fails, naming its
// row. What a login may touch is said here from the work its queue gives it, apart from the
// servlet's code: transcription work for a transcription check-out, checked-in work of a
// queue it works for a review's, its own hold for a holder's work, and only what a client
// writes.
#include "devserver/seed/DemoUsers.h"
#include "devserver/Servlet.h"
#include "tests/support/TempFolder.h"

#include "shared/enums/ServletRequests.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using devserver::DataFolder;
using devserver::LoggedRequest;
using devserver::Servlet;
using Fields = QList<std::pair<QString, QByteArray>>;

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

// One request a row stands for, `T` standing for the target and `M` for the mode it names;
// an unsound one is a request no client writes, which no login may make change anything.
struct Sample {
    const char* what;
    Fields fields;
    bool sound = true;
    QList<QByteArray> modes = {"0"};
};

QByteArray tooLong() { return QByteArray(DataFolder::maxStoredText + 1, 'x'); }

QByteArray deep(int levels) { return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels); }

const QList<QByteArray> kAllModes = {"0", "1", "2", "3", "4", "5"};

std::map<ServletRequest, QList<Sample>> samples() {
    using R = ServletRequest;
    const QByteArray grades = "<InfoResponse><gradeScore>90</gradeScore></InfoResponse>";
    const QByteArray header = "<dictation><fieldValuePair><fieldTypeID>11</fieldTypeID><value>M1</value></fieldValuePair></dictation>";
    const QByteArray list = "<DocumentIdentifierList><DocumentIdentifier><utteranceID>T</utteranceID></DocumentIdentifier></DocumentIdentifierList>";
    const auto checkOut = [](const char* operation) {
        return Fields{{"utteranceID", "T"}, {"operation", operation}, {"mode", "M"}, {"documentVersion", "1"}, {"clientMachine", "desk"}};
    };
    return {
        {R::InstitutionInfo, {{"institution", {{"utteranceID", "T"}}}}},
        {R::Ping, {{"ping", {{"utteranceID", "T"}}}}},
        {R::UploadWithFileType, {{"support file", {{"utteranceID", "T"}, {"fileTypeID", "5"}}}}},
        {R::ReleaseInfo, {{"release", {{"application", "QuillonMT"}, {"majorVersion", "10"}}}}},
        {R::RouteTrace, {{"route trace", {{"utteranceID", "T"}, {"tracertData", "<TraceRt/>"}}}}},
        {R::ServerTime, {{"time", {}}}},
        {R::SecureLogin, {{"login", {{"certificate", "c"}}}}},
        {R::RequestCertificate, {{"certificate", {}}}},
        {R::LogUpload, {{"log", {{"utteranceID", "T"}}}}},
        {R::WorkList, {{"work list", {{"includeAll", "1"}, {"maxDesired", "50"}, {"mode", "M"}}, true, kAllModes}}},
        {R::ControlFile,
         {{"check-out", checkOut("1"), true, kAllModes},
          {"check-in", checkOut("2"), true, kAllModes},
          {"unlock", checkOut("3")},
          {"pend", {{"utteranceID", "T"}, {"operation", "4"}, {"holdNote", "Ask for the plan"}}},
          {"a viewing step", checkOut("6")}}},
        {R::FileDownload, {{"document", {{"utteranceID", "T"}, {"fileType", "7"}}}}},
        {R::DictationUpload,
         {{"document", {{"utteranceID", "T"}, {"rtf", "Y"}, {"documentVersion", "1"}, {"mode", "M"}, {"fileContent", "{\\rtf1 new}"}}, true,
           kAllModes},
          {"transcript", {{"utteranceID", "T"}, {"rtf", "N"}, {"documentVersion", "1"}, {"fileContent", "new"}}},
          {"retrieval's revision",
           {{"utteranceID", "T"}, {"rtf", "Y"}, {"QAReview", "Y"}, {"mode", "3"}, {"documentVersion", "1"}, {"fileContent", "revised"}}}}},
        {R::CloneDictations, {{"clone", {{"utteranceID", "T"}, {"workStatusID", "1"}}}}},
        {R::TemplateText, {{"template text", {{"utteranceID", "T"}}}}},
        {R::ContactSegment, {{"contacts", {{"utteranceID", "T"}}}}},
        {R::ContactDeltas, {{"contact changes", {{"utteranceID", "T"}}}}},
        {R::UpdateField,
         {{"a header field", {{"utteranceID", "T"}, {"type", "11"}, {"value", "M2"}}},
          {"who created it", {{"utteranceID", "T"}, {"type", "createdBy"}, {"value", "x"}}, false},
          {"who created it, by another case", {{"utteranceID", "T"}, {"type", "CreatedBy"}, {"value", "x"}}, false},
          {"who created it, with a mark", {{"utteranceID", "T"}, {"type", "createdBy_"}, {"value", "x"}}, false},
          {"its review rights", {{"utteranceID", "T"}, {"type", "mtReviewRights"}, {"value", "true"}}, false},
          {"its version", {{"utteranceID", "T"}, {"type", "documentVersion"}, {"value", "9"}}, false},
          {"its status", {{"utteranceID", "T"}, {"type", "statusID"}, {"value", "1"}}, false},
          {"its record", {{"utteranceID", "T"}, {"type", "WorkQueueItem"}, {"value", "x"}}, false},
          {"a field number with a zero", {{"utteranceID", "T"}, {"type", "011"}, {"value", "x"}}, false},
          {"a value with a NUL", {{"utteranceID", "T"}, {"type", "11"}, {"value", QByteArray("a\0b", 3)}}, false},
          {"a value past the bound", {{"utteranceID", "T"}, {"type", "11"}, {"value", tooLong()}}, false}}},
        {R::LockedDictations, {{"locked list", {}}}},
        {R::Metrics, {{"metrics", {{"startDate", "01/01/2026"}, {"endDate", "12/31/2030"}, {"mode", "0"}}}}},
        {R::Hl7Search, {{"HL7 search", {{"utteranceID", "T"}, {"MRN", "M1"}}}}},
        {R::SplitDictation,
         {{"split", {{"utteranceID", "T"}, {"audioStart", "0"}, {"audioEnd", "100"}}},
          {"split from a signed offset", {{"utteranceID", "T"}, {"audioStart", "+3"}, {"audioEnd", "100"}}, false},
          {"split to past a long", {{"utteranceID", "T"}, {"audioStart", "0"}, {"audioEnd", "9223372036854775807"}}, false}}},
        {R::OptionsProfile, {{"profile", {}}}},
        {R::StoreOptionsProfile, {{"profile store", {{"profileData", "<InfoResponse><Options/></InfoResponse>"}}}}},
        {R::TemplateList, {{"templates", {}}}},
        {R::TemplateDocument, {{"template", {{"templateID", "1"}}}}},
        {R::CreateDictation, {{"create", {{"clientMachine", "desk"}}}}},
        {R::HeaderValues, {{"header", {{"utteranceID", "T"}}}}},
        {R::UpdateDictationFields,
         {{"header update", {{"utteranceID", "T"}, {"data", header}}},
          {"a header with a NUL", {{"utteranceID", "T"}, {"data", header + QByteArray("\0", 1)}}, false},
          {"a header past the bound", {{"utteranceID", "T"}, {"data", "<dictation>" + tooLong() + "</dictation>"}}, false}}},
        {R::LinkDictations, {{"link", {{"utteranceID", "T"}, {"parentID", "2"}}}}},
        {R::QAReviewScore, {{"score", {{"utteranceID", "T"}, {"reviewScore", "9000"}}}}},
        {R::DownloadQAGrades, {{"grades", {{"utteranceID", "T"}, {"documentVersion", "1"}, {"mode", "4"}}}}},
        {R::UploadQAGrades,
         {{"grades upload", {{"utteranceID", "T"}, {"data", grades}, {"documentVersion", "1"}}},
          {"grades nested too deep", {{"utteranceID", "T"}, {"data", "<InfoResponse>" + deep(10001) + "</InfoResponse>"}}, false}}},
        {R::ReviewedCount, {{"reviewed count", {}}}},
        {R::AverageScore,
         {{"average", {{"xmlUtteranceList", list}}}, {"a list nested too deep", {{"xmlUtteranceList", deep(20000)}}, false}}},
        {R::ReviewedPeople, {{"people", {}}}},
        {R::DictionaryList, {{"dictionaries", {}}}},
        {R::DictionaryFile, {{"dictionary", {{"fileName", "Medical.dic"}}}}},
        {R::ReviewPermissions, {{"review rights", {{"utteranceID", "T"}, {"documentVersion", "1"}}}}},
        {R::Lists, {{"lists", {{"application", "Quillon"}}}}},
        {R::DistributeDictation, {{"distribution", {{"utteranceID", "T"}, {"clientTypeID", "6"}, {"target", "1"}}}}},
        {R::FeatureSettings, {{"features", {}}}},
        {R::PatientSearch, {{"patients", {{"utteranceID", "T"}, {"MRN", "M1"}}}}},
        {R::DictationProperties, {{"properties", {{"utteranceID", "T"}}}}},
        {R::RemoveQAReview, {{"review removal", {{"utteranceID", "T"}, {"reviewStatusID", "3"}}}}},
        {R::GradingCriteria, {{"criteria", {}}}},
        {R::PendingReasons, {{"reasons", {{"utteranceID", "T"}, {"documentVersion", "1"}}}}},
    };
}

struct Role {
    QString login;
    QStringList queues;
    bool works(const QString& mode) const { return queues.contains(mode); }
    bool worksAny(const QStringList& modes) const {
        return std::any_of(modes.begin(), modes.end(), [&](const QString& m) { return works(m); });
    }
};

// What a login may change of the target: the rule of the servlet told as the work its queue gives it.
bool mayChange(ServletRequest request, const Sample& sample, const QString& mode, Target target, const Role& role) {
    using R = ServletRequest;
    if (!sample.sound) return false;
    const bool own = target == Target::HeldByItself;
    const auto field = [&](const char* wanted) {
        for (const auto& [name, value] : sample.fields)
            if (name == QLatin1String(wanted)) return value == "M" ? mode : QString::fromUtf8(value);
        return QString();
    };
    const QString operation = field("operation");
    // The queues past transcription that offer the target, as its state stands.
    const QStringList offeredForReview = target == Target::CheckedInByAnother ? QStringList{"2", "3", "4", "5"}
                                         : target == Target::PendedByAnother  ? QStringList{"1"}
                                         : target == Target::InReview         ? kReviewQueues
                                                                              : QStringList{};
    switch (request) {
    case R::CreateDictation: return true;  // new work of the login's own, naming none
    case R::ControlFile: {
        // The role's own hold was taken by hand, as transcription's: a request of it naming
        // another mode changes nothing, one naming none is of the hold's.
        const QString named = field("mode");
        const bool inItsMode = own && (named.isEmpty() || named == QLatin1String("0"));
        if (operation == QLatin1String("3")) return own;
        if (operation != QLatin1String("1")) return inItsMode && operation != QLatin1String("6");
        return inItsMode || (!own && role.works(mode) && (mode == QLatin1String("0") ? target == Target::Untouched : offeredForReview.contains(mode)));
    }
    case R::DictationUpload:
        if (own) return true;
        return field("mode") == QLatin1String("3") && role.works("3") && offeredForReview.contains("3");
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

LoggedRequest request(ServletRequest number, const Fields& fields, const QString& login, const QString& target, const QString& mode) {
    LoggedRequest r;
    r.login = login;
    r.requestNumber = int(number);
    r.addField("request", servletWireNumber(number).toUtf8());
    for (const auto& [name, value] : fields) {
        QByteArray sent = value;
        if (value == "T") sent = target.toUtf8();
        else if (value == "M") sent = mode.toUtf8();
        else sent.replace("<utteranceID>T<", "<utteranceID>" + target.toUtf8() + "<");
        r.addField(name, sent);
    }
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
        const auto send = [&](const QString& login, ServletRequest number, const Fields& fields) {
            const devserver::Reply reply = servlet.answer(request(number, fields, login, {}, {}));
            ASSERT_EQ(reply.status, 200) << int(number) << ": " << reply.body.toStdString();
        };
        for (const char* id : {"1", "2", "3", "4", "5", "6"}) {
            data.addDictation(id, {{"documentVersion", "1"}});
            data.addDictationFile(id, ".pcm", "audio");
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
    const std::map<ServletRequest, QList<Sample>> table = samples();
    int walked = 0, changed = 0;
    for (const ServletRequestRow& row : kServletRequests)
        if (!table.count(row.request)) ADD_FAILURE() << "request " << int(row.request) << " (" << row.name << ") has no sample to walk in samples() of devserver/tests/RequestTableWalkTest.cpp";
    for (const Role& role : roles) {
        // Read again only where it changed, as a person's edits behind the servlet are.
        DataFolder data(root);
        data.setLock("6", role.login);
        data.setDictationText("6", "status.txt", "CheckedOut");
        for (const ServletRequestRow& row : kServletRequests) {
            if (!table.count(row.request)) continue;
            for (const Sample& sample : table.at(row.request))
                for (const QByteArray& mode : sample.modes)
                    for (const TargetRow& target : kTargets) {
                        const std::map<QString, QByteArray> before = dictationState(root);
                        {
                            Servlet servlet(data, [] { return QStringLiteral("http://127.0.0.1:1/servlet"); });
                            try {
                                servlet.answer(request(row.request, sample.fields, role.login, target.id, mode));
                            } catch (const std::exception&) {
                                // refused in the servlet's own words
                            }
                        }
                        const std::map<QString, QByteArray> after = dictationState(root);
                        ++walked;
                        if (after == before) continue;
                        ++changed;
                        if (!mayChange(row.request, sample, QString::fromUtf8(mode), target.target, role)) {
                            QStringList touched;
                            for (const auto& [relative, content] : after)
                                if (!before.count(relative) || before.at(relative) != content) touched << relative;
                            for (const auto& [relative, content] : before)
                                if (!after.count(relative)) touched << relative + QStringLiteral(" (gone)");
                            ADD_FAILURE() << "request " << int(row.request) << " (" << row.name << ", " << sample.what << ", mode "
                                          << mode.constData() << ") by " << role.login.toStdString() << " changed a dictation "
                                          << target.name << ": " << touched.join(", ").toStdString();
                        }
                        restore(root, before, after);
                    }
        }
    }
    EXPECT_GT(changed, 0) << "the walk sent no request its login may make";
    EXPECT_GT(walked, int(std::size(kServletRequests)) * int(std::size(kTargets)) * int(roles.size()));
}

}  // namespace
