// The XML row iterator over result rows and named-field rows.
#include "GridTestSupport.h"

namespace gridtest {
namespace {

class XmlRowsTest : public GridTest {
protected:
    // Wraps the body in the root element with which the paths given to Init begin. The tests make
    // their own iterator, so that they can step it by hand.
    void loadRows(const QString& body) {
        rowsDoc.LoadXMLFromMemory(QStringLiteral("<InfoResponse>") + body + QStringLiteral("</InfoResponse>"));
    }
};

TEST_F(XmlRowsTest, ResultRowsGiveKeyedFieldValues) {
    loadRows("<resultRow>" + pair(11, "DOE") + pair(50, "Dr A", "2") +
             "<fieldValuePair><fieldTypeID></fieldTypeID><value>lost</value></fieldValuePair>" + pair(50, "Dr B", "1") +
             "</resultRow><resultRow/><resultRow>" + pair(12, "V1") + "</resultRow>");
    grid::clsXMLRows rows;
    rows.setRowType(2);
    rows.Init(rowsDoc, "InfoResponse/resultRow");
    // Counting does not move the iterator: there is no current row until the first NextRow.
    EXPECT_EQ(rows.Count(), 3);
    EXPECT_TRUE(rows.CurrentRowNode().isNull());

    std::optional<grid::FieldCollection> first = rows.NextRow();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->Count(), 3);  // the pair without a field type is skipped
    // The key is the field type, an underscore and the sub-type, so a pair without a sub-type is
    // found under "11_".
    EXPECT_EQ(first->Item("11_").Value, "DOE");
    EXPECT_EQ(first->Item("11_").Index1, 11);
    EXPECT_EQ(first->Item("11_").Index2, 0);
    // Index2 is the sub-type less one: 2 gives 1 and 1 gives 0. A missing sub-type gives 0 too, so
    // SubType has to tell the two apart, with 0 for none and 1 for the first.
    EXPECT_EQ(first->Item("50_2").Index2, 1);
    EXPECT_EQ(first->Item("50_1").Index2, 0);
    EXPECT_EQ(first->Item("50_1").SubType, 1);
    EXPECT_EQ(first->Item("11_").SubType, 0);

    // An empty row is still a row. The end shows as an optional without a value, so a loop must
    // test that and not the field count.
    std::optional<grid::FieldCollection> empty = rows.NextRow();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0);
    ASSERT_TRUE(rows.NextRow());
    EXPECT_FALSE(rows.NextRow());
    EXPECT_TRUE(rows.CurrentRowNode().isNull());

    // Back before the first row, from which reading gives the same values again.
    rows.Reset();
    std::optional<grid::FieldCollection> again = rows.NextRow();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Item("11_").Value, "DOE");
}

TEST_F(XmlRowsTest, NamedFieldRowsAndOtherRowTypes) {
    loadRows("<WorkQueueItem><utteranceID>17</utteranceID><patientName>DOE</patientName></WorkQueueItem>"
             "<WorkQueueItem><utteranceID>18</utteranceID></WorkQueueItem>");
    grid::clsXMLRows rows;
    rows.setRowType(1);
    // For this row type the names say which child elements are read, and they also serve as keys.
    rows.AddColName("utteranceID");
    rows.AddColName("patientName");
    rows.Init(rowsDoc, "InfoResponse/WorkQueueItem");
    rows.NextRow();
    std::optional<grid::FieldCollection> second = rows.NextRow();
    ASSERT_TRUE(second);
    // Keys are found without regard to case.
    EXPECT_EQ(second->Item("UTTERANCEID").Value, "18");
    // The second row has no patientName; the field is there all the same, with an empty value, so
    // callers can ask for it without an error.
    EXPECT_EQ(second->Item("patientName").Value, "");

    rows.Reset();
    rows.setRowType(3);
    // An unhandled row type gives no fields, but the position moves to the first row. Here an
    // optional without a value does not mean that the rows have run out.
    EXPECT_FALSE(rows.NextRow());
    EXPECT_EQ(rows.CurrentRowNode().selectSingleNode("utteranceID").text(), "17");  // it still advances
}

TEST_F(XmlRowsTest, FailuresReachTheCaller) {
    grid::clsXMLRows unbound;
    try {
        // NextRow before Init raises an error and does not pass for an empty list.
        unbound.NextRow();
        FAIL();
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), rt::err::ObjectNotSet);
    }
    // The first row yields the key "11_" twice, the second has a sub-type that cannot be read as a
    // number; both errors come out of NextRow, not Init.
    loadRows("<resultRow>" + pair(11, "a") + pair(11, "b") + "</resultRow><resultRow>" + pair(0, "x", "abc") +
             "</resultRow>");
    grid::clsXMLRows rows;
    rows.setRowType(2);
    rows.Init(rowsDoc, "InfoResponse/resultRow");
    EXPECT_THROW(rows.NextRow(), rt::Error);  // one field twice in a row
    EXPECT_THROW(rows.NextRow(), rt::Error);  // a sub-type that is no number
    // The same iterator can be bound again. A path that matches nothing is no error: it counts 0
    // rows and ends at once.
    rows.Init(rowsDoc, "InfoResponse/nothing");
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_FALSE(rows.NextRow());
}

}  // namespace
}  // namespace gridtest
