// A request is read once, as it arrives: a field spelled otherwise than a client writes it
// is refused before any rule or handler looks at it, and the data folder stays as it was.
// The spellings are the ones a hand or another client library could produce.
#include "devserver/DevServer.h"
#include "devserver/rules/RequestFields.h"
#include "devserver/tests/HttpCall.h"
#include "tests/support/TempFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using devserver::testing::HttpResult;

class RequestSpelling : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.dataFolder = temp.file("data");
        server = std::make_unique<devserver::DevServer>(options);
        devserver::DataFolder& data = server->data();
        // A login the folder gives no queue works transcription alone.
        data.addUser("hand", "pass");
        data.addDictation("20", {{"documentVersion", "2"}, {"documentUploadLogin", "old"}});
        data.setDictationText("20", "status.txt", "CheckedIn");
        data.addDictation("21", {{"documentVersion", "1"}});
        data.setLock("21", "hand");
        server->start();
    }

    HttpResult post(const QByteArray& body) {
        return devserver::testing::perform({.url = server->servletUrl(), .body = body, .login = "hand", .password = "pass"});
    }

    // Every file the servlet keeps of the dictations, with its content.
    std::map<QString, QByteArray> stored() {
        std::map<QString, QByteArray> files;
        for (const char* folder : {"queue", "locks", "uploads", "received", "storedProfiles"}) {
            QDirIterator it(server->data().path(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
            }
        }
        return files;
    }

    testsupport::TempFolder temp;
    std::unique_ptr<devserver::DevServer> server;
};

// The holder rule and the handlers are given the request as it was read on arrival, which keeps
// nothing of the form as sent: one that reached for the fields as sent would not build.
template <typename Request>
concept ReachesTheFormAsSent = requires(const Request& r) { r.fields; } || requires(const Request& r) { r.sentFields; } ||
                               requires(const Request& r) { r.field(QString()); };
static_assert(ReachesTheFormAsSent<devserver::LoggedRequest>, "the check knows the form as sent when it sees it");
static_assert(!ReachesTheFormAsSent<devserver::ReadRequest>, "the rules and handlers are given no form as sent");

QByteArray deepXml(int depth) { return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth); }

