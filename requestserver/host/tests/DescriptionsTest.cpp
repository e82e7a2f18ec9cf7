// The sentence a request is described by, and its framed forms for each state.
#include "ServerFixture.h"

#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::ServerFixture;

struct Posted {
    std::shared_ptr<clsDatabaseRequest> request;
    std::shared_ptr<clsUtterances> records;
};

// A request for "East" with the dictations given (an error text per dictation, empty for none).
Posted post(ServerFixture& f, clsReqServer& server, const ActionList& actions,
            const std::vector<std::pair<qint32, QString>>& dictations) {
    auto records = server.NewUtteranceCollection();
    for (const auto& [number, error] : dictations) {
        auto record = server.NewUtteranceObject();
        // The number has to be set before the record is looked up, since Item below finds it as
        // "U4711", built from that number.
        record->SetUtteranceID(number);
        records->AddCompleteObject(record, QString());
        record->SetErrorString(error);
    }
    auto spec = server.NewRequestSpec();
    spec->SetActions(actions);
    spec->SetLocation(QStringLiteral("East"));
    // Without dictations the spec is given no collection at all, rather than an empty one; the
    // "*** No dictations ***" sentence is checked in that state.
    if (!dictations.empty()) spec->SetUtterances(records);
    auto request = server.DatabaseRequests()->Add(*spec);
    // The error texts are set once more after Add, through the collection's own lookup, so that
    // the records hold them when a test reads the request's messages.
    for (const auto& [number, error] : dictations)
        records->Item(QStringLiteral("U") + QString::number(number), QStringLiteral("0"))->SetErrorString(error);
    return {request, records};
}

TEST(Descriptions, TheSentenceOfEachCompletionAction) {
    struct Case {
        qint32 completion;
        ActionList actions;
        bool dictations;
        const char* sentence;
    };
    // The completion number picks the sentence, but number 3 also depends on the action: action 3
    // gives the verb "Check out", action 5 gives none and the sentence then begins with a blank.
    // Numbers 16 and 37 name the first dictation, 4711, out of the two. A number without a
    // sentence, such as 13, 50 or -1, is named in the fallback text.
    const Case cases[] = {
        {1, {2}, false, "Retrieving East workqueue entries."},
        {2, {1}, true, "Locking and downloading these dictations: 4711, 4712"},
        {2, {1}, false, "Locking and downloading these dictations: *** No dictations ***"},
        {3, {3}, true, "Check out these dictations: 4711, 4712"},
        {3, {5}, true, " these dictations: 4711, 4712"},
        {6, {1}, false, "Locking and downloading the next dictation in the East queue in order to quickly put something in the cache."},
        {9, {10}, false, "Pinging to change database location to East"},
        {16, {15}, true, "Updating the dictation properties for dictation: 4711"},
        {37, {32}, true, "Notifying the server that dictation 4711 has been loaded."},
        {37, {32}, false, "Notifying the server that a new dictation has been loaded into Microsoft Word."},
        {46, {41}, false, "Attemping to Log into location East"},
        {13, {1}, false, "Description undefined.  Completion Action Number = 13"},
        {50, {1}, false, "Description undefined.  Completion Action Number = 50"},
        {-1, {1}, false, "Description undefined.  Completion Action Number = -1"},
    };
    ServerFixture f;
    // No tick is run, so the requests of all cases pile up in one queue; the sentence comes from
    // the request and not from its place there.
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completion);
        const auto posted = post(f, *server, c.actions,
                                 c.dictations ? std::vector<std::pair<qint32, QString>>{{4711, {}}, {4712, {}}}
                                              : std::vector<std::pair<qint32, QString>>{});
        // The completion action has to be in place before ConstructDescription, which stores the
        // sentence; Description then reads the stored one and does not build it again.
        posted.request->SetCompletionAction(QNC_COMPLETION_ACTION(c.completion));
        posted.request->ConstructDescription();
        EXPECT_EQ(posted.request->Description(DBR_REQUEST_STATE::RawDesc), QLatin1String(c.sentence));
    }
}

