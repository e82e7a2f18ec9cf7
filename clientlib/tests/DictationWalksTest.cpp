// The per-dictation requests against the servlet: the header values, dictation information,
// QA grades, pending reasons and review permissions, each body field by field, the walk's
// bounds, its early end on a shutdown text and what each run gathers.
#include "ChannelFixture.h"

#include "clientlib/requests/DictationInfo.h"
#include "clientlib/requests/HeaderValues.h"
#include "clientlib/requests/PendingReasonRequests.h"
#include "clientlib/requests/QAGradeRequests.h"

#include "devserver/store/DataFolder.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::Fields;
using clientlib::testing::kOdd;
using clientlib::testing::kPassword;
using devserver::Fault;

namespace {

// Builds the list a walk runs over, with any lower bound. The upper bound is inclusive: three
// entries from 5 give the bounds 5 to 7, two from 0 give 0 to 1. Only the dictation number and the
// version differ between entries.
rt::VbArray<UtteranceInfo> dictations(std::initializer_list<std::pair<qint32, QString>> entries, qint32 lower = 0) {
    rt::VbArray<UtteranceInfo> list(lower, lower + qint32(entries.size()) - 1);
    qint32 i = lower;
    for (const auto& [id, version] : entries) list(i++) = UtteranceInfo{3, id, QStringLiteral("77"), false, version};
    return list;
}

// The stored file answers the requests of this number in place of the servlet's own work. A later
// call for the same number replaces the answer.
void fixedAnswer(Channel& c, int request, const QByteArray& answer) {
    devserver::DataFolder::writePrivateFile(c.server->data().path(QStringLiteral("answers/%1.xml").arg(request)), answer);
}

// The bodies logged for one request number, in order of arrival. Each is a list of name and value
// pairs, so comparing two of them checks the order of the fields as well as their values.
QList<Fields> sent(Channel& c, int request) {
    QList<Fields> bodies;
    for (const devserver::LoggedRequest& r : c.server->log().entries())
        if (r.requestNumber == request) bodies << r.fields;
    return bodies;
}

using clientlib::testing::Completion;

}  // namespace

