#include "devserver/tests/DevServerFixture.h"

#include <cstdio>
#include <functional>

using namespace devserver::testing;

namespace {

// A dictation's record as a person would write it into the data folder behind the servlet.
QByteArray record(const char* id, const char* name) {
    return QByteArray("<WorkQueueItem><utteranceID>") + id + "</utteranceID><patientName>" + name + "</patientName></WorkQueueItem>";
}

TEST_F(DevServerTest, TheWorkListOfAModeHoldsTheDictationsOfItsQueue) {
    server->data().addDictation("14");
    server->data().setDictationText("12", "modes.txt", "4 5\n");
    server->data().setDictationText("14", "modes.txt", "");
    const auto listed = [&](const QByteArray& mode) {
        const QByteArray rows = post("request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1" + mode).body;
        QStringList ids;
        for (const char* id : {"12", "13", "14"})
            if (rows.contains(QByteArray("<utteranceID>") + id + "</utteranceID>")) ids << id;
        return ids;
    };
    // 13 is in every queue, but no review's until it is checked in.
    EXPECT_EQ(listed("&mode=4"), QStringList{"12"});
    EXPECT_EQ(listed("&mode=0"), QStringList{"13"});
    EXPECT_EQ(listed(""), (QStringList{"12", "13", "14"}));
}

// The servlet keeps the files it reads for every work list in memory; a person or a test
// editing the data folder behind it is still seen at the next request, however soon, and
// whether the file is rewritten in place at the same size or removed.
TEST_F(DevServerTest, TheWorkListSeesFilesChangedBehindTheServlet) {
    const auto listed = [&] {
        const QByteArray rows = post("request=200&transcriptionistLogin=mt1&includeAll=0&locationID=1&maxDesired=-1").body;
        QStringList seen;
        for (const char* id : {"12", "13"})
            if (rows.contains(QByteArray("<utteranceID>") + id + "</utteranceID>")) seen << id;
        for (const char* name : {"Doe", "Roe", "Poe", "Moe"})
            if (rows.contains(QByteArray("<patientName>") + name + "</patientName>")) seen << name;
        return seen.join(u' ').toStdString();
    };
    ASSERT_EQ(listed(), "12 13 Doe Roe");
    const struct {
        const char* file;
        QByteArray content;  // empty: the file is removed
        const char* expected;
    } steps[] = {
        {"queue/13/record.xml", record("13", "Poe"), "12 13 Doe Poe"},
        {"queue/13/record.xml", record("13", "Moe"), "12 13 Doe Moe"},
        {"queue/12/status.txt", "CheckedIn", "13 Moe"},
        {"locks/13.lock", "mt2", ""},
        {"queue/12/status.txt", "Available", "12 Doe"},
        {"locks/13.lock", {}, "12 13 Doe Moe"},
    };
    for (const auto& step : steps) {
        if (step.content.isEmpty()) QFile::remove(temp.file(QStringLiteral("data/") + step.file));
        else temp.write(QStringLiteral("data/") + step.file, step.content);
        EXPECT_EQ(listed(), step.expected) << step.file << " " << step.content.constData();
    }
}

TEST_F(DevServerTest, CheckOutCheckInAndLocks) {
    const auto control = [&](const char* operation, const char* id, const QString& login, const QString& password,
                             const QString& note = {}, const char* mode = "0") {
        return post(formBody({{"request", "201"}, {"locationID", "1"}, {"utteranceID", id}, {"transcriptionistLogin", login},
                              {"operation", operation}, {"mode", mode}, {"documentVersion", "1"}, {"holdNote", note}}),
                    login, password);
    };
    const auto workList = [&](const QString& login, const QString& password, const char* includeAll = "0",
                              const char* mode = "0") {
        return post("request=200&transcriptionistLogin=" + login.toUtf8() + "&includeAll=" + includeAll +
                        "&locationID=1&maxDesired=10&mode=" + mode,
                    login, password).body;
    };
    EXPECT_TRUE(workList("mt2", "other").contains("<utteranceID>12</utteranceID>"));
    EXPECT_EQ(control("1", "12", "mt1", "secret pass").status, 200);
    EXPECT_EQ(server->data().lockOwner("12"), "mt1");

    const HttpResult taken = control("1", "12", "mt2", "other");
    EXPECT_EQ(taken.status, 500);
    EXPECT_TRUE(taken.body.contains("<ErrorResponse><ErrorMessage>Dictation 12 is checked out by another user.</ErrorMessage>"));
    EXPECT_FALSE(workList("mt2", "other").contains("<utteranceID>12</utteranceID>"));
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>12</utteranceID>"))
        << "a get-next of the holder is not handed its own checked-out dictation again";
    EXPECT_TRUE(workList("mt1", "secret pass", "1").contains("<utteranceID>12</utteranceID>"));
    const QByteArray locked = post("request=209&locationID=1&transcriptionistLogin=mt1").body;
    EXPECT_TRUE(locked.contains("<utteranceID>12</utteranceID>"));
    EXPECT_FALSE(locked.contains("<utteranceID>13</utteranceID>"));

    // The dictation information tells its state and holder, which a client asks before it
    // believes a refusal of its check-in.
    EXPECT_TRUE(post("request=421&utteranceID=12").body.contains(
        "<sourceControlStatus>CheckedOut</sourceControlStatus><checkedOutBy>mt1</checkedOutBy>"));
    EXPECT_EQ(control("2", "12", "mt2", "other").status, 500) << "only the holder checks in";
    EXPECT_EQ(control("2", "12", "mt1", "secret pass").status, 200);
    EXPECT_TRUE(server->data().lockOwner("12").isEmpty());
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>12</utteranceID>"));
    EXPECT_TRUE(post("request=421&utteranceID=12").body.contains(
        "<sourceControlStatus>CheckedIn</sourceControlStatus><checkedOutBy></checkedOutBy>"))
        << post("request=421&utteranceID=12").body.constData();
    // A checked-in dictation is finished: an unlock (as a release at exit sends) leaves it so.
    const HttpResult unlock = control("3", "12", "mt1", "secret pass");
    EXPECT_EQ(unlock.status, 500);
    EXPECT_TRUE(unlock.body.contains("Dictation 12 is checked in and cannot be unlocked.")) << unlock.body.constData();
    EXPECT_EQ(server->data().dictationStatus("12"), "CheckedIn");
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>12</utteranceID>"));

    ASSERT_EQ(control("1", "13", "mt1", "secret pass").status, 200);
    ASSERT_EQ(control("4", "13", "mt1", "secret pass", "Need <the> MRN & date").status, 200);
    EXPECT_EQ(control("3", "13", "mt1", "secret pass").status, 500) << "a pended dictation is checked in too";
    EXPECT_EQ(server->data().dictationStatus("13"), "Pending");
    const QByteArray properties = post("request=421&utteranceID=13").body;
    EXPECT_TRUE(properties.contains("<problemNote>Need &lt;the&gt; MRN &amp; date</problemNote>")) << properties.constData();
    EXPECT_FALSE(workList("mt1", "secret pass").contains("<utteranceID>13</utteranceID>")) << "pended, out of transcription";
    EXPECT_TRUE(workList("mt1", "secret pass", "0", "1").contains("<utteranceID>13</utteranceID>")) << "and in the pending list";
    // The client's note is a list of items: the pending list shows their texts, one a line.
    ASSERT_EQ(control("1", "13", "mt1", "secret pass", {}, "1").status, 200);
    ASSERT_EQ(control("4", "13", "mt1", "secret pass",
                      "<?xml version=\"1.0\" ?>\r\n<holdNote>\r\n<item><type>3</type><text><![CDATA[Not heard. ]]></text></item>"
                      "<item><type>3</type><text><![CDATA[Ask for the dose]]></text></item>\r\n</holdNote>", "1")
                  .status,
              200);
    EXPECT_TRUE(workList("mt1", "secret pass", "0", "1").contains("<problemNote>Not heard.&#13;\nAsk for the dose</problemNote>"))
        << workList("mt1", "secret pass", "0", "1").constData();

    EXPECT_EQ(control("1", "99", "mt1", "secret pass").status, 500);
    EXPECT_EQ(control("77", "13", "mt1", "secret pass").status, 500);
}

// What the servlet keeps of its folder, where a file is not as well as what one holds, goes
// with a change behind it: a file made in a folder made since, a folder moved away and
// another put in its place, a file moved over another, a fixed answer put where none was.
TEST_F(DevServerTest, FilesMadeOrMovedBehindTheServletAreSeenAtTheNextRequest) {
    const auto properties = [&](const char* id) { return post(QByteArray("request=421&utteranceID=") + id).body; };
    const auto inData = [&](const char* name) { return QFile::encodeName(temp.file(QStringLiteral("data/") + name)); };
    ASSERT_FALSE(properties("14").contains("<utteranceID>14</utteranceID>"));
    ASSERT_TRUE(properties("13").contains("Roe"));
    const struct {
        std::function<void()> change;
        const char* id;
        const char* seen;
    } steps[] = {
        {[&] { temp.write("data/queue/14/record.xml", record("14", "Zoe")); }, "14", "Zoe"},
        {[&] {
             ASSERT_EQ(::rename(inData("queue/13").constData(), inData("gone").constData()), 0);
             temp.write("data/queue/13/record.xml", record("13", "Xoe"));
         },
         "13", "Xoe"},
        {[&] {
             temp.write("data/elsewhere.xml", record("13", "Yoe"));
             ASSERT_EQ(::rename(inData("elsewhere.xml").constData(), inData("queue/13/record.xml").constData()), 0);
         },
         "13", "Yoe"},
        {[&] { temp.write("data/answers/421.xml", "<InfoResponse>fixed</InfoResponse>"); }, "13", "fixed"},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_TRUE(properties(step.id).contains(step.seen)) << step.seen;
    }
}

// A check-out sent again by its holder writes the lock and the state they hold already: the
// files stay as they are, but a lock that has another name too is replaced by one of its own,
// so that what is written to it never reaches the other name's file.
TEST_F(DevServerTest, ACheckOutSentAgainKeepsItsFilesButNotALinkedLock) {
    const QByteArray checkOut = "request=201&utteranceID=12&operation=1";
    ASSERT_EQ(post(checkOut).status, 200);
    const auto stampOf = [&](const QString& file) {
        struct stat s {};
        ::stat(QFile::encodeName(temp.file("data/" + file)).constData(), &s);
        return std::tuple(s.st_ino, s.st_nlink, s.st_mtim.tv_sec, s.st_mtim.tv_nsec);
    };
    const auto lock = stampOf("locks/12.lock"), status = stampOf("queue/12/status.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a write's time would differ
    ASSERT_EQ(post(checkOut).status, 200);
    EXPECT_EQ(stampOf("locks/12.lock"), lock);
    EXPECT_EQ(stampOf("queue/12/status.txt"), status);

    const QByteArray other = QFile::encodeName(temp.file("elsewhere.lock"));
    ASSERT_EQ(::link(QFile::encodeName(temp.file("data/locks/12.lock")).constData(), other.constData()), 0);
    ASSERT_EQ(post(checkOut).status, 200);
    EXPECT_NE(std::get<0>(stampOf("locks/12.lock")), std::get<0>(lock));
    EXPECT_EQ(std::get<1>(stampOf("locks/12.lock")), 1u);
    EXPECT_EQ(server->data().lockOwner("12"), "mt1");
}

// The pending-list reviewer takes a pended dictation, pends it again with reasons and no
// note, and the cache takes it back until the exit's unlock: the dictation stays Pending
// under each lock, with the note it was first pended with; a dictation to transcribe is
// checked out and back to Available as before.
TEST_F(DevServerTest, APendedDictationKeepsItsStateAndItsNoteUnderEveryLock) {
    const auto control = [&](const char* operation, const char* field = nullptr, const QString& value = {}) {
        QByteArray body = QByteArray("request=201&utteranceID=13&operation=") + operation;
        if (field) body += QByteArray("&") + field + '=' + QUrl::toPercentEncoding(value);
        return post(body).status;
    };
    const auto pendingList = [&] { return post("request=200&includeAll=0&maxDesired=10&mode=1", "mt2", "other").body; };
    // The state as the dictation information tells it, and the lock's holder.
    const auto state = [&] {
        static const QRegularExpression shown(QStringLiteral("<sourceControlStatus>([^<]*)</sourceControlStatus><checkedOutBy>([^<]*)<"));
        const QRegularExpressionMatch told = shown.match(QString::fromUtf8(post("request=421&utteranceID=13").body));
        return told.captured(1) + u'|' + told.captured(2);
    };
    const QString note = QStringLiteral("Held for the signed referral; send a copy to the referring physician.");
    ASSERT_EQ(control("1"), 200);
    ASSERT_EQ(control("4", "holdNote", note), 200);
    ASSERT_EQ(state(), "Pending|");

    ASSERT_EQ(control("1", "mode", "1"), 200);
    EXPECT_EQ(state(), "Pending|mt1") << "held, and still pended";
    EXPECT_FALSE(pendingList().contains("<utteranceID>13</utteranceID>")) << "another reviewer cannot take it";
    const QByteArray reasons = "<pendingReasons><pendingReason><comment>Wrong work type</comment></pendingReason></pendingReasons>";
    // The upload of the pending reasons sends no note; an empty one keeps it too.
    ASSERT_EQ(control("4", "pendingReasons", QString::fromUtf8(reasons)), 200);
    EXPECT_EQ(server->data().dictationText("13", "holdNote.txt"), note);
    EXPECT_EQ(server->data().dictationText("13", "pendingReasons.xml").toUtf8(), reasons);
    ASSERT_EQ(control("1", "mode", "1"), 200);
    ASSERT_EQ(control("4", "holdNote", ""), 200);
    EXPECT_EQ(server->data().dictationText("13", "holdNote.txt"), note);

    // The cache takes it back, and the exit unlocks it: pended, on the pending list again.
    ASSERT_EQ(control("1", "mode", "1"), 200);
    EXPECT_EQ(state(), "Pending|mt1");
    EXPECT_EQ(control("3"), 200);
    EXPECT_EQ(state(), "Pending|");
    EXPECT_TRUE(pendingList().contains("<utteranceID>13</utteranceID>"));
    EXPECT_EQ(control("3"), 500) << "an unlock of a dictation nobody holds is refused, as for a checked-in one";
    EXPECT_EQ(state(), "Pending|");

    // A note brought by the check-in replaces the stored one.
    ASSERT_EQ(control("1", "mode", "1"), 200);
    ASSERT_EQ(control("4", "holdNote", "Ask for the dose"), 200);
    EXPECT_EQ(server->data().dictationText("13", "holdNote.txt"), "Ask for the dose");

    const auto stateOf12 = [&] { return server->data().dictationStatus("12") + u'|' + server->data().lockOwner("12"); };
    ASSERT_EQ(post("request=201&utteranceID=12&operation=1").status, 200);
    EXPECT_EQ(stateOf12(), "CheckedOut|mt1");
    ASSERT_EQ(post("request=201&utteranceID=12&operation=3").status, 200);
    EXPECT_EQ(stateOf12(), "Available|");
}

// The sample dictations write their status with a line end, as a person's editor does: a
// checked-in one is still a dictation to link to.
TEST_F(DevServerTest, TheDictationSearchOffersOnlyCheckedInDictationsForALink) {
    for (const char* id : {"31", "32"}) server->data().addDictation(id, {{"medicalRecordNumber", "M9"}});
    devserver::DataFolder::writePrivateFile(server->data().root() + "/queue/31/status.txt", "CheckedIn\n");
    devserver::DataFolder::writePrivateFile(server->data().root() + "/queue/32/status.txt", "Available");
    const QByteArray found = post("request=421&linkStatus=Y&medicalRecordNumber=m9&useCustomDateFormatting=N").body;
    const auto linkStatusOf = [&](const QString& id) {
        return QRegularExpression("<utteranceID>" + id + "</utteranceID>(?:(?!</WorkQueueItem>).)*<linkStatus>(\\d)</linkStatus>")
            .match(QString::fromUtf8(found))
            .captured(1);
    };
    EXPECT_EQ(linkStatusOf("31"), "0") << found.constData();
    EXPECT_EQ(linkStatusOf("32"), "1") << found.constData();
}

TEST_F(DevServerTest, FileDownloadsByType) {
    const struct { const char* type; int status; QByteArray start; } cases[] = {
        {"1", 200, allBytes()},
        {"13", 200, "{\\rtf1 markup}"},
        // A part the dictation lacks ends in the server's words the client tells it by.
        {"2", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>No .wal file for dictation 12. Database record not found in request 0202.</"},
        {"7", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>No .doc file for dictation 12. Rtf file not found in request 0202.</"},
        {"4", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>Unknown file type 4."},
        {"3", 500, "<?xml version=\"1.0\"?>\r\n<ErrorResponse><ErrorMessage>No .tem file for dictation 12. No prototype file found in request 0202.</"},
    };
    for (const auto& c : cases) {
        const HttpResult r = post("request=202&locationID=1&transcriptionistLogin=mt1&utteranceID=12&fileType=" +
                                  QByteArray(c.type) + "&version=1");
        EXPECT_EQ(r.status, c.status) << c.type;
        EXPECT_TRUE(r.body.startsWith(c.start)) << c.type << r.body.left(120).constData();
    }
    // The template document of file type 3 is a part a dictation may have: then it is sent.
    server->data().addDictationFile("13", ".tem", "{\\rtf1 template}");
    const HttpResult tem = post("request=202&locationID=1&transcriptionistLogin=mt1&utteranceID=13&fileType=3&version=1");
    EXPECT_EQ(tem.status, 200);
    EXPECT_EQ(tem.body, "{\\rtf1 template}");
    // Identifiers are checked before they reach a path.
    const HttpResult outside = post("request=202&utteranceID=..%2F..%2Fusers.txt%00&fileType=1");
    EXPECT_EQ(outside.status, 500);
    EXPECT_FALSE(outside.body.contains("secret"));
}

// Request 221 with the dictation's id alone asks for its header; with criteria it is the
// online search, whose rows the header request never answers with.
TEST_F(DevServerTest, TheHeaderRequestAnswersTheDictationsOwnHeaderAndASearchItsRows) {
    const auto row = [](const char* visit) {
        return QByteArray("<resultRow><fieldValuePair><fieldTypeID>10</fieldTypeID><value>DOE, JANE</value></fieldValuePair>"
                          "<fieldValuePair><fieldTypeID>12</fieldTypeID><value>") + visit + "</value></fieldValuePair></resultRow>";
    };
    // A header file copied from another dictation names that one: the answer names the one asked for.
    server->data().setDictationText("12", "header.xml",
                                    "<InfoResponse><dictation><utteranceID>99</utteranceID><fieldValuePair><fieldTypeID>10"
                                    "</fieldTypeID><value>Doe &amp; Roe</value></fieldValuePair></dictation><searchResults>" +
                                        row("V1") + "</searchResults><extra>kept</extra></InfoResponse>");
    devserver::DataFolder::writePrivateFile(server->data().path("onlineSearch.xml"),
                                            "<searchResults>" + row("S1") + row("S2") + "</searchResults>");
    const QByteArray header = post("request=221&utteranceID=12&useCustomDateFormatting=N").body;
    EXPECT_EQ(header, "<?xml version=\"1.0\"?>\r\n<InfoResponse><dictation><utteranceID>12</utteranceID><fieldValuePair>"
                      "<fieldTypeID>10</fieldTypeID><value>Doe &amp; Roe</value></fieldValuePair></dictation><searchResults>" +
                          row("V1") + "</searchResults><extra>kept</extra></InfoResponse>");
    EXPECT_EQ(post("request=221&utteranceID=13&useCustomDateFormatting=N").body,
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><dictation><utteranceID>13</utteranceID></dictation><searchResults/>"
              "</InfoResponse>")
        << "a dictation without header data has an empty header";
    const QByteArray search = post("request=221&utteranceID=12&patientLastName=do&useCustomDateFormatting=N").body;
    EXPECT_TRUE(search.contains(row("S2"))) << search.constData();
    EXPECT_FALSE(search.contains(row("V1")));
    EXPECT_EQ(post("request=221&utteranceID=77").status, 500);
    server->data().setDictationText("13", "header.xml", "<InfoResponse><dictation>");
    EXPECT_EQ(post("request=221&utteranceID=13").status, 500);
}

// A write that fails is told to the client by the file's place in the data folder, never by
// where on the disk the folder lies.
TEST_F(DevServerTest, AFailedWriteNamesNoAbsolutePath) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    temp.write("data/uploads/12", "a file where the dictation's folder would be");
    const HttpResult failed = post("request=203&utteranceID=12&rtf=N&fileContent=text");
    EXPECT_EQ(failed.status, 500);
    EXPECT_TRUE(failed.body.contains("The server could not store 0001_Local_12.xrn.")) << failed.body.constData();
    EXPECT_FALSE(failed.body.contains(temp.path().toUtf8())) << failed.body.constData();
}

TEST_F(DevServerTest, UploadsAreStoredAndLogged) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    const QByteArray text = "line one & two = 100% \r\nline <b>";
    ASSERT_EQ(post(formBody({{"request", "203"}, {"locationID", "1"}, {"utteranceID", "12"}, {"linkedDocument", ""},
                             {"transcriptionistLogin", "mt1"}, {"version", "10"}, {"fileContent", QString::fromUtf8(text)},
                             {"audioSpeed", "100"}, {"transcriptionDuration", "30"}, {"documentVersion", "1"}, {"mode", "0"}}))
                  .status,
              200);
    EXPECT_EQ(temp.read("data/uploads/12/0001_Local_12.xrn"), text);

    const QByteArray rtf = "{\\rtf1 " + allBytes() + "}";
    const HttpResult binary = post(clientMultipart({{"request", "203"}, {"locationID", "1"}, {"utteranceID", "12"},
                                                    {"transcriptionistLogin", "mt1"}, {"version", "10"}, {"audioSpeed", "100"},
                                                    {"QAReview", "Y"}, {"rtf", "Y"}, {"transcriptionDuration", "30"},
                                                    {"documentVersion", "1"}, {"mode", "0"}},
                                                   "C:\\Quillon\\Local_12.Markup.RTF", "multipart/form-data", rtf),
                                   "mt1", "secret pass", multipartType);
    EXPECT_EQ(binary.status, 200) << binary.body.constData();
    const devserver::LoggedRequest logged = server->log().entries().last();
    EXPECT_EQ(logged.fieldNames(), (QStringList{"request", "locationID", "utteranceID", "transcriptionistLogin", "version",
                                                 "audioSpeed", "QAReview", "rtf", "transcriptionDuration", "documentVersion", "mode"}));
    ASSERT_EQ(logged.files.size(), 1);
    EXPECT_EQ(logged.files[0].fileName, "C:\\Quillon\\Local_12.Markup.RTF");
    EXPECT_EQ(logged.files[0].contentType, "multipart/form-data");
    EXPECT_EQ(logged.files[0].size, rtf.size());
    EXPECT_EQ(temp.read("data/uploads/12/0002_Local_12.Markup.RTF"), rtf);

    const HttpResult other = post(clientMultipart({{"request", "3"}, {"locationID", "1"}, {"fileTypeID", "15"},
                                                   {"transcriptionistLogin", "mt1"}, {"clientMachine", "ws1"}, {"institution", "1"}},
                                                  "/tmp/../../etc/snapshot.zip", "application/zip", "PK\x03\x04"),
                                  "mt1", "secret pass", multipartType);
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(temp.read("data/uploads/binary/0003_upload.zip"), QByteArray("PK\x03\x04"));
    EXPECT_EQ(post("request=203&utteranceID=999&fileContent=x").status, 500);

    // The standard layout: one delimiter between parts and the closing delimiter.
    const QByteArray standard = "--XyZ123\r\nContent-Disposition: form-data; name=\"request\"\r\n\r\n203\r\n"
                                "--XyZ123\r\nContent-Disposition: form-data; name=\"utteranceID\"\r\n\r\n12\r\n"
                                "--XyZ123\r\nContent-Disposition: form-data; name=\"rtf\"\r\n\r\nY\r\n"
                                "--XyZ123\r\nContent-Disposition: form-data; name=\"file\"; filename=\"Local_12.rtf\"\r\n"
                                "Content-Type: application/rtf\r\n\r\n" + rtf + "\r\n--XyZ123--\r\n";
    ASSERT_EQ(post(standard, "mt1", "secret pass", "multipart/form-data; boundary=XyZ123").status, 200);
    EXPECT_EQ(server->log().entries().last().fieldNames(), (QStringList{"request", "utteranceID", "rtf"}));
    EXPECT_EQ(temp.read("data/uploads/12/0004_Local_12.rtf"), rtf);
}

// A client resends an upload whose answer it did not get: the servlet keeps one copy and
// answers as it did the first time, through a fault, a lost answer and a restart. Other bytes,
// another part or another document version are an upload of their own.
TEST_F(DevServerTest, AResentUploadIsAnsweredAsTheFirstAndStoredOnce) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    const auto upload = [&](const QString& text, const char* version = "1", const char* rtf = "N") {
        return post(formBody({{"request", "203"}, {"locationID", "1"}, {"utteranceID", "12"}, {"transcriptionistLogin", "mt1"},
                              {"version", "10"}, {"rtf", rtf}, {"fileContent", text}, {"transcriptionDuration", "30"},
                              {"documentVersion", version}, {"mode", "0"}}));
    };
    const auto stored = [&] { return QDir(temp.file("data/uploads/12")).entryList(QDir::Files, QDir::Name); };
    const HttpResult first = upload("first draft");
    ASSERT_EQ(first.status, 200);
    server->faults().add(203, {Fault::Kind::Status, 503, "", 0, 1});
    EXPECT_EQ(upload("first draft").status, 503);
    server->faults().add(203, {Fault::Kind::Drop, 0, "", 0, 1});
    EXPECT_EQ(upload("first draft").curlCode, CURLE_GOT_NOTHING);
    const HttpResult resent = upload("first draft");
    EXPECT_EQ(resent.status, 200);
    EXPECT_EQ(resent.body, first.body);
    server.reset();
    server = startServer({});
    EXPECT_EQ(upload("first draft").body, first.body);
    EXPECT_EQ(stored(), QStringList{"0001_Local_12.xrn"});

    struct Case {
        const char* what;
        const char* text;
        const char* version;
        const char* rtf;
    } const others[] = {
        {"other bytes", "second draft", "1", "N"},
        {"the first bytes again after other ones", "first draft", "1", "N"},
        {"the same bytes for the next document version", "first draft", "2", "N"},
        {"the same bytes as another part", "first draft", "2", "Y"},
    };
    for (const Case& c : others) {
        const qsizetype before = devserver::receivedUploads(server->data(), "12").size();
        EXPECT_EQ(upload(c.text, c.version, c.rtf).status, 200) << c.what;
        EXPECT_EQ(devserver::receivedUploads(server->data(), "12").size(), before + 1) << c.what;
    }
    // The latest copy of each part alone stays.
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(temp.read("data/uploads/12/" + stored().last()), "first draft");
}

// A long run of uploads of one part keeps its latest copy alone, by which a resend whose
// answer was lost is told; a new hold's upload of the part replaces the copy of the hold before.
TEST_F(DevServerTest, UploadsOfOnePartKeepTheirLatestCopyAlone) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    const auto upload = [&](const QByteArray& rtf) {
        return post(formBody({{"request", "203"}, {"utteranceID", "12"}, {"rtf", "Y"}, {"documentVersion", "1"}, {"fileContent", rtf}}));
    };
    const auto stored = [&] { return QDir(temp.file("data/uploads/12")).entryList(QDir::Files); };
    const auto journalled = [&] { return devserver::receivedUploads(server->data(), "12").size(); };
    for (int i = 0; i < 300; ++i) ASSERT_EQ(upload("{\\rtf1 draft " + QByteArray::number(i) + "}").status, 200);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(temp.read("data/uploads/12/" + stored().first()), "{\\rtf1 draft 299}");

    server->faults().add(203, {.kind = devserver::Fault::Kind::Lost, .times = 1});
    EXPECT_EQ(upload("{\\rtf1 final}").curlCode, CURLE_GOT_NOTHING) << "its answer is lost";
    const QStringList kept = stored();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(temp.read("data/uploads/12/" + kept.first()), "{\\rtf1 final}");
    EXPECT_EQ(upload("{\\rtf1 final}").status, 200) << "the resend is answered";
    EXPECT_EQ(stored(), kept) << "and told by the copy kept";
    EXPECT_EQ(journalled(), 301);

    ASSERT_EQ(post("request=201&operation=3&utteranceID=12").status, 200);
    ASSERT_EQ(post("request=201&operation=1&utteranceID=12").status, 200);
    EXPECT_EQ(upload("{\\rtf1 final}").status, 200);
    EXPECT_EQ(journalled(), 302) << "the same bytes in a new hold are a new upload";
    ASSERT_EQ(stored().size(), 1);
    EXPECT_NE(stored(), kept);
}

// A document part past what a request is held in memory is read from the spool: its digest
// tells a resend from it, its lines are counted, and it is stored and held as sent.
TEST_F(DevServerTest, ALargeDocumentPartIsStoredAndToldFromTheSpool) {
    server->data().setLock("12", "mt1");  // the uploads are its holder's
    QByteArray rtf = "{\\rtf1\r\n";
    qint64 lines = 2;  // the first and the last, "}"
    for (int i = 0; rtf.size() < (3 << 20); ++i) {
        const bool blank = i % 3 == 0;
        rtf += blank ? QByteArray(" \t \r\n") : "\\par line " + QByteArray::number(i) + "\r\n";
        lines += !blank;
    }
    rtf += "}";
    const QByteArray body = clientMultipart({{"request", "203"}, {"utteranceID", "12"}, {"rtf", "Y"}, {"documentVersion", "1"}},
                                            "Local_12.rtf", "application/rtf", rtf);
    const HttpResult first = post(body, "mt1", "secret pass", multipartType);
    ASSERT_EQ(first.status, 200) << first.body.constData();
    EXPECT_EQ(post(body, "mt1", "secret pass", multipartType).body, first.body);
    EXPECT_EQ(QDir(temp.file("data/uploads/12")).entryList(QDir::Files), QStringList{"0001_Local_12.rtf"});
    EXPECT_TRUE(temp.read("data/uploads/12/0001_Local_12.rtf") == rtf);
    EXPECT_TRUE(temp.read("data/queue/12/held/Local_12.rtf") == rtf);
    const QList<devserver::ReceivedUpload> received = devserver::receivedUploads(devserver::DataFolder(temp.file("data")), "12");
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].lines, lines);
    EXPECT_EQ(received[0].digest, QCryptographicHash::hash(rtf, QCryptographicHash::Sha256).toHex());
}

}  // namespace
