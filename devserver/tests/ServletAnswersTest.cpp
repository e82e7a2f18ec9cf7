// The requests the servlet answers from the demo institution's seeded data, in the bodies the
// client library sends, and the changes an update keeps, read back by the request that
// reads them.
#include "devserver/seed/DemoInstitution.h"
#include "devserver/seed/DemoUsers.h"
#include "devserver/DevServer.h"
#include "devserver/store/Features.h"
#include "devserver/seed/DemoSeed.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/TestCertificates.h"
#include "tests/support/TempFolder.h"
#include "devserver/tests/LoginQueues.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <curl/curl.h>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

using devserver::DevServer;
using devserver::testing::formBody;
using devserver::testing::HttpCall;
using devserver::testing::HttpResult;

namespace {

QByteArray pair(int type, const QByteArray& value) {
    return "<fieldValuePair><fieldTypeID>" + QByteArray::number(type) + "</fieldTypeID><value>" + value + "</value></fieldValuePair>";
}

// A sample dictation's header as the sample maker writes it: patient, record number, visit,
// the copy-to list and the patient's visit, chosen, its cells in the grid's column order.
QByteArray sampleHeader(const char* id, const char* patient, const char* mrn) {
    return "<InfoResponse><dictation><utteranceID>" + QByteArray(id) + "</utteranceID>" + pair(10, patient) + pair(11, mrn) +
           pair(12, QByteArray("V") + id) + pair(50, "Ruth Adler") + pair(50, "Adler, Ruth") + "</dictation><searchResults>" +
           "<resultRow><isSelected>Y</isSelected>" + pair(12, QByteArray("V") + id) + pair(81, QByteArray("O") + id) +
           pair(13, "Clinic 2") + pair(10, patient) + pair(11, mrn) + "</resultRow></searchResults></InfoResponse>";
}

// The text of the first node at the path, as the client's XPath reads it.
QString textAt(const QByteArray& answer, const char* path) {
    pugi::xml_document doc;
    if (!doc.load_buffer(answer.constData(), size_t(answer.size()))) return QStringLiteral("<not XML>");
    return QString::fromUtf8(doc.select_node(path).node().text().get());
}

qsizetype countAt(const QByteArray& answer, const char* path) {
    pugi::xml_document doc;
    doc.load_buffer(answer.constData(), size_t(answer.size()));
    return qsizetype(doc.select_nodes(path).size());
}

class ServletAnswers : public ::testing::Test {
protected:
    void SetUp() override { start({}); }

    void start(devserver::ServerOptions options) {
        server.reset();
        options.dataFolder = temp.file("data");
        server = std::make_unique<DevServer>(options);
        devserver::DataFolder& data = server->data();
        data.addUser("mt1", "secret pass");
        devserver::testing::worksEveryQueue(data, "mt1");
        data.addDictation("101", {{"documentVersion", "1"}, {"patientName", "Harlow, Dean"}});
        data.addDictationFile("101", ".pcm", "audio of 101");
        data.setDictationText("101", "header.xml", sampleHeader("101", "Harlow, Dean", "M10442"));
        data.addDictation("102", {{"documentVersion", "1"}});
        data.setDictationText("102", "header.xml", sampleHeader("102", "Pruett, Lena", "M20981"));
        // Two dictations done and reviewed, one still to transcribe.
        for (const char* id : {"101", "102"}) data.setDictationText(id, "status.txt", "CheckedIn");
        data.addDictation("104", {{"documentVersion", "1"}});
        devserver::seedDemoLists(data);
        devserver::seedDemoInstitution(data);
        server->start();
    }

