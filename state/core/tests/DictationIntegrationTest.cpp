// A dictation's way through the state object by direct calls, against the development
// servlet (an integration test: no person's key or click): the editor waits, a download
// brings the next dictation, it is chosen and loaded, uploaded back, or given up; what was
// not worked on is released at exit.
#include "SessionFixture.h"

#include <QDir>

#include "WorkQueueRows.h"

#include "state/settings/clsSettings.h"

#include <QDir>
#include <QFile>

namespace QNMTState::testing {

namespace {
// The once-a-session release check that goes out with the first download, whenever it arrives.
constexpr int kReleaseCheckRequest = 4;

// SPHERE audio whose sample checksum the download verifies.
QByteArray sphereAudio() {
    const QByteArray samples(2400, '\x7A');
    quint32 sum = 0;
    for (const char sample : samples) sum += quint8(sample);
    QByteArray head = "NIST_1A\n   1024\nsample_count -i " + QByteArray::number(samples.size()) +
                      "\nsample_rate -i 8000\nsample_checksum -i " + QByteArray::number(sum & 0xFFFF) + "\nend_head\n";
    return head.leftJustified(1024, ' ') + samples;
}

class DictationIntegration : public Session {
protected:
    DictationIntegration() {
        // The real transfers run, the header request too, answered from the dictation's
        // header; the login, the ping and the location lookup stay in small.
        actionStarts.clear();
        for (const DBR_REQUEST_TYPE action :
             {DBR_REQUEST_TYPE::DBR_SECURELOGIN, DBR_REQUEST_TYPE::DBR_PINGSERVLET, DBR_REQUEST_TYPE::DBR_GETLOCATIONINFO})
            actionStarts.push_back(std::make_unique<ReqServer::ActionOverride>(
                action, [this, action](ReqServer::clsDatabaseRequest& request) { runner->Start(request, action); }));
        server->data().addDictation(QStringLiteral("4712"), {{"documentVersion", "1"}, {"priority", "5"}});
        for (const QString& id : {QStringLiteral("4711"), QStringLiteral("4712")}) {
            server->data().addDictationFile(id, ".pcm", sphereAudio());
            for (const char* extension : {".wal", ".tem", ".aux"})
                server->data().addDictationFile(id, extension, QByteArray("part ") + extension);
            server->data().addDictationFile(id, ".off",
                                            "<InfoResponse><audioStart>0</audioStart><audioEnd>2400</audioEnd></InfoResponse>");
        }
    }

    void start() {
        initWithBatchLogin();
        tick(3);
        // What the login follow-up leaves: the options applied and the cache made.
        state->InitializeOptions();
        state->SetCurrentLocation(QStringLiteral("Alpha"));
        state->CurrentDownloadCollection();
        state->SetWorkQueueList(&rows);
        subscriptions.push_back(state->NextFileDownloaded.subscribe([this](QString& file) { announced << file; }));
    }

    bool idle() { return state->DBRCActions()->Count() == 0; }

    // The editor waits for a dictation and gets the servlet's first one.
    QString downloadFirst() {
        state->RapidCacheRefreshRequest();
        if (!runTransfersUntil([&] { return !announced.isEmpty(); })) return {};
        return announced.first();
    }
    bool shownWith(const QString& text) const {
        for (const auto& box : prompts.shown())
            if (box.text.contains(text)) return true;
        return false;
    }
    QString downloaded(const QString& name) const { return state->DownloadPath() + QLatin1Char('/') + name; }

