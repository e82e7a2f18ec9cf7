// The requests that move dictations, against the servlet: the work and locked lists, source
// control, downloads, uploads and the template and whole-file requests.
#include "ChannelFixture.h"

#include "clientlib/qnClientCommonCode.h"
#include "clientlib/requests/ListRequests.h"
#include "clientlib/requests/binaryFileUploader.h"
#include "clientlib/requests/fileDownloader.h"
#include "clientlib/requests/fileUploader.h"
#include "clientlib/requests/sourceController.h"
#include "clientlib/requests/templateRetriever.h"

#include "requestserver/requests/clsWorkQueue.h"

#include "devserver/store/DataFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using clientlib::fileDownloader;
using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::Fields;
using clientlib::testing::kPassword;
using devserver::Fault;

namespace {

void runUntil(Channel& c, const std::function<bool()>& done) { c.runUntil(done); }

// Every record carries location 3, linked document 77 and version 2, which is where locationID=3
// and "documentversion=2" in the expectations come from. The lower bound can be chosen: three ids
// with lower 1 give the bounds 1 to 3, and no ids give an upper bound one below the lower.
rt::VbArray<UtteranceInfo> dictations(std::initializer_list<qint32> ids, qint32 lower = 0) {
    rt::VbArray<UtteranceInfo> list(lower, lower + qint32(ids.size()) - 1);
    qint32 i = lower;
    for (qint32 id : ids) list(i++) = UtteranceInfo{3, id, QStringLiteral("77"), false, QStringLiteral("2")};
    return list;
}

// Values come in the order the server logged the requests, so comparing the list checks both which
// requests were sent and their sequence. A field that is absent or not a number reads as 0.
QList<qint32> sentOf(Channel& c, int request, const QString& field) {
    QList<qint32> values;
    for (const devserver::LoggedRequest& r : c.server->log().entries())
        if (r.requestNumber == request) values << r.field(field).toInt();
    return values;
}

using clientlib::testing::Completion;

}  // namespace

// The channel's server already holds dictation 12, so adding 13 and 14 makes the three rows.
TEST(TransferRequests, AWorkListOfThreeRowsBecomesThreeRecords) {
    Channel c;
    c.server->data().addDictation("13", {{"documentVersion", "1"}});
    c.server->data().addDictation("14", {{"documentVersion", "3"}});
    clientlib::workRetriever work;
    Completion done;
    done.listen(work.RetrievalComplete);
    // A start before Init is refused by the return value alone: no error text is set, so a caller
    // must look at the result.
    EXPECT_FALSE(work.getWorkAsync()) << "nothing is sent before Init";
    EXPECT_TRUE(work.getErrorMessage().isEmpty());

    work.Init(c.url(), 1, 7, kLogin, kPassword, -1);
    ASSERT_TRUE(work.getWorkAsync());
    // The switch belongs to the library object shared through the handler, so it has to be back on
    // once the answer is in; otherwise later requests would go untraced as well.
    EXPECT_FALSE(c.handler->library().traceResponses) << "a whole work list stays out of the trace";
    runUntil(c, [&] { return done.done(); });
    EXPECT_TRUE(c.handler->library().traceResponses);
    EXPECT_EQ(c.last().fields, (Fields{{"request", "200"}, {"transcriptionistLogin", kLogin}, {"includeAll", "1"},
                                       {"locationID", "7"}, {"maxDesired", "-1"}, {"mode", "0"},
                                       {"useCustomDateFormatting", "N"}, {"version", "10.0.7"}}));
    EXPECT_EQ(done.count, 1);
    EXPECT_FALSE(done.flag);

    // The answer is read by the request server's own work queue rather than searched as text, so
    // the test also holds the XML to what its reader accepts.
    ReqServer::clsWorkQueue queue;
    queue.SetDownloadPath(c.temp.file("Downloads"));
    queue.SetXMLResponse(work.getXMLResponse());
    auto records = std::make_shared<ReqServer::clsUtterances>();
    queue.ExtractXML(records);
    EXPECT_EQ(records->Count(), 3);

    // Review modes map to the servlet's numbers; the review mode sends its filters.
    const std::tuple<qint16, bool, QString, Fields> modes[] = {
        {2, true, "4", {}},
        {4, false, "5", {}},
        {3, false, "3", {{"rdrTranscriptionist", "ann & bob"}, {"rdrReviewer", ""}, {"includeViewing", "Y"}}},
    };
    // Mode 2 with MT review goes out as 4, mode 4 as 5, and mode 3 unchanged but followed by its
    // filters. Each round uses a new retriever, so no setting carries over.
    for (const auto& [mode, mtReview, sent, extra] : modes) {
        clientlib::workRetriever review;
        review.Init(c.url(), 0, 7, kLogin, kPassword, 5, mode, "ann & bob", "Y", "N", {}, mtReview);
        review.getWorkAsync();
        c.settle();
        EXPECT_EQ(c.last().field("mode"), sent);
        // The filters begin at the seventh field and must keep this order. The ampersand in the
        // name would split the value in two if it were not encoded.
        EXPECT_EQ(c.last().fields.mid(6, extra.size()), extra) << "mode " << mode;
    }
}

