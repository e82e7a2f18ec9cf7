// Where a hold, a review and the pending list leave work, as the logins' own requests move it:
// a review's check-in only from a login that works that review and did not send the work, a
// review removal out of the QA review alone, the pending list's check-in on to the reviews,
// and an upload after a new check-out stored as new.
#include "devserver/Servlet.h"
#include "tests/support/TempFolder.h"

#include "shared/enums/ServletRequests.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>

namespace {

using devserver::DataFolder;
using R = ServletRequest;
using Fields = QList<std::pair<QString, QByteArray>>;

class ReviewQueues : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [login, queues] : {std::pair{"typist", "0"}, {"pending", "1"}, {"mtrev", "0 4"}, {"qa", "2"}}) {
            data.addUser(login, "pass");
            data.setLoginFile(login, "queues.txt", queues);
        }
        for (const char* id : {"1", "2", "3", "4", "5"}) {
            data.addDictation(id, {{"documentVersion", "1"}});
            data.addDictationFile(id, ".pcm", "audio");
        }
    }

    int send(const char* login, R number, const Fields& fields) {
        devserver::LoggedRequest r;
        r.login = login;
        r.requestNumber = int(number);
        r.addField("request", servletWireNumber(number).toUtf8());
        for (const auto& [name, value] : fields) r.addField(name, value);
        return servlet.answer(r).status;
    }
    int control(const char* login, const char* id, const char* operation, const char* mode) {
        return send(login, R::ControlFile, {{"utteranceID", id}, {"operation", operation}, {"mode", mode}});
    }
    int upload(const char* login, const char* id, const char* version = "1") {
        return send(login, R::DictationUpload, {{"utteranceID", id}, {"rtf", "Y"}, {"documentVersion", version}, {"fileContent", "{\\rtf1 v}"}});
    }
    void transcribe(const char* id, const char* checkIn) {
        ASSERT_EQ(control("typist", id, "1", "0"), 200);
        ASSERT_EQ(upload("typist", id), 200);
        ASSERT_EQ(control("typist", id, checkIn, "0"), 200);
    }

    testsupport::TempFolder temp;
    DataFolder data{temp.file("data")};
    devserver::Servlet servlet{data, [] { return QStringLiteral("http://127.0.0.1:1/servlet"); }};
};

TEST_F(ReviewQueues, AReviewsCheckInComesFromALoginThatWorksItAndDidNotSendTheWork) {
    ASSERT_EQ(control("typist", "1", "1", "0"), 200);
    ASSERT_EQ(upload("typist", "1"), 200);
    EXPECT_EQ(control("typist", "1", "2", "4"), 500) << "a transcription's hold checked in as an MT review";
    EXPECT_EQ(data.lockOwner("1"), "typist");
    EXPECT_EQ(data.dictationValue("1", "reviewerLogin"), "");
    ASSERT_EQ(control("typist", "1", "2", "0"), 200);

    ASSERT_EQ(control("mtrev", "1", "1", "4"), 200);
    ASSERT_EQ(control("mtrev", "1", "2", "4"), 200);
    EXPECT_EQ(data.dictationValue("1", "reviewerLogin"), "mtrev");

    // Its own transcription it may check out to look at, but not check in as its reviewer.
    ASSERT_EQ(control("mtrev", "2", "1", "0"), 200);
    ASSERT_EQ(upload("mtrev", "2"), 200);
    ASSERT_EQ(control("mtrev", "2", "2", "0"), 200);
    ASSERT_EQ(control("mtrev", "2", "1", "4"), 200);
    EXPECT_EQ(control("mtrev", "2", "2", "4"), 500);
    EXPECT_EQ(data.dictationValue("2", "reviewerLogin"), "");
}

TEST_F(ReviewQueues, AReviewRemovalAndThePendingListsCheckInLeaveWorkWhereTheReviewsFindIt) {
    // Checked in with no queue named, then out of the QA review: into no queue it was not in.
    ASSERT_NO_FATAL_FAILURE(transcribe("3", "2"));
    ASSERT_EQ(send("qa", R::RemoveQAReview, {{"utteranceID", "3"}, {"reviewStatusID", "3"}}), 200);
    EXPECT_EQ(data.workQueues("3"), QStringList({"3", "4", "5"}));
    EXPECT_EQ(control("pending", "3", "1", "1"), 500) << "checked-in work is not the pending list's";
    EXPECT_EQ(control("typist", "3", "1", "0"), 500) << "nor transcription's";
    EXPECT_EQ(control("mtrev", "3", "1", "4"), 200);

    // Pended, then checked in from the pending list: on to the reviews.
    ASSERT_NO_FATAL_FAILURE(transcribe("4", "4"));
    EXPECT_EQ(send("pending", R::QAReviewScore, {{"utteranceID", "4"}, {"reviewScore", "9000"}}), 500) << "the pending list scores nothing";
    ASSERT_EQ(control("pending", "4", "1", "1"), 200);
    ASSERT_EQ(control("pending", "4", "2", "1"), 200);
    EXPECT_EQ(data.dictationStatus("4"), "CheckedIn");
    EXPECT_EQ(control("pending", "4", "1", "1"), 500) << "no longer pended";
    EXPECT_EQ(control("mtrev", "4", "1", "4"), 200);
}

