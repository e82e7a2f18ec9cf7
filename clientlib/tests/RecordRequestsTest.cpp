// The single requests about dictation records and the QA review against the servlet: each
// body field by field with every value encoded once, each operation's result in its class's
// sense, one completion event, and the deprecated update that refuses every call.
#include "ChannelFixture.h"

#include "clientlib/requests/QAReviewRequests.h"
#include "clientlib/requests/RecordRequests.h"

#include "shared/trace/modAppTrace.h"

#include <gtest/gtest.h>
#include <functional>

using clientlib::testing::Channel;
using clientlib::testing::Completion;
using clientlib::testing::kLogin;
using clientlib::testing::Fields;
using clientlib::testing::kOdd;
using clientlib::testing::kPassword;

namespace {

struct Case {
    const char* name;
    std::function<void()> init;
    std::function<bool()> start;
    bool sentResult;  // the result that means "handed to the form"
    Fields expected;
    Completion& done;
};

}  // namespace

TEST(RecordRequests, EachBodyArrivesFieldByFieldAndCompletesOnce) {
    using namespace clientlib;
    Channel c;
    c.form().PrepareUseCustomDateFormat(false);
    c.server->data().addUser(kOdd, kPassword);
    const QString url = c.url();
    const QString version = [&] {
        trace::ContextScope scope(c.library());
        return modAppTrace::Version();
    }();

    clsPatientSearch patient;
    clsHL7Search hl7;
    clsOnlineSearch online;
    clsDictationProps search, properties;
    clsUpdateField field;
    clsUpdateDictFields header;
    clsSplitDictation split;
    clsLinkDictation link;
    clsUttCloner cloner;
    clsCreateDictation create;
    clsGatewaySender gateway, gatewayAll;
    clsQAScore score, scoreNoted;
    clsRemoveQAReview removal;
    clsNumReviews reviews;
    clsAvgQAGrade average;
    clsQAGradeCriteria criteria;
    clsRDRTranscriptionists transcriptionists;
    clsRDRReviewers reviewers;
    Completion patientDone(patient.RetrievalComplete), hl7Done(hl7.RetrievalComplete), onlineDone(online.RetrievalComplete),
        searchDone(search.RetrievalComplete), propertiesDone(properties.RetrievalComplete),
        fieldDone(field.UpdateComplete), headerDone(header.RetrievalComplete), splitDone(split.ResponseComplete),
        linkDone(link.RetrievalComplete), clonerDone(cloner.CloneComplete), createDone(create.RetrievalComplete),
        gatewayDone(gateway.SendComplete), gatewayAllDone(gatewayAll.SendComplete), scoreDone(score.RetrievalComplete),
        scoreNotedDone(scoreNoted.RetrievalComplete), removalDone(removal.RequestComplete),
        reviewsDone(reviews.RetrievalComplete), averageDone(average.RetrievalComplete),
        criteriaDone(criteria.RetrievalComplete), transcriptionistsDone(transcriptionists.RetrievalComplete),
        reviewersDone(reviewers.RetrievalComplete);
    rt::VbArray<QString> ids(1, 2);
    ids(1) = QStringLiteral("12");
    ids(2) = kOdd;
    rt::VbArray<WORKSTATUS_CLONE_ID> statuses(1, 2);
    statuses(1) = WORKSTATUS_CLONE_ID::READY_FOR_EDIT;
    statuses(2) = WORKSTATUS_CLONE_ID::READY_FOR_NORMLINE;
    const QString list = QStringLiteral("<DocumentIdentifierList><DocumentIdentifier><utteranceID>12</utteranceID>"
                                        "</DocumentIdentifier></DocumentIdentifierList>");

    const Case cases[] = {
        {"patient search", [&] { patient.Init(url, kLogin, kPassword); }, [&] { return patient.GetPatientInfo(kOdd, "", "V 1"); },
         false, {{"request", "417"}, {"patientLastName", kOdd}, {"medicalRecordNumber", ""}, {"visitCode", "V 1"}}, patientDone},
        {"HL7 search", [&] { hl7.Init(url, kLogin, kPassword); }, [&] { return hl7.Search("3", "&mrn=a%26b"); }, false,
         {{"request", "211"}, {"locationID", "3"}, {"mrn", "a&b"}, {"useCustomDateFormatting", "N"}}, hl7Done},
        {"on-line search", [&] { online.Init(url, kLogin, kPassword, "12"); }, [&] { return online.GetSearchValues("name=a%26b"); },
         false, {{"request", "221"}, {"utteranceID", "12"}, {"name", "a&b"}, {"useCustomDateFormatting", "N"}}, onlineDone},
        {"dictation search", [&] { search.Init(url, kLogin, kPassword); }, [&] { return search.Search("&speakerCode=7"); }, false,
         {{"request", "421"}, {"speakerCode", "7"}, {"useCustomDateFormatting", "N"}}, searchDone},
        {"dictation properties", [&] { properties.Init(url, kLogin, kPassword); }, [&] { return properties.GetProperties(kOdd); },
         false,
         {{"request", "421"}, {"utteranceID", kOdd}, {"confirmationNumber", ""}, {"patientLastName", ""},
          {"medicalRecordNumber", ""}, {"visitCode", ""}, {"speakerLastName", ""}, {"speakerCode", ""}, {"fromMM", ""},
          {"fromDD", ""}, {"fromYYYY", ""}, {"toMM", ""}, {"toDD", ""}, {"toYYYY", ""}, {"statusDescription", ""},
          {"useCustomDateFormatting", "N"}},
         propertiesDone},
        {"field update", [&] { field.Init(url, kLogin, kPassword); },
         [&] { return field.UpdateField("3", "12", kOdd, kOdd, "Unsuccessfully attempted a change."); }, false,
         {{"request", "208"}, {"locationID", "3"}, {"utteranceID", "12"}, {"type", kOdd}, {"value", kOdd}}, fieldDone},
        {"header update", [&] { header.Init(url, kLogin, kPassword, "12"); }, [&] { return header.UpdateDictFields(kOdd); }, false,
         {{"request", "222"}, {"utteranceID", "12"}, {"data", kOdd}, {"useCustomDateFormatting", "N"}}, headerDone},
        {"split", [&] { split.Init(url, kOdd, kPassword, "3", "HOST-1"); }, [&] { return split.SplitDictation("12", "0", "750"); },
         false,
         {{"request", "212"}, {"locationID", "3"}, {"clientMachine", "HOST-1"}, {"transcriptionistLogin", kOdd},
          {"utteranceID", "12"}, {"audioStart", "0"}, {"audioEnd", "750"}},
         splitDone},
        {"link", [&] { link.Init(url, kLogin, kPassword, "3"); }, [&] { return link.Link("12", kOdd); }, false,
         {{"request", "223"}, {"utteranceID", "12"}, {"parentID", kOdd}}, linkDone},
        {"clone", [&] { cloner.Init(url, kLogin, kPassword, "3"); }, [&] { return cloner.Clone(ids, statuses, 5); }, false,
         {{"request", "204"}, {"locationID", "3"}, {"utteranceCount", "5"}, {"utteranceID", "12"}, {"workStatusID", "3"},
          {"utteranceID", kOdd}, {"workStatusID", "8"}},
         clonerDone},
        {"new dictation", [&] { create.Init(url, kOdd, kPassword, "3"); create.SetMachineID("HOST 1"); },
         [&] { return create.CreateAudio(); }, false,
         {{"request", "220"}, {"transcriptionistLogin", kOdd}, {"clientMachine", "HOST 1"}, {"useCustomDateFormatting", "N"}},
         createDone},
        {"gateway", [&] { gateway.Init(url, kLogin, kPassword); }, [&] { return gateway.Send("3", "12", "7", "", kOdd); }, false,
         {{"request", "413"}, {"locationID", "3"}, {"utteranceID", "12"}, {"clientTypeID", "7"}, {"doDistribute", kOdd}},
         gatewayDone},
        {"gateway with a target", [&] { gatewayAll.Init(url, kLogin, kPassword); },
         [&] { return gatewayAll.Send("3", "12", "7", kOdd, "Y"); }, false,
         {{"request", "413"}, {"locationID", "3"}, {"utteranceID", "12"}, {"clientTypeID", "7"}, {"target", kOdd},
          {"doDistribute", "Y"}},
         gatewayAllDone},
        {"score without a note", [&] { score.Init(url, kLogin, kPassword, "3"); }, [&] { return score.SendScore(kOdd, "12", "95"); },
         true, {{"request", "224"}, {"transcriptionistLogin", kOdd}, {"utteranceID", "12"}, {"reviewScore", "95"}}, scoreDone},
        {"score with a note", [&] { scoreNoted.Init(url, kLogin, kPassword, "3"); },
         [&] { return scoreNoted.SendScore("mt2", "12", "95", kOdd); }, true,
         {{"request", "224"}, {"transcriptionistLogin", "mt2"}, {"utteranceID", "12"}, {"reviewScore", "95"}, {"reviewNote", kOdd}},
         scoreNotedDone},
        {"review removal", [&] { removal.Init(url, kLogin, kPassword, "3"); }, [&] { return removal.RemoveReview("12", "4"); },
         true, {{"request", "464"}, {"utteranceID", "12"}, {"reviewStatusID", "4"}}, removalDone},
        {"reviewed count", [&] { reviews.Init(url, kOdd, kPassword); }, [&] { return reviews.GetNumReviewed(); }, false,
         {{"request", "227"}, {"transcriptionistLogin", kOdd}, {"version", version}}, reviewsDone},
        {"average score", [&] { average.Init(url, kLogin, kPassword); }, [&] { return average.GetAverageScore(list); }, true,
         {{"request", "228"}, {"xmlUtteranceList", list}}, averageDone},
        {"grading criteria", [&] { criteria.Init(url, kLogin, kPassword); }, [&] { return criteria.GetQAGradingCriteria(); },
         false, {{"request", "494"}}, criteriaDone},
        {"review-mode transcriptionists", [&] { transcriptionists.Init(url, kLogin, kPassword); },
         [&] { return transcriptionists.GetRDRTranscriptionists(); }, false, {{"request", "229"}}, transcriptionistsDone},
        {"review-mode reviewers", [&] { reviewers.Init(url, kLogin, kPassword); }, [&] { return reviewers.GetRDRReviewers(); },
         false, {{"request", "229"}, {"mtListType", "reviewer"}}, reviewersDone},
    };
    // The servlet refuses the first distribution, so its error text shows the class's prefix.
    c.server->faults().add(413, {.kind = devserver::Fault::Kind::Status, .message = "Gateway unavailable", .times = 1});
    for (const Case& k : cases) {
        const qsizetype before = c.received();
        // The clone sends with whatever Init stored, so it is only started once.
        if (std::string(k.name) != "clone") {
            EXPECT_EQ(k.start(), !k.sentResult) << k.name << ": nothing goes before Init";
            c.settleAndTick();
            EXPECT_EQ(c.received(), before) << k.name;
        }
        k.init();
        EXPECT_EQ(k.start(), k.sentResult) << k.name;
        c.runUntil([&] { return k.done.done(); });
        EXPECT_EQ(k.done.count, 1) << k.name;
        EXPECT_EQ(c.received(), before + 1) << k.name;
        EXPECT_EQ(c.last().fields, k.expected) << k.name;
    }
    EXPECT_TRUE(field.errorMessage().startsWith("Error occurred while attempting a change.")) << qPrintable(field.errorMessage());
    EXPECT_TRUE(gateway.errorMessage().startsWith("Error sending dictation 12 to gateway.")) << qPrintable(gateway.errorMessage());
}

