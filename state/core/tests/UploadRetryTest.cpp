// An upload posted while the servlet is down: the user is warned once and works on, the
// upload keeps trying on the request server's five-second round, the exit question can name
// it, and it reaches the servlet soon after the servlet is back. The request server's own
// upload and check-in talk to the servlet on loopback.
#include "SessionFixture.h"

#include "requestserver/record/clsUtterances.h"

#include <QFile>

namespace QNMTState::testing {

namespace {

class UploadRetry : public Session {
protected:
    UploadRetry() {
        actionStarts.clear();  // the request server's own actions
        const QByteArray info = server->informationUrl().toUtf8();
        folder.write(QStringLiteral("QuillonClient.ini"),
                     "[QuillonClientOptions]\r\nProdURL=" + info + "\r\nInfoURL=" + info + "\r\n");
        initWithBatchLogin();
        EXPECT_TRUE(runTransfersUntil([&] { return state->DBRCActions()->Count() == 0; }));
        state->InitializeOptions();
        state->SetCurrentLocation(QStringLiteral("1001"));
        server->data().setLock(QStringLiteral("4711"), kLogin);
        folder.write("Downloads/Local_4711.cfg", "<Row>\r\n    <documentVersion>1</documentVersion>\r\n</Row>\r\n");
        folder.write("Downloads/Local_4711.xrn", "<xrn>finished</xrn>");
        folder.write("Downloads/Local_4711.rtf", "{\\rtf1 finished}");
        state->CurrentDownloadCollection()->Add(4711, 1, QStringLiteral("0"), appFile("Downloads/Local_4711.cfg"),
                                                QStringLiteral("1"));
    }

    std::shared_ptr<ReqServer::clsDatabaseRequest> upload() const {
        for (const auto& request : state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->NewEnum())
            if (request->CompletionAction() == QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD) return request;
        return nullptr;
    }
    int received(int requestNumber) const {
        int count = 0;
        for (const auto& entry : server->log().entries()) count += entry.requestNumber == requestNumber;
        return count;
    }
};

TEST_F(UploadRetry, AnUploadFailedWhileTheServletWasDownReachesItSoonAfterItsReturn) {
    const int port = server->port();
    server->stop();
    prompts.clear();
    state->UploadSingleFile(state->DownloadPath() + QStringLiteral("/Local_4711.doc"), false);
    ASSERT_NE(upload(), nullptr);
    EXPECT_TRUE(state->WaitingUploads().isEmpty()) << "not tried yet: on its way as usual";

    // Past the tries a request that may be dropped gets: an upload does not give up.
    runTransfersFor([&] { return upload() && upload()->Retries() >= 8; }, 120000);
    ASSERT_NE(upload(), nullptr) << "the upload ended while the servlet was down\n" << detailLog().right(15000).toStdString();
    EXPECT_GE(upload()->Retries(), 8);
    EXPECT_EQ(state->WaitingUploads(), QStringList{QStringLiteral("4711")});
    ASSERT_EQ(prompts.shown().size(), 1u) << "one warning for the outage";
    EXPECT_TRUE(prompts.shown().front().text.contains(QStringLiteral("You may continue to work")))
        << prompts.shown().front().text.toStdString();
    EXPECT_TRUE(QFile::exists(appFile("Downloads/Local_4711.xrn")));

    devserver::ServerOptions options{serverData.path()};
    options.port = port;
    server = std::make_unique<devserver::DevServer>(options);
    server->start();
    const qint64 took = runTransfersFor([&] { return state->DBRCActions()->Count() == 0; }, 120000);
    EXPECT_LT(took, 60000) << "sent within a minute of the servlet's return";
    EXPECT_EQ(state->DBRCActions()->Count(), 0);
    EXPECT_GE(received(203), 1);
    EXPECT_EQ(received(201), 1);
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString()) << "checked in";
    EXPECT_FALSE(QFile::exists(appFile("Downloads/Local_4711.xrn"))) << "uploaded, the dictation leaves the machine";
    EXPECT_TRUE(state->WaitingUploads().isEmpty());
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("successfully reestablished")))
        << prompts.shown().back().text.toStdString();
    EXPECT_TRUE(prompts.shown().back().heldNothingUp) << "the news held the completion it came with";
}

}  // namespace

}  // namespace QNMTState::testing
