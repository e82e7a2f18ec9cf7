// The login, server-information and profile requests against the servlet: each body field by
// field, the result of each operation in its class's sense, and one completion event.
#include "ChannelFixture.h"

#include "clientlib/requests/LoginRequests.h"
#include "clientlib/requests/ProfileRequests.h"
#include "clientlib/requests/ReleaseRequests.h"
#include "clientlib/requests/ServerInfoRequests.h"
#include "clientlib/requests/sourceController.h"

#include "platform/http/async/TransferControl.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::Fields;
using clientlib::testing::kOdd;
using clientlib::testing::kPassword;
using devserver::Fault;

namespace {

// One request object under test: how to start it, what its result means, how to read it.
struct Case {
    // Printed with each failed check, since one loop runs every case and the line number alone
    // would not tell them apart.
    const char* name;
    std::function<void(Channel&)> init;  // empty: the object is left uninitialised
    // Called twice for each object, once before init and once after, and so must not depend on
    // init having run.
    std::function<bool()> start;
    bool handedOverResult;  // the result that means "handed to the form"
    // Compared in order, so a field that moves fails the case just as a wrong value does.
    Fields expected;
    std::function<QString()> response, error;
    // Points at the counter inside the Probe, so the loop sees the current number of events and
    // not a copy from when the table was built.
    int* events;
};

// Joins a request object with a count of its completions and the flag of the latest one. The event
// is chosen through a function because the classes do not all give it the same name. The handler
// captures this, so a Probe has to stay where it was built.
template <class T>
struct Probe {
    T object;
    int events = 0;
    // Starts as true, so finding false later proves that an event came and reported no error. A
    // check for true needs the event count beside it.
    bool lastFlag = true;
    // Declared after the object and therefore destroyed before it, which ends the subscription
    // while the event still exists.
    com::Subscription sub;
    explicit Probe(com::Event<bool&>& (*event)(T&)) {
        sub = event(object).subscribe([this](bool& flag) {
            ++events;
            lastFlag = flag;
        });
    }
};

// Serves every class whose event is called RetrievalComplete; the type is deduced from the pointer
// type that Probe's constructor expects.
com::Event<bool&>& retrieval(auto& o) { return o.RetrievalComplete; }

}  // namespace