// The developer's switch of LabTest.ini holds the header update on a box until it is closed;
// without the switch no box comes.
TEST(RecordRequests, TheLabTestSwitchAsksBeforeTheHeaderUpdateGoes) {
    using namespace clientlib;
    Channel c;
    c.library().appTrace().appPath = c.temp.path();
    clsUpdateDictFields header;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        c.temp.write("LabTest.ini", on ? "[UpdateDictFields]\r\ndelayRequest222= True \r\n" : "[UpdateDictFields]\r\n");
        c.prompts.clear();
        const qsizetype before = c.received();
        header.Init(c.url(), kLogin, kPassword, "12");
        EXPECT_FALSE(header.UpdateDictFields("<dictation/>"));
        ASSERT_EQ(c.prompts.shown().size(), on ? 1u : 0u);
        if (on) {
            EXPECT_EQ(c.prompts.shown()[0].text, "Confirm sending Request 222");
        }
        c.settle();
        EXPECT_EQ(c.received(), before + 1);
        EXPECT_EQ(c.last().requestNumber, 222);
    }
}

TEST(RecordRequests, RefusalsSendNothing) {
    using namespace clientlib;
    Channel c;
    clsPatientSearch patient;
    patient.Init(c.url(), kLogin, kPassword);
    EXPECT_TRUE(patient.GetPatientInfo("", "", "")) << "nothing to look for";

    // Arrays that do not match fail the clone at once instead of leaving its caller waiting.
    clsUttCloner cloner;
    Completion done(cloner.CloneComplete);
    cloner.Init(c.url(), kLogin, kPassword, "3");
    rt::VbArray<QString> ids(0, 1);
    rt::VbArray<WORKSTATUS_CLONE_ID> statuses(0, 0);
    EXPECT_TRUE(cloner.Clone(ids, statuses, 2));
    c.settleAndTick();
    EXPECT_EQ(done.count, 0);
    EXPECT_EQ(c.received(), 0);

    clsDictationUpdate update;
    try {
        update.Init(c.url(), kLogin, kPassword);
        ADD_FAILURE() << "the deprecated update accepted Init";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), "clsDictationUpdate is depricated! Don't use it!");
    }
}