TEST(DictationWalks, HeaderValuesKeepTheListsBoundsAndStopAtAShutdownText) {
    Channel c;
    // Set on the form before the walk starts, this shows up in each body as
    // useCustomDateFormatting=Y.
    c.form().PrepareUseCustomDateFormat(true);
    // Two elements in lower case and one in upper case: the first two must come back with
    // xml:space="default", while VALUE must keep "preserve".
    fixedAnswer(c, 221, "<InfoResponse><value xml:space=\"preserve\">a</value><value xml:space=\"preserve\">b</value>"
                        "<VALUE xml:space=\"preserve\">c</VALUE></InfoResponse>");
    const auto list = dictations({{12, "1"}, {13, "2"}, {14, "3"}}, 5);

    clientlib::clsHeaderValues early;
    EXPECT_FALSE(early.GetHeader(list)) << "nothing goes before Init";
    // Until a run has started the result arrays have no bounds at all, so a caller has to ask
    // IsDimensioned before it reads them.
    EXPECT_FALSE(early.getErrorMessages().IsDimensioned());
    EXPECT_FALSE(early.getXMLResponses().IsDimensioned());
    EXPECT_EQ(c.received(), 0);

    clientlib::clsHeaderValues header;
    Completion done(header.RetrievalComplete);
    header.Init(c.url(), kLogin, kPassword);
    ASSERT_TRUE(header.GetHeader(list));
    c.runUntil([&] { return done.count > 0; });
    EXPECT_EQ(done.count, 1);
    EXPECT_FALSE(done.flag);
    EXPECT_EQ(header.UtterancesCompleted(), 3);
    EXPECT_EQ(sent(c, 221), (QList<Fields>{{{"request", "221"}, {"utteranceID", "12"}, {"useCustomDateFormatting", "Y"}},
                                          {{"request", "221"}, {"utteranceID", "13"}, {"useCustomDateFormatting", "Y"}},
                                          {{"request", "221"}, {"utteranceID", "14"}, {"useCustomDateFormatting", "Y"}}}));
    // The answers are placed by the list's own indexes, not from 0: dictation 12 is at 5 and
    // dictation 14 at 7.
    const rt::VbArray<QString> answers = header.getXMLResponses();
    ASSERT_EQ(answers.LBound(), 5);
    ASSERT_EQ(answers.UBound(), 7);
    EXPECT_EQ(answers(7).count("<value xml:space=\"default\">"), 2);
    EXPECT_TRUE(answers(7).contains("<VALUE xml:space=\"preserve\">")) << "the rewrite minds the case";
    // A walk's results are in the arrays only; the properties for a single answer stay empty.
    EXPECT_TRUE(header.xmlResponse().isEmpty() && header.errorMessage().isEmpty());

    // The second entry ends the run at once: one completed, the third never asked for.
    c.server->log().clear();
    // The order counts: the first fault lets dictation 12 through, the second gives dictation 13
    // the shutdown text as its error.
    c.server->faults().add(221, {.times = 1});
    c.server->faults().add(221, {.kind = Fault::Kind::Status, .message = "REQUEST TERMINATED DURING SHUTDOWN", .times = 1});
    clientlib::clsHeaderValues cut;
    Completion cutDone(cut.RetrievalComplete);
    cut.Init(c.url(), kLogin, kPassword);
    ASSERT_TRUE(cut.GetHeader(list));
    c.runUntil([&] { return cutDone.count > 0; });
    c.settleAndTick();
    EXPECT_EQ(cutDone.count, 1);
    EXPECT_TRUE(cutDone.flag);
    // The entry that ended the run is not counted as completed, although its request was sent: two
    // bodies, one completed.
    EXPECT_EQ(cut.UtterancesCompleted(), 1);
    EXPECT_EQ(sent(c, 221).size(), 2);
    // The errors span the whole list even when the run is cut. Entry 6 has the server's text with
    // the version of its list entry, 2, at the end, and entry 7, never asked for, stays empty.
    const rt::VbArray<QString> errors = cut.getErrorMessages();
    ASSERT_EQ(errors.LBound(), 5);
    ASSERT_EQ(errors.UBound(), 7);
    EXPECT_TRUE(errors(5).isEmpty());
    EXPECT_TRUE(errors(6).contains("REQUEST TERMINATED DURING SHUTDOWN")) << qPrintable(errors(6));
    EXPECT_TRUE(errors(6).endsWith(" documentversion=2")) << qPrintable(errors(6));
    EXPECT_TRUE(errors(7).isEmpty());
    // What was gathered before the end of the run can still be read.
    EXPECT_FALSE(cut.getXMLResponses()(5).isEmpty());
}

