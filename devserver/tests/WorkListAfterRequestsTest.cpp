// What a login's work list of a mode shows and what its check-out in that mode takes agree:
// for every demo role and a login added by hand, every mode's list, then a check-out of every
// dictation in every state the logins' own requests leave it in.
#include "devserver/seed/DemoUsers.h"
#include "devserver/Servlet.h"
#include "tests/support/TempFolder.h"

#include "shared/enums/ServletRequests.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using devserver::DataFolder;
using devserver::LoggedRequest;
using devserver::Servlet;
using Fields = QList<std::pair<QString, QByteArray>>;

const char* const kOther = "alice";  // the login whose requests leave the work in its states
const char* const kByHand = "byhand";

devserver::Reply send(Servlet& servlet, const QString& login, ServletRequest number, const Fields& fields) {
    LoggedRequest r;
    r.login = login;
    r.requestNumber = int(number);
    r.addField("request", servletWireNumber(number).toUtf8());
    for (const auto& [name, value] : fields) r.addField(name, value);
    return servlet.answer(r);
}

// The identifiers of the rows of a work list answer, read apart from the servlet.
QStringList rowsOf(const QByteArray& answer) {
    pugi::xml_document doc;
    doc.load_buffer(answer.constData(), size_t(answer.size()));
    QStringList ids;
    for (const pugi::xpath_node& id : doc.select_nodes("/InfoResponse/Row/utteranceID")) ids << QString::fromUtf8(id.node().text().get());
    return ids;
}

TEST(WorkListAfterRequests, EachModesListShowsWhatItsCheckOutTakes) {
    testsupport::TempFolder temp;
    DataFolder data(temp.file("data"));
    devserver::seedDemoUsers(data, QStringLiteral("demo"));
    data.addUser(kByHand, "pass");
    Servlet servlet(data, [] { return QStringLiteral("http://127.0.0.1:1/servlet"); });
    using R = ServletRequest;
    const auto ok = [&](const QString& login, R number, const Fields& fields) {
        const devserver::Reply reply = send(servlet, login, number, fields);
        EXPECT_EQ(reply.status, 200) << int(number) << ": " << reply.body.toStdString();
        return reply;
    };
    const auto transcribe = [&](const char* id, const char* checkIn) {
        ok(kOther, R::ControlFile, {{"utteranceID", id}, {"operation", "1"}, {"mode", "0"}});
        ok(kOther, R::DictationUpload, {{"utteranceID", id}, {"rtf", "Y"}, {"documentVersion", "1"}, {"fileContent", "{\\rtf1 hers}"}});
        ok(kOther, R::ControlFile, {{"utteranceID", id}, {"operation", checkIn}, {"mode", "0"}});
    };
    for (const char* id : {"1", "2", "3", "4", "5"}) {
        data.addDictation(id, {{"documentVersion", "1"}});
        data.addDictationFile(id, ".pcm", "audio");
    }
    // 1 untouched; 2 checked in with no queues named; 3 pended; 4 checked in to the review
    // queues by name; 5 handed back; a clone of 2 never checked in; a create given back.
    transcribe("2", "2");
    transcribe("3", "4");
    transcribe("4", "2");
    data.setDictationText("4", "modes.txt", "2 4 5");
    ok(kOther, R::ControlFile, {{"utteranceID", "5"}, {"operation", "1"}, {"mode", "0"}});
    ok(kOther, R::ControlFile, {{"utteranceID", "5"}, {"operation", "3"}, {"mode", "0"}});
    ok(kOther, R::CloneDictations, {{"utteranceID", "2"}, {"workStatusID", "1"}});
    ok(kOther, R::CreateDictation, {});
    const QStringList created = data.dictations();
    ok(kOther, R::ControlFile, {{"utteranceID", created.last().toUtf8()}, {"operation", "3"}});

    QStringList logins{kByHand};
    for (const devserver::DemoRole& role : devserver::demoRoles()) logins << role.login;
    int checkedOut = 0;
    for (const QString& login : logins) {
        for (const char* mode : {"0", "1", "2", "3", "4", "5"}) {
            SCOPED_TRACE((login + " in mode " + mode).toStdString());
            const QStringList listed = rowsOf(
                ok(login, R::WorkList, {{"includeAll", "0"}, {"maxDesired", "-1"}, {"mode", mode}, {"transcriptionistLogin", login.toUtf8()}}).body);
            for (const QString& id : data.dictations()) {
                const devserver::Reply taken = send(servlet, login, R::ControlFile, {{"utteranceID", id.toUtf8()}, {"operation", "1"}, {"mode", mode}});
                EXPECT_EQ(listed.contains(id), taken.status == 200)
                    << "dictation " << id.toStdString() << " (" << data.dictationStatus(id).toStdString() << ") is "
                    << (listed.contains(id) ? "listed" : "not listed") << " but its check-out " << (taken.status == 200 ? "took it" : "was refused");
                if (taken.status != 200) continue;
                ++checkedOut;
                ok(login, R::ControlFile, {{"utteranceID", id.toUtf8()}, {"operation", "3"}, {"mode", mode}});
            }
        }
    }
    EXPECT_GT(checkedOut, 0) << "some login took some work";
}

}  // namespace
