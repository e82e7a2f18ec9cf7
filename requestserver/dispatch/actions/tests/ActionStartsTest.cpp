// Queued requests running their actions through the dispatcher against the servlet: the
// login, the work list, a download and an upload, the action without a class, and which
// class each registered action makes.
#include "LiveServer.h"

#include "clientlib/requests/ContactsFile.h"
#include "clientlib/requests/DictationInfo.h"
#include "clientlib/requests/Dictionaries.h"
#include "clientlib/requests/HeaderValues.h"
#include "clientlib/requests/ListRequests.h"
#include "clientlib/requests/PendingReasonRequests.h"
#include "clientlib/requests/QAGradeRequests.h"
#include "clientlib/requests/QAReviewRequests.h"
#include "clientlib/requests/RecordRequests.h"
#include "clientlib/requests/ReferenceRequests.h"
#include "clientlib/requests/LoginRequests.h"
#include "clientlib/requests/ProfileRequests.h"
#include "clientlib/requests/ReleaseRequests.h"
#include "clientlib/requests/ServerInfoRequests.h"
#include "clientlib/requests/fileDownloader.h"
#include "clientlib/requests/fileUploader.h"
#include "clientlib/requests/sourceController.h"
#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/dispatch/actions/ActionObject.h"
#include "requestserver/dispatch/handlers/tests/SampleDictations.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace ReqServer {
namespace {

using fixture::LiveServer;

// Runs real requests through the dispatcher against a servlet fixture and checks what was sent,
// what the request kept and how it ended. A test posts action numbers, optionally filling the
// request's specification first, and drives it with runToEnd, or advances the timers by one second
// to look at an action while it is under way. The servlet's log shows what really went out, so an
// empty log proves that a start stopped early. The last test compares the registered starts with
// the dispatcher's own request table, in both directions.
QString answerOf(const std::shared_ptr<clsGenericRequest>& generic) {
    return generic && generic->ResponseStrings()->Count() > 0 ? generic->ResponseStrings()->Item(1) : QString();
}

// Makes the collection on first use, so it can be called on a fresh specification and again for
// further dictations.
void addRecord(clsRequestSpec& spec, qint32 id) {
    if (!spec.Utterances()) spec.SetUtterances(std::make_shared<clsUtterances>());
    spec.Utterances()->Add(id, 3, QStringLiteral("New"), QString(), QStringLiteral("2"));
}

// Posts action 41 twice on one server. The first run has to create the certificate file, and the
// second has to send what the first one made.
TEST(ActionStarts, ASecureLoginRunsThroughTheDispatcherToTheServletAndCompletes) {
    LiveServer f;
    const auto request = f.post({41});
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    const auto login = f.genericOf(*request, DBR_REQUEST_TYPE::DBR_SECURELOGIN);
    // answerOf gives an empty text for a missing request as well as for one without answers, so
    // this check covers both.
    EXPECT_FALSE(answerOf(login).isEmpty()) << "the servlet's answer is kept";
    EXPECT_EQ(login->ErrorMessages()->Count(), 0);
    const auto sent = f.servlet->log().entries();
    // Fatal on purpose: last() on an empty list would not be valid.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last().requestNumber, 12);
    // The login's certificate is made once and sent from then on.
    const QString file = request->CertificateFile();
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << file.toStdString();
    // Read back from the disk and trimmed, so that a line end in the file counts neither towards
    // the length nor in the comparison with the field that was sent.
    const QByteArray certificate = made.readAll().trimmed();
    EXPECT_EQ(certificate.size(), 32);
    const auto permissions = QFile::permissions(file);
    EXPECT_TRUE(permissions & QFileDevice::ReadUser);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << "only the user reads it";
    EXPECT_EQ(sent.last().field("certificate"), QString::fromUtf8(certificate));
    const auto again = f.post({41});
    f.runToEnd(again);
    // Compared with the bytes read after the first login, so a newly made certificate would fail
    // here.
    EXPECT_EQ(f.servlet->log().entries().last().field("certificate"), QString::fromUtf8(certificate));
}

// Two logins for the same wanted location: the first starts out there, the second starts
// elsewhere. Only what the first left behind can bring the second to the right servlet.
TEST(ActionStarts, ASecureLoginCachesItsLocationSoALaterRequestNeedsNoLookup) {
    LiveServer f;
    // Both requests want Beta in the same realm and differ only in the location their connection
    // currently has.
    const auto forLocation = [&](const QString& current) {
        const auto request = f.post({41});
        request->SetLocation(QStringLiteral("Beta"));
        request->ConnectionInfo()->SetRealm(QStringLiteral("QuillonTEST"));
        request->ConnectionInfo()->SetCurrentLocation(current);
        return request;
    };
    const auto first = forLocation(QStringLiteral("Beta"));
    first->ConnectionInfo()->SetCurrentUrlStem(QStringLiteral("/beta"));
    f.runToEnd(first);
    ASSERT_EQ(first->GlobalErrorMessage(), "");
    // Counted after the first login, so the check below sees only what the second one adds.
    const auto sentBefore = f.servlet->log().entries().size();

    // The connection points at another location and servlet and knows no information
    // servlet: only the cache can take the request to the location.
    const auto later = forLocation(QStringLiteral("Alpha"));
    // Points away from the fixture's servlet. If the cached location were not used, the login
    // would go to this address and the log would gain no entry.
    later->ConnectionInfo()->SetCurrentDatabaseURL(QStringLiteral("http://127.0.0.1:9/elsewhere"));
    f.runToEnd(later);
    EXPECT_EQ(later->GlobalErrorMessage(), "");
    const auto sent = f.servlet->log().entries();
    ASSERT_EQ(sent.size(), sentBefore + 1) << "the login alone, no lookup";
    EXPECT_EQ(sent.last().requestNumber, 12);
    // The connection itself must have been moved, URL and location both; a login that merely
    // happened to succeed would not show this.
    EXPECT_EQ(later->ConnectionInfo()->CurrentDatabaseURL(), f.servlet->servletUrl());
    EXPECT_EQ(later->ConnectionInfo()->CurrentLocation(), "Beta");
}

TEST(ActionStarts, ALoginThatCannotNameACertificateFileEndsWithTheReason) {
    LiveServer f;
    const auto request = f.post({41});
    // The login name becomes part of the certificate's file name, and a name with a path in it
    // would lead out of the folder. The request has to stop before anything is sent.
    request->ConnectionInfo()->SetTranscriptionist(QStringLiteral("../mt1"));
    f.runToEnd(request);
    EXPECT_TRUE(request->GlobalErrorMessage().contains("cannot name a certificate file"));
    EXPECT_TRUE(f.servlet->log().entries().isEmpty()) << "nothing is sent";
}

// Follows a refresh from the servlet's data to the records of the request. Two dictations with
// different names show that each record gets its own values.
TEST(ActionStarts, AWorkListFillsTheRequestsRecords) {
    LiveServer f;
    f.servlet->data().addDictation("12", {{"patientName", "Doe"}, {"documentVersion", "2"}});
    f.servlet->data().addDictation("13", {{"patientName", "Roe"}, {"documentVersion", "1"}});
    const auto request = f.post({2}, [](clsRequestSpec& spec) {
        auto queue = std::make_shared<clsWorkQueue>();
        queue->SetNumToRetrieve(10);
        spec.SetWorkQueue(queue);
    });
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    ASSERT_TRUE(request->Utterances());
    // A map sorted by dictation number, so the comparison does not depend on the order in which
    // the servlet lists them.
    std::map<qint32, QString> records;
    for (const auto& record : request->Utterances()->NewEnum()) records[record->UtteranceID()] = record->PatientName();
    EXPECT_EQ(records, (std::map<qint32, QString>{{12, "Doe"}, {13, "Roe"}}));
    EXPECT_TRUE(request->WorkQueue()->XMLResponse().contains("Doe")) << "the answer stays with the query";
    EXPECT_EQ(f.servlet->log().entries().last().requestNumber, 200);
    EXPECT_EQ(f.servlet->log().entries().last().field("locationID"), "3") << "the connection's location";
}

TEST(ActionStarts, StatusTextsOfARunningActionReachItsStatusHandler) {
    LiveServer f;
    const auto request = f.post({2}, [](clsRequestSpec& spec) { spec.SetWorkQueue(std::make_shared<clsWorkQueue>()); });
    // One second is enough to start the action but leaves it running, so its object is still in
    // the slot. After runToEnd there would be no running action to report a status.
    f.timers.advance(1000);
    // The cast gives null for an empty slot as well as for an object of another class, and the
    // assertion below stops the test in either case.
    const auto held = std::dynamic_pointer_cast<actions::Held<clientlib::workRetriever>>(
        request->RequestObjectOf(RequestObject::WorkRetrieval));
    ASSERT_TRUE(held);
    QString text = QStringLiteral("half of the list read");
    // Fires the event by hand instead of waiting for the servlet, so the test depends on nothing
    // but the connection between the event and the handler.
    held->object.StatusUpdate.fire(text);
    EXPECT_FALSE(f.test.traceLinesWith(QStringLiteral("HandleStatus: Entering sub: ") + text).isEmpty());
    // Lets the request finish, so that it is not left running when the fixture goes away.
    f.runToEnd(request);
}

TEST(ActionStarts, ADownloadWritesTheDictationsFilesAndItsWave) {
    const QByteArray audio = fixture::sampleAudio();
    // Without this check an empty sample could equal a file that was never written, and the
    // comparison below would prove nothing.
    ASSERT_FALSE(audio.isEmpty());
    LiveServer f;
    f.addDownloadable("101", audio);
    const auto request = f.post({1}, [](clsRequestSpec& spec) { addRecord(spec, 101); });
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "");
    EXPECT_EQ(f.test.folder().read(QStringLiteral("Downloads/Local_101.pcm")), audio);
    // The expected text contains the extension, so two parts written to each other's files would
    // be noticed.
    for (const char* extension : fixture::kTextParts)
        EXPECT_EQ(f.test.folder().read(QStringLiteral("Downloads/Local_101") + extension),
                  QByteArray("file ") + extension);
    const QByteArray wave = f.test.folder().read(QStringLiteral("Downloads/Local_101.wav"));
    // A PCM wave file normally begins with 44 bytes of header, so anything shorter cannot be a
    // converted recording. The size is asserted before the content is looked at.
    ASSERT_GE(wave.size(), 44) << "checked and converted";
    EXPECT_TRUE(wave.startsWith("RIFF"));
    EXPECT_EQ(request->Utterances()->NewEnum().front()->ErrorString(), "");
}