TEST(TransferRequests, TheLockedListAnswersFalseAndKeepsItsErrorFlag) {
    Channel c;
    c.server->data().setLock("12", kLogin);
    clientlib::clsLocksRetriever locks;
    // Counting events instead of keeping a yes/no lets each later wait name the answer it needs:
    // more than 0, then 1, then 2.
    int events = 0;
    bool flag = false;
    com::Subscription sub = locks.RequestComplete.subscribe([&](bool& f) {
        ++events;
        flag = f;
    });
    locks.Init(c.url(), kLogin, kPassword, "3");
    // The return value cannot tell a sent request from a failed start, so only the RequestComplete
    // event shows the outcome.
    EXPECT_FALSE(locks.GetLockedDictationsAsync()) << "False also once the request is sent";
    runUntil(c, [&] { return events > 0; });
    EXPECT_EQ(c.last().fields, (Fields{{"request", "209"}, {"locationID", "3"}, {"transcriptionistLogin", kLogin}}));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(locks.xmlResponse().contains("<Utterance><utteranceID>12</utteranceID>"));

    // The fault is used up by one request, so the third call gets a good answer. The flag is still
    // true then, because the same object is used again without a new Init.
    c.server->faults().add(209, {.kind = Fault::Kind::Status, .message = "busy", .times = 1});
    locks.GetLockedDictationsAsync();
    runUntil(c, [&] { return events > 1; });
    EXPECT_TRUE(flag);
    EXPECT_EQ(locks.errorMessage(), "Error retrieving list of locked dictations.  busy");
    EXPECT_TRUE(locks.xmlResponse().contains("<utteranceID>12</utteranceID>")) << "the earlier answer stays";
    locks.GetLockedDictationsAsync();
    runUntil(c, [&] { return events > 2; });
    EXPECT_TRUE(flag) << "a failure marks the object's later answers";
}

TEST(TransferRequests, SourceControlMarksOnlyTheRefusedDictation) {
    Channel c;
    c.server->data().addDictation("13", {{"documentVersion", "2"}});
    c.server->data().addDictation("14", {{"documentVersion", "2"}});
    // Only 13 is held by another login. The walk must go on past it, so 14 is still requested and
    // its slot stays empty.
    c.server->data().setLock("13", QStringLiteral("someone else"));

    clientlib::sourceController checkout;
    Completion done;
    done.listen(checkout.RequestComplete);
    EXPECT_FALSE(checkout.controlSourceAsync(dictations({12, 13, 14}))) << "nothing is sent before Init";
    EXPECT_EQ(checkout.getErrorMessages().IsDimensioned(), false);

    checkout.Init(c.url(), CONTROL_OPERATION::OP_CHECKOUT, kLogin, kPassword, false, {}, QStringLiteral("box 1/a"));
    // The list starts at 1 here, unlike the other walks, and the error array takes over that
    // bound: slot 2 belongs to dictation 13.
    ASSERT_TRUE(checkout.controlSourceAsync(dictations({12, 13, 14}, 1)));
    runUntil(c, [&] { return done.done(); });
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(done.flag);
    const rt::VbArray<QString> errors = checkout.getErrorMessages();
    ASSERT_EQ(errors.LBound(), 1);
    EXPECT_TRUE(errors(1).isEmpty());
    EXPECT_EQ(errors(2), "Error Checking out  utterance 13.  Dictation 13 is checked out by another user. documentversion=2");
    EXPECT_TRUE(errors(3).isEmpty());
    // The count covers dictations that were answered, the refused one included. It is not a count
    // of successes; those show only in the empty error slots.
    EXPECT_EQ(checkout.UtterancesCompleted(), 3);
    EXPECT_EQ(sentOf(c, 201, "utteranceID"), (QList<qint32>{12, 13, 14}));
    EXPECT_EQ(c.last().fields, (Fields{{"request", "201"}, {"locationID", "3"}, {"utteranceID", "14"},
                                       {"transcriptionistLogin", kLogin}, {"operation", "1"},
                                       {"clientMachine", "box 1/a"}, {"mode", "0"}, {"documentVersion", "2"},
                                       {"version", "10.0.7"}}));

    // The pending check-in carries its note as written, once encoded.
    const QString note = QStringLiteral("Call back: 50% & more = later");
    clientlib::sourceController pending;
    Completion pended;
    pended.listen(pending.RequestComplete);
    pending.Init(c.url(), CONTROL_OPERATION::OP_CHECKINWITHPENDING, kLogin, kPassword, false, note, {}, 1, "owner 9");
    pending.controlSourceAsync(dictations({12}));
    runUntil(c, [&] { return pended.done(); });
    EXPECT_FALSE(pended.flag);
    // This operation sends the linked document, the owner and the note but no mode or client
    // machine, so the form differs from the checkout's above.
    EXPECT_EQ(c.last().fields, (Fields{{"request", "201"}, {"locationID", "3"}, {"utteranceID", "12"},
                                       {"transcriptionistLogin", kLogin}, {"pendedDictationOwnerID", "owner 9"},
                                       {"operation", "4"}, {"linkedDocument", "77"}, {"documentVersion", "2"},
                                       {"holdNote", note}, {"version", "10.0.7"}}));
    EXPECT_FALSE(c.detailLog().contains("Call back")) << "the note reaches the trace only at heavy debug";

    // Unlock, an addendum: the third form, without the linked document.
    clientlib::sourceController unlock;
    Completion unlocked;
    unlocked.listen(unlock.RequestComplete);
    // The note and the machine name are passed in on purpose: the expected fields have neither, so
    // an unlock must drop them. Mode 2 with the last argument set is sent as mode 4, as in the
    // work list.
    unlock.Init(c.url(), CONTROL_OPERATION::OP_UNCHECKOUT, kLogin, kPassword, true, note, "box", 2, {}, true);
    rt::VbArray<UtteranceInfo> addendum = dictations({14});
    addendum(0).IsAddendum = true;
    unlock.controlSourceAsync(addendum);
    runUntil(c, [&] { return unlocked.done(); });
    EXPECT_EQ(c.last().fields, (Fields{{"request", "201"}, {"locationID", "3"}, {"utteranceID", "14"},
                                       {"transcriptionistLogin", kLogin}, {"operation", "3"}, {"mode", "4"},
                                       {"documentVersion", "2"}, {"version", "10.0.7"}}));
    // The two later walks ran through the same channel. The finished controller must not have
    // counted their answers as its own.
    EXPECT_EQ(checkout.UtterancesCompleted(), 3);
}

