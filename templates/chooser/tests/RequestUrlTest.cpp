/*
 * Checks how clsTemplateChooser builds addresses and the login header, with no window or browser
 * involved. The setters encode and store their values, ConstructURL joins what is stored onto
 * TemplateURL, AddressToOpen adds the time zone, and HeadersFor decides whether credentials go
 * along. The tests therefore set the values first and call ConstructURL again after each change.
 */
#include "templates/chooser/clsTemplateChooser.h"

#include "platform/win/Machine.h"

#include <gtest/gtest.h>

using templates::clsTemplateChooser;

namespace {
const QString base = "https://templates.example.test/NorvaneRealTime/QNNormals.jsp";
}

TEST(RequestUrl, BuildsTheQueryInItsOrder) {
    clsTemplateChooser chooser;
    chooser.TemplateURL = base;
    chooser.setBusinessEntity("BE1");
    chooser.setSpeaker("471");
    chooser.setWorkType("23");
    chooser.setBusinessEntityDisplay("North Clinic");
    chooser.setSpeakerDisplay("Speaker 12");
    chooser.setWorkTypeDisplay("Op Note");
    chooser.setLastDownload("3/5/2026 14:07:09");
    chooser.ConstructURL();
    EXPECT_EQ(chooser.ConstructedURL(),
              base + "?businessEntityID=BE1&speakerID=471&workTypeID=23&businessEntity=North+Clinic&speaker=Speaker+12"
                     "&workType=Op+Note&lastDownload=3%2F5%2F2026+14%3A07%3A09");

    // A new base starts again; nothing of the last build carries over.
    chooser.TemplateURL = "http://other.test/QNNormals.jsp";
    chooser.ConstructURL();
    EXPECT_TRUE(chooser.ConstructedURL().startsWith("http://other.test/QNNormals.jsp?businessEntityID=BE1&"));
}

TEST(RequestUrl, EveryValueIsEncodedInFull) {
    clsTemplateChooser chooser;
    // A space becomes a plus, so a real plus has to become %2B or the two could not be told apart;
    // the percent sign needs %25 likewise. Letters outside ASCII go out as UTF-8 bytes, so the one
    // in the last case makes two escapes, %C3%BC.
    const struct {
        QString given, stored;
    } cases[] = {
        {"", ""},
        {"a b", "a+b"},
        {"a+b&c", "a%2Bb%26c"},
        {"100%", "100%25"},
        {"x#y=z'\"\\", "x%23y%3Dz%27%22%5C"},
        {QString::fromUtf8("M\u00fcller"), "M%C3%BCller"},
    };
    for (const auto& c : cases) {
        chooser.setSpeaker(c.given);
        chooser.setWorkType(c.given);
        chooser.setOrderDescription(c.given);
        EXPECT_EQ(chooser.Speaker(), c.stored) << c.given.toStdString();
        EXPECT_EQ(chooser.WorkType(), c.stored) << c.given.toStdString();
        EXPECT_EQ(chooser.OrderDescription(), c.stored) << c.given.toStdString();
    }
}

TEST(RequestUrl, TheWorkTypeCodeDecidesTheDisplayPair) {
    clsTemplateChooser chooser;
    chooser.TemplateURL = base;
    chooser.setWorkTypeDisplay("Op Note");
    chooser.ConstructURL();
    // A display name without its code adds nothing; below, a code without a display name still
    // brings an empty workType.
    EXPECT_EQ(chooser.ConstructedURL(), base);
    chooser.setWorkTypeDisplay("");
    chooser.setWorkType("23");
    chooser.ConstructURL();
    EXPECT_EQ(chooser.ConstructedURL(), base + "?workTypeID=23&workType=");
}

TEST(RequestUrl, ABadLastDownloadKeepsTheValueBefore) {
    win::DebugOutputCapture debug;
    clsTemplateChooser chooser;
    chooser.setLastDownload("3/5/2026 14:07:09");
    // The setter leaves the stored value alone on text that is no date, and on empty text, so the
    // first date survives both calls.
    chooser.setLastDownload("yesterday");
    chooser.setLastDownload("");
    EXPECT_EQ(chooser.LastDownload(), "3%2F5%2F2026+14%3A07%3A09");
    EXPECT_TRUE(debug.lines().contains("yesterday is not a valid date "));
}

TEST(RequestUrl, TheLoginAddressHasTheRedirectAndNoTimeZone) {
    clsTemplateChooser chooser;
    chooser.TemplateURL = base;
    EXPECT_EQ(chooser.AddressToOpen(chooser.LoginURL()),
              "https://templates.example.test/NorvaneRealTime/QNLogin.jsp?redirectUrl=empty.txt");
    chooser.TimeZone = "timezone=GMT";
    chooser.ConstructURL();
    EXPECT_EQ(chooser.AddressToOpen(chooser.ConstructedURL()), base + "&timezone=GMT");
}

TEST(RequestUrl, CredentialsGoOnOneLineToTheTemplateServerOnly) {
    clsTemplateChooser chooser;
    chooser.TemplateURL = base;
    // 40 + 1 + 40 = 81 bytes make 108 Base64 characters, long enough that an encoder wrapping at
    // 76 would add a line break inside the header.
    chooser.UserID = QString(40, 'u');
    chooser.setPassword(QString(40, 'p'));
    const QString header = chooser.HeadersFor(base + "?speakerID=1");
    EXPECT_TRUE(header.startsWith("Authorization: Basic "));
    EXPECT_TRUE(header.endsWith("\r\n"));
    EXPECT_EQ(header.count("\r\n"), 1);
    // 21 is the length of the prefix up to and including the space after Basic. The line break at
    // the end is passed along and must not disturb the decoding.
    EXPECT_EQ(chooser.GetDecodedAuthUser(header.mid(21)), QString(40, 'u') + ":" + QString(40, 'p'));

    // These differ from the template server in host, scheme or port, and one names it only in the
    // query; a match has to cover all three.
    for (const QString other : {"https://evil.test/NorvaneRealTime/QNNormals.jsp",
                                "http://templates.example.test/NorvaneRealTime/QNNormals.jsp",
                                "https://templates.example.test:8443/x", "file:///etc/passwd",
                                "https://evil.test/?q=templates.example.test/Norvane", "about:blank"})
        EXPECT_EQ(chooser.HeadersFor(other), QString()) << other.toStdString();
}
