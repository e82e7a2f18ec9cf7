// The end of a header retrieval: the header-values files of the answers that arrived, and
// the errors of the dictations whose header did not.
#include "RunningAction.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;
using fixture::texts;

// The double space in the name and the blank record number are there to show that white space
// reaches the file unchanged.
const QString kHeader = QStringLiteral("<InfoResponse><patientName>Ann  Lee</patientName><mrn> </mrn></InfoResponse>");

struct Headers : Running {
    Headers() : Running(DBR_REQUEST_TYPE::DBR_GETHEADER, {1, 2, 3}) { QDir().mkpath(server->DownloadPath()); }
    QString file(qint32 id) const { return server->DownloadPath() + QStringLiteral("/Local_%1.hd3").arg(id); }
    // A missing file reads as empty, so comparing the content also fails when nothing was written.
    QByteArray read(qint32 id) const {
        QFile f(file(id));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(Headers, OnlyTheDictationsWhoseHeaderDidNotArriveFail) {
    Headers h;
    // Errors and answers are matched to the dictations by position. The third has neither an error
    // text nor an answer, so it gets the general "Header request error".
    h.request->m_objHeaderValues_RetrievalComplete(true, texts({QString(), "Error getting utterance 2 x documentversion=0"}),
                                                   texts({kHeader, QString(), QString()}), 3);
    // The answer is stored as UTF-8 with one line break added at the end.
    EXPECT_EQ(h.read(1), (kHeader + QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(h.record(1)->ErrorString().isEmpty());
    EXPECT_EQ(h.record(2)->ErrorString(), "Error getting utterance 2 x");
    EXPECT_EQ(h.record(3)->ErrorString(), "Header request error");
    EXPECT_FALSE(QFile::exists(h.file(3)));
    EXPECT_TRUE(h.timerOn());
}

TEST(Headers, AMalformedAnswerIsItsDictationsErrorAlone) {
    Headers h;
    // The unclosed element in the middle answer must not keep the third answer from being written.
    h.request->m_objHeaderValues_RetrievalComplete(false, {}, texts({kHeader, "<InfoResponse><a></InfoResponse>", kHeader}), 3);
    EXPECT_TRUE(h.record(2)->ErrorString().startsWith("Header XML Parse Error:\r\n"));
    EXPECT_TRUE(h.record(2)->ErrorString().contains("\r\nAt line: 1\r\nPosition: "));
    EXPECT_FALSE(QFile::exists(h.file(2)));
    EXPECT_TRUE(QFile::exists(h.file(1)));
    EXPECT_TRUE(QFile::exists(h.file(3)));
}

TEST(Headers, NothingIsWrittenBeforeADictationCompletedAndATimeOutKeepsWhatArrived) {
    {
        Headers h;
        // With a count of 0 the answers are ignored, even though all three are well formed.
        h.request->m_objHeaderValues_RetrievalComplete(false, {}, texts({kHeader, kHeader, kHeader}), 0);
        EXPECT_FALSE(QFile::exists(h.file(1)));
    }
    Headers h;
    h.request->m_objHeaderValues_RetrievalComplete(true, texts({QString(), kTimeOut}), texts({kHeader, QString(), QString()}), 1);
    EXPECT_TRUE(QFile::exists(h.file(1)));
    EXPECT_EQ(h.record(1)->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    // After a time-out, a missing header is not held against its dictation, because the retrieval
    // is still to be repeated: two actions remain.
    EXPECT_TRUE(h.record(3)->ErrorString().isEmpty());
    EXPECT_EQ(h.request->ActionsRemaining(), 2);
}

}  // namespace
}  // namespace ReqServer
