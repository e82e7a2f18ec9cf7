// What a check-in leaves at the servlet for the next one to take the dictation: the documents
// its holder uploaded, served in place of the queue's own, and the names of who sent the
// document and who scored it, which the login answer gives in the same form.
#include "devserver/DevServer.h"
#include "devserver/Faults.h"
#include "devserver/tests/HttpCall.h"
#include "tests/support/TempFolder.h"
#include "devserver/tests/LoginQueues.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using devserver::DevServer;
using devserver::testing::formBody;
using devserver::testing::HttpCall;
using devserver::testing::HttpResult;

namespace {

class CheckedInWork : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.dataFolder = temp.file("data");
        server = std::make_unique<DevServer>(options);
        devserver::DataFolder& data = server->data();
        data.addUser("mt1", "one");
        data.addUser("qa2", "two");
        for (const char* login : {"mt1", "qa2"}) devserver::testing::worksEveryQueue(data, login);
        data.setLoginFile("mt1", "fullName.txt", "Mary Typist\n");
        data.setLoginFile("qa2", "fullName.txt", "Quinn Reviewer");
        data.addDictation("20", {{"documentVersion", "1"}, {"documentUploadLogin", "old"}, {"documentUploadFullName", "Old Name"}});
        data.addDictationFile("20", ".doc", "{\\rtf1 as dictated}");
        server->start();
    }

    HttpResult post(const QString& login, const QByteArray& body) {
        return devserver::testing::perform(
            {.url = server->servletUrl(), .body = body, .login = login, .password = login == "mt1" ? "one" : "two"});
    }
    void control(const QString& login, const char* operation, const char* mode = "0") {
        ASSERT_EQ(post(login, formBody({{"request", "201"}, {"utteranceID", "20"}, {"transcriptionistLogin", login},
                                        {"operation", operation}, {"mode", mode}, {"documentVersion", "1"}}))
                      .status,
                  200)
            << login.toStdString() << " operation " << operation;
    }
    void upload(const QString& login, const QByteArray& content, bool markup = false) {
        ASSERT_EQ(post(login, formBody({{"request", "203"}, {"utteranceID", "20"}, {"transcriptionistLogin", login},
                                        {"rtf", "Y"}, {"QAReview", markup ? "Y" : ""}, {"documentVersion", "1"},
                                        {"fileContent", QString::fromUtf8(content)}}))
                      .status,
                  200);
    }
    // What each document download serves, by file type: the document (7, then 6), the
    // retrieval's markup (9), the rich text and the markup by their own types (11, 13).
    QByteArrayList served() {
        QByteArrayList bodies;
        for (const char* type : {"7", "6", "9", "11", "13"}) {
            const HttpResult r = post("qa2", QByteArray("request=202&utteranceID=20&fileType=") + type + "&version=1");
            bodies << (r.status == 200 ? r.body : QByteArray("-"));
        }
        return bodies;
    }
    // Every file of the queue and the locks, with its content: what a refused request must leave as it was.
    std::map<QString, QByteArray> stored() {
        std::map<QString, QByteArray> files;
        for (const char* folder : {"queue", "locks"}) {
            QDirIterator it(server->data().path(folder), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
            }
        }
        return files;
    }
    QString value(const char* name) {
        for (const auto& [field, text] : server->data().dictationValues("20"))
            if (field == QLatin1String(name)) return text;
        return QStringLiteral("<none>");
    }

    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