TEST(TransferRequests, ACommunicationsFailureEndsAWalkAtOnce) {
    Channel c;
    c.server->data().addDictation("13");
    c.server->data().addDictation("14");
    // Faults for a request number are used up in the order they were added, and one without a kind
    // lets its request through. So 12 is answered normally and the connection is dropped on 13.
    c.server->faults().add(201, {.times = 1});
    c.server->faults().add(201, {.kind = Fault::Kind::Drop, .times = 1});
    clientlib::sourceController control;
    Completion done;
    done.listen(control.RequestComplete);
    control.Init(c.url(), CONTROL_OPERATION::OP_LOADNOTIFICATION, kLogin, kPassword, false);
    control.controlSourceAsync(dictations({12, 13, 14}));
    runUntil(c, [&] { return done.done(); });
    EXPECT_TRUE(done.flag);
    // Dictation 13 reached the server but got no answer, so it is not counted. 14 is never sent
    // and its slot stays empty, which means an empty slot proves success only for dictations
    // within the completed count.
    EXPECT_EQ(control.UtterancesCompleted(), 1);
    EXPECT_EQ(control.getErrorMessages()(1), "network communications error documentversion=2");
    EXPECT_TRUE(control.getErrorMessages()(2).isEmpty());
    EXPECT_EQ(sentOf(c, 201, "utteranceID"), (QList<qint32>{12, 13}));
}

namespace {

// A channel with one downloader already subscribed to its completion. It serves a single download
// per object, because the completion count is never reset and download() demands exactly 1.
struct Downloads : Channel {
    fileDownloader downloader;
    Completion done;
    Downloads() { done.listen(downloader.DownloadComplete); }
    // The audio is a SPHERE file; the others hold any text.
    static QByteArray content(const char* extension, const QString& id) {
        const QByteArray text = QByteArray("file ") + extension + " of " + id.toUtf8();
        // The downloader accepts audio only with the SPHERE header, so a .pcm without this first
        // line would be reported as an error instead of being written.
        return QByteArray(extension) == ".pcm" ? "NIST_1A\n" + text : text;
    }
    // The version matches the one dictations() asks for. Extensions that are not listed are files
    // the server does not have, which is how a test sets up a missing file.
    void files(const QString& id, std::initializer_list<const char*> extensions) {
        server->data().addDictation(id, {{"documentVersion", "2"}});
        for (const char* extension : extensions) server->data().addDictationFile(id, extension, content(extension, id));
    }
    void download(qint16 mode, std::initializer_list<qint32> ids, bool textOnly = false) {
        // Mode 2 also turns on MT review, and the servlet then sees mode 4.
        downloader.Init(url(), temp.file("Downloads"), kLogin, kPassword, mode, mode == 2);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after download() still run and may fail as a consequence.
        ASSERT_TRUE(textOnly ? downloader.DownloadTextFilesAsync(dictations(ids)) : downloader.getFilesAsync(dictations(ids)));
        runUntil([&] { return done.done(); });
        ASSERT_EQ(done.count, 1);
    }
    QList<qint32> types() { return sentOf(*this, 202, QStringLiteral("fileType")); }
    // The error array is flat, with a block of kSlotsPerDictation entries for each dictation.
    // errorSlot turns the position in the list, counted from 0, and the file type into the index.
    QString slot(qint32 position, qint32 type) { return downloader.getErrorMessages()(fileDownloader::errorSlot(position, type)); }
};

}  // namespace

