// The single-answer ends of the server information and profile actions.
#include "RunningAction.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;

// The answer's unpadded parts are joined month first, in 24-hour form with two digits each: Day 7,
// Month 3, Year 2006 and 14, 5, 9 become 03/07/2006 14:05:09. A day of 7 and a month of 3 tell the
// two orders apart.
TEST(ServerInformation, TheServerTimeBecomesTheTemplateDownloadTime) {
    Running r(DBR_REQUEST_TYPE::DBR_TEMPLATEDOWNLOADTIME, {});
    r.request->m_objTemplateDownloadTime_RetrievalComplete(
        false, QString(),
        "<InfoResponse><Day>7</Day><Month>3</Month><Year>2006</Year><Hour>14</Hour><Minute>5</Minute><Second>9</Second>"
        "</InfoResponse>");
    EXPECT_EQ(r.request->GenericRequests()->Item(1)->ResponseStrings()->Item(QStringLiteral("1")), "03/07/2006 14:05:09");
    EXPECT_TRUE(r.timerOn());

    Running bad(DBR_REQUEST_TYPE::DBR_TEMPLATEDOWNLOADTIME, {});
    // Emptied so that the count of exactly one prompt below covers this call alone.
    bad.f.test.prompts().clear();
    bad.request->m_objTemplateDownloadTime_RetrievalComplete(false, QString(), "<Other/>");
    const auto generic = bad.request->GenericRequests()->Item(1);
    // An answer without the time leaves no response string behind, so a client reading the generic
    // request finds the error text and no half-made time.
    EXPECT_EQ(generic->ResponseStrings()->Count(), 0);
    EXPECT_EQ(generic->ErrorMessages()->Item(1), "Could not load XML document from request 9");
    ASSERT_EQ(bad.f.test.prompts().shown().size(), 1u);
    EXPECT_TRUE(bad.f.test.prompts().shown()[0].text.contains("Error parsing time from request 009."));
    EXPECT_TRUE(bad.timerOn());
}

// With the error flag set and kTimeOut as its text, the failure counts as one on the wire.
// ActionsRemaining shows what became of it: 1 means the action was given up and only the next one
// is left, 2 means it is still on the list and will run again.
TEST(ServerInformation, FailuresOnTheWireAreRetriedAsEachActionSays) {
    {
        // The metrics are not asked for again.
        Running r(DBR_REQUEST_TYPE::DBR_GETTRANSCRIPTIONMETRICS, {});
        r.request->m_objTranscriptionMetrics_RetrievalComplete(true, kTimeOut, QString());
        EXPECT_EQ(r.request->GenericRequests()->Item(1)->ErrorMessages()->Item(1), kTimeOut);
        EXPECT_EQ(r.request->ActionsRemaining(), 1);
    }
    {
        Running r(DBR_REQUEST_TYPE::DBR_TEMPLATEDOWNLOADTIME, {});
        r.request->m_objTemplateDownloadTime_RetrievalComplete(true, kTimeOut, QString());
        EXPECT_EQ(r.request->ActionsRemaining(), 2);
    }
    Running r(DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS, {});
    r.request->m_objGetOptions_RetrievalComplete(true, kTimeOut, QString());
    EXPECT_EQ(r.request->ActionsRemaining(), 2);
}

// An error text other than the time-out is the server's own answer, so it is not retried: the text
// goes to the request as a whole, the action is counted off, and the timer is on for the one left.
TEST(ServerInformation, AProfileErrorIsTheRequestsAndTheNextActionStillRuns) {
    Running r(DBR_REQUEST_TYPE::DBR_SENDOPTIONS, {});
    r.request->m_objSendOptions_RetrievalComplete(true, QStringLiteral("Profile locked"), QString());
    EXPECT_EQ(r.request->GlobalErrorMessage(), "Profile locked");
    EXPECT_EQ(r.request->ActionsRemaining(), 1);
    EXPECT_TRUE(r.timerOn());

    // The false leaves no generic request free for the answer; the profile then has nowhere to go,
    // and the request's global error says so.
    Running none(DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS, {}, false);
    none.request->m_objGetOptions_RetrievalComplete(false, QString(), "<Profile/>");
    EXPECT_EQ(none.request->GlobalErrorMessage(), "No free GenericRequest objects on return from GetOptions request.");
}

TEST(ServerInformation, TheApplicationFeaturesGoToTheirFile) {
    Running r(DBR_REQUEST_TYPE::DBR_GETAPPFEATURES, {});
    auto& c = *r.request->ConnectionInfo();
    c.SetInstitutionID(QStringLiteral("A1"));
    c.SetCurrentLocationID(12);
    c.SetRealm(QStringLiteral("R"));
    r.request->m_objAppFeatures_RetrievalComplete(false, QString(), "<InfoResponse><Feature>QA</Feature></InfoResponse>");
    // Institution, location and realm of the connection make up the name: A1, 12 and R give
    // AppConsoleFeatures_A1_12_R.xml.
    QFile file(r.f.test.folder().path() + QStringLiteral("/AppConsoleFeatures_A1_12_R.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The answer carried no XML declaration; the written file has one.
    EXPECT_TRUE(text.startsWith("<?xml"));
    EXPECT_TRUE(text.contains("<Feature>QA</Feature>"));
    // The features are handed over by the file alone; nothing is copied to the response strings.
    EXPECT_EQ(r.request->GenericRequests()->Item(1)->ResponseStrings()->Count(), 0);
    EXPECT_TRUE(r.timerOn());

    // An institution named by the server never leads out of the folder.
    Running other(DBR_REQUEST_TYPE::DBR_GETAPPFEATURES, {});
    other.request->ConnectionInfo()->SetInstitutionID(QStringLiteral("../../x"));
    other.request->m_objAppFeatures_RetrievalComplete(false, QString(), "<InfoResponse/>");
    EXPECT_FALSE(QFile::exists(other.f.test.folder().path() + QStringLiteral("/../../x_0_.xml")));
    EXPECT_TRUE(other.timerOn());
}

}  // namespace
}  // namespace ReqServer
