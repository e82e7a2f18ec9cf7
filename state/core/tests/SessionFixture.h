#pragma once
// A client session against the development servlet on loopback: the state object in a
// temporary application folder, its three request servers with the client library's
// form handler, and action starts that send each action's server request to the servlet
// (the client library's work, in small) and tell the server when it is done.
#include "devserver/DevServer.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/dispatch/ServerLink.h"
#include "state/core/clsStateMain.h"
#include "tests/support/TempFolder.h"

#include <QStringList>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace QNMTState::testing {

inline const QString kLogin = QStringLiteral("mt1");
inline const QString kPassword = QStringLiteral("s3cret&pass");

struct ServletActionRunner {
    QString servletUrl;
    QStringList sent;                   // "ID:request number"
    std::set<qint32> heldBack;          // actions left running until the test finishes them
    struct Held {
        ReqServer::clsDatabaseRequest* request;
        DBR_REQUEST_TYPE action;
        std::shared_ptr<ReqServer::ServerLink> server;
    };
    std::vector<Held> running;
    void Start(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction);
    // Sends an action's request; false (with the request closed) when the servlet refused it.
    bool send(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE eAction);
};

class Session : public ::testing::Test {
protected:
    Session();
    ~Session() override;

    // A state object whose application folder is the temporary folder.
    void makeState(SessionOperations operations = {},
                   std::function<std::unique_ptr<LoginWindow>(clsStateMain&)> loginWindow = {});
    void writeBatchFile(const QByteArray& content, int mode = 0600);
    // Init with a batch login of kLogin.
    void initWithBatchLogin();
    // Lets the servers' timers run: each tick is one second.
    void tick(int times = 1);
    // Runs the servers' timers and transfers until done() holds (or 20 s pass); the clock
    // moves on only while no answer is awaited, so none times out on its way.
    bool runTransfersUntil(const std::function<bool()>& done);
    // The same within limitMs of the timer clock; the milliseconds the clock moved.
    qint64 runTransfersFor(const std::function<bool()>& done, qint64 limitMs);
    // Ends the running action that was held back, as its completion would.
    void finishHeldBack();
    // Dictation 100 in the download folder with all its files, read into the cache and made
    // the dictation being edited at location 1001.
    void editDictation100();

    QString appFile(const QString& name) const { return folder.file(name); }
    // A dictation this machine downloaded earlier, at location 1 as version 1: its record,
    // with the extra items given, its files and its edited document.
    void writeLocalDictation(const QString& id, const QString& extra = {});
    // Every file of the dictation in the download folder, by name, with its bytes.
    std::map<QString, QByteArray> downloadedFiles(const QString& id) const;
    QString detailLog() const;
    QString summaryLog() const;
    QStringList servletRequests() const;  // "request number" of each received, oldest first

    testsupport::TempFolder folder;
    testsupport::TempFolder serverData;
    prompt::Scripted prompts;
    std::optional<prompt::ServiceOverride> promptOverride;
    win::TimerOverride timers;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<ServletActionRunner> runner = std::make_shared<ServletActionRunner>();
    std::vector<std::unique_ptr<ReqServer::ActionOverride>> actionStarts;  // the actions the tests run
    std::unique_ptr<clsStateMain> state;
    // These tests are about the session's own machinery: its login ends at the secure
    // login's completion unless a test runs the follow-up chain.
    bool stopAfterSecureLogin = true;
    FollowUpOperations followUp;  // what the next state object's follow-up chain is given
    std::function<std::shared_ptr<ShutdownHost>(clsStateMain&)> shutdownHost;  // the next state object's
};

}  // namespace QNMTState::testing
