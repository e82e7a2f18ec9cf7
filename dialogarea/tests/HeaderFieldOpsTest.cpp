// The header area's field-value, placement and date operations.
#include "DialogFakes.h"
#include "dialogarea/HeaderFieldOps.h"
#include "shared/editorutil/clsXMLDocument.h"

namespace dialogtest {
namespace {

using namespace modCaseHeader;

class HeaderFieldOpsTest : public AreaTest {};

TEST_F(HeaderFieldOpsTest, FieldValuePairsRoundTripWithEscapedValues) {
    const xml::Node node = FieldValuePairNode("Smith & \"Jones\" <MD>", 2, 76);
    QString value;
    FieldValueType type = FieldValueType::Key;
    GetFieldValue(node, value, type);
    EXPECT_EQ(value, "Smith & \"Jones\" <MD>");
    EXPECT_EQ(type, FieldValueType::DisplayLongAs);
    EXPECT_EQ(node.selectSingleNode("fieldTypeID").text(), "76");

    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<r><fieldValuePair><ccSubFieldType>x</ccSubFieldType></fieldValuePair>"
                          "<fieldValuePair><ccSubFieldType>7</ccSubFieldType></fieldValuePair>"
                          "<fieldValuePair><ccSubFieldType>70000</ccSubFieldType></fieldValuePair></r>");
    const xml::NodeList pairs = doc.RetrieveNodeList("r/fieldValuePair");
    GetFieldValue(pairs.item(0), value, type);
    EXPECT_EQ(value, "");
    EXPECT_EQ(type, FieldValueType::Default);
    EXPECT_EQ(CCSubFieldType(pairs.item(1)), 7);
    EXPECT_EQ(GetFieldValueType(7), FieldValueType::Default);  // never Key
    EXPECT_EQ(GetFieldValueType(4), FieldValueType::Default);
    EXPECT_THROW(CCSubFieldType(pairs.item(2)), rt::Error);
}

TEST_F(HeaderFieldOpsTest, DatesLoseATrailingPointZeroAndAreCutToTheFormat) {
    start();
    QString text = "03/07/2011 14:05:09.0";
    EXPECT_EQ(sfnFormattedDate(text), "03/07/2011");
    EXPECT_EQ(text, "03/07/2011 14:05:09");
    QString notADate = "soon.0";
    EXPECT_FALSE(ValidDate(notADate));
    EXPECT_EQ(notADate, "soon");
    QString empty;
    EXPECT_EQ(sfnFormattedDate(empty), "");
}

TEST_F(HeaderFieldOpsTest, ControlsArePlacedInTwips) {
    start();
    forms::Control& box = form.Add("TextBox", "txtField");
    PositionControl(box, RECT{100, 200, 1600, 500});
    EXPECT_NEAR(box.Top(), 200, 15);
    EXPECT_NEAR(box.Width(), 1500, 15);
    EXPECT_NEAR(box.Height(), 300, 15);
    SizeControlToForm(box);
    EXPECT_NEAR(box.Left(), 50, 15);
    EXPECT_NEAR(box.Width(), controller.ContainerForm()->Width() - 100, 15);
}

}  // namespace
}  // namespace dialogtest
