/*
 * Tests reading and writing the text of child elements, and turning y/n texts into booleans. Small
 * documents are parsed from strings, and missing children and null nodes must give empty text or
 * the default instead of an error.
 */
#include "shared/editorutil/modXMLUtilities.h"

#include <gtest/gtest.h>

TEST(modXMLUtilities, ChildValuesAreReadAndCreated) {
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML("<field><name>Date</name><req>y</req><opt>Yes</opt></field>"));
    xml::Node field = doc.documentElement();
    EXPECT_EQ(modXMLUtilities::ChildNodeValue(field, "name"), "Date");
    EXPECT_EQ(modXMLUtilities::ChildNodeValue(field, "none"), "");
    EXPECT_TRUE(modXMLUtilities::GetChildNode(field, "value", false).isNull());
    modXMLUtilities::SetChildNodeValue(field, "value", "12");
    // An existing child is changed where it stands, while the new one above was added at the end,
    // as the expected text shows.
    modXMLUtilities::SetChildNodeValue(field, "name", "Time");
    EXPECT_EQ(field.xml(), "<field><name>Time</name><req>y</req><opt>Yes</opt><value>12</value></field>");
    EXPECT_EQ(modXMLUtilities::NodeText(xml::Node()), "");
}

TEST(modXMLUtilities, YesNoTexts) {
    struct Case {
        const char* text;
        bool defaultValue, expected;
    };
    // Only an empty text takes the default. Otherwise just a single y or Y is true, so "Yes" gives
    // false even with a default of true.
    for (const Case& c : {Case{"", true, true}, Case{"", false, false}, Case{"y", false, true}, Case{"Y", false, true},
                          Case{"N", true, false}, Case{"Yes", true, false}, Case{"x", true, false}})
        EXPECT_EQ(modXMLUtilities::BoolFromYN(c.text, c.defaultValue), c.expected) << c.text;
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML("<f><req>y</req><opt/></f>"));
    EXPECT_TRUE(modXMLUtilities::BoolFromYNNode(doc.documentElement(), "req", false));
    // An element that is present but empty counts as empty text, so the default of true is the
    // answer.
    EXPECT_TRUE(modXMLUtilities::BoolFromYNNode(doc.documentElement(), "opt", true));
    EXPECT_FALSE(modXMLUtilities::BoolFromYNNode(doc.documentElement(), "none", false));
}