TEST_F(CheckedInWork, TheDocumentsOfTheLastCheckInAreServedInPlaceOfTheQueuesOwn) {
    const QByteArray original = "{\\rtf1 as dictated}", pended = "{\\rtf1 [Wrong work type] as pended}";
    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    ASSERT_NO_FATAL_FAILURE(upload("mt1", pended));
    EXPECT_EQ(served(), QByteArrayList({original, original, original, "-", "-"})) << "served before its check-in";
    ASSERT_NO_FATAL_FAILURE(control("mt1", "4"));
    EXPECT_EQ(served(), QByteArrayList({pended, pended, pended, pended, "-"}));

    // An upload its holder then unlocks was never checked in.
    ASSERT_NO_FATAL_FAILURE(control("qa2", "1", "1"));
    ASSERT_NO_FATAL_FAILURE(upload("qa2", "{\\rtf1 given up}"));
    ASSERT_NO_FATAL_FAILURE(control("qa2", "3", "1"));
    EXPECT_EQ(served(), QByteArrayList({pended, pended, pended, pended, "-"}));
    // A check-in that brings no document (a release's) leaves the last one's.
    ASSERT_NO_FATAL_FAILURE(control("qa2", "1", "1"));
    ASSERT_NO_FATAL_FAILURE(control("qa2", "4", "1"));
    EXPECT_EQ(served(), QByteArrayList({pended, pended, pended, pended, "-"}));

    // Released from the pending list to the MT review and the retrieval.
    server->data().setDictationText("20", "modes.txt", "3 4");
    const QByteArray reviewed = "{\\rtf1 reviewed}", markup = "{\\rtf1 review markup}";
    ASSERT_NO_FATAL_FAILURE(control("qa2", "1", "4"));
    ASSERT_NO_FATAL_FAILURE(upload("qa2", markup, true));
    ASSERT_NO_FATAL_FAILURE(upload("qa2", reviewed));
    ASSERT_NO_FATAL_FAILURE(control("qa2", "2", "4"));
    EXPECT_EQ(served(), QByteArrayList({reviewed, reviewed, markup, reviewed, markup}));
    // A review that sends its markup alone replaces the document: the older rich text is not
    // served as the document beside it, only by its own type, as the transcript the markup marks.
    const QByteArray revised = "{\\rtf1 revised markup}";
    ASSERT_NO_FATAL_FAILURE(control("qa2", "1", "3"));
    ASSERT_NO_FATAL_FAILURE(upload("qa2", revised, true));
    ASSERT_NO_FATAL_FAILURE(control("qa2", "2", "3"));
    EXPECT_EQ(served(), QByteArrayList({revised, revised, revised, reviewed, revised}));
    // A check-in that brings a rich text makes it the one again.
    const QByteArray retyped = "{\\rtf1 retyped}";
    server->data().setDictationText("20", "modes.txt", "0");
    server->data().setDictationText("20", "status.txt", "Available");
    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    ASSERT_NO_FATAL_FAILURE(upload("mt1", retyped));
    ASSERT_NO_FATAL_FAILURE(control("mt1", "2"));
    EXPECT_EQ(served(), QByteArrayList({retyped, retyped, retyped, retyped, "-"}));
}

TEST_F(CheckedInWork, LoginAndCheckInsNameTheUserByLoginAndFullNameEachInItsField) {
    const auto transcriptionistName = [&](const QString& login) {
        pugi::xml_document answer;
        const QByteArray body = post(login, "request=12&certificate=c").body;
        answer.load_buffer(body.constData(), size_t(body.size()));
        return QString::fromUtf8(answer.child("InfoResponse").child_value("transcriptionistName"));
    };
    EXPECT_EQ(transcriptionistName("mt1"), "Mary Typist");
    EXPECT_EQ(transcriptionistName("qa2"), "Quinn Reviewer");
    server->data().addUser("plain", "three");
    EXPECT_EQ(server->data().fullName("plain"), "plain") << "a user without a full name is named by the login";

    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    EXPECT_EQ(value("documentUploadFullName"), "Old Name") << "a check-out names nobody";
    ASSERT_NO_FATAL_FAILURE(upload("mt1", "{\\rtf1 typed}"));
    ASSERT_NO_FATAL_FAILURE(control("mt1", "2"));
    EXPECT_EQ(value("documentUploadLogin") + " | " + value("documentUploadFullName"), "mt1 | Mary Typist");

    // A score names the reviewer who gave it and when, whether the review's (224) or the
    // retrieval's revision sent with the grades (226).
    const QString before = QDateTime::currentDateTime().addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Nobody scores or grades the work it sent itself.
    const auto stored = this->stored();
    EXPECT_EQ(post("mt1", "request=224&transcriptionistLogin=mt1&utteranceID=20&reviewScore=9000").status, 500);
    EXPECT_EQ(post("mt1", "request=226&utteranceID=20&data=%3CInfoResponse%2F%3E&documentVersion=1").status, 500);
    EXPECT_EQ(this->stored(), stored) << "a review of one's own work changes nothing";
    ASSERT_EQ(post("qa2", "request=224&transcriptionistLogin=qa2&utteranceID=20&reviewScore=9000").status, 200);
    EXPECT_EQ(value("reviewerLogin") + " | " + value("reviewerFullName"), "qa2 | Quinn Reviewer");
    const QByteArray grades = "<InfoResponse><gradeScore>100</gradeScore></InfoResponse>";
    ASSERT_EQ(post("qa2", "request=226&utteranceID=20&data=" + QUrl::toPercentEncoding(grades) + "&documentVersion=1").status, 200);
    EXPECT_EQ(value("reviewScore") + " | " + value("reviewerLogin") + " | " + value("reviewerFullName"), "100 | qa2 | Quinn Reviewer");
    EXPECT_GE(value("reviewDate"), before);
    EXPECT_EQ(value("documentUploadLogin"), "mt1") << "a score leaves who sent the document";
}