TEST(ServerRequests, EachBodyArrivesFieldByFieldAndCompletesOnce) {
    Channel c;
    c.server->data().addUser(kOdd, kPassword);  // a login the body must carry as one value

    // The probes stand before the table because its closures and counter pointers refer to them.
    Probe<clientlib::infoRetriever> info(retrieval);
    Probe<clientlib::servletPinger> ping(retrieval);
    Probe<clientlib::clsDownloadTime> time(retrieval);
    Probe<clientlib::clsSecureLogin> login(retrieval);
    Probe<clientlib::clsRequestCert> cert(retrieval);
    Probe<clientlib::clsGetOptions> getOptions(retrieval);
    Probe<clientlib::clsSendOptions> sendOptions(retrieval);
    // This class calls its event ResponseComplete, so it needs its own selector. The plus sign
    // turns the lambda, which captures nothing, into the plain function pointer that Probe takes.
    Probe<clientlib::clsGetCurRelInfo> release(+[](clientlib::clsGetCurRelInfo& o) -> com::Event<bool&>& {
        return o.ResponseComplete;
    });
    Probe<clientlib::clsAppFeatures> features(retrieval);
    Probe<clientlib::clsMetrics> metrics(retrieval);
    // Has markup, quotes, &, =, % and a letter outside ASCII, all of which must survive the trip
    // to the server and back.
    const QString profile = QStringLiteral("<Options><a note=\"a&b=c\">50% \u00e9</a></Options>");

    // The order of the cases matters: the profile is stored before it is fetched, with the same
    // login and location, and the comparison after the loop relies on that.
    const Case cases[] = {
        {"institution information", [&](Channel& c) { info.object.Init(c.server->informationUrl(), kOdd, kLogin, kPassword); },
         [&] { return info.object.getWorkAsync(); }, true,
         {{"request", "1"}, {"institutionAlias", kOdd}, {"appVersion", "1"}},
         [&] { return info.object.getXMLResponse(); }, [&] { return info.object.getErrorMessage(); }, &info.events},
        {"ping", [&](Channel& c) { ping.object.Init(c.url(), kLogin, kPassword); },
         [&] { return ping.object.pingServlet(); }, true, {{"request", "2"}},
         [&] { return ping.object.getXMLResponse(); }, [&] { return ping.object.getErrorMessage(); }, &ping.events},
        {"server time", [&](Channel& c) { time.object.Init(c.url(), kLogin, kPassword); },
         [&] { return time.object.GetTime(); }, true, {{"request", "009"}},
         [&] { return time.object.xmlResponse(); }, [&] { return time.object.errorMessage(); }, &time.events},
        {"secure login", [&](Channel& c) { login.object.Init(c.url(), kLogin, kPassword); },
         [&] { return login.object.pingServlet("120318261015"); }, true,
         {{"request", "12"}, {"certificate", "120318261015"}, {"application", "Quillon"}},
         [&] { return login.object.getXMLResponse(); }, [&] { return login.object.getErrorMessage(); }, &login.events},
        {"certificate request", [&](Channel& c) { cert.object.Init(c.url(), kLogin, kPassword, "12"); },
         [&] { return cert.object.SendRequest("120318261015", "Ann", "O'Neil-Smith", kOdd); }, false,
         {{"request", "13"}, {"application", "Quillon"}, {"certificate", "120318261015"}, {"firstName", "Ann"},
          {"lastName", "O'Neil-Smith"}, {"reason", kOdd}, {"emailAddress", ""}},
         [&] { return cert.object.xmlResponse(); }, [&] { return cert.object.errorMessage(); }, &cert.events},
        {"store the profile", [&](Channel& c) { sendOptions.object.Init(c.url(), kOdd, kPassword, "12"); },
         [&] { return sendOptions.object.SendOptions(profile); }, false,
         {{"request", "215"}, {"locationID", "12"}, {"transcriptionistLogin", kOdd}, {"profileData", profile}},
         [&] { return sendOptions.object.xmlResponse(); }, [&] { return sendOptions.object.errorMessage(); },
         &sendOptions.events},
        {"fetch the profile", [&](Channel& c) { getOptions.object.Init(c.url(), kOdd, kPassword, "12"); },
         [&] { return getOptions.object.GetOptions(); }, false,
         {{"request", "214"}, {"locationID", "12"}, {"transcriptionistLogin", kOdd}},
         [&] { return getOptions.object.xmlResponse(); }, [&] { return getOptions.object.errorMessage(); },
         &getOptions.events},
        {"release information", [&](Channel& c) { release.object.Init(c.url(), kOdd, kPassword); },
         [&] { return release.object.GetCurRelInfo(kOdd, "10", "", "7"); }, false,
         {{"request", "4"}, {"application", kOdd}, {"majorVersion", "10"}, {"minorVersion", ""}, {"patchNumber", "7"},
          {"transcriptionistLogin", kOdd}},
         [&] { return release.object.xmlResponse(); }, [&] { return release.object.errorMessage(); }, &release.events},
        {"application features", [&](Channel& c) { features.object.Init(c.url(), kLogin, kPassword); },
         [&] { return features.object.GetFeatureSettings(); }, false, {{"request", "415"}},
         [&] { return features.object.xmlResponse(); }, [&] { return features.object.errorMessage(); },
         &features.events},
        {"transcription metrics", [&](Channel& c) { metrics.object.InitMetrics(c.url(), kOdd, kPassword, "12", -1); },
         [&] { return metrics.object.GetMetrics("01/01/2024", "01/31/2024"); }, false,
         {{"request", "210"}, {"locationID", "12"}, {"transcriptionistLogin", kOdd}, {"startDate", "01/01/2024"},
          {"endDate", "01/31/2024"}, {"useCustomDateFormatting", "Y"}, {"mode", "-1"}},
         [&] { return metrics.object.xmlResponse(); }, [&] { return metrics.object.errorMessage(); }, &metrics.events},
    };

    for (const Case& k : cases) {
        // Before Init nothing is sent and no event will come.
        const qsizetype before = c.received();
        // The classes disagree on what a result means. For the ping, true means handed over, so
        // false is expected before Init; for the certificate request it is the other way round.
        EXPECT_EQ(k.start(), !k.handedOverResult) << k.name;
        // Gives a stray request or a late event the time to show itself before the counts are
        // checked.
        c.settleAndTick();
        EXPECT_EQ(c.received(), before) << k.name;
        EXPECT_EQ(*k.events, 0) << k.name;

        k.init(c);
        EXPECT_EQ(k.start(), k.handedOverResult) << k.name;
        c.settleAndTick();
        EXPECT_EQ(c.last().fields, k.expected) << k.name;
        // The count covers both starts, so 1 means that the refused one raised nothing and the
        // accepted one completed a single time.
        EXPECT_EQ(*k.events, 1) << k.name;
        EXPECT_TRUE(k.error().isEmpty()) << k.name;
        EXPECT_FALSE(k.response().isEmpty()) << k.name;
    }
    // The flag is raised for an error, so these must have dropped from their initial true to
    // false.
    EXPECT_FALSE(info.lastFlag || time.lastFlag || cert.lastFlag || metrics.lastFlag);
    EXPECT_TRUE(getOptions.object.xmlResponse() == profile) << "the stored profile comes back as it was sent";
    EXPECT_TRUE(time.object.xmlResponse().contains("<Year>"));
    EXPECT_TRUE(login.object.getXMLResponse().contains("<status>"));
    // The certificate must be missing from the detailed log as well as from the summary, so both
    // are searched.
    EXPECT_FALSE(c.summaryLog().contains("120318261015")) << "the login certificate is never logged";
    EXPECT_FALSE(c.detailLog().contains("120318261015"));
}