TEST_F(ReviewQueues, AnUploadAfterANewCheckOutIsStoredThoughItsBytesAreTheLastOnes) {
    const auto stored = [&] { return devserver::receivedUploads(data, "5").size(); };
    ASSERT_EQ(control("typist", "5", "1", "0"), 200);
    ASSERT_EQ(upload("typist", "5", "4"), 200);
    ASSERT_EQ(upload("typist", "5", "4"), 200);
    EXPECT_EQ(stored(), 1) << "a resend within the hold is stored once";
    ASSERT_EQ(control("typist", "5", "3", "0"), 200);
    ASSERT_EQ(control("typist", "5", "1", "0"), 200);
    ASSERT_EQ(upload("typist", "5", "4"), 200);
    EXPECT_EQ(stored(), 2) << "the same bytes in a new hold are a new upload";
    ASSERT_EQ(control("typist", "5", "2", "0"), 200);
    EXPECT_TRUE(QFileInfo::exists(data.path("queue/5/checkedIn"))) << "the check-in has the hold's document to serve";
}

// The mode a hold was taken in makes its check-in what it is. A review's pend that names no
// mode, as the client's pend with a note, is the review's: the transcriptionist stays the
// sender and the reviewer is named. A check-in, pend or check-out again naming another mode
// is refused and changes nothing.
TEST_F(ReviewQueues, TheModeAHoldWasTakenInMakesItsCheckIn) {
    ASSERT_NO_FATAL_FAILURE(transcribe("1", "2"));
    ASSERT_EQ(control("mtrev", "1", "1", "4"), 200);
    ASSERT_EQ(send("mtrev", R::DictationUpload, {{"utteranceID", "1"}, {"rtf", "Y"}, {"QAReview", "Y"}, {"documentVersion", "1"},
                                                 {"mode", "4"}, {"fileContent", "{\\rtf1 marked}"}}),
              200);
    const auto files = [&] {
        std::map<QString, QByteArray> all;
        for (const char* folder : {"queue/1", "locks"})
            for (const QFileInfo& file : QDir(data.path(folder)).entryInfoList(QDir::Files)) {
                QFile f(file.filePath());
                all[file.filePath()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
            }
        return all;
    };
    const auto before = files();
    for (const char* other : {"0", "1", "-1", "5"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(control("mtrev", "1", "2", other), 500);
        EXPECT_EQ(send("mtrev", R::ControlFile, {{"utteranceID", "1"}, {"operation", "4"}, {"mode", other}, {"holdNote", "n"}}), 500);
        EXPECT_EQ(control("mtrev", "1", "1", other), 500) << "a hold has one mode";
        EXPECT_EQ(files(), before) << "a refused check-in changed the dictation";
    }
    ASSERT_EQ(send("mtrev", R::ControlFile, {{"utteranceID", "1"}, {"operation", "4"}, {"holdNote", "Ask the doctor"}}), 200);
    EXPECT_EQ(data.dictationValue("1", "documentUploadLogin"), "typist");
    EXPECT_EQ(data.dictationValue("1", "reviewerLogin"), "mtrev");
    EXPECT_EQ(data.workQueues("1"), QStringList({"1"}));
    // Its own transcription the reviewer may not pend as its review either, with no mode named.
    ASSERT_NO_FATAL_FAILURE(transcribe("2", "2"));
    data.setLoginFile("typist", "queues.txt", "0 4");
    ASSERT_EQ(control("typist", "2", "1", "4"), 200);
    EXPECT_EQ(send("typist", R::ControlFile, {{"utteranceID", "2"}, {"operation", "4"}, {"holdNote", "mine"}}), 500);
    EXPECT_EQ(data.dictationStatus("2"), "CheckedIn");
    EXPECT_EQ(data.lockOwner("2"), "typist");
}

// A review checked in leaves the queue it was reviewed in, for the retrieval: the next list
// of that review no longer offers it, and its record tells it reviewed.
TEST_F(ReviewQueues, AReviewCheckedInLeavesItsReviewsQueue) {
    ASSERT_NO_FATAL_FAILURE(transcribe("1", "2"));
    data.setDictationText("1", "modes.txt", "2 4 5");
    data.setDictationValues("1", {{"queueStatus", "Ready for MT Review"}});
    ASSERT_EQ(control("mtrev", "1", "1", "4"), 200);
    ASSERT_EQ(control("mtrev", "1", "2", "4"), 200);
    EXPECT_EQ(data.workQueues("1"), QStringList({"2", "3"}));
    EXPECT_EQ(data.dictationValue("1", "queueStatus"), "Reviewed");
    EXPECT_EQ(control("mtrev", "1", "1", "4"), 500) << "offered again to the MT review";
    EXPECT_EQ(control("mtrev", "1", "1", "5"), 500) << "the review of the current document is the same review";
    // The QA review is a review of its own, which the MT review's check-in left it in.
    ASSERT_EQ(control("qa", "1", "1", "2"), 200);
    ASSERT_EQ(control("qa", "1", "2", "2"), 200);
    EXPECT_EQ(data.workQueues("1"), QStringList({"3"}));
    EXPECT_EQ(control("qa", "1", "1", "2"), 500);
    // Checked in with no queue named, the reviews' queues are those its state offered.
    ASSERT_NO_FATAL_FAILURE(transcribe("2", "2"));
    ASSERT_EQ(control("mtrev", "2", "1", "4"), 200);
    ASSERT_EQ(control("mtrev", "2", "2", "4"), 200);
    EXPECT_EQ(data.workQueues("2"), QStringList({"2", "3"}));
}

}  // namespace