// A login the folder names no queues for (one added by hand) works transcription alone.
TEST_F(CheckedInWork, ALoginGivenNoQueuesWorksTranscriptionAlone) {
    server->data().addUser("plain", "two");
    const auto checkOut = [&](const char* mode) {
        return post("plain", formBody({{"request", "201"}, {"utteranceID", "20"}, {"transcriptionistLogin", "plain"},
                                       {"operation", "1"}, {"mode", mode}, {"documentVersion", "1"}}))
            .body;
    };
    EXPECT_TRUE(checkOut("2").contains("you work no queue of mode 2")) << "a review queue is given by name only";
    EXPECT_EQ(server->data().lockOwner("20"), "");
    checkOut("0");
    EXPECT_EQ(server->data().lockOwner("20"), "plain");
}

// An amendment checks out the earlier dictation, checked in and in no queue she works, once
// the dictation she holds is linked to it; without the link, or while another holds it, no.
TEST_F(CheckedInWork, AnAmendmentChecksOutTheCheckedInDictationItsHeldOneIsLinkedTo) {
    devserver::DataFolder& data = server->data();
    data.addUser("plain", "two");
    data.addDictation("30");
    data.setDictationText("30", "status.txt", "CheckedIn");
    data.addDictation("31");
    data.setLock("31", "plain", "m1");
    data.setDictationText("31", "status.txt", "CheckedOut");
    const auto checkOut = [&] {
        return post("plain", formBody({{"request", "201"}, {"utteranceID", "30"}, {"transcriptionistLogin", "plain"},
                                       {"operation", "1"}, {"mode", "0"}, {"documentVersion", "1"}}));
    };
    EXPECT_TRUE(checkOut().body.contains("is not in the queue of mode 0")) << "no link yet";
    EXPECT_EQ(data.lockOwner("30"), "");
    ASSERT_EQ(post("plain", "request=223&utteranceID=31&parentID=30").status, 200);
    data.setDictationText("30", "status.txt", "Pending");
    EXPECT_TRUE(checkOut().body.contains("is not in the queue of mode 0")) << "a link takes no work still in a queue";
    EXPECT_EQ(data.lockOwner("30"), "");
    data.setDictationText("30", "status.txt", "CheckedIn");
    EXPECT_EQ(checkOut().status, 200);
    EXPECT_EQ(data.lockOwner("30"), "plain");
}