TEST(TransferRequests, ADownloadWritesEveryFileAndToleratesTheMissingOnes) {
    Downloads c;
    c.files("12", {".pcm", ".wal", ".tem", ".aux", ".off"});
    c.files("13", {".pcm", ".wal"});  // no template name, auxiliary or offset file
    c.download(0, {12, 13});
    // Files are fetched one at a time, all types of 12 before the first of 13. The missing files
    // of 13 are requested too, since only the server's answer shows that they are missing.
    EXPECT_EQ(c.types(), (QList<qint32>{1, 2, 3, 5, 8, 1, 2, 3, 5, 8}));
    for (const char* extension : {".pcm", ".wal", ".tem", ".aux", ".off"})
        EXPECT_EQ(c.temp.read(QStringLiteral("Downloads/Local_12") + extension), Downloads::content(extension, "12"));
    EXPECT_FALSE(c.done.flag) << "missing template, auxiliary and offset files are tolerated";
    EXPECT_EQ(c.downloader.UtterancesCompleted(), 2);
    // Slots are laid out for every possible type, not only for the five requested, so the array's
    // size does not depend on the mode.
    EXPECT_EQ(c.downloader.getErrorMessages().Count(), 2 * fileDownloader::kSlotsPerDictation);
    EXPECT_TRUE(c.detailLog().contains("Error downloading .aux file:"));
    EXPECT_EQ(c.last().fields, (Fields{{"request", "202"}, {"locationID", "3"}, {"transcriptionistLogin", kLogin},
                                       {"utteranceID", "13"}, {"fileType", "8"}, {"version", "2"}}));

    // A missing audio file counts, and its text names the version.
    Downloads d;
    d.files("12", {".wal", ".off"});
    d.download(0, {12});
    EXPECT_TRUE(d.done.flag);
    // The text is put together from three pieces: the client's prefix with dictation and file, the
    // server's own message, and the version added at the end.
    EXPECT_EQ(d.slot(0, 1), "Error downloading utterance 12 .pcm file.  No .pcm file for dictation 12. Database record not found in request 0202. documentversion=2");
    // The alignment is still fetched after the audio failed: a refused file does not end its
    // dictation.
    EXPECT_TRUE(d.slot(0, 2).isEmpty());
}

// A refusal answered with status 200 is the file's error, never the file: the audio must be
// a SPHERE file, and an error document stands for no file of any type. A refused login
// is named with the dictation it refused.
TEST(TransferRequests, ARefusalSentAsSuccessIsNotKeptAsTheFile) {
    struct Case {
        Fault fault;
        qint32 type;
        const char* error;
    };
    const Case cases[] = {
        {{.kind = Fault::Kind::Status, .status = 200, .message = "Dictation is locked.", .times = 1}, 1,
         "Error downloading utterance 12 .pcm file.  Dictation is locked. documentversion=2"},
        {{.kind = Fault::Kind::Empty, .status = 200, .times = 1}, 1,
         "Error downloading utterance 12 .pcm file.  The server's answer was not a sound file. documentversion=2"},
        {{.kind = Fault::Kind::Unauthorized, .times = 1}, 1,
         "Error downloading utterance 12 .pcm file.  Quillon is unable to login with this user/password combination.  "
         "Please make sure your caps-lock key is not turned on. documentversion=2"},
        {{.kind = Fault::Kind::Status, .status = 200, .message = "Dictation is locked.", .times = 1}, 2,
         "Error downloading utterance 12 .wal file.  Dictation is locked. documentversion=2"},
    };
    // Each case needs its own channel: the queued fault, the local folder and the completion count
    // would otherwise carry over into the next.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.error);
        Downloads c;
        c.files("12", {".pcm", ".wal", ".tem", ".aux", ".off"});
        // Audio is the first file asked for. When the case is about the alignment, type 2, this
        // entry lets the audio through so that the case's fault meets the second request.
        if (test.type == 2) c.server->faults().add(202, {.times = 1});
        c.server->faults().add(202, test.fault);
        c.download(0, {12});
        EXPECT_TRUE(c.done.flag);
        EXPECT_EQ(c.slot(0, test.type), test.error);
        // An error text alone is not enough. A refusal saved under the file's name would later be
        // opened as audio or alignment.
        EXPECT_FALSE(QFile::exists(c.temp.file(QStringLiteral("Downloads/Local_12") +
                                               clientlib::qnClientCommonCode::getExtension(test.type))));
        EXPECT_EQ(c.types(), (QList<qint32>{1, 2, 3, 5, 8})) << "the other files are still fetched";
    }
}

TEST(TransferRequests, AMissingRtfDocumentFallsBackToThePlainOne) {
    Downloads c;
    c.files("12", {".pcm", ".wal", ".tem", ".aux", ".doc", ".off"});
    c.temp.write("Downloads/Local_12.doc", "an old document");
    // Four requests pass, for types 1, 2, 3 and 5. The fifth, the RTF document of type 7, is
    // refused, and the downloader then asks for type 6 before going on to the offsets.
    c.server->faults().add(202, {.times = 4});
    c.server->faults().add(202, {.kind = Fault::Kind::Status, .message = "Rtf file not found in request 0202.", .times = 1});
    c.download(2, {12});
    EXPECT_EQ(c.types(), (QList<qint32>{1, 2, 3, 5, 7, 6, 8}));
    EXPECT_EQ(c.last().field("mode"), "4") << "review of the original with MT review";
    // The alignment had already arrived as the second file, so the fallback has to delete it
    // again.
    EXPECT_FALSE(QFile::exists(c.temp.file("Downloads/Local_12.wal"))) << "the alignment belongs to the RTF document";
    // The document lying there from before must be replaced, not kept or appended to.
    EXPECT_EQ(c.temp.read("Downloads/Local_12.doc"), "file .doc of 12");
    // The refused RTF request leaves no error once the plain document has arrived.
    EXPECT_FALSE(c.done.flag);

    // Text files only: the document and its offsets, dictation after dictation.
    Downloads t;
    t.files("12", {".doc", ".off"});
    t.files("13", {".doc", ".off"});
    t.download(1, {12, 13}, true);
    // No fault is queued this time, so type 7 succeeds and type 6 is never requested. Audio,
    // alignment, template and auxiliary files are left out altogether.
    EXPECT_EQ(t.types(), (QList<qint32>{7, 8, 7, 8}));
    EXPECT_FALSE(t.done.flag);
}

