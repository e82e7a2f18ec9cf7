#include "DemoUsers.h"

#include "devserver/store/DataFolder.h"
#include "devserver/store/Features.h"
#include "devserver/store/XmlText.h"

#include <pugixml.hpp>

namespace devserver {
namespace {

// The privileges of a user whose work queue downloads, locks and edits: below them the
// transcription queue is read-only.
constexpr const char* kWorkQueuePrivileges = "256";

struct OptionSpec {
    int id;
    const char* name;
    const char* category;
    int guiType;
    const char* help;
};

// The options the roles set, as the institution's profile names them.
const OptionSpec kOptionSpecs[] = {
    {6, "LoginPrivileges", "Session", -1, "The user's privileges."},
    {15, "Number Of Dictations In Cache", "Work Queue", 1, "How many dictations are downloaded ahead."},
    {40, "Prompt On High Priority Dicts", "Work Queue", 7, "Whether the user is told of high-priority dictations."},
    {44, "Enabled For Pending List Review", "Session", 7, "Whether the user may manage the pending list."},
    {98, "Enabled For MT Review Original", "Session", 7, "Whether the user may review original documents."},
    {99, "WorkqueueMode", "Session", -1, "The kind of work of the session."},
    {101, "Show workqueue mode dialog", "Session", 7, "Whether the user chooses the kind of work at login."},
    {103, "SplitDictation function has shortcut", "Split", 7, "Whether splitting has a shortcut."},
    {104, "CreateDictation function has shortcut", "Toolbar", 7, "Whether creating a dictation has a shortcut."},
    {123, "Enabled For Reviewed Dictation Retrieval", "Session", 7, "Whether the user may retrieve reviewed documents."},
    {126, "Batch Spell Check Before Upload", "Upload", 7, "Whether the spelling is checked before upload."},
    {128, "Enabled For MT Review Current", "Session", 7, "Whether the user may review current documents."},
};

struct RoleSpec {
    const char* name;
    const char* login;
    const char* mode;
    std::initializer_list<std::pair<int, const char*>> options;  // besides the privileges and the mode
    const char* mtReviewInterface;  // the feature's setting the role sees, nullptr: the institution's
    const char* fullName;           // as the login answer and the sample records name the user
    // The work-list modes of the queues the role works, at the servlet (WorkQueues.h): the mode
    // its profile holds, and transcription too where it chooses its mode at login.
    const char* queues;
};

const RoleSpec kRoles[] = {
    // A cache that holds the whole queue, so the urgent dictation arrives while the first is
    // edited and its prompt comes; 112 is long enough to split by the key, and a document
    // without audio is made by the key too.
    {"transcriptionist", "demo", "Transcription", {{40, "TRUE"}, {15, "12"}, {103, "TRUE"}, {104, "TRUE"}}, nullptr,
     "Demo Transcriptionist", "0"},
    {"mtreview", "mtreview", "MT Review Original", {{98, "TRUE"}, {128, "TRUE"}, {101, "TRUE"}}, "Y", "Demo MT Reviewer", "0 4 5"},
    // The pending-list reviewer works in the version 10 grids, whose pending-reason grid the
    // pended samples fill.
    {"pending", "pending", "Pending List Management", {{44, "TRUE"}}, "Y", "Demo Pending Reviewer", "1"},
    {"qa", "qa", "MT Review Original", {{98, "TRUE"}}, "Y", "Demo QA Reviewer", "4"},
    {"qa9", "qa9", "QA Review", {{98, "TRUE"}}, "N", "Demo Version 9 Reviewer", "2"},
    // A QA lead who retrieves reviewed work and may revise its scores in the version 10 review.
    {"rdr", "rdr", "Reviewed Document Retrieval", {{123, "TRUE"}, {98, "TRUE"}}, "Y", "Demo Retrieval", "3"},
    // A second transcriptionist with what the first one's roads rely on being off: the
    // spelling check before each upload, besides the features below.
    {"extras", "extras", "Transcription", {{126, "TRUE"}}, nullptr, "Demo Extras", "0"},
};

// Console features a role sees besides its review interface: the transcriptionist's queue
// holds 111, whose MT instructions the editor shows only with the feature on; the pended
// samples carry pending reasons, which the pending-list reviewer's version 10 grid shows
// only with the version 10 pending reasons ("XPLMU"); the institution's pend owners are
// offered to the transcriptionist, who pends with a note. The second transcriptionist has
// the institution's start-up message at login, its template page and its interop contact
// dialog.
struct RoleFeature {
    const char* role;
    const char* name;
    const char* setting;
};
const RoleFeature kRoleFeatures[] = {
    {"transcriptionist", "mtInstruction", "Y"},
    {"transcriptionist", "assignPendedDictationOwner", "Y"},
    {"pending", "XPLMU", "Y"},
    {"extras", kStartUpMessageSwitch, "Y"},
    {"extras", "templateInterface", "Y"},
    {"extras", "searchCCList", "Y"},
};

const RoleSpec* roleSpec(const QString& role) {
    for (const RoleSpec& spec : kRoles)
        if (role == QLatin1String(spec.name)) return &spec;
    return nullptr;
}

void appendOption(pugi::xml_node options, int id, const char* value) {
    for (const OptionSpec& spec : kOptionSpecs) {
        if (spec.id != id) continue;
        pugi::xml_node option = options.append_child("option");
        option.append_child("optionID").text().set(id);
        option.append_child("name").text().set(spec.name);
        option.append_child("category").text().set(spec.category);
        option.append_child("value").text().set(value);
        option.append_child("guiType").text().set(spec.guiType);
        option.append_child("helpText").text().set(spec.help);
        option.append_child("privilegeRequired").text().set(0);
        option.append_child("whenEffectiveInQN").text().set(1);
        return;
    }
}

void seedLoginFile(DataFolder& data, const QString& login, const QString& name, const QByteArray& content) {
    if (!content.isEmpty() && DataFolder::isFolderLogin(login) && !data.loginFile(login, name))
        data.setLoginFile(login, name, content);
}

}  // namespace

QList<DemoRole> demoRoles(const QString& transcriptionistLogin) {
    QList<DemoRole> roles;
    for (const RoleSpec& spec : kRoles)
        roles.append({QString::fromLatin1(spec.name), roles.isEmpty() ? transcriptionistLogin : QString::fromLatin1(spec.login),
                      QString::fromLatin1(spec.mode)});
    return roles;
}

QByteArray demoRoleOptions(const QString& role) {
    const RoleSpec* spec = roleSpec(role);
    if (!spec) return {};
    pugi::xml_document doc;
    pugi::xml_node options = doc.append_child("InfoResponse").append_child("Options");
    appendOption(options, 6, kWorkQueuePrivileges);
    appendOption(options, 99, spec->mode);
    for (const auto& [id, value] : spec->options) appendOption(options, id, value);
    return xmlAnswer(xmlText(doc.first_child()));
}

QByteArray demoRoleFeatures(const QString& role) {
    const RoleSpec* spec = roleSpec(role);
    if (!spec) return {};
    pugi::xml_document doc;
    pugi::xml_node answer = doc.append_child("InfoResponse");
    const auto add = [&](const char* name, const char* setting) {
        pugi::xml_node row = answer.append_child("applicationOptionRow");
        row.append_child("optionName").text().set(name);
        row.append_child("optionSetting").text().set(setting);
    };
    if (spec->mtReviewInterface) add("mtReviewInterface", spec->mtReviewInterface);
    for (const RoleFeature& feature : kRoleFeatures)
        if (role == QLatin1String(feature.role)) add(feature.name, feature.setting);
    if (answer.empty()) return {};
    return xmlAnswer(xmlText(doc.first_child()));
}

namespace {

// The people whose reviewed work the retrieval chooses among (229): the demo's users who
// transcribe and those who score. An earlier seed named people no demo user is; unchanged,
// that list is replaced.
void seedReviewedPeople(DataFolder& data, const QList<DemoRole>& roles) {
    const auto people = [](const QStringList& transcriptionists, const QStringList& reviewers) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("InfoResponse");
        for (const QString& login : transcriptionists) root.append_child("transcriptionist").text().set(login.toUtf8().constData());
        for (const QString& login : reviewers) root.append_child("reviewer").text().set(login.toUtf8().constData());
        return xmlAnswer(xmlText(root));
    };
    const QString file = QStringLiteral("lists/229.xml");
    const std::optional<QByteArray> kept = data.file(file);
    if (kept && *kept != people({"demo", "mt1", "mt2"}, {"qa1", "reviewer1"})) return;
    QStringList transcriptionists, reviewers;
    for (const DemoRole& role : roles) {
        if (role.mode == QLatin1String("Transcription")) transcriptionists << role.login;
        else if (role.mode != QLatin1String("Pending List Management")) reviewers << role.login;
    }
    DataFolder::writePrivateFile(data.path(file), people(transcriptionists, reviewers));
}

}  // namespace

void seedDemoUsers(DataFolder& data, const QString& transcriptionistLogin) {
    const QList<DemoRole> roles = demoRoles(transcriptionistLogin);
    for (const DemoRole& role : roles) {
        seedLoginFile(data, role.login, QStringLiteral("options.xml"), demoRoleOptions(role.name));
        seedLoginFile(data, role.login, QStringLiteral("features.xml"), demoRoleFeatures(role.name));
        seedLoginFile(data, role.login, QStringLiteral("fullName.txt"), QByteArray(roleSpec(role.name)->fullName));
        seedLoginFile(data, role.login, QStringLiteral("queues.txt"), QByteArray(roleSpec(role.name)->queues) + '\n');
    }
    seedReviewedPeople(data, roles);
}

}  // namespace devserver