// While one login holds a dictation, every request that would change it (or copy it) is
// refused to another, naming the holder, and changes nothing; the holder's own are taken,
// and her check-in stores her work alone.
TEST_F(CheckedInWork, AnotherLoginsWritesToAHeldDictationAreRefusedNamingTheHolder) {
    server->data().addDictation("21");
    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    const QByteArray mine = "{\\rtf1 mine}";
    ASSERT_NO_FATAL_FAILURE(upload("mt1", mine));
    const QByteArray header = "<dictation><fieldValuePair><fieldTypeID>3</fieldTypeID><fieldValue>Theirs</fieldValue></fieldValuePair></dictation>";
    const struct {
        const char* what;
        QByteArray body;
    } writes[] = {
        {"document upload", "request=203&utteranceID=20&rtf=Y&documentVersion=1&fileContent=theirs"},
        {"transcript upload", "request=203&utteranceID=20&rtf=N&documentVersion=1&fileContent=theirs"},
        {"markup upload", "request=203&utteranceID=20&rtf=Y&QAReview=Y&documentVersion=1&fileContent=theirs"},
        {"field update", "request=208&utteranceID=20&type=3&value=Theirs"},
        {"record update", "request=208&utteranceID=20&type=10&value=1"},
        {"header update", "request=222&utteranceID=20&data=" + QUrl::toPercentEncoding(header)},
        {"link", "request=223&utteranceID=20&parentID=21"},
        {"score", "request=224&transcriptionistLogin=qa2&utteranceID=20&reviewScore=9000"},
        {"grades", "request=226&utteranceID=20&documentVersion=1&data=" + QUrl::toPercentEncoding("<InfoResponse/>")},
        {"distribution", "request=413&utteranceID=20&clientTypeID=1&target=x&doDistribute=Y"},
        {"split", "request=212&utteranceID=20&audioStart=0&audioEnd=100"},
        {"clone", "request=204&utteranceID=21&workStatusID=1&utteranceID=20&workStatusID=1"},
        {"review removal", "request=464&utteranceID=20&reviewStatusID=3"},
    };
    const auto before = stored();
    for (const auto& write : writes) {
        const HttpResult refused = post("qa2", write.body);
        EXPECT_EQ(refused.status, 500) << write.what;
        EXPECT_TRUE(refused.body.contains("Dictation 20 is not checked out by you. The server holds dictation 20 checked out by mt1."))
            << write.what << ": " << refused.body.toStdString();
    }
    EXPECT_EQ(stored(), before) << "a refused write changes nothing";
    EXPECT_EQ(server->data().dictations(), QStringList({"20", "21"}));

    for (const auto& write : writes)
        EXPECT_FALSE(post("mt1", write.body).body.contains("not checked out by you")) << write.what << ": the holder's own";
    EXPECT_EQ(post("qa2", "request=202&utteranceID=20&fileType=7&version=1").status, 200) << "reading stays open";
}