TEST(TransferRequests, TheMarkupDocumentOfReviewHasItsOwnSlot) {
    Downloads c;
    // Dictation 12 has no document on the server, so its markup request of type 9 fails, while 13
    // has one and succeeds.
    c.files("12", {".pcm", ".wal", ".tem", ".aux", ".off"});
    c.files("13", {".pcm", ".wal", ".tem", ".aux", ".doc", ".off"});
    c.download(3, {12, 13});
    // The offsets, type 8, are requested only after the markup document has arrived: 12 stops at 9
    // and 13 goes on to 8. Unlike a missing template, a missing markup document sets the error
    // flag.
    EXPECT_EQ(c.types(), (QList<qint32>{1, 2, 3, 5, 9, 1, 2, 3, 5, 9, 8}));
    EXPECT_TRUE(c.done.flag);
    EXPECT_EQ(c.slot(0, 9), "Unable to download markup file for 12. documentversion=2");
    EXPECT_TRUE(c.slot(1, 1).isEmpty()) << "the markup slot is not the next dictation's audio slot";
    EXPECT_TRUE(c.slot(1, 9).isEmpty());
    EXPECT_EQ(c.last().field("mode"), "3");
}

TEST(TransferRequests, TheVersionGuardAndACommunicationsFailure) {
    Downloads c;
    c.files("12", {".pcm", ".wal", ".tem", ".aux", ".doc", ".off"});
    c.temp.write("Downloads/Local_12.wav", "decoded audio of version 0");
    c.temp.write("Downloads/Local_12.wal", "alignment of version 0");
    // The folder already holds files of 12 from another version. Mixing new files with them would
    // pair audio and alignment of different versions, so the dictation is refused before any
    // request.
    c.download(1, {12});
    EXPECT_TRUE(c.types().isEmpty()) << "nothing is fetched over another version";
    EXPECT_TRUE(c.done.flag);
    // The same text is put into the slot of every type this mode could fetch, including both
    // document types 7 and 6, so a caller finds it whichever file it looks up.
    for (qint32 type : {1, 2, 3, 5, 7, 6, 8})
        EXPECT_EQ(c.slot(0, type),
                  " Error downloading utterance 12. Another version is already downloaded. documentversion=2");
    EXPECT_EQ(c.temp.read("Downloads/Local_12.wal"), "alignment of version 0") << "the other version's files stay";

    Downloads d;
    d.files("12", {".pcm", ".wal", ".tem", ".aux", ".off"});
    d.files("13", {".pcm", ".wal", ".tem", ".aux", ".off"});
    // Seven requests pass: five for 12, then the audio and alignment of 13. The eighth, the
    // template of 13, loses its connection.
    d.server->faults().add(202, {.times = 7});
    d.server->faults().add(202, {.kind = Fault::Kind::Drop, .times = 1});
    d.download(0, {12, 13});
    EXPECT_TRUE(d.done.flag);
    EXPECT_EQ(d.downloader.UtterancesCompleted(), 1);
    // A template the server does not have is tolerated, but a lost connection is not: types 5 and
    // 8 of 13 are never requested, and 13 is not counted as completed.
    EXPECT_EQ(d.types(), (QList<qint32>{1, 2, 3, 5, 8, 1, 2, 3}));
    EXPECT_EQ(d.slot(1, 3), "network communications error documentversion=2");
}

namespace {

// A channel with one uploader, set up so that dictation 12 can be uploaded at once. As with
// Downloads, each object serves one upload.
struct Uploads : Channel {
    clientlib::fileUploader uploader;
    Completion done;
    Uploads() {
        done.listen(uploader.UploadComplete);
        QDir().mkpath(temp.file("Up"));
        // Documents above this size go as multipart, smaller ones as a form field. The low limit
        // lets a test reach both ways with little text.
        handler->SetCutoffForRTFTextUpload(1);  // 1024 bytes
        handler->SetBinaryRTFUploadsImplemented(true);
        uploader.Init(url(), temp.file("Up"), kLogin, kPassword, "10.0.7", "1.25", "300", 0, false);
        // An upload needs the dictation to be checked out to the login. This covers 12; a test
        // that uploads another one calls held() first.
        server->data().setLock("12", kLogin);
    }
    // Another dictation, checked out to the login as what it uploads is.
    void held(const char* id) {
        server->data().addDictation(id);
        server->data().setLock(id, kLogin);
    }
    void upload(std::initializer_list<qint32> ids, std::optional<qint32> flags = std::nullopt) {
        // Without flags the shorter call is used rather than a guessed value, so the uploader's
        // own choice of parts is what gets tested.
        ASSERT_TRUE(flags ? uploader.putFilesAsync(dictations(ids), *flags) : uploader.putFilesAsync(dictations(ids)));
        runUntil([&] { return done.done(); });
        ASSERT_EQ(done.count, 1);
    }
    // The parts as they arrived: utterance and the part's kind (x, r or m), multipart marked *.
    QStringList parts() {
        QStringList sent;
        for (const devserver::LoggedRequest& r : server->log().entries()) {
            if (r.requestNumber != 203) continue;
            // The markup document also has rtf set to Y, so only QAReview tells it from the
            // ordinary document. A multipart document of 12 is listed as "12r*".
            const QString kind = r.field("rtf") != "Y" ? "x" : r.field("QAReview") == "Y" ? "m" : "r";
            sent << r.field("utteranceID") + kind + (r.files.isEmpty() ? "" : "*");
        }
        return sent;
    }
};

}  // namespace