// Uploads the same dictation three times: with readable flags, with flags that are no number, and
// without a work queue. The first two must go through; the third must not start.
TEST(ActionStarts, AnUploadReachesTheServletWithItsFlags) {
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "2"}});
    f.servlet->data().setLock("12", fixture::kLogin);  // what it uploads is checked out to it
    f.test.folder().write("Downloads/Local_12.xrn", "<xrn>12</xrn>");
    f.test.folder().write("Downloads/Local_12.rtf", "{\\rtf1 r}");
    f.test.folder().write("Downloads/Local_12.cfg", "<Row><RTFContainsGraphics>False</RTFContainsGraphics></Row>");
    // A null argument leaves the UploadFlags parameter out altogether, which is a different case
    // from a text that cannot be read. The work queue is always added, because the upload raises
    // without one.
    const auto post = [&](const char* flags) {
        return f.post({0}, [flags](clsRequestSpec& spec) {
            addRecord(spec, 12);
            spec.SetWorkQueue(std::make_shared<clsWorkQueue>());
            // Collections here count from 1, so Item(1) is the generic request of the only action
            // posted.
            if (flags) spec.GenericRequests()->Item(1)->Parameters()->Add(QLatin1String(flags), QStringLiteral("UploadFlags"));
        });
    };
    const auto withFlags = post("1");
    f.runToEnd(withFlags);
    EXPECT_EQ(withFlags->GlobalErrorMessage(), "");
    EXPECT_EQ(withFlags->Utterances()->NewEnum().front()->StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED);
    const auto sent = f.servlet->log().entries();
    ASSERT_FALSE(sent.isEmpty());
    // Looks at the first entry, not the last: the upload begins with this request, and the content
    // must be that of the .xrn file written above.
    EXPECT_EQ(sent[0].requestNumber, 203);
    EXPECT_EQ(sent[0].field("utteranceID"), "12");
    EXPECT_EQ(sent[0].field("fileContent"), "<xrn>12</xrn>");

    // Flags that are no number are logged, and the upload goes on without them.
    const auto unreadable = post("all");
    f.runToEnd(unreadable);
    EXPECT_FALSE(f.test.errorsLogged("retrieving UploadFlags parameter in DBR_UPLOAD").isEmpty());
    // The log keeps growing across the uploads, so more entries than before means that the second
    // one was really sent.
    EXPECT_GT(f.servlet->log().entries().size(), sent.size());
    EXPECT_EQ(unreadable->GlobalErrorMessage(), "");

    // Without a work-queue query the upload does not start.
    const auto noQueue = f.post({0}, [](clsRequestSpec& spec) { addRecord(spec, 12); });
    f.runToEnd(noQueue);
    EXPECT_EQ(noQueue->GlobalErrorMessage(), "Workqueue object is nothing.  This is needed when uploading files");
}