TEST(DictationWalks, EachWalksBodyArrivesFieldByField) {
    Channel c;
    // kOdd serves as the login and as the second dictation's version, so both have to pass through
    // the encoding of the body unchanged. The servlet has to know the user, or the requests would
    // fail at the login.
    c.server->data().addUser(kOdd, kPassword);
    for (const char* id : {"15", "16"}) c.server->data().addDictation(id);
    fixedAnswer(c, 225, "<InfoResponse><grades/></InfoResponse>");
    fixedAnswer(c, 226, "<InfoResponse><Ack>1</Ack></InfoResponse>");
    fixedAnswer(c, 1414, "<InfoResponse><reasons/></InfoResponse>");
    // The servlet reads a version as numbers and refuses the odd one, which is here only for
    // the wire to carry: a fixed answer stands in for its work, as for the others.
    fixedAnswer(c, 234, "<InfoResponse><mtReviewRights>false</mtReviewRights></InfoResponse>");
    const auto list = dictations({{15, "2"}, {16, kOdd}});
    const QString folder = c.temp.file("downloads");
    // The characters &, = and % have meanings of their own in a form body, so the data field
    // arrives whole only if the upload encodes them.
    const QString grades = QStringLiteral("<Grades note=\"a&b=c\">50% / 7:00 <x/></Grades>\r\n");
    // The two files differ in their declaration. The one of dictation 15, written <?XML with
    // standalone, is taken off before the upload; the plain <?xml of dictation 16 is sent along.
    // The expected bodies below show both.
    devserver::DataFolder::writePrivateFile(folder + "/Local_15.qag",
                                            ("<?XML version=\"1.0\" standalone=\"yes\"?>" + grades).toUtf8());
    devserver::DataFolder::writePrivateFile(folder + "/Local_16.qag", ("<?xml version=\"1.0\"?>" + grades).toUtf8());

    clientlib::clsDictationInfo info;
    clientlib::clsUploadQAGrades upload;
    clientlib::clsDownloadQAG download;
    clientlib::clsDownloadPRs reasons;
    clientlib::clsGetDictPermissions permissions;
    // One completion for each walk, attached before any walk starts so that no event can be
    // missed.
    Completion infoDone(info.RetrievalComplete), uploadDone(upload.RetrievalComplete),
        downloadDone(download.RetrievalComplete), reasonsDone(reasons.RetrievalComplete),
        permissionsDone(permissions.RetrievalComplete);
    // The start function and the completion refer to objects outside the table, so the list, the
    // walks and their completions must outlive it.
    struct Case {
        const char* name;
        std::function<bool()> start;
        Completion& done;
        int request;
        QList<Fields> expected;
    };
    info.Init(c.url(), kOdd, kPassword);
    upload.Init(c.url(), kOdd, kPassword, folder);
    // The mode goes out as a number: MTReviewOriginal is the 4 in the expected bodies. The version
    // is sent as listed.
    download.Init(c.url(), kOdd, kPassword, qint16(WorkQueueModeType::MTReviewOriginal), true);
    // In this mode the listed version is asked for. The RDR mode, tested further down, asks for
    // the one after it.
    reasons.Init(c.url(), kOdd, kPassword, qint16(WorkQueueModeType::Normal));
    permissions.Init(c.url(), kOdd, kPassword);
    const Case cases[] = {
        {"dictation information", [&] { return info.getMultipleDictationsInfoAsync(list); }, infoDone, 421,
         {{{"request", "421"}, {"utteranceID", "15"}}, {{"request", "421"}, {"utteranceID", "16"}}}},
        {"grade upload", [&] { return upload.UploadGrades(list); }, uploadDone, 226,
         {{{"request", "226"}, {"utteranceID", "15"}, {"data", grades}, {"documentVersion", "2"}},
          {{"request", "226"}, {"utteranceID", "16"}, {"data", "<?xml version=\"1.0\"?>" + grades}, {"documentVersion", kOdd}}}},
        {"grade download", [&] { return download.GetQAG(list); }, downloadDone, 225,
         {{{"request", "225"}, {"utteranceID", "15"}, {"documentVersion", "2"}, {"mode", "4"}},
          {{"request", "225"}, {"utteranceID", "16"}, {"documentVersion", kOdd}, {"mode", "4"}}}},
        {"pending reasons", [&] { return reasons.DownloadPendingReasons(list); }, reasonsDone, 1414,
         {{{"request", "1414"}, {"utteranceID", "15"}, {"documentVersion", "2"}},
          {{"request", "1414"}, {"utteranceID", "16"}, {"documentVersion", kOdd}}}},
        {"review permissions", [&] { return permissions.getPermissions(list); }, permissionsDone, 234,
         {{{"request", "234"}, {"transcriptionistLogin", kOdd}, {"utteranceID", "15"}, {"version", "2"}},
          {{"request", "234"}, {"transcriptionistLogin", kOdd}, {"utteranceID", "16"}, {"version", kOdd}}}},
    };
    // The walks share one form and one server, so each is run to its completion before the next is
    // started. The log need not be cleared between them, since the bodies are picked by request
    // number.
    for (const Case& k : cases) {
        ASSERT_TRUE(k.start()) << k.name;
        c.runUntil([&] { return k.done.count > 0; });
        EXPECT_EQ(k.done.count, 1) << k.name;
        EXPECT_FALSE(k.done.flag) << k.name;
        EXPECT_EQ(sent(c, k.request), k.expected) << k.name;
    }
    EXPECT_EQ(upload.getXMLResponses()(1), "") << "the upload keeps no answer";
    EXPECT_TRUE(download.getXMLResponses()(1).contains("<grades/>"));
    EXPECT_TRUE(reasons.getXMLResponses()(0).contains("<reasons/>"));
}