TEST(TransferRequests, AnUploadSendsTheTranscriptThenTheDocument) {
    Uploads c;
    c.held("13");
    c.temp.write("Up/Local_12.xrn", "<xrn>12 & more</xrn>");
    // With its frame the document has 2008 bytes, above the limit of 1024, so it is expected with
    // the asterisk.
    c.temp.write("Up/Local_12.rtf", "{\\rtf1 " + QByteArray(2000, 'x') + "}");  // large: multipart
    c.temp.write("Up/Local_13.xrn", "<xrn>13</xrn>");
    c.upload({12, 13});
    // Each dictation is finished before the next begins. 13 has no document on disk, which is no
    // error: its transcript alone makes the upload complete.
    EXPECT_EQ(c.parts(), (QStringList{"12x", "12r*", "13x"}));
    EXPECT_FALSE(c.done.flag);
    EXPECT_EQ(c.uploader.UtterancesCompleted(), 2);
    EXPECT_EQ(c.server->log().entries().first().field("fileContent"), "<xrn>12 & more</xrn>");
    EXPECT_EQ(c.server->log().entries().first().field("audioSpeed"), "1.25");

    // All three parts with flags 7; the markup part alone with flags 4.
    Uploads all;
    all.temp.write("Up/Local_12.xrn", "x");
    all.temp.write("Up/Local_12.rtf", "{\\rtf1 r}");
    all.temp.write("Up/Local_12.Markup.RTF", "{\\rtf1 m}");
    // Flags are bits: 7 contains the 4 that selects the markup document, and the parts go out in a
    // fixed order with the markup last.
    all.upload({12}, 7);
    EXPECT_EQ(all.parts(), (QStringList{"12x", "12r", "12m"}));
    Uploads markup;
    markup.held("13");
    markup.temp.write("Up/Local_12.Markup.RTF", "{\\rtf1 m}");
    markup.temp.write("Up/Local_13.Markup.RTF", "{\\rtf1 m}");
    // Neither dictation has a transcript here. With flags 4 none is looked for, so its absence
    // does not hold back the markup document.
    markup.upload({12, 13}, 4);
    EXPECT_EQ(markup.parts(), (QStringList{"12m", "13m"}));
}

TEST(TransferRequests, AFailedTranscriptSkipsItsDocument) {
    Uploads c;
    c.held("13");
    c.temp.write("Up/Local_12.rtf", "{\\rtf1 r}");  // no transcript for 12
    c.temp.write("Up/Local_13.xrn", "x");
    c.upload({12, 13});
    // The transcript of 12 fails on the client while its file is being opened, so nothing at all
    // is sent for 12. Its document exists but must not go up without the transcript, and 13 is
    // uploaded regardless.
    EXPECT_EQ(c.parts(), (QStringList{"13x"}));
    EXPECT_TRUE(c.done.flag);
    // Only the two ends of the text are compared; the wording that follows the error number is
    // left open.
    EXPECT_TRUE(c.uploader.getErrorMessages()(0).startsWith("Error uploading utterance 12.  Error 53"));
    EXPECT_TRUE(c.uploader.getErrorMessages()(0).endsWith(" documentversion=2"));
    EXPECT_TRUE(c.uploader.getErrorMessages()(1).isEmpty());
    // Both dictations count, although one failed without a single request.
    EXPECT_EQ(c.uploader.UtterancesCompleted(), 2);
    EXPECT_TRUE(c.detailLog().contains("Received error while uploading XRN file for 12. Skipping upload of RTF"));
}

// A file is uploaded only on the server's acknowledgement: an error document or an empty
// answer with a success status, or a refusal of the login, fails it as a refused file
// does, and a failed transcript skips its document.
TEST(TransferRequests, AnUploadHoldsOnlyOnTheAcknowledgement) {
    // The refused login is the one case without the "Error uploading utterance 12." prefix,
    // although it still gets the version at its end.
    const struct {
        Fault fault;
        const char* error;
    } cases[] = {
        {{.kind = Fault::Kind::Status, .status = 200, .message = "Dictation 12 was not found.", .times = 1},
         "Error uploading utterance 12.  Dictation 12 was not found. documentversion=2"},
        {{.kind = Fault::Kind::Empty, .status = 200, .times = 1},
         "Error uploading utterance 12.  The server sent an empty answer. documentversion=2"},
        {{.kind = Fault::Kind::Unauthorized, .times = 1},
         "Quillon is unable to login with this user/password combination.  Please make sure your caps-lock key is not "
         "turned on. documentversion=2"},
    };
    for (const auto& refused : cases) {
        Uploads c;
        c.temp.write("Up/Local_12.xrn", "x");
        c.temp.write("Up/Local_12.rtf", "{\\rtf1 r}");
        c.server->faults().add(203, refused.fault);
        c.upload({12});
        // One entry means two things: the document was skipped, and the refused transcript was not
        // sent a second time.
        EXPECT_EQ(c.parts(), (QStringList{"12x"})) << refused.error;
        EXPECT_TRUE(c.done.flag) << refused.error;
        EXPECT_EQ(c.uploader.getErrorMessages()(0), refused.error);
    }
    // The same for the document after a transcript that went up.
    Uploads c;
    c.temp.write("Up/Local_12.xrn", "x");
    c.temp.write("Up/Local_12.rtf", "{\\rtf1 r}");
    c.server->faults().add(203, {.times = 1});
    // The first request, the transcript, passes and the document gets the empty answer. A second
    // empty answer stands ready, but the parts below show a single attempt.
    c.server->faults().add(203, {.kind = Fault::Kind::Empty, .status = 200, .times = 2});
    c.upload({12});
    EXPECT_EQ(c.parts(), (QStringList{"12x", "12r"}));
    EXPECT_TRUE(c.done.flag);
    EXPECT_TRUE(c.uploader.getErrorMessages()(0).contains("empty answer"));
}

