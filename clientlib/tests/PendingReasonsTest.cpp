// The pending reasons a check-in carries when the institution uses them.
#include "ChannelFixture.h"

#include "platform/xml/Dom.h"

#include <gtest/gtest.h>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::kPassword;

namespace {

const QByteArray kStored =
    "<pendingReasons><pendingReason><bookmark>1</bookmark><comment>old</comment></pendingReason>"
    "<pendingReason><bookmark>4</bookmark></pendingReason><pendingReason><bookmark>2</bookmark></pendingReason>"
    "</pendingReasons>";

QString item(int type, const QString& inner) {
    return QStringLiteral("<item><type>%1</type>%2</item>").arg(type).arg(inner);
}
QString note(const QStringList& items) { return "<holdNote>" + items.join("") + "</holdNote>"; }

struct Reasons : Channel {
    // Checks the dictation in as pending in the given servlet mode and returns the reasons sent.
    xml::Document checkIn(const QString& holdNote, qint16 mode = 0, qint32 operation = 4) {
        form().controlFile(url(), 3, 12, operation, kLogin, kPassword, mode, "1", true, holdNote, {}, {}, {});
        settle();
        xml::Document sentReasons;
        sentReasons.loadXML(last().field("pendingReasons"));
        return sentReasons;
    }
    QStringList added(const xml::Document& d, const char* child) {
        QStringList texts;
        for (const xml::Node& n : d.selectNodes("//pendingReason[enteredBy='Quillon Client']"))
            texts << n.selectSingleNode(child).text();
        return texts;
    }
};

}  // namespace

TEST(PendingReasons, NoteItemsBecomeSystemReasonsAfterTheStoredOnes) {
    Reasons c;
    c.temp.write("Downloads/Local_12.pr", kStored);
    const xml::Document sent = c.checkIn(note({
        item(3, "<text>Pended WITHOUT LISTENING TO ALL OF THE AUDIO</text>"),
        item(3, "<text>without listening to all of the audio, without listening to any of the audio</text>"),
        item(3, "<text>it contains tables with lines longer than 80</text>"),
        item(3, "<text>please call</text>"),
        item(6, "<contactInfo><firstName>Ann</firstName><doEMail>Y</doEMail><doFaxDocument>N</doFaxDocument>"
                "<doFax>Y</doFax></contactInfo>"),
        item(7, "<text>broken</text>"),
        item(9, ""),
    }));
    EXPECT_EQ(sent.selectNodes("//pendingReason").length(), 10);
    EXPECT_EQ(sent.selectSingleNode("//pendingReason/comment").text(), "old") << "stored reasons stay first";
    EXPECT_EQ(c.added(sent, "bookmark"), (QStringList{"5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(c.added(sent, "pendingCriteriaID"), (QStringList{"8", "7", "9", "3", "6", "5", "5"}));
    EXPECT_EQ(c.added(sent, "pendingCriteriaDescription")[0], "MT did not listen to all Audio");
    EXPECT_EQ(c.added(sent, "comment")[4], "FirstName: Ann; LastName: Not Specified; DoEmail: Y; DoFax: N; DoPrint: N");
    EXPECT_EQ(c.added(sent, "comment")[6], "Unexpected Pending Note Type: 9");
    const xml::Node first = sent.selectSingleNode("//pendingReason[bookmark='5']");
    QStringList children;
    for (const xml::Node& child : first.childNodes()) children << child.nodeName();
    EXPECT_EQ(children, (QStringList{"pendingCriteriaID", "pendingCriteriaDescription", "pendingCriteriaType", "bookmark",
                                     "enteredBy", "resolvedBy", "comment", "problemNumber", "action", "bookmarkRoot",
                                     "documentVersion", "actionNote", "problemStart", "problemEnd", "status", "actionID"}));
    EXPECT_EQ(first.selectSingleNode("bookmarkRoot").text(), "rerazavo10diruze");
    EXPECT_EQ(first.selectSingleNode("pendingCriteriaType").text(), "System");
    const QString log = c.detailLog();
    EXPECT_TRUE(log.contains("lastName XML node not found."));
    EXPECT_TRUE(log.contains("doPrintDocument/doPrint XML node not found."));
    EXPECT_FALSE(log.contains("doEmailDocument/doEmail XML node not found."));
    EXPECT_TRUE(c.prompts.shown().empty());
}

TEST(PendingReasons, WhichChecksInsCarryThem) {
    Reasons c;
    c.temp.write("Downloads/Local_12.pr", "<pendingReasons/>");
    xml::Document sent = c.checkIn(note({item(3, "<text>x</text>")}));
    EXPECT_EQ(c.added(sent, "bookmark"), QStringList{"1"}) << "the first reason gets bookmark 1";
    EXPECT_EQ(c.last().fieldNames().last(), "version");
    c.checkIn("not xml <", 1);
    EXPECT_EQ(c.last().field("pendingReasons"), "<pendingReasons/>") << "a note that is not XML adds nothing";
    c.temp.write("Downloads/Local_12.pr", kStored);
    c.checkIn({}, 0, 2);
    EXPECT_EQ(c.last().field("pendingReasons").count("<pendingReason>"), 3) << "a check-in sends the stored reasons";
    for (const auto& [mode, operation] : {std::pair<qint16, qint32>{4, 4}, {0, 3}}) {
        c.checkIn(note({item(3, "<text>x</text>")}), mode, operation);
        EXPECT_FALSE(c.last().fieldNames().contains("pendingReasons")) << mode << " " << operation;
        EXPECT_FALSE(c.last().fieldNames().contains("holdNote"));
    }
}

TEST(PendingReasons, UnreadableReasonsStopTheCheckInWithAClearError) {
    struct Case {
        const char* name;
        QByteArray stored;  // empty: no file
    } cases[] = {
        {"no file", {}},
        {"not XML", "<pendingReasons><pendingReason>"},
        {"another root", "<InfoResponse/>"},
        {"a reason without bookmark", "<pendingReasons><pendingReason><comment/></pendingReason></pendingReasons>"},
        {"a bookmark out of range", "<pendingReasons><pendingReason><bookmark>40000</bookmark></pendingReason></pendingReasons>"},
    };
    for (const Case& k : cases) {
        Reasons c;
        if (!k.stored.isEmpty()) c.temp.write("Downloads/Local_12.pr", k.stored);
        const qsizetype before = c.received();
        c.form().controlFile(c.url(), 3, 12, 4, kLogin, kPassword, 0, "1", true, note({item(3, "<text>x</text>")}), {},
                             {}, {});
        c.settle();
        EXPECT_EQ(c.received(), before) << k.name << ": the check-in is not sent";
        ASSERT_EQ(c.errors.size(), 1) << k.name;
        EXPECT_TRUE(c.errors[0].startsWith("Error Checking in pending  utterance 12\r\nThe pending reasons of dictation 12 "
                                           "could not be read, so the check-in was not sent."))
            << c.errors[0].toStdString();
        EXPECT_TRUE(c.prompts.shown().empty()) << k.name << ": no box from inside the request server";
        EXPECT_FALSE(c.watch.timerEnabled()) << k.name;
    }
}