TEST(DictationWalks, TheCriteriaOfThePendingReviewAskForTheLastFlagAlone) {
    Channel c;
    clientlib::clsPRCriteria criteria;
    Completion done(criteria.RetrievalComplete);
    // The result reads the other way round from the walks: true means that nothing was sent, false
    // that the request is on its way.
    EXPECT_TRUE(criteria.GetPRCriteria()) << "before Init nothing is sent";
    criteria.Init(c.url(), kLogin, kPassword);
    EXPECT_FALSE(criteria.GetPRCriteria());
    c.settleAndTick();
    EXPECT_EQ(done.count, 1);
    // The version is read within the library's scope, as the request has to carry that library's
    // version. The check that it isn't empty keeps the comparison below from passing on two empty
    // texts.
    const QString version = [&] {
        trace::ContextScope scope(c.library());
        return modAppTrace::Version();
    }();
    EXPECT_FALSE(version.isEmpty());
    // The list of flags is 92 characters long: 91 times n, then Y, so the last data type alone is
    // asked for.
    EXPECT_EQ(c.last().fields, (Fields{{"request", "402"}, {"dataTypeList", QString(91, 'n') + "Y"}, {"doCompress", "0"},
                                       {"pendingCriteriaTypes", "1"}, {"version", version}}));
    EXPECT_FALSE(criteria.xmlResponse().isEmpty());
}

TEST(DictationWalks, AMissingGradesFileIsNotSentOverTheServersGrades) {
    Channel c;
    const QString folder = c.temp.file("downloads");
    // Only dictation 16 has a grades file. Dictation 15 comes first in the list, so the run has to
    // go on past the missing file.
    devserver::DataFolder::writePrivateFile(folder + "/Local_16.qag", "<Grades/>");
    fixedAnswer(c, 226, "<InfoResponse><Ack>1</Ack></InfoResponse>");
    clientlib::clsUploadQAGrades upload;
    Completion done(upload.RetrievalComplete);
    upload.Init(c.url(), kLogin, kPassword, folder);
    ASSERT_TRUE(upload.UploadGrades(dictations({{15, "2"}, {16, "4"}})));
    c.runUntil([&] { return done.count > 0; });
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(done.flag);
    // An entry that fails before sending still counts as completed: two completed, one body at the
    // servlet.
    EXPECT_EQ(upload.UtterancesCompleted(), 2);
    const auto bodies = sent(c, 226);
    ASSERT_EQ(bodies.size(), 1);
    // The second pair of an upload's body is the utteranceID.
    EXPECT_EQ(bodies[0][1].second, "16");
    EXPECT_TRUE(upload.getErrorMessages()(0).contains("Local_15.qag")) << qPrintable(upload.getErrorMessages()(0));
    EXPECT_TRUE(upload.getErrorMessages()(0).endsWith(" documentversion=2"));
    EXPECT_TRUE(upload.getErrorMessages()(1).isEmpty());
}

