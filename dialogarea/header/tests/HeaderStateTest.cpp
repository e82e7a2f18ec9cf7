#include "HeaderTestSupport.h"
#include "dialogarea/header/clsHeaderState.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

using headertest::HeaderFolder;

namespace {

const QByteArray kServerHeader =
    "<InfoResponse><dictation><utteranceID>123</utteranceID>"
    "<fieldValuePair><fieldTypeID>11</fieldTypeID><value>M\xc3\xbcller &amp; Co</value></fieldValuePair>"
    "<fieldValuePair><value/><fieldTypeID>20</fieldTypeID></fieldValuePair></dictation>"
    "<serverExtra><note>kept</note></serverExtra></InfoResponse>\r\n";

TEST(HeaderState, AMissingFileIsWrittenWithItsChangedFlag) {
    HeaderFolder folder;
    clsHeaderState state;
    state.Init(folder.path("Downloads/Local_5.hd3"));
    EXPECT_EQ(folder.read("Downloads/Local_5.hd3"),
              "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<InfoResponse>\r\n    <changed>n</changed>\r\n</InfoResponse>\r\n");
    EXPECT_EQ(state.UtteranceID(), "");
    EXPECT_TRUE(state.SearchResults().isNull());
    EXPECT_FALSE(state.Changed());
    EXPECT_FALSE(state.FieldExists(11)) << "no dictation element: logged, not raised";
    EXPECT_EQ(state.FieldValue(11), "");
    EXPECT_TRUE(folder.errors().contains("clsHeaderState.FieldExists"));

    folder.write("Downloads/Local_6.hd3", "<Other><dictation><utteranceID>6</utteranceID></dictation></Other>");
    clsHeaderState other;
    other.Init(folder.path("Downloads/Local_6.hd3"));
    EXPECT_EQ(other.UtteranceID(), "") << "another root's content is dropped";
    EXPECT_EQ(folder.read("Downloads/Local_6.hd3"), folder.read("Downloads/Local_5.hd3"));
}

TEST(HeaderState, AFlushKeepsTheServersElementsInTheEditorsShape) {
    HeaderFolder folder;
    folder.write("Downloads/Local_123.hd3", kServerHeader);
    clsHeaderState state;
    state.Init(folder.path("Downloads/Local_123.hd3"));
    EXPECT_EQ(state.UtteranceID(), "123");
    EXPECT_EQ(state.FieldValue(11), QString::fromUtf8("M\xc3\xbcller & Co"));
    EXPECT_TRUE(state.FieldExists(20));
    EXPECT_EQ(state.FieldValue(20), "");
    EXPECT_EQ(state.CurrentFieldValue(99), "");
    EXPECT_EQ(state.FieldValuePairNodes().length(), 2);
    // The first load added the flag and wrote the file at once, in UTF-8.
    EXPECT_EQ(folder.read("Downloads/Local_123.hd3"),
              "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n"
              "<InfoResponse>\r\n"
              "    <dictation>\r\n"
              "        <utteranceID>123</utteranceID>\r\n"
              "        <fieldValuePair>\r\n"
              "            <fieldTypeID>11</fieldTypeID>\r\n"
              "            <value>M\xc3\xbcller &amp; Co</value>\r\n"
              "        </fieldValuePair>\r\n"
              "        <fieldValuePair>\r\n"
              "            <value/>\r\n"
              "            <fieldTypeID>20</fieldTypeID>\r\n"
              "        </fieldValuePair>\r\n"
              "    </dictation>\r\n"
              "    <serverExtra>\r\n"
              "        <note>kept</note>\r\n"
              "    </serverExtra>\r\n"
              "    <changed>n</changed>\r\n"
              "</InfoResponse>\r\n");
    EXPECT_TRUE(QDir(folder.path("Downloads")).entryList({"*.hd3.*"}, QDir::Files | QDir::Hidden).isEmpty())
        << "the write replaces the file through a temporary that is gone afterwards";
}

TEST(HeaderState, TheChangedFlagCountsOnlyLowerCaseY) {
    HeaderFolder folder;
    for (const char* text : {"Y", "yes", ""}) {
        const QByteArray content = QByteArray("<InfoResponse><changed>") + text + "</changed></InfoResponse>";
        folder.write("Downloads/Local_1.hd3", content);
        clsHeaderState state;
        state.Init(folder.path("Downloads/Local_1.hd3"));
        EXPECT_FALSE(state.Changed()) << text;
        EXPECT_EQ(folder.read("Downloads/Local_1.hd3"), content) << "a file that has the flag is not written on load";
        state.setChanged(true);
        EXPECT_TRUE(state.Changed());
    }
}

TEST(HeaderState, FlushesWaitWhileSuspended) {
    HeaderFolder folder;
    folder.write("Downloads/Local_7.hd3", "<InfoResponse><changed>n</changed></InfoResponse>");
    clsHeaderState state;
    state.Init(folder.path("Downloads/Local_7.hd3"));
    state.setDoFlush(false);
    state.setChanged(true);
    state.Flush();
    EXPECT_EQ(folder.read("Downloads/Local_7.hd3"), "<InfoResponse><changed>n</changed></InfoResponse>");
    EXPECT_FALSE(folder.trace().contains(" ms."));
    state.setDoFlush(true);
    state.Flush();
    EXPECT_TRUE(folder.read("Downloads/Local_7.hd3").contains("<changed>y</changed>"));
    EXPECT_TRUE(folder.trace().contains(" ms."));
}

TEST(HeaderState, AFailedWriteLeavesTheFileWholeAndTheChangeForTheNextFlush) {
    HeaderFolder folder;
    folder.write("Downloads/Local_123.hd3", kServerHeader);
    clsHeaderState state;
    state.Init(folder.path("Downloads/Local_123.hd3"));
    const QByteArray before = folder.read("Downloads/Local_123.hd3");
    state.setChanged(true);
    {
        testsupport::FileSizeLimit full(64);
        state.Flush();
    }
    EXPECT_EQ(folder.read("Downloads/Local_123.hd3"), before) << "the logs could not grow either, so only the file shows it";
    state.Flush();
    EXPECT_TRUE(folder.read("Downloads/Local_123.hd3").contains("<changed>y</changed>"));
}

TEST(HeaderState, AnXmlPathIsWrittenBackBesideIt) {
    HeaderFolder folder;
    folder.write("state.xml", "<InfoResponse><dictation><utteranceID>4</utteranceID></dictation></InfoResponse>");
    clsHeaderState state;
    state.Init(folder.path("state.xml"));
    EXPECT_TRUE(folder.exists("stateHeaderState.xml"));
    EXPECT_EQ(folder.read("state.xml"), "<InfoResponse><dictation><utteranceID>4</utteranceID></dictation></InfoResponse>");
    EXPECT_EQ(state.XMLDoc().ConfigFile(), folder.path("stateHeaderState.xml"));
}

TEST(HeaderState, ANewIdGoesToTheFileWhileTheLoadedIdStays) {
    HeaderFolder folder;
    folder.write("Downloads/Local_123.hd3", kServerHeader);
    clsHeaderState state;
    state.Init(folder.path("Downloads/Local_123.hd3"));
    state.SetUtteranceID("456");
    state.Flush();
    EXPECT_EQ(state.UtteranceID(), "123");
    EXPECT_TRUE(folder.read("Downloads/Local_123.hd3").contains("<utteranceID>456</utteranceID>"));
}

TEST(HeaderState, OnlyTheLastPostedUpdateIsKept) {
    HeaderFolder folder;
    clsHeaderState state;
    state.Init(folder.path("Downloads/Local_8.hd3"));
    for (const char* value : {"first", "second"}) {
        xml::Document update;
        ASSERT_TRUE(update.loadXML(QStringLiteral("<dictation><fieldValuePair><value>%1</value></fieldValuePair></dictation>").arg(value)));
        state.AddPostedUpdate(update.documentElement());
    }
    const xml::NodeList updates = state.XMLDoc().RetrieveNodeList("InfoResponse/UpdateState/dictation");
    ASSERT_EQ(updates.length(), 1);
    EXPECT_EQ(updates.item(0).text(), "second");
    EXPECT_TRUE(state.FormattedXML().startsWith("<?xml version=\"1.0\"?>"));
}

TEST(HeaderState, FieldValuesReachOnlyTheHeavyDebugTrace) {
    for (qint32 level : {2, 4}) {
        HeaderFolder folder(level);
        folder.write("Downloads/Local_123.hd3", kServerHeader);
        clsHeaderState state;
        state.Init(folder.path("Downloads/Local_123.hd3"));
        state.CurrentFieldValue(11);
        EXPECT_EQ(folder.trace().contains(QString::fromUtf8("M\xc3\xbcller")), level == 4) << level;
    }
}

TEST(HeaderState, AFileThatDoesNotParseFailsTheLoad) {
    HeaderFolder folder;
    folder.write("Downloads/Local_9.hd3", "<InfoResponse><dictation></InfoResponse>");
    clsHeaderState state;
    try {
        state.Init(folder.path("Downloads/Local_9.hd3"));
        FAIL() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), -1);
        EXPECT_TRUE(error.description().contains("Local_9.hd3"));
        EXPECT_TRUE(error.description().contains("at line: "));
    }
}

}  // namespace