    WorkQueueRows rows;
    QStringList announced;
    std::vector<com::Subscription> subscriptions;
};

TEST_F(DictationIntegration, TheWaitingEditorGetsTheDownloadedDictationWhichGoesBackUploaded) {
    start();
    state->RapidCacheRefreshRequest();
    ASSERT_TRUE(runTransfersUntil([&] { return !announced.isEmpty(); })) << servletRequests().join(' ').toStdString();
    const QString document = downloaded(QStringLiteral("Local_4711.doc"));
    EXPECT_EQ(announced, QStringList{document});
    EXPECT_EQ(state->NumDownloadsPending(), 0);
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), kLogin);
    const auto cached = state->CurrentDownloadCollection()->Item(QStringLiteral("1"), QString());
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->UtteranceID(), 4711);
    for (const char* extension : {".wav", ".aux", ".off", ".hd3", ".cfg"})
        EXPECT_TRUE(QFile::exists(downloaded(QStringLiteral("Local_4711") + extension))) << extension;

    // The editor asks for it and loads it, which the servlet is told of.
    EXPECT_EQ(state->sfnNextFileToEdit().toString(), document);
    const qsizetype before = server->log().entries().size();
    QString why;
    ASSERT_TRUE(state->PrepareUtteranceObjectForLoading(QStringLiteral("4711"), why)) << why.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("CurrentUtteranceID.txt")), (downloaded(QStringLiteral("Local_4711.cfg")) + "\r\n").toUtf8());
    EXPECT_EQ(state->CurrentlyEditedUtterance(), QStringLiteral("4711"));
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));  // the load notification

    // Saved for upload, uploaded, and the next dictation is taken.
    folder.write(QStringLiteral("Downloads/Local_4711.xrn"), "<xrn>done</xrn>");
    folder.write(QStringLiteral("Downloads/Local_4711.rtf"), "{\\rtf1 done}");
    folder.write(QStringLiteral("Downloads/Local_4711.doc"), "{\\rtf1 done}");
    rows.add(*cached);
    state->UploadSingleFile(document, false);
    state->CloseCurrentUtterance();
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    QList<QPair<int, QString>> sent;
    for (const auto& entry : server->log().entries().mid(before))
        if (entry.requestNumber != kReleaseCheckRequest)
            sent << qMakePair(entry.requestNumber, entry.field(QStringLiteral("operation")));
    EXPECT_EQ(sent, (QList<QPair<int, QString>>{{201, QStringLiteral("5")}, {203, {}}, {203, {}}, {201, QStringLiteral("2")}}));
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
    EXPECT_EQ(rows.cell(QStringLiteral("U4711.") + cached->DocumentVersion(), QStringLiteral("queueStatus")),
              QStringLiteral("Uploaded"));
    for (const char* extension : {".wav", ".cfg", ".xrn", ".rtf", ".doc"})
        EXPECT_FALSE(QFile::exists(downloaded(QStringLiteral("Local_4711") + extension))) << extension;
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("CurrentUtteranceID.txt")), "  \r\n");
}

// The server's upload options reach the request servers: a rich text over the cut-off goes up
// whole as a multipart upload, which as form text it could not.
TEST_F(DictationIntegration, ARichTextOverTheCutOffGoesUpAsABinaryUploadByTheServersOptions) {
    start();
    state->Options()->InitializeRoamingOptionsXML(QString());  // as the retrieved options would
    state->Options()->ApplyValueToSetting(94, QStringLiteral("True"));  // BinaryRTFUploadsImplemented
    state->Options()->ApplyValueToSetting(95, QStringLiteral("100"));   // RTFTextUploadCutoff, in kilobytes
    state->InitializeOptions(false);
    const QString document = downloadFirst();
    ASSERT_FALSE(document.isEmpty()) << servletRequests().join(' ').toStdString();
    QString why;
    ASSERT_TRUE(state->PrepareUtteranceObjectForLoading(QStringLiteral("4711"), why)) << why.toStdString();
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; rtf.size() < 150 * 1024; ++i) rtf += "Line " + QByteArray::number(i) + " \\'e9\\par\r\n";
    rtf += "}";
    folder.write(QStringLiteral("Downloads/Local_4711.xrn"), "<xrn>done</xrn>");
    folder.write(QStringLiteral("Downloads/Local_4711.rtf"), rtf);
    folder.write(QStringLiteral("Downloads/Local_4711.doc"), rtf);
    state->UploadSingleFile(document, false);
    state->CloseCurrentUtterance();
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    const QStringList stored = QDir(server->data().path(QStringLiteral("uploads/4711")))
                                   .entryList({QStringLiteral("*_Local_4711.rtf")}, QDir::Files);
    ASSERT_EQ(stored.size(), 1) << servletRequests().join(' ').toStdString();
    EXPECT_EQ(server->data().file(QStringLiteral("uploads/4711/") + stored.first()), rtf);
    QStringList rtfUploads;
    for (const auto& entry : server->log().entries())
        if (entry.requestNumber == 203 && entry.field(QStringLiteral("rtf")) == QStringLiteral("Y")) rtfUploads << entry.contentType;
    ASSERT_EQ(rtfUploads.size(), 1);
    EXPECT_TRUE(rtfUploads[0].startsWith(QStringLiteral("multipart/form-data"))) << rtfUploads[0].toStdString();
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString()) << "checked in after the upload";
}