TEST_F(RequestSpelling, AFieldSpelledOtherwiseThanAClientWritesItIsRefusedAndChangesNothing) {
    // A DOCTYPE whose quoted system id holds end tags, which a scan ending it at its first ">"
    // would count while a parser skips them.
    const QByteArray doctype = "<!DOCTYPE d SYSTEM \"" + QByteArray("</a>").repeated(20000) + "\">";
    const struct {
        const char* what;
        QByteArray body;
    } cases[] = {
        {"a check-out of checked-in work, a leading zero", "request=201&utteranceID=20&operation=01&mode=0"},
        {"a check-out, a sign", "request=201&utteranceID=20&operation=%2B1&mode=0"},
        {"a check-out, a blank after", "request=201&utteranceID=20&operation=1%20&mode=0"},
        {"a check-out, a blank before", "request=201&utteranceID=20&operation=%201&mode=0"},
        {"a check-out, a blank as a plus", "request=201&utteranceID=20&operation=+1&mode=0"},
        {"a check-out, the operation twice", "request=201&utteranceID=20&operation=3&operation=1&mode=0"},
        {"a check-out, the mode with a leading zero", "request=201&utteranceID=20&operation=1&mode=00"},
        {"a check-out, a mode past the queues", "request=201&utteranceID=20&operation=1&mode=6"},
        {"a check-out, the dictation twice", "request=201&utteranceID=21&utteranceID=20&operation=1"},
        {"a check-out, the dictation with a leading zero", "request=201&utteranceID=020&operation=1"},
        // A name in another case is the same field: read by its kind, and sent twice beside itself.
        {"a check-out, the operation named in another case with a leading zero", "request=201&utteranceID=20&OPERATION=01&mode=0"},
        {"a check-out, the operation in two cases", "request=201&utteranceID=20&operation=3&Operation=1&mode=0"},
        {"an upload, the client's version with a part's leading zero", "request=203&utteranceID=21&version=10.02&documentVersion=1&fileContent=x"},
        {"an upload, a flag in lower case", "request=203&utteranceID=21&rtf=y&documentVersion=1&fileContent=x"},
        {"a split, an offset with a sign", "request=212&utteranceID=21&audioStart=%2B0&audioEnd=10"},
        {"a header update past the stored bound",
         "request=222&utteranceID=21&data=" + QUrl::toPercentEncoding("<dictation>" + QByteArray((1 << 20) + 1, 'x') + "</dictation>")},
        {"a header update nested past the bound", "request=222&utteranceID=21&data=" + QUrl::toPercentEncoding(deepXml(20000))},
        {"a header update behind a DOCTYPE", "request=222&utteranceID=21&data=" + QUrl::toPercentEncoding(doctype + deepXml(20000))},
        {"a pending note behind a DOCTYPE",
         "request=201&utteranceID=21&operation=4&holdNote=" + QUrl::toPercentEncoding(doctype + deepXml(20000))},
        {"an average of a list behind a DOCTYPE", "request=228&xmlUtteranceList=" + QUrl::toPercentEncoding(doctype + deepXml(20000))},
        {"a profile past the stored bound",
         "request=215&profileData=" + QUrl::toPercentEncoding("<InfoResponse>" + QByteArray((1 << 20) + 1, 'x') + "</InfoResponse>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = stored();
        const HttpResult refused = post(c.body);
        EXPECT_EQ(refused.status, 500);
        EXPECT_TRUE(refused.body.contains("<ErrorResponse>")) << refused.body.left(300).constData();
        EXPECT_EQ(stored(), before) << "a refused request changes nothing";
    }
    EXPECT_EQ(server->data().lockOwner("20"), QString());
    EXPECT_EQ(server->data().lockOwner("21"), QStringLiteral("hand"));
}

TEST_F(RequestSpelling, TheSpellingsAClientWritesAreTaken) {
    EXPECT_EQ(post("request=200&includeAll=1&maxDesired=-1&mode=0").status, 200);
    EXPECT_EQ(post("request=203&utteranceID=21&rtf=Y&QAReview=&documentVersion=1&fileContent=x").status, 200);
    // The client's version text, and the values it sends empty: an upload of several
    // dictations has no duration, a record without a version asks for the reasons so.
    EXPECT_EQ(post("request=203&utteranceID=21&version=10.0.0.1&documentVersion=1&transcriptionDuration=&fileContent=y").status, 200);
    EXPECT_EQ(post("request=1414&utteranceID=21&documentVersion=").status, 200);
    EXPECT_EQ(post("request=201&utteranceID=21&operation=3&mode=0").status, 200);
    EXPECT_EQ(post("request=201&utteranceID=21&operation=1&mode=0").status, 200);
    EXPECT_EQ(server->data().lockOwner("21"), QStringLiteral("hand"));
}

// The request number is a field as every other: its name in any letter case is the same
// field, read by the same rule, and beside the client's spelling it is that field sent twice.
TEST_F(RequestSpelling, TheRequestFieldIsNamedInAnyCaseAsEveryOtherField) {
    EXPECT_EQ(post("REQUEST=2").status, 200);
    EXPECT_EQ(post("Request=009").status, 200);
    const HttpResult header = post("rEqUeSt=221&utteranceID=21");
    EXPECT_EQ(header.status, 200);
    EXPECT_TRUE(header.body.contains("<utteranceID>21</utteranceID>")) << header.body.left(300).constData();
    // A writer too: the unlock and the check-out of the login's own hold.
    EXPECT_EQ(post("Request=201&utteranceID=21&operation=3&mode=0").status, 200);
    EXPECT_EQ(server->data().lockOwner("21"), QString());
    EXPECT_EQ(post("REQUEST=201&utteranceID=21&operation=1&mode=0").status, 200);
    EXPECT_EQ(server->data().lockOwner("21"), QStringLiteral("hand"));
    for (const QByteArray& twice : {QByteArray("request=2&REQUEST=2"), QByteArray("REQUEST=201&request=2&utteranceID=21&operation=3&mode=0")}) {
        SCOPED_TRACE(twice.constData());
        const auto before = stored();
        const HttpResult refused = post(twice);
        EXPECT_EQ(refused.status, 500);
        EXPECT_TRUE(refused.body.contains("sent more than once")) << refused.body.left(300).constData();
        EXPECT_EQ(stored(), before);
    }
    // Its value by the one rule too: a leading zero is no number the client writes.
    EXPECT_EQ(post("REQUEST=02").status, 400);
}

// A bound that refuses what the update makes, not what it sends: a header that would pass
// what the servlet keeps is refused before anything of the update is written.
TEST_F(RequestSpelling, AHeaderUpdateWhoseHeaderWouldPassTheBoundWritesNothing) {
    const auto update = [&](const char* type) {
        const QByteArray data = "<dictation><fieldValuePair><fieldTypeID>" + QByteArray(type) + "</fieldTypeID><value>" +
                                QByteArray(700 << 10, 'v') + "</value></fieldValuePair></dictation>";
        return post("request=222&utteranceID=21&data=" + QUrl::toPercentEncoding(data));
    };
    ASSERT_EQ(update("11").status, 200);
    const auto before = stored();
    const HttpResult refused = update("12");
    EXPECT_EQ(refused.status, 500);
    EXPECT_TRUE(refused.body.contains("header.xml")) << refused.body.left(300).constData();
    EXPECT_EQ(stored(), before) << "the refused update left its headerUpdate.xml or header";
    // The same field's value replaced stays within the bound, and is taken.
    EXPECT_EQ(update("11").status, 200);
}

}  // namespace