// The values the servlet keeps of a dictation (who created it, who sent its document, who
// reviewed it, its state) are set by no field update, and no login writes to a dictation it
// does not hold where only a holder's work does so: each request qa2 sends here, to the
// dictation as it then stands, is refused and changes nothing.
TEST_F(CheckedInWork, NoLoginSetsTheValuesTheServletKeepsNorWritesToWorkItDoesNotHold) {
    enum class Held { ByTheSender, ByNobody, CheckedIn };
    const auto stand = [&](Held held) {
        devserver::DataFolder& data = server->data();
        data.setLock("20", held == Held::ByTheSender ? "qa2" : "");
        data.setDictationText("20", "status.txt", held == Held::CheckedIn ? "CheckedIn" : held == Held::ByTheSender ? "CheckedOut" : "Available");
        data.setDictationValues("20", {{"documentUploadLogin", held == Held::CheckedIn ? "mt1" : "old"}});
    };
    const struct {
        const char* what;
        Held held;
        QByteArray body;
        const char* told;
    } refusals[] = {
        {"who created it, held", Held::ByTheSender, "request=208&utteranceID=20&type=createdBy&value=qa2", "The field type is \"createdBy\""},
        {"who created it, unheld", Held::ByNobody, "request=208&utteranceID=20&type=createdBy&value=qa2", "The field type is \"createdBy\""},
        {"who sent it, held", Held::ByTheSender, "request=208&utteranceID=20&type=documentUploadLogin&value=qa2",
         "The field type is \"documentUploadLogin\""},
        {"who sent it, checked in", Held::CheckedIn, "request=208&utteranceID=20&type=documentUploadLogin&value=qa2",
         "The field type is \"documentUploadLogin\""},
        {"who sent it by name, checked in", Held::CheckedIn, "request=208&utteranceID=20&type=documentUploadFullName&value=Q",
         "The field type is \"documentUploadFullName\""},
        {"who reviewed it, held", Held::ByTheSender, "request=208&utteranceID=20&type=reviewerLogin&value=qa2",
         "The field type is \"reviewerLogin\""},
        {"its state, held", Held::ByTheSender, "request=208&utteranceID=20&type=sourceControlStatus&value=CheckedIn",
         "The field type is \"sourceControlStatus\""},
        {"its queue status, held", Held::ByTheSender, "request=208&utteranceID=20&type=queueStatus&value=Signed",
         "The field type is \"queueStatus\""},
        {"a record value, unheld", Held::ByNobody, "request=208&utteranceID=20&type=10&value=1", "checked out by nobody"},
        {"a header field, checked in", Held::CheckedIn, "request=208&utteranceID=20&type=3&value=Theirs", "checked in by mt1"},
        {"a document, unheld", Held::ByNobody, "request=203&utteranceID=20&rtf=Y&documentVersion=1&fileContent=theirs",
         "checked out by nobody"},
        {"a document, checked in", Held::CheckedIn, "request=203&utteranceID=20&rtf=Y&documentVersion=1&fileContent=theirs",
         "checked in by mt1"},
        {"a header update, unheld", Held::ByNobody, "request=222&utteranceID=20&data=%3Cdictation%2F%3E", "checked out by nobody"},
        {"a link, checked in", Held::CheckedIn, "request=223&utteranceID=20&parentID=21", "checked in by mt1"},
        {"a split, unheld", Held::ByNobody, "request=212&utteranceID=20&audioStart=0&audioEnd=100", "checked out by nobody"},
    };
    server->data().addDictation("21");
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        stand(refusal.held);
        const auto before = stored();
        const HttpResult refused = post("qa2", refusal.body);
        EXPECT_EQ(refused.status, 500);
        EXPECT_TRUE(refused.body.contains(refusal.told)) << refused.body.toStdString();
        EXPECT_EQ(stored(), before) << "a refused write changes nothing";
    }
    EXPECT_EQ(server->data().dictations(), QStringList({"20", "21"}));

    // Checked out and given back by a login that did not create it, a dictation nobody
    // worked on goes back to the queue: only its maker's create and unlock withdraw it.
    stand(Held::ByNobody);
    post("qa2", "request=208&utteranceID=20&type=createdBy&value=qa2");
    ASSERT_NO_FATAL_FAILURE(control("qa2", "1"));
    post("qa2", "request=208&utteranceID=20&type=createdBy&value=qa2");
    ASSERT_NO_FATAL_FAILURE(control("qa2", "3"));
    EXPECT_EQ(server->data().dictationStatus("20"), "Available");
    // Unlocked again, nobody holding it, it stays as it is.
    ASSERT_NO_FATAL_FAILURE(control("qa2", "3"));
    EXPECT_EQ(server->data().dictationStatus("20"), "Available");
    EXPECT_EQ(value("createdBy"), "<none>");

    // What the client's own flows set is still set: the holder's header field, her
    // check-in's names, a score after the check-in, the retrieval's revised markup of a
    // dictation of its queue, which it views without holding it and which no later hold's
    // check-in serves.
    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    ASSERT_EQ(post("mt1", "request=208&utteranceID=20&type=42&value=1").status, 200);
    ASSERT_NO_FATAL_FAILURE(upload("mt1", "{\\rtf1 typed}"));
    ASSERT_NO_FATAL_FAILURE(control("mt1", "2"));
    ASSERT_EQ(post("qa2", "request=224&transcriptionistLogin=qa2&utteranceID=20&reviewScore=9000").status, 200);
    EXPECT_EQ(post("qa2", "request=203&utteranceID=20&rtf=Y&QAReview=Y&mode=3&documentVersion=1&fileContent=revised").status, 200);
    EXPECT_EQ(value("documentUploadLogin") + " | " + value("reviewerLogin"), "mt1 | qa2");
    EXPECT_TRUE(server->data().dictationText("20", "header.xml").contains("<fieldTypeID>42</fieldTypeID><value>1</value>"));
    EXPECT_TRUE(QDir(server->data().path("queue/20/held")).entryList(QDir::Files).isEmpty()) << "the revision waits for no check-in";
    EXPECT_FALSE(served().contains("revised"));
}