TEST(ActionStarts, AnActionWithoutAClassStillEndsAsNotAvailable) {
    LiveServer f;
    // Puts a null start on action 46, which otherwise has one. The override must not outlast this
    // test, since the table test further down expects the real start.
    const ActionOverride withoutStart(DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS, nullptr);
    const auto request = f.post({46});
    f.runToEnd(request);
    EXPECT_EQ(request->GlobalErrorMessage(), "Action 46 is not available yet in this request server.");
    EXPECT_TRUE(f.servlet->log().entries().isEmpty());
}

// Covers the ways in which a start can fail before sending: a missing parameter, a class that
// refuses, and a missing work-queue query. The reason must end up in the request's error message.
TEST(ActionStarts, StartsThatCannotRunEndTheRequestWithTheReasonAndSendNothing) {
    struct Case {
        ActionList actions;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{28}, "The generic request has no parameter \"optionsXML\"."},
        {{42}, "The generic request has no parameter \"transcriptionistLogin\"."},
        {{15}, "clsDictationUpdate is depricated! Don't use it!"},  // a class that refuses every call
        {{20}, "Object variable or With block variable not set"},  // metrics without a work-queue query
        {{2}, "Object variable or With block variable not set"},   // a refresh without one
    };
    LiveServer f;
    for (const Case& c : cases) {
        // Names the action in a failure message, since the cases share the same assertions.
        SCOPED_TRACE(c.actions[0]);
        const auto request = f.post(c.actions);
        f.runToEnd(request);
        EXPECT_EQ(request->GlobalErrorMessage(), c.error);
    }
    // One server is used for the five cases, so this single check after the loop covers them
    // together.
    EXPECT_TRUE(f.servlet->log().entries().isEmpty());
}