// A check-in refused as "not checked out" is believed only once the servlet's dictation
// information says so: checked in as the version sent and by this login (its first answer
// was lost) it counts as done; held by another, checked in as another version or by another
// login, the refusal stands and says what the server holds. An error document sent with a
// success status is a refusal; an empty one is no acknowledgement, and the server is asked
// the same way.
TEST(TransferRequests, ACheckInRefusalIsCheckedWithTheServer) {
    Channel c;
    // Puts a dictation into the state the server holds after a check-in: its version, the login
    // that uploaded it, and the status file in its queue folder.
    const auto checkedIn = [&](const char* id, const char* version, const QString& uploader) {
        c.server->data().setDictationValues(id, {{"documentVersion", version}, {"documentUploadLogin", uploader}});
        devserver::DataFolder::writePrivateFile(c.server->data().root() + "/queue/" + id + "/status.txt", "CheckedIn");
    };
    // This has to come before the calls below, since checkedIn changes dictations that exist
    // already, such as 16 from version 2 to 3. 12 is absent from the loop because the server
    // starts with it.
    for (const char* id : {"13", "14", "15", "16", "17", "18", "19"}) c.server->data().addDictation(id, {{"documentVersion", "2"}});
    checkedIn("12", "2", kLogin);
    c.server->data().setLock("13", QStringLiteral("someone else"));
    devserver::DataFolder::writePrivateFile(c.server->data().root() + "/queue/13/status.txt", "CheckedOut");
    c.server->data().setLock("14", kLogin);
    c.server->data().setLock("15", kLogin);
    checkedIn("16", "3", kLogin);
    checkedIn("17", "2", QStringLiteral("mt2"));
    checkedIn("18", "2", kLogin);  // its check-in made, the answer to it empty
    c.server->data().setLock("19", QStringLiteral("someone else"));
    // The entries follow the walk's order: 12, 13 and 14 get the servlet's own answer, 15 an error
    // document with status 200, 16 and 17 again the servlet's own answer, 18 and 19 an empty one.
    // Changing the list of dictations means changing these counts too.
    c.server->faults().add(201, {.times = 3});
    c.server->faults().add(201, {.kind = Fault::Kind::Status, .status = 200, .message = "Dictation 15 is on hold.", .times = 1});
    c.server->faults().add(201, {.times = 2});
    c.server->faults().add(201, {.kind = Fault::Kind::Empty, .status = 200, .times = 2});

    clientlib::sourceController checkin;
    Completion done;
    done.listen(checkin.RequestComplete);
    checkin.Init(c.url(), CONTROL_OPERATION::OP_CHECKIN, kLogin, kPassword, false);
    ASSERT_TRUE(checkin.controlSourceAsync(dictations({12, 13, 14, 15, 16, 17, 18, 19})));
    runUntil(c, [&] { return done.done(); });
    const rt::VbArray<QString> errors = checkin.getErrorMessages();
    // Nobody holds 12, so the servlet refuses it. Its information then shows version 2 checked in
    // by this login, exactly what was to be achieved, and the refusal is dropped.
    EXPECT_TRUE(errors(0).isEmpty()) << errors(0).toStdString();
    EXPECT_EQ(errors(1), "Error Checking in  utterance 13.  Dictation 13 is not checked out by you. The server holds "
                         "dictation 13 checked out by someone else. documentversion=2");
    EXPECT_TRUE(errors(2).isEmpty());
    // The hold message is a definite refusal, so it is reported as it came, without a sentence on
    // what the server holds.
    EXPECT_EQ(errors(3), "Error Checking in  utterance 15.  Dictation 15 is on hold. documentversion=2");
    EXPECT_EQ(errors(4), "Error Checking in  utterance 16.  Dictation 16 is not checked out by you. The server holds "
                         "dictation 16 as version 3, checked in by " + kLogin + ". documentversion=2");
    EXPECT_EQ(errors(5), "Error Checking in  utterance 17.  Dictation 17 is not checked out by you. The server holds "
                         "dictation 17 as version 2, checked in by mt2. documentversion=2");
    // 18 and 19 get the same empty answer and differ only in what the server holds: 18 is checked
    // in as version 2 by this login and counts as done, while 19 is held by someone else and
    // fails.
    EXPECT_TRUE(errors(6).isEmpty()) << errors(6).toStdString();
    EXPECT_EQ(errors(7), "Error Checking in  utterance 19.  The server did not acknowledge the check-in. The server holds "
                         "dictation 19 checked out by someone else. documentversion=2");
    EXPECT_TRUE(done.flag);
    EXPECT_EQ(checkin.UtterancesCompleted(), 8);
    // 14 was accepted and 15 refused for another reason, so neither costs a second request. The
    // question is asked once for each of the others, in the walk's order.
    EXPECT_EQ(sentOf(c, 421, "utteranceID"), (QList<qint32>{12, 13, 16, 17, 18, 19})) << "only a \"not checked out\" or no acknowledgement is asked about";
}