    HttpResult post(const QByteArray& body) {
        HttpCall call{.url = server->servletUrl(), .body = body, .login = "mt1", .password = "secret pass"};
        return devserver::testing::perform(call);
    }
    QByteArray answer(const QByteArray& body) {
        const HttpResult result = post(body);
        EXPECT_EQ(result.status, 200) << body.constData() << "\n" << result.body.constData();
        return result.body;
    }

    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

// The retrieval's transcriptionist and reviewer lists name the demo's users who transcribe
// and who score, as the records it filters by name them; the stand-in list an earlier seed
// wrote is replaced, a list its owner wrote kept.
TEST_F(ServletAnswers, TheRetrievalsPeopleAreTheDemosUsers) {
    const QString file = server->data().path("lists/229.xml");
    devserver::DataFolder::writePrivateFile(file, "<?xml version=\"1.0\"?>\r\n<InfoResponse><transcriptionist>demo</transcriptionist>"
                                                  "<transcriptionist>mt1</transcriptionist><transcriptionist>mt2</transcriptionist>"
                                                  "<reviewer>qa1</reviewer><reviewer>reviewer1</reviewer></InfoResponse>");
    devserver::seedDemoUsers(server->data(), "typist");
    pugi::xml_document people;
    const QByteArray body = answer("request=229");
    people.load_buffer(body.constData(), size_t(body.size()));
    const auto listed = [&](const char* role) {
        QStringList logins;
        for (const pugi::xml_node& login : people.child("InfoResponse").children(role)) logins << login.text().get();
        return logins.join(u',');
    };
    EXPECT_EQ(listed("transcriptionist"), "typist,extras") << body.toStdString();
    EXPECT_EQ(listed("reviewer"), "mtreview,qa,qa9,rdr");
    devserver::DataFolder::writePrivateFile(file, "<InfoResponse><reviewer>own</reviewer></InfoResponse>");
    devserver::seedDemoUsers(server->data(), "typist");
    EXPECT_EQ(answer("request=229"), "<InfoResponse><reviewer>own</reviewer></InfoResponse>") << "the owner's list stays";
}

TEST_F(ServletAnswers, EachSeededListAnswersInTheShapeItsClientReads) {
    const struct {
        const char* body;
        const char* path;  // what the client selects
        qsizetype count;   // how many it finds
    } cases[] = {
        {"request=415", "/InfoResponse/applicationOptionRow[optionName='templateInterface' and optionSetting='N']", 1},
        {"request=218&lastModifiedDate=01%2F01%2F2000%2000%3A00%3A00&timezone=GMT", "/InfoResponse/Template[TemplateID and Filename and Path]", 3},
        {"request=494", "/InfoResponse/criteria", 7},
        {"request=231&lastModifiedDate=01/31/2006", "/InfoResponse/Dictionary/name[.='Medical.dic']", 1},
        {"request=402&dataTypeList=" "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnY"
         "&doCompress=0&pendingCriteriaTypes=1&version=10.0", "/InfoResponse/criteria", 5},
        {"request=402&application=Quillon&institutionID=1&transcriptionistLogin=mt1",
         "/InfoResponse/institutionPrinter/institutionPrinterRow[description and institutionPrinterID and device]", 2},
        {"request=402&application=Quillon&institutionID=1&transcriptionistLogin=mt1",
         "/InfoResponse/pendedDictationOwners/owner[ownerID and ownerName]", 3},
        {"request=402&application=Quillon&institutionID=1&transcriptionistLogin=mt1", "/InfoResponse/header", 1},
        {"request=210&locationID=1&transcriptionistLogin=mt1&startDate=12/01/2026&endDate=12/31/2026&useCustomDateFormatting=Y&mode=0",
         "/InfoResponse/FARStatistics[feature and assessmentValue]", 1},
        {"request=417&patientLastName=harl&medicalRecordNumber=&visitCode=", "/InfoResponse/searchResults/resultRow[medicalRecordNumber='M10442']", 1},
        {"request=417&patientLastName=&medicalRecordNumber=M2&visitCode=", "/InfoResponse/searchResults/resultRow", 1},
        {"request=211&locationID=1&patientLastName=Pru&useCustomDateFormatting=N", "/InfoResponse/searchResults/resultRow[visitCode='V102']", 1},
        {"request=221&utteranceID=101&patientLastName=Harlow&useCustomDateFormatting=N",
         "/InfoResponse/searchResults/resultRow[fieldValuePair[fieldTypeID=10] and fieldValuePair[fieldTypeID=81]]", 1},
        {"request=227&transcriptionistLogin=mt1&version=10.0", "/InfoResponse/numReviewedDocs[.='0']", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(countAt(answer(c.body), c.path), c.count) << c.body << " " << c.path;

    // The documents and the dictionary come as files.
    EXPECT_TRUE(answer("request=219&locationID=1&templateID=1").startsWith("{\\rtf1"));
    EXPECT_EQ(post("request=219&locationID=1&templateID=9").status, 500);
    const QByteArray words = answer("request=232&fileName=Medical.dic");
    for (const char* word : {"hypertension\n", "metformin\n", "hyperlipidemia\n", "dyspnea\n", "echocardiogram\n", "lisinopril\n"})
        EXPECT_TRUE(words.contains(word)) << word;
    // The demo switches stay with the servlet.
    EXPECT_EQ(countAt(answer("request=415"), "//optionName[.='startUpMessage' or .='newerRelease']"), 0);
}

// The editor finds a chosen row's cells where it found them in the header's rows, and keeps
// a visit chosen only by the row's mark: a row of the online search is the header's row with
// its cells where they were, unchosen; the patient's name and record number follow the cells
// of a row that has none (a header written before its rows held them).
TEST_F(ServletAnswers, AnOnlineSearchRowHoldsItsCellsWhereTheHeadersRowDoesUnchosen) {
    server->data().setDictationText("102", "header.xml",
                                    "<InfoResponse><dictation>" + pair(10, "Pruett, Lena") + pair(11, "M20981") +
                                        "</dictation><searchResults><resultRow>" + pair(12, "V102") + pair(81, "O102") +
                                        "</resultRow></searchResults></InfoResponse>");
    // The rows are seeded once: from the headers as they are now.
    QFile::remove(server->data().path("onlineSearch.xml"));
    devserver::seedDemoInstitution(server->data());
    const struct {
        const char* criterion;
        const char* row;  // the row's children, cells by field type
    } cases[] = {{"Harlow", "isSelected=N 12 81 13 10 11"}, {"Pruett", "isSelected=N 12 81 10 11"}};
    for (const auto& c : cases) {
        const QByteArray found = answer("request=221&utteranceID=101&patientLastName=" + QByteArray(c.criterion));
        pugi::xml_document doc;
        doc.load_buffer(found.constData(), size_t(found.size()));
        const pugi::xml_node row = doc.select_node("/InfoResponse/searchResults/resultRow").node();
        QStringList children;
        for (const pugi::xml_node child : row.children())
            children << (child.child("fieldTypeID") ? QString::fromUtf8(child.child_value("fieldTypeID"))
                                                    : QString::fromUtf8(child.name()) + "=" + child.text().get());
        EXPECT_EQ(children.join(' '), QString::fromLatin1(c.row)) << found.toStdString();
    }
}

TEST_F(ServletAnswers, ASplitMakesADictationOfItsOwnCheckedOutToTheSplitter) {
    server->data().setLock("101", "mt1");
    const QByteArray split = answer("request=212&locationID=1&clientMachine=M1&transcriptionistLogin=mt1&utteranceID=101"
                                    "&audioStart=0&audioEnd=750");
    const QString part = textAt(split, "/InfoResponse/UtteranceID");
    ASSERT_TRUE(server->data().hasDictation(part)) << split.constData();
    EXPECT_EQ(server->data().lockOwner(part), "mt1");
    EXPECT_EQ(server->data().dictationFile(part, ".pcm"), QByteArray("audio of 101"));
    EXPECT_TRUE(server->data().dictationValues(part).contains({"splitFromID", "101"}));
    EXPECT_TRUE(server->data().dictationValues("101").contains({"nextSegmentID", part}));
    // The offsets as the client reads them from each segment's offset file (type 8).
    EXPECT_EQ(textAt(answer("request=202&utteranceID=" + part.toUtf8() + "&fileType=8"), "/InfoResponse/audioStart"), "750");
    EXPECT_EQ(textAt(answer("request=202&utteranceID=101&fileType=8"), "/InfoResponse/audioEnd"), "750");
    EXPECT_EQ(textAt(answer("request=221&utteranceID=" + part.toUtf8() + "&useCustomDateFormatting=N"),
                     "/InfoResponse/dictation/fieldValuePair[fieldTypeID=10]/value"),
              "Harlow, Dean")
        << "the part has the header it was split from";
    EXPECT_TRUE(answer("request=209&locationID=1&transcriptionistLogin=mt1").contains("<utteranceID>" + part.toUtf8() + "</utteranceID>"));

    // Offsets that make no segment, or run past the audio's end, are the split's refusal; an
    // offset that is no number is refused as it arrives.
    const std::pair<const char*, int> refusals[] = {{"utteranceID=101&audioStart=750&audioEnd=750", 400},
                                                    {"utteranceID=101&audioStart=0&audioEnd=25801", 400},
                                                    {"utteranceID=101&audioStart=0&audioEnd=2147483647", 400},
                                                    {"utteranceID=101&audioStart=x&audioEnd=9", 500},
                                                    {"utteranceID=101&audioStart=%2B1&audioEnd=9", 500},
                                                    {"utteranceID=101&audioStart=-9223372036854775808&audioEnd=10", 500}};
    // 25.8 s of audio, as its header counts it.
    server->data().addDictationFile("101", ".pcm", QByteArray("NIST_1A\n   1024\nsample_count -i 206400\nsample_rate -i 8000\nend_head\n").leftJustified(1024, ' '));
    const QStringList before = server->data().dictations();
    for (const auto& [refused, status] : refusals) {
        EXPECT_EQ(post(QByteArray("request=212&locationID=1&") + refused).status, status) << refused;
        EXPECT_EQ(server->data().dictations(), before) << refused;
    }
    EXPECT_EQ(post("request=212&locationID=1&utteranceID=77&audioStart=0&audioEnd=9").status, 500);
}

// The work list read while a split makes its part would offer the part, not yet locked to the
// splitter, to whoever asks for work: the list waits for the split instead. The split is held
// halfway by a pipe in place of the header it copies last, which the test opens only once the
// split has.
TEST_F(ServletAnswers, AWorkListWaitsUntilASplitsPartIsLockedToTheSplitter) {
    server->data().setLock("101", "mt1");
    const QByteArray header = QFile::encodeName(server->data().path("queue/101/header.xml"));
    ASSERT_TRUE(QFile::remove(QString::fromLocal8Bit(header)));
    ASSERT_EQ(::mkfifo(header.constData(), 0600), 0);
    auto split = std::async(std::launch::async, [&] {
        return post("request=212&locationID=1&clientMachine=M1&transcriptionistLogin=mt1&utteranceID=101&audioStart=0&audioEnd=750");
    });
    const int pipe = ::open(header.constData(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    auto list = std::async(std::launch::async, [&] {
        return post("request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1&mode=0");
    });
    // Time for a list that does not wait to answer halfway.
    list.wait_for(std::chrono::seconds(1));
    const QByteArray text = sampleHeader("101", "Harlow, Dean", "M10442");
    EXPECT_EQ(::write(pipe, text.constData(), size_t(text.size())), text.size());
    ::close(pipe);

    const HttpResult made = split.get();
    ASSERT_EQ(made.status, 200) << made.body.constData();
    const QByteArray part = textAt(made.body, "/InfoResponse/UtteranceID").toUtf8();
    const HttpResult listed = list.get();
    EXPECT_EQ(listed.status, 200);
    EXPECT_FALSE(listed.body.contains("<utteranceID>" + part + "</utteranceID>")) << listed.body.constData();
    EXPECT_TRUE(listed.body.contains("<utteranceID>104</utteranceID>")) << listed.body.constData();
}

// A created dictation is checked out to its maker and listed among the maker's locks with
// the location every dictation of the queue has, which the client's locked list reads.
TEST_F(ServletAnswers, ACreatedDictationIsLockedToItsMakerWithItsLocation) {
    const QString made = textAt(answer("request=220&transcriptionistLogin=mt1&clientMachine=M1&useCustomDateFormatting=N"),
                                "/InfoResponse/WorkQueueItem/utteranceID");
    ASSERT_TRUE(server->data().hasDictation(made));
    EXPECT_EQ(server->data().lockOwner(made), "mt1");
    const QByteArray locked = answer("request=209&locationID=1&transcriptionistLogin=mt1");
    const QByteArray entry = "/InfoResponse/Utterance[utteranceID='" + made.toUtf8() + "']";
    EXPECT_EQ(textAt(locked, (entry + "/locationID").constData()), "1") << locked.constData();
    EXPECT_EQ(textAt(locked, (entry + "/documentVersion").constData()), "1");
}

TEST_F(ServletAnswers, AClonePerPairMakesNewDictationsOrNoneWhenOneIsUnknown) {
    const qsizetype before = server->data().dictations().size();
    EXPECT_EQ(post("request=204&locationID=1&utteranceCount=2&utteranceID=101&workStatusID=3&utteranceID=77&workStatusID=8").status, 500);
    EXPECT_EQ(server->data().dictations().size(), before) << "a refused clone makes nothing";

    const QByteArray cloned = answer("request=204&locationID=1&utteranceCount=2&utteranceID=101&workStatusID=3&utteranceID=102&workStatusID=8");
    ASSERT_EQ(countAt(cloned, "/InfoResponse/clonedUtterance"), 2);
    const QString first = textAt(cloned, "/InfoResponse/clonedUtterance[utteranceID=101]/newUtteranceID");
    const QString second = textAt(cloned, "/InfoResponse/clonedUtterance[utteranceID=102]/newUtteranceID");
    EXPECT_TRUE(server->data().dictationValues(first).contains({"workStatusID", "3"}));
    EXPECT_TRUE(server->data().dictationValues(second).contains({"workStatusID", "8"}));
    EXPECT_EQ(answer("request=202&utteranceID=" + first.toUtf8() + "&fileType=1"), "audio of 101");
    EXPECT_TRUE(answer("request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1&mode=0")
                    .contains("<utteranceID>" + second.toUtf8() + "</utteranceID>"))
        << "a clone is in the work list";
}

// The bound on new dictations counts each one a clone makes, not the request: a login's
// twenty at once are made, a clone past them makes none. A request refused, by the bound or
// for what it names, costs nothing of it.
TEST_F(ServletAnswers, AClonesDictationsCountAgainstTheBoundOnNewDictations) {
    const auto clone = [&](int pairs, const QByteArray& id = "101") {
        QByteArray body = "request=204&locationID=1&utteranceCount=" + QByteArray::number(pairs);
        for (int i = 0; i < pairs; ++i) body += "&utteranceID=" + id + "&workStatusID=3";
        return post(body);
    };
    const qsizetype before = server->data().dictations().size();
    EXPECT_EQ(clone(400).status, 503);
    EXPECT_EQ(clone(19, "77").status, 500) << "a dictation the folder lacks";
    const HttpResult twenty = clone(20);
    ASSERT_EQ(twenty.status, 200) << twenty.body.constData();
    EXPECT_EQ(countAt(twenty.body, "/InfoResponse/clonedUtterance"), 20);
    EXPECT_EQ(server->data().dictations().size(), before + 20);
    const HttpResult past = clone(3);
    EXPECT_EQ(past.status, 503) << past.body.constData();
    EXPECT_EQ(server->data().dictations().size(), before + 20) << "a clone past the bound makes nothing";
    const QString made = textAt(twenty.body, "/InfoResponse/clonedUtterance[20]/newUtteranceID");
    EXPECT_EQ(answer("request=202&utteranceID=" + made.toUtf8() + "&fileType=1"), "audio of 101");
    EXPECT_TRUE(QDir(server->data().stagingPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) << "no staged copy stays";
}

// A list of dictations to average that nests past the bound of stored XML is refused before
// a tree is made of it.
TEST_F(ServletAnswers, AnAverageOfAListNestedTooDeepIsRefused) {
    const QByteArray deep = QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000);
    const HttpResult refused = post("request=228&xmlUtteranceList=" + QUrl::toPercentEncoding(deep));
    EXPECT_EQ(refused.status, 500);
    EXPECT_TRUE(refused.body.contains("nested more than 10000 levels deep")) << refused.body.left(200).constData();
    // Tags that open nothing (a comment, character data, an empty element, a bracket in a
    // quoted value) do not count.
    const QByteArray flat = "<DocumentIdentifierList>" +
                            QByteArray("<!-- <a> --><![CDATA[<b>]]><c x=\"<d>\"/><DocumentIdentifier><utteranceID>101</utteranceID>"
                                       "</DocumentIdentifier>").repeated(2000) + "</DocumentIdentifierList>";
    EXPECT_EQ(post("request=228&xmlUtteranceList=" + QUrl::toPercentEncoding(flat)).status, 200);
}

TEST_F(ServletAnswers, FieldUpdatesChangeTheHeaderValuesTheHeaderRequestAnswers) {
    const auto header = [&] { return answer("request=221&utteranceID=101&useCustomDateFormatting=N"); };
    server->data().setLock("101", "mt1");
    answer("request=208&locationID=1&utteranceID=101&type=11&value=M99%26X");
    EXPECT_EQ(textAt(header(), "/InfoResponse/dictation/fieldValuePair[fieldTypeID=11]/value"), "M99&X");
    EXPECT_EQ(countAt(header(), "/InfoResponse/dictation/fieldValuePair[fieldTypeID=11]"), 1);

    // A header update replaces every value of the types it names, and keeps the rest.
    const QByteArray update = "<dictation><fieldValuePair><fieldTypeID>50</fieldTypeID><value>Moore, Celia</value></fieldValuePair>"
                              "</dictation>";
    answer("request=222&utteranceID=101&data=" + QUrl::toPercentEncoding(update) + "&useCustomDateFormatting=N");
    EXPECT_EQ(countAt(header(), "/InfoResponse/dictation/fieldValuePair[fieldTypeID=50]"), 1);
    EXPECT_EQ(textAt(header(), "/InfoResponse/dictation/fieldValuePair[fieldTypeID=50]/value"), "Moore, Celia");
    EXPECT_EQ(textAt(header(), "/InfoResponse/dictation/fieldValuePair[fieldTypeID=10]/value"), "Harlow, Dean");
    EXPECT_EQ(server->data().dictationText("101", "headerUpdate.xml").toUtf8(), update) << "kept as sent";

    // Only a header field is named, as the client writes its number; the record's values are
    // the servlet's, whatever the case, and a value is text within the bound of a stored one.
    const QByteArray record = server->data().dictationRecord("101"), kept = header();
    const QByteArray tooLong = QUrl::toPercentEncoding(QString(devserver::DataFolder::maxStoredText + 1, u'x'));
    for (const QByteArray& refused : QByteArrayList{"type=priority&value=1", "type=createdBy&value=x", "type=CreatedBy&value=x", "type=createdby&value=x",
          "type=createdBy_&value=x", "type=mtReviewRights&value=true", "type=documentVersion&value=7", "type=WorkQueueItem&value=x",
          "type=statusID&value=1", "type=011&value=1", "type=%2B11&value=1", "type=11%20&value=1", "type=..%2Fx&value=1",
          "type=999&value=1", "type=11&value=a%00b", QByteArray("type=11&value=") + tooLong}) {
        EXPECT_EQ(post("request=208&locationID=1&utteranceID=101&" + refused).status, 500) << refused.left(60).constData();
        EXPECT_EQ(server->data().dictationRecord("101"), record) << refused.left(60).constData();
        EXPECT_EQ(header(), kept) << refused.left(60).constData();
    }
    EXPECT_EQ(post("request=208&locationID=1&utteranceID=9&type=11&value=1").status, 500);
}

TEST_F(ServletAnswers, QAGradesAndScoresAreReadBackCountedAndAveraged) {
    const QByteArray grades = "<InfoResponse><error><bookmark>2</bookmark><description>Wrong word</description></error></InfoResponse>";
    answer("request=226&utteranceID=102&data=" + QUrl::toPercentEncoding(grades) + "&documentVersion=1");
    EXPECT_EQ(textAt(answer("request=225&utteranceID=102&documentVersion=1&mode=0"), "/InfoResponse/error/description"), "Wrong word");
    EXPECT_EQ(post("request=226&utteranceID=102&data=%3Cx%3E&documentVersion=1").status, 500);
    EXPECT_EQ(textAt(answer("request=225&utteranceID=101&documentVersion=1&mode=0"), "/InfoResponse/error/dictated"), "hypertension")
        << "the seeded grades";

    const auto average = [&](const QByteArray& ids) {
        QByteArray list = "<DocumentIdentifierList>";
        for (const QByteArray& id : ids.split(','))
            list += "<DocumentIdentifier><utteranceID>" + id + "</utteranceID><version>1</version></DocumentIdentifier>";
        return textAt(answer("request=228&xmlUtteranceList=" + QUrl::toPercentEncoding(list + "</DocumentIdentifierList>")),
                      "/InfoResponse/averageScore");
    };
    // A stored score is a percentage, as the sample maker writes it.
    for (const auto& [id, score] : {std::pair{"101", "92"}, std::pair{"102", "88.5"}})
        server->data().setDictationText(id, "qaScore.txt", QByteArray(score) + "\n");
    EXPECT_EQ(average("101,102"), "90.25");
    // The review score comes in hundredths of a percent.
    answer("request=224&transcriptionistLogin=qa1&utteranceID=102&reviewScore=7050&reviewNote=a%26b");
    EXPECT_EQ(average("101,102,77"), "81.25");
    EXPECT_EQ(server->data().dictationText("102", "qaScore.txt"), "70.5");
    for (const char* refused : {"abc", "-1", "10001"})
        EXPECT_EQ(post(QByteArray("request=224&transcriptionistLogin=qa1&utteranceID=102&reviewScore=") + refused).status, 500) << refused;
    EXPECT_EQ(average("104"), "") << "a dictation to transcribe is seeded ungraded: no score, no average";
    // The retrieval's revised score comes with the grades, and is the one the average and a
    // later review read.
    const QByteArray revised = "<InfoResponse><gradeScore>100</gradeScore><error><bookmark>2</bookmark></error></InfoResponse>";
    answer("request=226&utteranceID=101&data=" + QUrl::toPercentEncoding(revised) + "&documentVersion=1");
    EXPECT_EQ(average("101,102"), "85.25");
    const auto values = server->data().dictationValues("101");
    EXPECT_TRUE(values.contains(std::pair{QStringLiteral("reviewScore"), QStringLiteral("100")}));
    answer("request=226&utteranceID=101&data=" + QUrl::toPercentEncoding(grades) + "&documentVersion=1");
    EXPECT_EQ(average("101"), "100.00") << "grades without a score leave the score as it was";

    const auto reviewed = [&] { return textAt(answer("request=227&transcriptionistLogin=mt1&version=10.0"), "/InfoResponse/numReviewedDocs"); };
    EXPECT_EQ(reviewed(), "0");
    server->data().setDictationValues("102", {{"transcribedBy", "mt1"}});
    EXPECT_EQ(reviewed(), "1");
}

// The metrics are the login's own uploads of the range and mode asked: a row per dictation
// whose transcript it uploaded, the latest upload's time, lines and time open, edited when
// the dictation came with a draft; the institution's feedback and feature usage beside.
TEST_F(ServletAnswers, TheMetricsRowsAreTheLoginsUploadsOfTheRangeAsked) {
    devserver::DataFolder& data = server->data();
    data.addUser("mt2", "other");
    data.addDictationFile("101", ".doc", "{\\rtf1 the recognizer's draft}");
    const auto upload = [&](const char* id, const QString& text, const char* mode, const char* login = "mt1",
                            const char* rtf = "N") {
        data.setLock(id, login);  // each upload its holder's
        HttpCall call{.url = server->servletUrl(),
                      .body = formBody({{"request", "203"}, {"utteranceID", id}, {"transcriptionistLogin", login}, {"rtf", rtf},
                                        {"fileContent", text}, {"transcriptionDuration", "1800"}, {"documentVersion", "1"},
                                        {"mode", mode}}),
                      .login = login,
                      .password = QString::fromLatin1(login) == "mt1" ? "secret pass" : "other"};
        EXPECT_EQ(devserver::testing::perform(call).status, 200) << id;
    };
    upload("101", "History.\r\nExam.\r\n", "0");
    upload("101", "History.\r\n\r\nExam.\r\nPlan.\r\n", "0");  // a correction: the latest counts, blank lines not
    upload("102", "One line.", "0");
    upload("102", "{\\rtf1 One line.\\par Two\\par}", "0", "mt1", "Y");  // the document beside the transcript
    upload("104", "Someone else's.", "0", "mt2");
    upload("104", "Reviewed in the pending list.", "1");

    const auto metrics = [&](const QDate& first, const QDate& last, int mode) {
        return answer("request=210&locationID=1&transcriptionistLogin=mt1&startDate=" + first.toString("MM/dd/yyyy").toUtf8() +
                      "&endDate=" + last.toString("MM/dd/yyyy").toUtf8() + "&useCustomDateFormatting=Y&mode=" +
                      QByteArray::number(mode));
    };
    const auto rows = [](const QByteArray& answer) {
        pugi::xml_document doc;
        doc.load_buffer(answer.constData(), size_t(answer.size()));
        QStringList texts;
        for (const pugi::xpath_node& row : doc.select_nodes("/InfoResponse/Row")) {
            QStringList cells;
            for (const char* name : {"utteranceID", "Type", "lineCount", "transcriptionDuration"})
                cells << QString::fromUtf8(row.node().child_value(name));
            const QDateTime end = QDateTime::fromString(QString::fromUtf8(row.node().child_value("transcriptionEnd")), "MM/dd/yyyy HH:mm:ss");
            cells << (std::abs(end.secsTo(QDateTime::currentDateTime())) < 120 ? "now" : "not now");
            texts << cells.join(' ');
        }
        return texts;
    };
    const QDate today = QDate::currentDate();
    const QByteArray todays = metrics(today, today, 0);
    EXPECT_EQ(rows(todays), (QStringList{"101 EDITED 3 1800 now", "102 STANDARD 1 1800 now"}));
    EXPECT_EQ(countAt(todays, "/InfoResponse/FARStatistics"), 1) << "the institution's feature usage";
    EXPECT_FALSE(textAt(todays, "/InfoResponse/StartUpMessage/message").isEmpty());
    EXPECT_EQ(rows(metrics(today.addDays(-30), today.addDays(-1), 0)), QStringList{}) << "no row of the stored report";
    EXPECT_EQ(rows(metrics(today.addDays(-1), today.addDays(1), 1)), QStringList{"104 STANDARD 1 1800 now"});
    EXPECT_EQ(post("request=210&transcriptionistLogin=mt1&startDate=soon&endDate=12/31/2026&mode=0").status, 500);
}

TEST_F(ServletAnswers, DistributionsAndPendingReasonsAreKeptAndListed) {
    answer("request=413&locationID=1&utteranceID=101&clientTypeID=6&target=1");
    answer("request=413&locationID=1&utteranceID=101&clientTypeID=5&doDistribute=Y");
    const QByteArray kept = server->data().dictationText("101", "distribution.xml").toUtf8();
    EXPECT_EQ(countAt(kept, "/distributions/distribution[login='mt1']"), 2);
    EXPECT_EQ(textAt(kept, "/distributions/distribution[clientTypeID=6]/target"), "1");
    EXPECT_EQ(post("request=413&locationID=1&utteranceID=77&clientTypeID=6").status, 500);

    EXPECT_EQ(countAt(answer("request=1414&utteranceID=104&documentVersion=1"), "/InfoResponse/pendingReasons/*"), 0);
    const QByteArray reasons = "<pendingReasons><pendingReason><bookmark>3</bookmark><comment>MRN?</comment></pendingReason></pendingReasons>";
    answer(formBody({{"request", "201"}, {"utteranceID", "104"}, {"operation", "1"}}));
    answer(formBody({{"request", "201"}, {"utteranceID", "104"}, {"operation", "4"}, {"holdNote", "MRN?"},
                     {"pendingReasons", QString::fromUtf8(reasons)}}));
    EXPECT_EQ(textAt(answer("request=1414&utteranceID=104&documentVersion=1"), "/InfoResponse/pendingReasons/pendingReason/comment"), "MRN?");
}

TEST_F(ServletAnswers, TheDemoSwitchesOfferTheStartUpMessageAndANewerRelease) {
    const QByteArray lists = "request=402&application=Quillon&institutionID=1&transcriptionistLogin=mt1";
    const QByteArray release = "request=4&application=QuillonMT&majorVersion=10&minorVersion=0&patchNumber=0&transcriptionistLogin=mt1";
    EXPECT_EQ(countAt(answer(lists), "/InfoResponse/StartUpMessage"), 0);
    EXPECT_EQ(textAt(answer(release), "/InfoResponse/InstallInformation/minorVersion"), "0");

    devserver::setFeature(server->data(), devserver::kStartUpMessageSwitch, "Y");
    devserver::setFeature(server->data(), devserver::kNewerReleaseSwitch, "Y");
    EXPECT_FALSE(textAt(answer(lists), "/InfoResponse/StartUpMessage/message").isEmpty());
    const QByteArray offered = answer(release);
    EXPECT_EQ(textAt(offered, "/InfoResponse/InstallInformation/minorVersion"), "1");
    // The folder the offer names serves the package and its length, and the hash it pins is
    // the package's.
    const QString folder = server->baseUrl() + "/common/" + textAt(offered, "/InfoResponse/InstallInformation/installURL");
    HttpCall download{.url = folder + "/QNPatch.exe", .login = "mt1", .password = "secret pass", .get = true};
    const HttpResult package = devserver::testing::perform(download);
    ASSERT_EQ(package.status, 200);
    download.url = folder + "/plength.txt";
    EXPECT_EQ(devserver::testing::perform(download).body, QByteArray::number(package.body.size()) + "\r\n");
    EXPECT_EQ(textAt(offered, "/InfoResponse/InstallInformation/packageSHA256"),
              QString::fromLatin1(QCryptographicHash::hash(package.body, QCryptographicHash::Sha256).toHex()));
    EXPECT_THROW(devserver::setFeature(server->data(), "bad name", "Y"), std::invalid_argument);
    EXPECT_THROW(devserver::setFeature(server->data(), "templateInterface", "yes"), std::invalid_argument);
}

// The demo's second transcriptionist: its own profile checks the spelling before the upload,
// its own features turn on the template page and the interop contact dialog, and its own
// start-up switch gives it the start-up message, which another login of the institution
// does not get; the switch itself never reaches the client.
TEST_F(ServletAnswers, ALoginsOwnStartUpSwitchGivesTheMessageToThatLoginAlone) {
    devserver::DataFolder& data = server->data();
    data.addUser("mt2", "other pass");
    data.setLoginFile("mt1", "options.xml", devserver::demoRoleOptions("extras"));
    data.setLoginFile("mt1", "features.xml", devserver::demoRoleFeatures("extras"));
    const QByteArray lists = "request=402&application=Quillon&institutionID=1";
    const auto asOther = [&](const QByteArray& body) {
        return devserver::testing::perform({.url = server->servletUrl(), .body = body, .login = "mt2", .password = "other pass"}).body;
    };

    EXPECT_EQ(countAt(answer("request=214"), "//option[name='Batch Spell Check Before Upload' and value='TRUE']"), 1);
    const QByteArray features = answer("request=415");
    for (const char* on : {"//applicationOptionRow[optionName='templateInterface' and optionSetting='Y']",
                           "//applicationOptionRow[optionName='searchCCList' and optionSetting='Y']"})
        EXPECT_EQ(countAt(features, on), 1) << on;
    EXPECT_EQ(countAt(features, "//optionName[.='startUpMessage']"), 0);
    EXPECT_FALSE(textAt(answer(lists), "/InfoResponse/StartUpMessage/message").isEmpty());
    EXPECT_EQ(countAt(asOther(lists), "/InfoResponse/StartUpMessage"), 0);
    EXPECT_EQ(countAt(asOther("request=415"), "//applicationOptionRow[optionName='templateInterface' and optionSetting='Y']"), 0);

    // The login's own "N" holds over the institution's "Y".
    devserver::setFeature(data, devserver::kStartUpMessageSwitch, "Y");
    EXPECT_FALSE(textAt(asOther(lists), "/InfoResponse/StartUpMessage/message").isEmpty());
    data.setLoginFile("mt1", "features.xml",
                      "<InfoResponse><applicationOptionRow><optionName>startUpMessage</optionName>"
                      "<optionSetting>N</optionSetting></applicationOptionRow></InfoResponse>");
    EXPECT_EQ(countAt(answer(lists), "/InfoResponse/StartUpMessage"), 0);
}

TEST_F(ServletAnswers, TheTemplatePageAndTheReleaseDownloadsAreServedOverHttpsOnTheirOwnPort) {
    const auto files = devserver::testing::makeTestCertificates(temp.file("certs"));
    devserver::ServerOptions options;
    options.certificateFile = files.certificateFile;
    options.keyFile = files.keyFile;
    options.templatePagesPort = 0;
    start(options);
    ASSERT_TRUE(server->servletUrl().startsWith("http://"));
    const QString pages = server->templatePagesUrl();
    ASSERT_TRUE(pages.startsWith("https://127.0.0.1:")) << pages.toStdString();

    HttpCall info{.url = server->informationUrl(), .body = "request=1&institutionAlias=dev", .login = "mt1", .password = "secret pass"};
    const QByteArray institution = devserver::testing::perform(info).body;
    const QString page = textAt(institution, "//Institution/webPath") + "/" + textAt(institution, "//Institution/realTimeTemplateChooser");
    HttpCall get{.url = page + "?speakerID=AV", .login = "mt1", .password = "secret pass", .caFile = files.caFile, .get = true};
    const HttpResult shown = devserver::testing::perform(get);
    ASSERT_EQ(shown.status, 200) << page.toStdString();
    for (const char* id : {"id=\"QNEventButton\"", "id=\"QNEventInput\"", "id=\"QNEventError\"", "id=\"shortTagSearch\"",
                           "send('insert', '\\\\Templates\\\\General\\\\ClinicNote.doc')"})
        EXPECT_TRUE(shown.body.contains(id)) << id;
    get.url = QString(page).replace("QNNormals", "QNLogin") + "?redirectUrl=empty.txt";
    EXPECT_EQ(devserver::testing::perform(get).status, 200) << "the login page the chooser opens first";
    get.caFile.clear();
    EXPECT_EQ(devserver::testing::perform(get).curlCode, CURLE_PEER_FAILED_VERIFICATION);

    // The release downloads answer on the same port, for the downloader that speaks only TLS.
    devserver::DataFolder::writePrivateFile(server->data().path("downloads/rel/QNPatch.exe"), "package bytes");
    HttpCall download{.url = pages + "/common/rel/QNPatch.exe", .login = "mt1", .password = "secret pass", .caFile = files.caFile, .get = true};
    const HttpResult package = devserver::testing::perform(download);
    EXPECT_EQ(package.status, 200);
    EXPECT_EQ(package.body, "package bytes");
    download.password = "wrong";
    EXPECT_EQ(devserver::testing::perform(download).status, 401);
    download.password = "secret pass";
    download.url = pages + "/common/rel/missing.exe";
    EXPECT_EQ(devserver::testing::perform(download).status, 404);
}

// The program's own switch and seeding: features chosen from the command line, and files the
// owner changed are kept when the demo is seeded again.
TEST(ServletAnswersProgram, FeaturesAreChosenFromTheCommandLineAndSeedingKeepsChangedFiles) {
    testsupport::TempFolder temp;
    const auto run = [&](const QStringList& arguments) {
        QProcess program;
        program.start(testsupport::binaryFolder() + "/QuillonDevServer", QStringList{"--data", temp.file("data")} + arguments);
        EXPECT_TRUE(program.waitForFinished(10000));
        return program.exitCode();
    };
    ASSERT_EQ(run({"--seed-demo"}), 0);
    ASSERT_EQ(run({"--feature", "templateInterface=Y", "--feature", "searchCCList=Y"}), 0);
    const QByteArray features = temp.read("data/features.xml");
    EXPECT_EQ(countAt(features, "//applicationOptionRow[optionName='templateInterface' and optionSetting='Y']"), 1);
    EXPECT_EQ(countAt(features, "//applicationOptionRow[optionName='searchCCList' and optionSetting='Y']"), 1);
    EXPECT_EQ(countAt(features, "//applicationOptionRow[optionName='mtInstruction' and optionSetting='N']"), 1);
    EXPECT_EQ(run({"--feature", "templateInterface=maybe"}), 2);
    temp.write("data/lists/494.xml", "<InfoResponse><criteria>Ours</criteria></InfoResponse>");
    ASSERT_EQ(run({"--seed-demo"}), 0);
    EXPECT_EQ(temp.read("data/lists/494.xml"), "<InfoResponse><criteria>Ours</criteria></InfoResponse>");
    EXPECT_EQ(countAt(temp.read("data/features.xml"), "//applicationOptionRow[optionName='templateInterface' and optionSetting='Y']"), 1);

    // The release package named replaces the stand-in, and a rebuilt one the last, each
    // pinned by its own hash; one that cannot be read is refused.
    for (const QByteArray& package : {QByteArray("#!/bin/sh\nfirst build\n"), QByteArray("#!/bin/sh\nsecond build\n")}) {
        temp.write("QuillonMT_10_1_0.sh", package);
        ASSERT_EQ(run({"--seed-demo", "--release-package", temp.file("QuillonMT_10_1_0.sh")}), 0);
        EXPECT_EQ(temp.read("data/downloads/QuillonMT_10_1_0/QNPatch.exe"), package);
        EXPECT_EQ(temp.read("data/downloads/QuillonMT_10_1_0/plength.txt"), QByteArray::number(package.size()) + "\r\n");
        EXPECT_EQ(textAt(temp.read("data/offers/release.xml"), "/InfoResponse/InstallInformation/packageSHA256"),
                  QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex()));
    }
    EXPECT_EQ(run({"--seed-demo", "--release-package", temp.file("missing.sh")}), 2);
}

}  // namespace