// A fill of several get-nexts with one dictation on the queue takes it once; a refill while
// its upload runs, before the check-in, leaves it out: it is still locked to the user.
TEST_F(DictationIntegration, TheOneQueuedDictationIsDownloadedOnceAndNotAgainWhileItsUploadRuns) {
    constexpr qint32 kCacheSizeOption = 15;
    server->data().setLock(QStringLiteral("4712"), QStringLiteral("mt2"));
    start();
    state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
    state->Options()->ApplyValueToSetting(kCacheSizeOption, QStringLiteral("5"));
    state->InitializeOptions();
    const auto checkOuts = [&] {
        int count = 0;
        for (const auto& entry : server->log().entries())
            count += entry.requestNumber == 201 && entry.field(QStringLiteral("operation")) == QStringLiteral("1");
        return count;
    };
    const QString document = downloadFirst();
    ASSERT_EQ(document, downloaded(QStringLiteral("Local_4711.doc")));
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    EXPECT_EQ(checkOuts(), 1) << servletRequests().join(' ').toStdString();
    EXPECT_EQ(state->NumDownloadsPending(), 0);

    EXPECT_EQ(state->sfnNextFileToEdit().toString(), document);
    QString why;
    ASSERT_TRUE(state->PrepareUtteranceObjectForLoading(QStringLiteral("4711"), why)) << why.toStdString();
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    folder.write(QStringLiteral("Downloads/Local_4711.xrn"), "<xrn>done</xrn>");
    folder.write(QStringLiteral("Downloads/Local_4711.rtf"), "{\\rtf1 done}");
    folder.write(QStringLiteral("Downloads/Local_4711.doc"), "{\\rtf1 done}");
    // The check-in waits until the refill the upload posts has had its answers.
    runner->heldBack = {qint32(DBR_REQUEST_TYPE::DBR_CHECKIN)};
    actionStarts.push_back(std::make_unique<ReqServer::ActionOverride>(
        DBR_REQUEST_TYPE::DBR_CHECKIN,
        [this](ReqServer::clsDatabaseRequest& request) { runner->Start(request, DBR_REQUEST_TYPE::DBR_CHECKIN); }));
    state->UploadSingleFile(document, true);
    state->CloseCurrentUtterance();
    ASSERT_TRUE(runTransfersUntil([&] { return !runner->running.empty() && state->NumDownloadsPending() == 0; }))
        << servletRequests().join(' ').toStdString();
    EXPECT_EQ(checkOuts(), 1) << "the dictation being uploaded came back: " << servletRequests().join(' ').toStdString();
    finishHeldBack();
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 0);
}

TEST_F(DictationIntegration, AnUploadWithoutItsSavedTranscriptionIsStoppedAndTheDocumentKeptInCrashDocs) {
    start();
    const QString document = downloadFirst();
    ASSERT_FALSE(document.isEmpty());
    folder.write(QStringLiteral("Downloads/Local_4711.doc"), "{\\rtf1 edited}");
    folder.write(QStringLiteral("Downloads/Local_4711.rtf"), "{\\rtf1 edited}");
    const qsizetype before = server->log().entries().size();
    state->UploadSingleFile(document, true);
    EXPECT_TRUE(shownWith(QStringLiteral("Quillon MT is unable to upload dictation 4711 because an internal error prevented it "
                                         "from being saved.  We are extremely sorry for the inconvenience.")));
    EXPECT_EQ(folder.read(QStringLiteral("CrashDocs/Local_4711.doc")), "{\\rtf1 edited}");
    EXPECT_EQ(folder.read(QStringLiteral("CrashDocs/Local_4711.rtf")), "{\\rtf1 edited}");
    EXPECT_FALSE(QFile::exists(downloaded(QStringLiteral("Local_4711.doc"))));
    EXPECT_TRUE(QFile::exists(downloaded(QStringLiteral("Local_4711.wav")))) << "only the documents move";

    // The dictation is given back; nothing is uploaded.
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    QStringList sent;
    for (const auto& entry : server->log().entries().mid(before))
        if (entry.requestNumber != kReleaseCheckRequest)
            sent << QStringLiteral("%1:%2").arg(entry.requestNumber).arg(entry.field(QStringLiteral("operation")));
    EXPECT_EQ(sent, QStringList{QStringLiteral("201:3")});
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
}

// Closing the window with the queue limit set gives the loaded dictation back: the work
// flow's unlock values of the record reach the servlet, which releases its lock.
TEST_F(DictationIntegration, TheQueueLimitsUnlockAtTheWindowsCloseReleasesTheServletsLock) {
    start();
    ASSERT_FALSE(downloadFirst().isEmpty());
    QString why;
    ASSERT_TRUE(state->PrepareUtteranceObjectForLoading(QStringLiteral("4711"), why)) << why.toStdString();
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));  // the load notification
    ASSERT_EQ(server->data().lockOwner(QStringLiteral("4711")), kLogin);
    const auto record = state->CurrentUtteranceObject();
    ASSERT_NE(record, nullptr);
    const qsizetype before = server->log().entries().size();
    state->UnlockSingleDictation(QString::number(record->UtteranceID()), record->locationID(), record->Status(),
                                 record->ConfigFile(), true);
    ASSERT_TRUE(runTransfersUntil([&] { return idle(); }));
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
    QStringList sent;
    for (const auto& entry : server->log().entries().mid(before))
        if (entry.requestNumber != kReleaseCheckRequest)
            sent << QStringLiteral("%1:%2").arg(entry.requestNumber).arg(entry.field(QStringLiteral("operation")));
    EXPECT_EQ(sent, QStringList{QStringLiteral("201:3")}) << "one unlock";
    for (const auto& box : prompts.shown()) ADD_FAILURE() << box.text.toStdString();
}