// A check-in names as sender only a login whose hold sent the document; a copy is new work,
// with none of the values the servlet keeps of the original, and a withdrawn dictation is
// copied by no one; a refusal that names the state of one checked in without a version
// quotes none.
TEST_F(CheckedInWork, ACheckInNamesOnlyItsSenderAndACopyKeepsNothingOfTheOriginalsWork) {
    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    ASSERT_NO_FATAL_FAILURE(control("mt1", "2"));
    EXPECT_EQ(value("documentUploadLogin") + " | " + value("documentUploadFullName"), "old | Old Name") << "nothing was sent";
    ASSERT_EQ(post("qa2", "request=224&transcriptionistLogin=mt1&utteranceID=20&reviewScore=9000").status, 200);

    // The work's progress, which a copy starts without: its values, header, documents and queues.
    devserver::DataFolder& data = server->data();
    data.setDictationValues("20", {{"documentVersion", "4"}, {"transcriptionEnd", "9000"}, {"mtReviewRights", "true"},
                                   {"problemNote", "Not heard"}, {"problemStart", "12"}});
    data.setDictationText("20", "header.xml", "<InfoResponse/>");
    data.setDictationText("20", "modes.txt", "2 4 5");
    data.addDictationFile("20", ".pcm", "audio of 20");
    data.addDictationFile("20", ".xrn", "typed text");
    const HttpResult cloned = post("qa2", "request=204&utteranceID=20&workStatusID=2");
    ASSERT_EQ(cloned.status, 200) << cloned.body.constData();
    const QString copy = QRegularExpression("<newUtteranceID>(\\d+)<").match(QString::fromUtf8(cloned.body)).captured(1);
    QStringList names;
    for (const auto& [name, text] : data.dictationValues(copy)) names << name + "=" + text;
    EXPECT_EQ(names, QStringList({"utteranceID=" + copy, "clonedFrom=20", "workStatusID=2", "documentVersion=1"}));
    EXPECT_EQ(QDir(data.path("queue/" + copy)).entryList(QDir::Files),
              QStringList({"Local_" + copy + ".aux", "Local_" + copy + ".off", "Local_" + copy + ".pcm", "record.xml", "status.txt"}))
        << "the audio alone of the files, with what the client downloads beside new audio, in no queue but by its state";
    EXPECT_EQ(data.dictationStatus(copy), "Available");

    const HttpResult made = post("mt1", "request=220&clientMachine=desk");
    const QString created = QRegularExpression("<utteranceID>(\\d+)<").match(QString::fromUtf8(made.body)).captured(1);
    // A dictation made without audio is downloaded whole: its starting speed and offsets too.
    for (const auto& [type, served] : {std::pair{"5", "-1\n"}, {"8", "<audioStart>0</audioStart><audioEnd>0</audioEnd>"}}) {
        const HttpResult companion = post("mt1", "request=202&utteranceID=" + created.toUtf8() + "&fileType=" + type + "&version=1");
        EXPECT_EQ(companion.status, 200) << type;
        EXPECT_TRUE(companion.body.contains(served)) << type << ": " << companion.body.constData();
    }
    ASSERT_EQ(post("mt1", formBody({{"request", "201"}, {"utteranceID", created}, {"operation", "3"}})).status, 200);
    ASSERT_EQ(server->data().dictationStatus(created), "Withdrawn");
    const QStringList before = server->data().dictations();
    EXPECT_EQ(post("mt1", "request=204&utteranceID=" + created.toUtf8() + "&workStatusID=2").status, 500);
    EXPECT_EQ(server->data().dictations(), before) << "a withdrawn dictation comes back in no copy";

    server->data().addDictation("22");
    server->data().setDictationText("22", "status.txt", "CheckedIn");
    EXPECT_TRUE(post("qa2", "request=208&utteranceID=22&type=11&value=x").body.contains("The server holds dictation 22 checked in."));
}

// A review left unscored leaves the QA review's queue, and the dictation's other queues keep it.
TEST_F(CheckedInWork, AReviewLeftUnscoredLeavesTheQAReviewQueue) {
    const auto listedIn = [&](const char* mode) {
        return post("qa2", formBody({{"request", "200"}, {"includeAll", "1"}, {"maxDesired", "10"}, {"mode", mode}}))
            .body.contains("<utteranceID>20</utteranceID>");
    };
    server->data().setDictationText("20", "modes.txt", "0 2 4");
    ASSERT_TRUE(listedIn("2"));
    ASSERT_NO_FATAL_FAILURE(control("qa2", "1", "2"));
    ASSERT_EQ(post("qa2", "request=464&utteranceID=20&reviewStatusID=3").status, 200);
    EXPECT_FALSE(listedIn("2"));
    EXPECT_TRUE(listedIn("0"));
    EXPECT_TRUE(listedIn("4"));
    EXPECT_EQ(post("qa2", "request=464&utteranceID=20&reviewStatusID=x").status, 500);
}