// The same ping is posted twice with only the login state changed. While logged in it is marked as
// ignored and not sent; when logged out it is sent and logs the server in.
TEST(ActionStarts, APingAtLoginWhileLoggedInIsDiscarded) {
    LiveServer f;
    f.server->SetLoggedIn(true);
    const auto request = f.post({10}, [](clsRequestSpec& spec) {
        spec.SetCompletionAction(QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN);
    });
    f.runToEnd(request);
    EXPECT_TRUE(request->Ignore());
    EXPECT_FALSE(f.test.traceLinesWith("Discarding redundant login.").isEmpty());
    EXPECT_TRUE(f.servlet->log().entries().isEmpty());

    f.server->SetLoggedIn(false);
    const auto ping = f.post({10}, [](clsRequestSpec& spec) {
        spec.SetCompletionAction(QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN);
    });
    f.runToEnd(ping);
    EXPECT_FALSE(ping->Ignore());
    // Exactly one entry, counted over the whole test: the discarded ping must not have added any.
    EXPECT_EQ(f.servlet->log().entries().size(), 1);
    EXPECT_EQ(ping->GlobalErrorMessage(), "");
    EXPECT_TRUE(f.server->LoggedIn()) << "a ping from login that went through logs in";
}

// Each registered action makes the class its table names in the slot its row names, and no
// other action has a start.
struct Registered {
    qint32 action;
    RequestObject slot;
    // A plain function pointer, so the rows can hold one instance of the template below for each
    // class and the table stays simple data.
    bool (*holds)(const com::Object*);
    // False for a walk over what this fixture does not hold (dictations to review, a
    // dictionary to fetch): its run sends nothing here, and clientlib/tests walks it.
    bool sendsHere = true;
};