TEST(TransferRequests, TemplatesAndWholeFiles) {
    Channel c;
    c.server->data().setDictationText("12", "template.xml",
                                      "<InfoResponse><value xml:space=\"preserve\"> a </value></InfoResponse>");
    clientlib::templateRetriever templates;
    Completion done;
    done.listen(templates.RetrievalComplete);
    // The format setting arrives as a variant holding the text "Y". It has to read back as true
    // and go out again as newXmlFormat=Y.
    templates.Init(c.url(), kLogin, kPassword, QVariant(QStringLiteral("Y")));
    EXPECT_TRUE(templates.NewXMLFormat());
    // The server does not know 99. It comes first so that the test shows the walk going on to 12
    // after a failure.
    ASSERT_TRUE(templates.getTemplateText(dictations({99, 12})));
    runUntil(c, [&] { return done.done(); });
    EXPECT_TRUE(done.flag);
    EXPECT_EQ(templates.UtterancesCompleted(), 2);
    EXPECT_TRUE(templates.getErrorMessages()(0).endsWith("Dictation 99 was not found. documentversion=2"));
    // The stored template says "preserve": the retriever rewrites the attribute to "default" and
    // leaves the spaces inside the value alone.
    EXPECT_EQ(templates.getXMLResponses()(1), "<InfoResponse><value xml:space=\"default\"> a </value></InfoResponse>");
    EXPECT_TRUE(templates.getXMLResponses()(0).isEmpty());
    EXPECT_EQ(c.last().fields.mid(0, 4), (Fields{{"request", "205"}, {"locationID", "3"}, {"utteranceID", "12"},
                                                 {"newXmlFormat", "Y"}}));

    clientlib::binaryFileUploader whole;
    QStringList statuses;
    Completion uploaded;
    uploaded.listen(whole.BinaryUploadComplete);
    com::Subscription status = whole.StatusUpdate.subscribe([&](QString& text) { statuses << text; });
    // As with the other requests, a start before Init is refused.
    EXPECT_FALSE(whole.putBinaryFile(c.temp.file("none"), "text/plain"));
    whole.Init(c.url(), 3, "box 1", kLogin, kPassword, "Inst & Co", "mt one");
    // The control byte shows that the content is sent as bytes and not as text. The space after
    // the escape is needed: b is a hexadecimal digit and would otherwise become part of it.
    c.temp.write("notes.txt", "binary \x01 bytes");
    ASSERT_TRUE(whole.putBinaryFile(c.temp.file("notes.txt"), "text/plain"));
    runUntil(c, [&] { return uploaded.done(); });
    EXPECT_FALSE(uploaded.flag);
    EXPECT_EQ(statuses, QStringList{"Upload complete"});
    // The login field carries the transcriptionist given last to Init, not the login that signs
    // in. The content is not among the fields; it travels as the single file part checked below.
    EXPECT_EQ(c.last().fields, (Fields{{"request", "3"}, {"locationID", "3"}, {"fileTypeID", "15"},
                                       {"transcriptionistLogin", "mt one"}, {"clientMachine", "box 1"},
                                       {"institution", "Inst & Co"}}));
    ASSERT_EQ(c.last().files.size(), 1);
    EXPECT_EQ(c.last().files[0].content, "binary \x01 bytes");
}

TEST(TransferRequests, AStartThatFailsBeforeTheHandOverLetsTheFormGo) {
    Channel c;
    clientlib::fileDownloader downloader;
    Completion done;
    done.listen(downloader.DownloadComplete);
    downloader.Init(c.url(), c.temp.file("Downloads"), kLogin, kPassword);
    // The list has no bounds, so the start fails before anything is sent. The user sees one prompt
    // naming the method, the server receives nothing, and DownloadComplete is not raised.
    EXPECT_FALSE(downloader.getFilesAsync(rt::VbArray<UtteranceInfo>())) << "an unallocated list is a failed start";
    ASSERT_EQ(c.prompts.shown().size(), 1u);
    EXPECT_TRUE(c.prompts.shown()[0].text.contains("in QuillonClientDLL.fileDownloader.getFilesAsync."));
    EXPECT_EQ(c.received(), 0);

    // The next request through the form is another object's: the failed one hears nothing.
    clientlib::clsLocksRetriever locks;
    int answers = 0;
    com::Subscription sub = locks.RequestComplete.subscribe([&](bool&) { ++answers; });
    locks.Init(c.url(), kLogin, kPassword, "3");
    locks.GetLockedDictationsAsync();
    runUntil(c, [&] { return answers > 0; });
    c.server->data().addDictationFile("12", ".pcm", "audio");
    // A download sent straight through the form is the closest match to what the failed downloader
    // would wait for. If it were still attached to the form, it could take this answer as its own.
    c.form().getFile(c.url(), 3, 12, c.temp.file("Downloads"), 1, kLogin, kPassword, "2", 0);
    c.settleAndTick();
    EXPECT_EQ(c.binaries, 1);
    // The form's own event has arrived by now, so a count of 0 means the downloader was let go,
    // not that the answer is still on its way.
    EXPECT_EQ(done.count, 0);
}