TEST(ServerRequests, ErrorsCompleteWithTheirTextsAndTheFlag) {
    Channel c;
    // Faults are tied to request numbers, so each object below meets its own kind of failure: 214
    // a refusal with a message, 4 and 415 a dropped connection, and 2 a rejected login.
    c.server->faults().add(214, {.kind = Fault::Kind::Status, .message = "No profile & no luck"});
    c.server->faults().add(4, {.kind = Fault::Kind::Drop});
    c.server->faults().add(415, {.kind = Fault::Kind::Drop});
    c.server->faults().add(2, {.kind = Fault::Kind::Unauthorized});

    Probe<clientlib::clsGetOptions> options(retrieval);
    options.object.Init(c.url(), kLogin, kPassword, "3");
    EXPECT_FALSE(options.object.GetOptions());
    c.settleAndTick();
    EXPECT_EQ(options.events, 1);
    EXPECT_TRUE(options.lastFlag);
    // The doubled full stop belongs to the expected text. The server's words follow after two
    // spaces, with their & intact.
    EXPECT_EQ(options.object.errorMessage(), "Error retrieving options profile..  No profile & no luck");
    // A failed request leaves no response text, so a caller cannot take the error for a profile.
    EXPECT_TRUE(options.object.xmlResponse().isEmpty());

    // A prefix without a full stop gives the bare communications text; one with it leads it.
    Probe<clientlib::clsGetCurRelInfo> release(+[](clientlib::clsGetCurRelInfo& o) -> com::Event<bool&>& {
        return o.ResponseComplete;
    });
    release.object.Init(c.url(), kLogin, kPassword);
    release.object.GetCurRelInfo("A", "10", "2", "7");
    c.settleAndTick();
    // This is the case without a full stop in the prefix: nothing of the class's own wording is
    // left.
    EXPECT_EQ(release.object.errorMessage(), "network communications error");
    Probe<clientlib::clsAppFeatures> features(retrieval);
    features.object.Init(c.url(), kLogin, kPassword);
    features.object.GetFeatureSettings();
    c.settleAndTick();
    EXPECT_EQ(features.object.errorMessage(),
              "Error retrieving number of reviewed dictations.  network communications error");
    EXPECT_EQ(features.events, 1);

    Probe<clientlib::servletPinger> ping(retrieval);
    ping.object.Init(c.url(), kLogin, kPassword);
    // True means handed over here, so the rejected login shows only later, through the event and
    // its flag.
    EXPECT_TRUE(ping.object.pingServlet());
    c.settleAndTick();
    EXPECT_TRUE(ping.lastFlag);
    // A rejected login gets this fixed advice in place of a prefix and a server message.
    EXPECT_EQ(ping.object.getErrorMessage(), "Quillon is unable to login with this user/password combination.  "
                                             "Please make sure your caps-lock key is not turned on.");

    // The flag follows the stored text, not the event: an empty error text completes without one.
    Probe<clientlib::clsMetrics> metrics(retrieval);
    metrics.object.Init(c.url(), kLogin, kPassword, "3");
    // Holds the server's answer back for two seconds, so that the event fired by hand below comes
    // first.
    c.server->faults().add(210, {.delayMs = 2000});
    EXPECT_FALSE(metrics.object.GetMetrics("", ""));
    // The event takes its text by reference, so it needs a named variable.
    QString empty;
    // Raised on the form itself, as if the form had reported an error without words. The object
    // completes, and with no text stored the flag stays false.
    c.form().RequestError.fire(empty);
    EXPECT_EQ(metrics.events, 1);
    EXPECT_FALSE(metrics.lastFlag);
    c.settleAndTick();
    // The real answer has arrived by now, but the object no longer listens to the form, so the
    // count does not move.
    EXPECT_EQ(metrics.events, 1) << "the object let the form go with its completion";
    // The case table above started this class through InitMetrics with -1, and that was the mode
    // sent; plain Init takes no mode.
    EXPECT_EQ(c.last().field("mode"), "0") << "Init alone leaves mode 0";
}

