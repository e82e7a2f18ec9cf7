#include "ComponentFixture.h"
#include "platform/prompt/Prompt.h"
#include "shared/clientutil/xmlParser.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(XmlParser, ElementsAreFoundByPlainTextSearch) {
    xmlParser parser;
    struct Case {
        QString source, name;
        qint16 instance;
        QString expected;
    };
    const QString d = "default";
    const Case cases[] = {
        {"<a>x</a><a>y</a>", "a", 2, "y"},
        {"<a>x</a><a>y</a>", "a", 3, d},
        {"<a><a>x</a></a>", "a", 1, "<a>x</a>"},
        {"<a/>", "a", 1, d},
        {"<a></a>", "a", 1, ""},
        {"<a>null</a>", "a", 1, ""},
        {"<a>x", "a", 1, d},
        {"<item id='7'>v</item>", "item", 1, "v"},
        {"<Utterance>u</Utterance>", "Utter", 1, d},
        {"<r><utteranceID>42</utteranceID></r>", "utteranceID", 1, "42"},
        {"<A>x</A>", "a", 1, d},
        {"<a> &amp; </a>", "a", 1, " &amp; "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parser.Parse(c.source, c.name, c.instance, d), c.expected)
            << c.source.toStdString() << " #" << c.instance;
    EXPECT_EQ(parser.Parse("<a>x</a>", "b", 1, 7), "7");
}

TEST(XmlParser, ValuesAreWrittenAsTheyAre) {
    xmlParser parser;
    EXPECT_EQ(parser.Format("n", 1.5), "<n>1.5</n>");
    EXPECT_EQ(parser.Format("n", 42), "<n>42</n>");
    EXPECT_EQ(parser.Format("n", true), "<n>True</n>");
    EXPECT_EQ(parser.Format("n", QString("a&b")), "<n>a&b</n>");
    EXPECT_EQ(parser.Format("n", QString()), "<n></n>");
    EXPECT_EQ(parser.Format("n", QVariant()), "");
    EXPECT_EQ(parser.Format("n", QVariantList{1, 2}), "");
    EXPECT_EQ(parser.XMLDeclaration(), "<?xml version=\"1.0\"?>");
    EXPECT_EQ(parser.XMLDeclaration().size(), 21);
}

TEST(XmlParser, AMissingDefaultIsReportedInABox) {
    clientutiltest::ComponentFixture component;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);
    xmlParser parser;
    EXPECT_EQ(parser.Parse("<a>x</a>", "b", 1, QVariant()), "");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("in QNMTStateExeV10.xmlParser.Parse."));
}

}  // namespace