// The pointer form of the cast gives null for a null object too, so an empty slot fails the check
// just as an object of the wrong class does.
template <class T>
bool holds(const com::Object* object) {
    return dynamic_cast<const actions::Held<T>*>(object) != nullptr;
}

// Checks the starts twice over: it runs each row of the table and looks at the object, the slot
// and what was sent, then goes through the request types to find starts or slots without a
// counterpart.
TEST(ActionStarts, EachRegisteredActionMakesItsClass) {
    using namespace clientlib;
    // Several actions may share a class or a slot: 3 to 6, 32 and 53 all use the source
    // controller. A new start needs a row here, or the loop at the end reports it.
    const std::vector<Registered> table = {
        {0, RequestObject::FileUpload, holds<fileUploader>},
        {1, RequestObject::FileDownload, holds<fileDownloader>},
        {2, RequestObject::WorkRetrieval, holds<workRetriever>},
        {3, RequestObject::SourceControl, holds<sourceController>},
        {4, RequestObject::SourceControl, holds<sourceController>},
        {5, RequestObject::SourceControl, holds<sourceController>},
        {6, RequestObject::SourceControl, holds<sourceController>},
        {8, RequestObject::InfoRetrieval, holds<infoRetriever>},
        {14, RequestObject::SearchPatientInfo, holds<clsPatientSearch>},
        {16, RequestObject::RetrieveSpeakers, holds<clsRetrieveLists>},
        {17, RequestObject::RetrieveWorkTypes, holds<clsRetrieveLists>},
        {18, RequestObject::UpdateField, holds<clsUpdateField>},
        {9, RequestObject::HeaderValues, holds<clsHeaderValues>},
        {10, RequestObject::ServletPing, holds<servletPinger>},
        {11, RequestObject::ContactsFile, holds<clsContactsFile>},
        {12, RequestObject::ContactChanges, holds<clsContactChanges>},
        {13, RequestObject::LockedList, holds<clsLocksRetriever>},
        {20, RequestObject::TranscriptionMetrics, holds<clsMetrics>},
        {21, RequestObject::RetrieveSearchLists, holds<clsRetrieveLists>},
        {23, RequestObject::HL7Search, holds<clsHL7Search>},
        {24, RequestObject::GetRelInfo, holds<clsGetCurRelInfo>},
        {25, RequestObject::GatewaySender, holds<clsGatewaySender>},
        {26, RequestObject::SplitDictation, holds<clsSplitDictation>},
        {27, RequestObject::GetOptions, holds<clsGetOptions>},
        {28, RequestObject::SendOptions, holds<clsSendOptions>},
        {29, RequestObject::TemplateDocList, holds<clsTemplateDocList>},
        {32, RequestObject::SourceControl, holds<sourceController>},
        {33, RequestObject::CreateDictation, holds<clsCreateDictation>},
        {34, RequestObject::HeaderValues, holds<clsHeaderValues>},
        {35, RequestObject::OnlineSearch, holds<clsOnlineSearch>},
        {36, RequestObject::UpdateDictFields, holds<clsUpdateDictFields>},
        {37, RequestObject::DictationSearch, holds<clsDictationProps>},
        {38, RequestObject::DownloadText, holds<fileDownloader>},
        {39, RequestObject::LinkDictation, holds<clsLinkDictation>},
        {40, RequestObject::GetListsCompressed, holds<clsRetrieveLists>},
        {41, RequestObject::SecureLogin, holds<clsSecureLogin>},
        {42, RequestObject::QAScore, holds<clsQAScore>},
        {43, RequestObject::RequestCert, holds<clsRequestCert>},
        {44, RequestObject::RemoveQAReview, holds<clsRemoveQAReview>},
        {45, RequestObject::TemplateDownloadTime, holds<clsDownloadTime>},
        {46, RequestObject::NumReviews, holds<clsNumReviews>},
        {47, RequestObject::AppFeatures, holds<clsAppFeatures>},
        {48, RequestObject::QAGradeCriteria, holds<clsQAGradeCriteria>},
        {49, RequestObject::RDRTranscriptionists, holds<clsRDRTranscriptionists>},
        {50, RequestObject::UploadQAG, holds<clsUploadQAGrades>, false},
        {51, RequestObject::DownloadQAG, holds<clsDownloadQAG>},
        {53, RequestObject::SourceControl, holds<sourceController>},
        {55, RequestObject::AverageQAGrade, holds<clsAvgQAGrade>},
        {56, RequestObject::DictionariesList, holds<clsDictionariesList>},
        {57, RequestObject::DownloadDictionaries, holds<clsDownloadDictionaries>, false},
        {58, RequestObject::DictationInfo, holds<clsDictationInfo>, false},
        {59, RequestObject::RDRReviewers, holds<clsRDRReviewers>},
        {60, RequestObject::PRCriteria, holds<clsPRCriteria>},
        {61, RequestObject::DownloadPRs, holds<clsDownloadPRs>, false},
        {62, RequestObject::GetDictPermissions, holds<clsGetDictPermissions>, false},
    };
    LiveServer f;
    f.servlet->data().addDictation("12", {{"documentVersion", "2"}});
    f.test.folder().write("Downloads/Local_12.xrn", "<xrn>12</xrn>");
    // 15: its class refuses Init (see StartsThatCannotRun...); 30: it needs files (see the reference actions);
    // 31: it needs the split's part (see the dictation actions).
    std::set<qint32> registered{15, 30, 31};
    // Values that must read as what they name.
    const QString contacts = f.test.folder().file("contacts");
    // The folder is made but no contacts file is put there. Were one found, action 11 would skip
    // its download, make no object, and leave the slot check to fail.
    QDir().mkpath(contacts);
    // Names looked up here get a value of the right form; a name not listed gets "1". So
    // lastModifiedDate becomes a date, while reviewScore becomes "1".
    const QHash<QString, QString> special{{"lastModifiedDate", "01/31/2006 15:30:00"}, {"AppPath", contacts},
                                              {"searchParameters", "&utteranceID=12"}};
    for (const Registered& entry : table) {
        SCOPED_TRACE(entry.action);
        registered.insert(entry.action);
        // The log is shared by the rows, so the position before each run is kept in order to pick
        // out that run's entries.
        const qsizetype sentBefore = f.servlet->log().entries().size();
        // Each action gets the same full set: a dictation, a work queue and all parameters named
        // below. A start reads what it needs, so a row does not have to say which.
        const auto request = f.post({entry.action}, [&](clsRequestSpec& spec) {
            addRecord(spec, 12);
            auto queue = std::make_shared<clsWorkQueue>();
            queue->SetNumToRetrieve(5);
            spec.SetWorkQueue(queue);
            auto parameters = spec.GenericRequests()->Item(1)->Parameters();
            // A start that reads a new parameter needs its name added here, and an entry in the
            // special values above if "1" would not do.
            for (const char* name : {"startDate", "endDate", "application", "majorVersion", "minorVersion",
                                     "patchNumber", "optionsXML", "firstName", "lastName", "reason", "emailAddress",
                                     "LastName", "MRN", "VisitCode", "utteranceID", "type", "value", "HoldNote",
                                     "sClientTypeID", "sTarget", "sDoDistribute", "audioStart", "audioEnd", "paramString",
                                     "headerData", "searchParameters", "parentID", "transcriptionistLogin", "reviewScore",
                                     "reviewNote", "reviewStatusID", "ParmString", "VersionID", "doCompress", "institutionID",
                                     "lastModifiedDate", "lastModifiedFlagPath", "AppPath"})
                parameters->Add(special.value(QLatin1String(name), QStringLiteral("1")), QLatin1String(name));
        });
        // Sends requests that go to the information servlet to the same fixture, so that they
        // appear in the same log.
        request->ConnectionInfo()->SetInformationURL(f.servlet->servletUrl());
        // Starts the action without finishing it. The object, the slot and the current action have
        // to be examined now, before runToEnd carries the request to its end.
        f.timers.advance(1000);
        EXPECT_EQ(qint32(request->CurrentAction()), entry.action);
        EXPECT_TRUE(entry.holds(request->RequestObjectOf(entry.slot).get()));
        // Compares this table with the dispatcher's. The line above would miss a row of the
        // dispatcher that names another slot.
        EXPECT_EQ(requestTypeRow(DBR_REQUEST_TYPE(entry.action)).slot, entry.slot) << "the slot its row names";
        EXPECT_EQ(request->GlobalErrorMessage(), "");
        f.runToEnd(request);
        EXPECT_FALSE(request->Active());
        // What it sent is the servlet request its row names (a walk over dictations this
        // fixture does not hold sends nothing).
        if (const auto servlet = requestTypeRow(DBR_REQUEST_TYPE(entry.action)).servlet) {
            // Only the entries added by this run: with 7 before and 9 after, mid(7) gives the last
            // two.
            const auto sent = f.servlet->log().entries().mid(sentBefore);
            // A plain failure instead of a fatal one, so the remaining rows are still run and one
            // pass reports all gaps. Rows with sendsHere false may send nothing, but whatever they
            // do send is still checked below.
            if (sent.isEmpty() && entry.sendsHere)
                ADD_FAILURE() << kRequestTypeNames[entry.action] << "'s row names ServletRequest::"
                              << servletRequestRow(*servlet).name << ", but its run sent nothing (its client body in "
                              << "clientlib/requests/)";
            // A run may send more than one request, and each must carry the number its row names.
            for (const auto& logged : sent) EXPECT_EQ(logged.requestNumber, int(*servlet));
        }
    }
    // A type has a start exactly when its row names a slot, and each start has its row above.
    for (qint32 action = 0; action < kRequestTypeCount; ++action) {
        const char* name = kRequestTypeNames[action];
        const bool started = findActionStart(DBR_REQUEST_TYPE(action)) != nullptr;
        const bool slotted = requestTypeRow(DBR_REQUEST_TYPE(action)).slot.has_value();
        // The first of three separate checks: a slot without a start, a start without a slot, and
        // a start that this test does not know. The message names the place where the missing
        // entry belongs.
        if (slotted && !started)
            ADD_FAILURE() << name << " (" << action << ") names a slot in requestserver/dispatch/RequestTable.h "
                          << "but no start of it is registered (ActionRegistration in requestserver/dispatch/actions/)";
        if (started && !slotted)
            ADD_FAILURE() << name << " (" << action << ") has a start but its row in requestserver/dispatch/RequestTable.h "
                          << "names no slot";
        // Actions 15, 30 and 31 pass because they were put in the set at the beginning; their
        // starts are still held to the two checks above.
        if (started && !registered.count(action))
            ADD_FAILURE() << name << " (" << action << ") has a start but no row (its class and slot) in the table of "
                          << "requestserver/dispatch/actions/tests/ActionStartsTest.cpp";
    }
}

}  // namespace
}  // namespace ReqServer