TEST(Descriptions, SentencesFromTheFirstGenericRequest) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto posted = post(f, *server, {26}, {{4711, {}}});
    auto split = posted.request->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_SPLITDICTATION);
    // Add takes the value first and the key second. The sentence finds its three values under
    // these keys: 4711, 100 and 900.
    split->Parameters()->Add(QStringLiteral("4711"), QStringLiteral("utteranceID"));
    split->Parameters()->Add(QStringLiteral("100"), QStringLiteral("audioStart"));
    split->Parameters()->Add(QStringLiteral("900"), QStringLiteral("audioEnd"));
    posted.request->SetCompletionAction(QNC_COMPLETION_ACTION::CA_SPLITDICTATION);
    posted.request->ConstructDescription();
    EXPECT_EQ(posted.request->Description(DBR_REQUEST_STATE::RawDesc),
              "Splitting dictation 4711.  AudioStart offset: 100.  AudioEnd offset: 900");
    // Without its parameters the field update keeps the sentence it had.
    posted.request->SetCompletionAction(QNC_COMPLETION_ACTION::CA_UPDATEFIELD);
    posted.request->ConstructDescription();
    EXPECT_EQ(posted.request->Description(DBR_REQUEST_STATE::RawDesc),
              "Splitting dictation 4711.  AudioStart offset: 100.  AudioEnd offset: 900");
}

TEST(Descriptions, TheFramedFormsOfEachState) {
    ServerFixture f;
    auto server = f.makeServer("1", DBRQUEUE::qNormal);
    const auto plain = post(f, *server, {2}, {}).request;
    plain->SetCompletionAction(QNC_COMPLETION_ACTION::CA_REFRESHWORKQUEUE);
    plain->ConstructDescription();
    const QString desc = QStringLiteral("Retrieving East workqueue entries.");
    // The number in the request's name counts up within the server: this first request is
    // DBR00001, and the download posted further down is DBR00002.
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE::AddedToQueue), "Request DBR00001 added to queue: " + desc);
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE::Initiated), "Request DBR00001 started: " + desc);
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE::Completed), "Request DBR00001 completed successfully: " + desc);
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE::Discarded), "Request DBR00001 discarded: " + desc);
    // No try has timed out yet, so the number is 0. While retries go on a colon follows it; once
    // they are halted, the shutdown sentence stands in the colon's place.
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE::TimedOut), "Request DBR00001 timed out on try number: 0: \r\n\t\t\t" + desc);
    plain->SetContinueRetries(false);
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE::TimedOut),
              "Request DBR00001 timed out on try number: 0Retries have been halted because Quillon is shutting down.\r\n\t\t\t" +
                  desc);
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE(6)), "");
    // A message on the request itself is enough to turn the completed form into the one with
    // errors.
    plain->SetGlobalErrorMessage(QStringLiteral("Server down"));
    EXPECT_EQ(plain->Description(DBR_REQUEST_STATE::Completed),
              "Request DBR00001 completed with errors.\r\n\t\tOriginal request: " + desc +
                  ".  The errors were: \r\n\t\t\tServer down");

    // Here the request has no message of its own: the error of one dictation, 4712, is enough for
    // the form with errors, and the list still names both dictations.
    const auto download = post(f, *server, {1}, {{4711, {}}, {4712, QStringLiteral("Locked by jdoe")}}).request;
    download->SetCompletionAction(QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD);
    download->ConstructDescription();
    const QString next = QStringLiteral("Locking and downloading the next dictation in the East queue.");
    EXPECT_EQ(download->Description(DBR_REQUEST_STATE::Completed),
              "Request DBR00002 completed with errors.\r\n\t\t\tOriginal request: " + next +
                  "\r\n\t\tAttempted to download these dictations: 4711, 4712. The errors were: \r\n\t\t\tLocked by jdoe");
    // Both sources are joined, the request's message first and then the dictation's, one per line
    // behind three tabs.
    download->SetGlobalErrorMessage(QStringLiteral("Partly"));
    EXPECT_EQ(download->sfnErrorMessagesAsOneString(), "\t\t\tPartly\r\n\t\t\tLocked by jdoe");
    // Both texts have to be cleared before the successful form comes back, since either one alone
    // gives the form with errors.
    download->Utterances()->Item(QStringLiteral("U4712"), QStringLiteral("0"))->SetErrorString(QString());
    download->SetGlobalErrorMessage(QString());
    EXPECT_EQ(download->Description(DBR_REQUEST_STATE::Completed),
              "Request DBR00002 completed successfully.\r\n\t\t\tOriginal request: " + next +
                  "\r\n\t\t\tThe request successfully downloaded these dictations: 4711, 4712");
}

}  // namespace
}  // namespace ReqServer