TEST(DictationWalks, ThePendingReasonsOfTheReviewModeAskForTheNextVersion) {
    Channel c;
    fixedAnswer(c, 1414, "<InfoResponse/>");
    // The fault is good for one request, so dictation 15 gets the error and dictation 17 the fixed
    // answer.
    c.server->faults().add(1414, {.kind = Fault::Kind::Status, .message = "No reasons", .times = 1});
    clientlib::clsDownloadPRs reasons;
    Completion done(reasons.RetrievalComplete);
    // The RDR mode adds one to the version as a number: 4 is sent as 5 and 9 as 10. The version x
    // can't be raised, so its entry becomes an error on the client's side and the walk goes on.
    reasons.Init(c.url(), kLogin, kPassword, qint16(WorkQueueModeType::RDR));
    ASSERT_TRUE(reasons.DownloadPendingReasons(dictations({{15, "4"}, {16, "x"}, {17, "9"}})));
    c.runUntil([&] { return done.count > 0; });
    EXPECT_TRUE(done.flag);
    EXPECT_EQ(reasons.UtterancesCompleted(), 3);
    const auto bodies = sent(c, 1414);
    ASSERT_EQ(bodies.size(), 2) << "a version that is no number is not sent";
    EXPECT_EQ(bodies[0][2].second, "5");
    EXPECT_EQ(bodies[1][2].second, "10");
    const auto errors = reasons.getErrorMessages();
    // Compared as a whole: this error is the prefix and the server's message, without the
    // documentversion ending that the other walks' errors have.
    EXPECT_EQ(errors(0), "Error retrieving PRs File..  No reasons") << "kept as the server gave it";
    EXPECT_TRUE(errors(1).contains("\"x\""));
    EXPECT_TRUE(errors(2).isEmpty());
    EXPECT_TRUE(reasons.getXMLResponses()(0).isEmpty());
}

TEST(DictationWalks, DictationInformationGathersThePendingNotes) {
    Channel c;
    // The servlet's problemNote is what the client gathers as the hold note. The ampersand has to
    // come back as a plain character, not in its XML form.
    c.server->data().addDictation("15", {{"problemNote", "call the doctor & wait"}});
    c.server->data().addDictation("16", {{"problemNote", ""}});
    clientlib::clsDictationInfo info;
    Completion done(info.RetrievalComplete);
    // The notes are an optional value: absent before a run, as here, and present but possibly
    // empty after one.
    EXPECT_FALSE(info.getHoldNotes().has_value());
    info.Init(c.url(), kLogin, kPassword);
    // Three things in one list: a dictation with an empty note, a dictation listed twice and one
    // the server doesn't know. None of them stops the walk, so all four entries are completed.
    ASSERT_TRUE(info.getMultipleDictationsInfoAsync(dictations({{15, "1"}, {16, "1"}, {15, "1"}, {99, "3"}})));
    c.runUntil([&] { return done.count > 0; });
    EXPECT_TRUE(done.flag) << "dictation 99 is unknown to the server";
    EXPECT_EQ(info.UtterancesCompleted(), 4);
    ASSERT_TRUE(info.getHoldNotes().has_value());
    // The key is the dictation's number as text. An empty note keeps its key, so it can be told
    // from a dictation that gave no note.
    EXPECT_EQ(*info.getHoldNotes(), (QHash<QString, QString>{{"15", "call the doctor & wait"}, {"16", ""}}));
    const auto errors = info.getErrorMessages();
    EXPECT_EQ(errors.LBound(), 0);
    EXPECT_EQ(errors.UBound(), 4) << "one slot more than the list";
    EXPECT_TRUE(errors(2).isEmpty()) << "a dictation listed twice keeps its first note, without an error";
    EXPECT_TRUE(errors(3).endsWith(" documentversion=3"));
    EXPECT_TRUE(errors(4).isEmpty());

    // An answer without the note is its dictation's error; one that is no XML is only logged.
    Channel other;
    // The second channel has data of its own, where this fixed answer stands for request 421. It
    // is well-formed XML but holds no problemNote.
    fixedAnswer(other, 421, "<InfoResponse><WorkQueueItem/></InfoResponse>");
    clientlib::clsDictationInfo odd;
    Completion oddDone(odd.RetrievalComplete);
    odd.Init(other.url(), kLogin, kPassword);
    ASSERT_TRUE(odd.getMultipleDictationsInfoAsync(dictations({{15, "1"}})));
    other.runUntil([&] { return oddDone.count > 0; });
    EXPECT_TRUE(oddDone.flag);
    // The error quotes the answer itself after the line break, hence the opening bracket at the
    // end of the expected start.
    EXPECT_TRUE(odd.getErrorMessages()(0).startsWith("Unexpected format in XML returned by dictation info request "
                                                      "(request 421) for dictationID 15\r\n<"));
    fixedAnswer(other, 421, "not xml <");
    clientlib::clsDictationInfo broken;
    Completion brokenDone(broken.RetrievalComplete);
    broken.Init(other.url(), kLogin, kPassword);
    ASSERT_TRUE(broken.getMultipleDictationsInfoAsync(dictations({{15, "1"}})));
    other.runUntil([&] { return brokenDone.count > 0; });
    // The completion reports success although nothing was gathered, so a caller can't tell this
    // case from the flag. The notes are present and empty.
    EXPECT_FALSE(brokenDone.flag);
    EXPECT_TRUE(broken.getHoldNotes()->isEmpty());
}