// An error document under status 200 is a refusal as under any other status: the
// institution's information and the options profile complete with the server's words and
// the flag, so no caller reads the document as the answer it asked for.
TEST(ServerRequests, AnErrorDocumentUnderASuccessStatusCompletesAsAnError) {
    Channel c;
    // The status is given as 200, so the object can tell the refusal only by the document in the
    // body.
    c.server->faults().add(1, {.kind = Fault::Kind::Status, .status = 200, .message = "No such location"});
    c.server->faults().add(214, {.kind = Fault::Kind::Status, .status = 200, .message = "No profile"});

    Probe<clientlib::infoRetriever> info(retrieval);
    info.object.Init(c.url(), "demo", kLogin, kPassword);
    EXPECT_TRUE(info.object.getWorkAsync());
    c.settleAndTick();
    EXPECT_EQ(info.events, 1);
    EXPECT_TRUE(info.lastFlag);
    // Only the end is compared: the joining full stop, the two spaces and the server's words. The
    // class's prefix is left open.
    EXPECT_TRUE(info.object.getErrorMessage().endsWith(".  No such location")) << info.object.getErrorMessage().toStdString();

    Probe<clientlib::clsGetOptions> options(retrieval);
    options.object.Init(c.url(), kLogin, kPassword, "3");
    EXPECT_FALSE(options.object.GetOptions());
    c.settleAndTick();
    EXPECT_EQ(options.events, 1);
    EXPECT_TRUE(options.lastFlag);
    // The same text form as for a refusal with an error status, so callers need no separate
    // handling.
    EXPECT_EQ(options.object.errorMessage(), "Error retrieving options profile..  No profile");
}

TEST(ServerRequests, AHandlerFindsTheFormFreeForItsNextRequest) {
    Channel c;
    clientlib::clsGetOptions first;
    clientlib::clsDownloadTime second;
    int firstEvents = 0, secondEvents = 0;
    // The second object is made ready beforehand, because it is started from inside the first
    // one's completion.
    second.Init(c.url(), kLogin, kPassword);
    first.Init(c.url(), kLogin, kPassword, "3");
    com::Subscription a = first.RetrievalComplete.subscribe([&](bool&) {
        ++firstEvents;
        // Runs while the first object's event is still being delivered. It succeeds only if the
        // first has already let go of the form by then; otherwise the second answer would reach
        // the first object and raise its count to 2.
        EXPECT_TRUE(second.GetTime());
    });
    com::Subscription b = second.RetrievalComplete.subscribe([&](bool&) { ++secondEvents; });
    first.GetOptions();
    // Two rounds, one for each request, since the second is sent only when the first has
    // completed.
    c.settle();
    c.settle();
    EXPECT_EQ(firstEvents, 1) << "the second answer is not the first object's";
    EXPECT_EQ(secondEvents, 1);
    // Confirms that the nested request really reached the servlet after the profile request.
    EXPECT_EQ(c.last().field("request"), "009");
}