TEST_F(DictationIntegration, AtExitTheUntouchedDownloadsAreReleasedAndListedAndTheEditedOneStaysLocked) {
    start();
    ASSERT_FALSE(downloadFirst().isEmpty());
    // A second dictation, downloaded earlier and edited.
    server->data().setLock(QStringLiteral("4712"), kLogin);
    auto edited = state->CurrentDownloadCollection()->Add(4712, 1, QStringLiteral("Downloaded"),
                                                          downloaded(QStringLiteral("Local_4712.cfg")), QStringLiteral("1"));
    edited->WriteObjectToConfigFile(edited->ConfigFile());
    folder.write(QStringLiteral("Downloads/Local_4712.doc"), "{\\rtf1 half done}");

    state->ShutDown();
    ASSERT_TRUE(runTransfersUntil([&] { return QFile::exists(appFile(QStringLiteral("ReleasedFiles.lst"))); }));
    EXPECT_EQ(folder.read(QStringLiteral("ReleasedFiles.lst")), "4711\r\n");
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4712")), kLogin);
    EXPECT_TRUE(QFile::exists(downloaded(QStringLiteral("Local_4712.doc"))));
}

// The download folder is one for every login of the computer. Another address's dictation of
// the number lies there with work on it, this login's or another's: this address's dictation
// of that number, asked for by number, is refused before the servlet hears of it and is no
// failed download. The kept files stay as they were, nothing of the number is unlocked, then
// or at the exit, and the box says whose work is kept, where, and what comes next.
TEST_F(DictationIntegration, ADictationOfANumberKeptForAnotherAddressLeavesTheKeptFilesAndTheLocksAlone) {
    start();
    const QString other = QStringLiteral("http://elsewhere.example:8642/servlet/PenmanServlet");
    const qsizetype before = server->log().entries().size();
    const struct {
        const char* login;
        const char* told;
    } cases[] = {
        {"MT1", "with your work on it.  Log in to that address to finish and upload it first."},
        {"ann", "with the work of ann on it.  It can be downloaded here once ann has finished and uploaded it at that address."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        writeLocalDictation(QStringLiteral("4711"), "    <DatabaseURL>" + other + "</DatabaseURL>\r\n    <Login>" +
                                                        QLatin1String(c.login) + "</Login>\r\n");
        const auto kept = downloadedFiles(QStringLiteral("4711"));
        auto queue = state->NewUtteranceCollection(DBRQUEUE::qNormal);
        queue->Add(4711, 1, QStringLiteral("8"), QString(), QStringLiteral("1"));
        state->SetUserSpecifiedQueue(queue);
        const size_t boxes = prompts.shown().size();
        state->RapidCacheRefreshRequest();
        ASSERT_TRUE(runTransfersUntil([&] { return idle() && prompts.shown().size() > boxes; }));
        EXPECT_TRUE(downloadedFiles(QStringLiteral("4711")) == kept) << "the kept files of 4711 changed";
        EXPECT_FALSE(state->FailedDownloads()->UtterancePresent(QStringLiteral("U4711"), QStringLiteral("1")));
        const QString box = prompts.shown().back().text;
        EXPECT_TRUE(box.contains(QStringLiteral("Dictation 4711 was not downloaded: this computer keeps dictation 4711 of ") +
                                 other + QStringLiteral(", in ") + state->DownloadPath() + QStringLiteral(", ") +
                                 QLatin1String(c.told)))
            << box.toStdString();
    }
    const auto kept = downloadedFiles(QStringLiteral("4711"));
    state->ShutDown();
    ASSERT_TRUE(runTransfersUntil([&] { return !state->DBRCActions() || idle(); }));
    EXPECT_TRUE(downloadedFiles(QStringLiteral("4711")) == kept) << "the exit changed the kept files of 4711";
    for (const auto& entry : server->log().entries().mid(before))
        EXPECT_NE(entry.requestNumber, 201) << "the servlet was asked to check 4711 out or to unlock it";
    EXPECT_EQ(server->data().lockOwner(QStringLiteral("4711")), QString());
}

}  // namespace
}  // namespace QNMTState::testing