// A review's check-in keeps who transcribed the dictation, which the retrieval's choice and
// the own-work rule read, and names the reviewer and when, a score given or not.
TEST_F(CheckedInWork, AReviewsCheckInKeepsTheTranscriptionistAndNamesTheReviewer) {
    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    ASSERT_NO_FATAL_FAILURE(upload("mt1", "{\\rtf1 typed}"));
    ASSERT_NO_FATAL_FAILURE(control("mt1", "2"));
    for (const char* mode : {"2", "3", "4", "5"}) {
        // Back in every review: a review checked in leaves its own queue.
        server->data().setDictationText("20", "modes.txt", "2 3 4 5");
        server->data().setDictationValues("20", {{"reviewerLogin", ""}, {"reviewDate", ""}});
        const QString before = QDateTime::currentDateTime().addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_NO_FATAL_FAILURE(control("qa2", "1", mode));
        ASSERT_NO_FATAL_FAILURE(upload("qa2", "{\\rtf1 reviewed}", true));
        ASSERT_NO_FATAL_FAILURE(control("qa2", "2", mode));
        EXPECT_EQ(value("documentUploadLogin") + " | " + value("documentUploadFullName"), "mt1 | Mary Typist") << "mode " << mode;
        EXPECT_EQ(value("reviewerLogin") + " | " + value("reviewerFullName"), "qa2 | Quinn Reviewer") << "mode " << mode;
        EXPECT_GE(value("reviewDate"), before) << "mode " << mode;
    }
    // Grades without a score name the reviewer too.
    server->data().setDictationValues("20", {{"reviewerLogin", ""}});
    const QByteArray grades = "<InfoResponse><error><description>Wrong word</description></error></InfoResponse>";
    ASSERT_EQ(post("qa2", "request=226&utteranceID=20&data=" + QUrl::toPercentEncoding(grades) + "&documentVersion=1").status, 200);
    EXPECT_EQ(value("reviewerLogin"), "qa2");
    EXPECT_EQ(value("reviewScore"), "<none>") << "no score was given";
}

TEST_F(CheckedInWork, TheRetrievalListsTheReviewedWorkOfTheTranscriptionistAndReviewerChosen) {
    devserver::DataFolder& data = server->data();
    data.addDictation("21", {{"documentUploadLogin", "demo"}, {"reviewerLogin", "qa9"}});
    data.addDictation("22", {{"documentUploadLogin", "rdr"}, {"reviewerLogin", "qa9"}});
    data.addDictation("23", {{"documentUploadLogin", "demo"}, {"reviewerLogin", "qa2"}});
    for (const char* id : {"20", "21", "22", "23"}) data.setDictationText(id, "status.txt", "CheckedIn");
    const auto listed = [&](const char* mode, const char* transcriptionist, const char* reviewer) {
        const QByteArray body = post("qa2", formBody({{"request", "200"}, {"includeAll", "1"}, {"maxDesired", "10"}, {"mode", mode},
                                                      {"rdrTranscriptionist", transcriptionist}, {"rdrReviewer", reviewer}}))
                                    .body;
        pugi::xml_document answer;
        answer.load_buffer(body.constData(), size_t(body.size()));
        QStringList ids;
        for (const pugi::xpath_node& id : answer.select_nodes("/InfoResponse/Row/utteranceID")) ids << id.node().text().get();
        return ids.join(u',');
    };
    EXPECT_EQ(listed("3", "", ""), "20,21,22,23");
    EXPECT_EQ(listed("3", "demo", ""), "21,23");
    EXPECT_EQ(listed("3", "demo", "qa9"), "21");
    EXPECT_EQ(listed("3", "", "qa2"), "23");
    EXPECT_EQ(listed("3", "nobody", ""), "");
    EXPECT_EQ(listed("2", "demo", "qa9"), "20,21,22,23") << "only the retrieval chooses";
}

