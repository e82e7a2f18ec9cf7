// A changed header asked for again: once the retrieval ends the editor is told which
// header file to reload, or, when the server gave none, why.
#include "SessionFixture.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"

namespace QNMTState::testing {

namespace {

struct Answer {
    QString recordError;  // what the retrieval marks the dictation with
    QString globalError;  // what it marks the whole request with
};

class HeaderRetrieval : public Session {
protected:
    HeaderRetrieval() {
        // The header-values exchange stays in small: it writes the file, or fails as told.
        for (const auto action : {DBR_REQUEST_TYPE::DBR_GETHEADER, DBR_REQUEST_TYPE::DBR_TEMPLATEREQUEST})
            actionStarts.push_back(std::make_unique<ReqServer::ActionOverride>(action, [this](ReqServer::clsDatabaseRequest& request) {
                ++retrievals;
                if (!answer.globalError.isEmpty()) request.SetGlobalErrorMessage(answer.globalError);
                for (const auto& record : request.Utterances()->NewEnum()) {
                    if (!answer.recordError.isEmpty())
                        record->SetErrorString(answer.recordError);
                    else if (answer.globalError.isEmpty())
                        folder.write(QStringLiteral("Downloads/Local_%1.hd3").arg(record->UtteranceID()), "<InfoResponse/>\r\n");
                }
                ReqServer::RequiredServer().EnableRequestTimer();
            }));
    }

    void startEditing() {
        initWithBatchLogin();
        tick(3);
        editDictation100();
        ASSERT_NE(state->CurrentUtteranceObject(), nullptr) << detailLog().right(2500).toStdString();
        sink = state->RetrieveNewHeader.subscribe([this](QString& file, QString& error) { raised.push_back({file, error}); });
    }
    bool retrieved() {
        return runTransfersUntil([&] { return !raised.empty() && state->DBRCActions()->Count() == 0; });
    }

    Answer answer;
    int retrievals = 0;
    std::vector<std::pair<QString, QString>> raised;
    com::Subscription sink;
};

TEST_F(HeaderRetrieval, TheEditorIsToldOfTheHeaderFileOrOfWhyThereIsNone) {
    const QString lead = QStringLiteral("An error occurred while attempting to retrieve new headers for dictation 100:\r\n");
    const struct {
        Answer answer;
        QString error;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("Header request error"), QString()}, lead + QStringLiteral("Header request error")},
        {{QString(), QStringLiteral("Server unavailable")}, lead + QStringLiteral("Server unavailable")},
        // The dictation's own error says more than the request's.
        {{QStringLiteral("No such dictation"), QStringLiteral("Server unavailable")}, lead + QStringLiteral("No such dictation")},
    };
    startEditing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        answer = c.answer;
        raised.clear();
        state->RequestNewHeader();
        ASSERT_TRUE(retrieved()) << detailLog().right(3000).toStdString();
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].first, appFile(QStringLiteral("Downloads/Local_100.hd3")));
        EXPECT_EQ(raised[0].second, c.error);
        EXPECT_TRUE(prompts.shown().empty()) << "the editor shows the error, not the state program";
    }
    EXPECT_EQ(retrievals, 4);
    EXPECT_FALSE(detailLog().contains(QStringLiteral("No handler for completion action 24")));
}

}  // namespace

}  // namespace QNMTState::testing