TEST(DictationWalks, ReviewPermissionsAreKeyedByNumberAndVersion) {
    Channel c;
    c.server->data().addDictation("15", {{"mtReviewRights", "true"}});
    c.server->data().addDictation("16", {{"mtReviewRights", "false"}});
    // The first request passes and the second is dropped, so the run should hold the rights of
    // dictation 15 and nothing else.
    c.server->faults().add(234, {.times = 1});
    c.server->faults().add(234, {.kind = Fault::Kind::Drop, .times = 1});
    clientlib::clsGetDictPermissions permissions;
    Completion done(permissions.RetrievalComplete);
    EXPECT_FALSE(permissions.getPermissions(dictations({{15, "2"}}))) << "nothing goes before Init";
    EXPECT_FALSE(permissions.MTReviewCollection().has_value());
    permissions.Init(c.url(), kLogin, kPassword);
    ASSERT_TRUE(permissions.getPermissions(dictations({{15, "2"}, {16, "5"}, {16, "6"}})));
    c.runUntil([&] { return done.count > 0; });
    c.settleAndTick();
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(done.flag);
    // The dropped entry is not counted, and the third, version 6 of dictation 16, is never sent.
    // An error answer to a single dictation, by contrast, lets a walk go on.
    EXPECT_EQ(permissions.UtterancesCompleted(), 1) << "the dropped connection ends the run";
    EXPECT_EQ(sent(c, 234).size(), 2);
    // The key joins number and version with a point: dictation 15 in version 2 is 15.2.
    EXPECT_EQ(*permissions.MTReviewCollection(), (QHash<QString, QString>{{"15.2", "true"}}));

    clientlib::clsGetDictPermissions again;
    Completion againDone(again.RetrievalComplete);
    again.Init(c.url(), kLogin, kPassword);
    // The same number and version twice give the same key, 16.5. The second answer is no error and
    // counts as completed: three entries, two keys.
    ASSERT_TRUE(again.getPermissions(dictations({{15, "2"}, {16, "5"}, {16, "5"}})));
    c.runUntil([&] { return againDone.count > 0; });
    EXPECT_FALSE(againDone.flag);
    EXPECT_EQ(again.UtterancesCompleted(), 3);
    EXPECT_EQ(*again.MTReviewCollection(), (QHash<QString, QString>{{"15.2", "true"}, {"16.5", "false"}}));
}