// A create given back before anything of it went up leaves nothing to offer: no queue lists
// it and nobody can check it out; its number is not made again. One that has an upload is
// work, and goes back to the queue.
TEST_F(CheckedInWork, ACreatedDictationGivenBackUnusedIsWithdrawn) {
    const auto create = [&] {
        pugi::xml_document answer;
        const QByteArray body = post("mt1", "request=220&transcriptionistLogin=mt1").body;
        answer.load_buffer(body.constData(), size_t(body.size()));
        return QString::fromUtf8(answer.select_node("//utteranceID").node().text().get());
    };
    const auto control = [&](const QString& id, const char* operation) {
        return post("mt1", "request=201&utteranceID=" + id.toUtf8() + "&operation=" + operation + "&mode=0").status;
    };
    const auto listed = [&] { return post("qa2", "request=200&includeAll=1&maxDesired=10&mode=0").body; };
    const QString unused = create();
    ASSERT_EQ(unused, "1000");
    ASSERT_EQ(control(unused, "3"), 200);
    EXPECT_FALSE(listed().contains("<utteranceID>1000</utteranceID>"));
    EXPECT_EQ(control(unused, "1"), 500);
    EXPECT_TRUE(server->data().lockOwner(unused).isEmpty());

    const QString used = create();
    EXPECT_EQ(used, "1001");
    ASSERT_EQ(post("mt1", "request=203&utteranceID=1001&rtf=Y&documentVersion=1&fileContent=typed").status, 200);
    ASSERT_EQ(control(used, "3"), 200);
    EXPECT_EQ(server->data().dictationStatus(used), "Available");
    EXPECT_TRUE(listed().contains("<utteranceID>1001</utteranceID>"));
}

// A planned fault is what a server does: a refusal, or an answer that never comes, leaves
// the request undone; only the kinds that stand for an answer lost on the way (lost,
// truncate) carry it out first.
TEST_F(CheckedInWork, AFaultRefusesARequestWithoutDoingItUnlessItsAnswerIsLost) {
    const struct {
        devserver::Fault::Kind kind;
        bool carriedOut;
    } kinds[] = {
        {devserver::Fault::Kind::Status, false},       {devserver::Fault::Kind::Empty, false},
        {devserver::Fault::Kind::Unauthorized, false}, {devserver::Fault::Kind::LockedOut, false},
        {devserver::Fault::Kind::Drop, false},         {devserver::Fault::Kind::Lost, true},
        {devserver::Fault::Kind::Truncate, true},      {devserver::Fault::Kind::None, true},
    };
    for (const auto& k : kinds) {
        const QStringList before = server->data().dictations();
        server->faults().add(220, {.kind = k.kind, .times = 1});
        post("mt1", "request=220&transcriptionistLogin=mt1");
        const QStringList after = server->data().dictations();
        EXPECT_EQ(after.size() - before.size(), k.carriedOut ? 1 : 0) << "kind " << int(k.kind);
        if (!k.carriedOut) {
            EXPECT_TRUE(QDir(server->data().path("locks")).isEmpty()) << "kind " << int(k.kind) << " left a lock";
        }
        for (const QString& id : after) server->data().setLock(id, {});
    }

    // A refused check-in leaves the dictation checked out to its holder.
    ASSERT_NO_FATAL_FAILURE(control("mt1", "1"));
    for (const auto kind : {devserver::Fault::Kind::Status, devserver::Fault::Kind::Drop}) {
        server->faults().add(201, {.kind = kind, .times = 1});
        post("mt1", "request=201&utteranceID=20&operation=2&mode=0");
        EXPECT_EQ(server->data().lockOwner("20"), "mt1");
        EXPECT_EQ(server->data().dictationStatus("20"), "CheckedOut");
    }
    server->faults().add(201, {.kind = devserver::Fault::Kind::Lost, .times = 1});
    post("mt1", "request=201&utteranceID=20&operation=2&mode=0");
    EXPECT_EQ(server->data().dictationStatus("20"), "CheckedIn") << "a lost answer's check-in was made";
}

// A login that makes dictations faster than a person does is refused past a bound, before it
// holds the queue every other login's work list waits on; it makes nothing then, and the
// other logins make theirs.
TEST_F(CheckedInWork, AFloodOfNewDictationsIsRefusedPastABound) {
    const auto create = [&](const QString& login) { return post(login, "request=220&transcriptionistLogin=" + login.toUtf8()); };
    int made = 0;
    HttpResult refused;
    while (made < 100) {
        const HttpResult r = create("mt1");
        if (r.status != 200) {
            refused = r;
            break;
        }
        ++made;
    }
    EXPECT_GE(made, 10) << "a person's few creates are taken";
    EXPECT_LT(made, 100);
    EXPECT_EQ(refused.status, 503);
    EXPECT_TRUE(refused.body.contains("Too many new dictations at once")) << refused.body.toStdString();
    EXPECT_EQ(server->data().dictations().size(), 1 + made) << "the refused create made nothing";
    EXPECT_EQ(create("qa2").status, 200) << "another login's own bound";
}

}  // namespace
