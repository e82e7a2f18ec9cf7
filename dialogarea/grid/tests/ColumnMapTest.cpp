// The columns and the column map built from a columnDefinitions element, and the keyed
// column collection.
#include "GridTestSupport.h"

namespace gridtest {
namespace {

class ColumnMapTest : public GridTest {};

// The definitions come in the field type order 3, 1, 4, 2, so a column number that followed the
// field type instead of the position would show up.
TEST_F(ColumnMapTest, ColumnsKeepTheirNumbersAndTheMapFindsThemWhateverTheOrder) {
    flex.CreateColumnMap(definitions(defsDoc, column("Visit", 3) + column("Name", 1) + column("MRN", 4) +
                                                  column("Age", 2, 5, "<isVisible>n</isVisible>")),
                         false);
    EXPECT_EQ(flex.ColumnMapStride(), 4);
    const grid::clsFlexGridCols& cols = *flex.Columns();
    // Four defined columns and the selection column in front of them.
    ASSERT_EQ(cols.Count(), 5);
    EXPECT_EQ(cols.item(1).Header, "");  // the selection column
    EXPECT_EQ(cols.item(1).MaxDisplayChars, 2);
    EXPECT_EQ(cols.item("visit").Header, "Visit");
    EXPECT_EQ(cols.item(5).MaxDisplayChars, 0);  // hidden, yet in place and mapped
    // Field type 1 is defined second and so maps to column 2. Types 5 and 0 have no definition and
    // give 0.
    for (auto [fieldType, expected] : {std::pair{3, 1}, {1, 2}, {4, 3}, {2, 4}, {5, 0}, {0, 0}})
        EXPECT_EQ(flex.ColumnFromValue({QString(), fieldType, 0, 0}), expected) << fieldType;
}

TEST_F(ColumnMapTest, SubTypesZeroAndOneKeepTheirOwnColumnsAndUndefinedPairsGoNowhere) {
    flex.CreateColumnMap(definitions(defsDoc, column("CC", 50) + column("CC first", 50, 10, "<ccSubFieldType>1</ccSubFieldType>") +
                                                  column("CC second", 50, 10, "<ccSubFieldType>2</ccSubFieldType>") +
                                                  column("Doctor", 3)),
                         false);
    // The braces fill Value, Index1, Index2 and SubType in that order. This line and the next
    // differ in SubType alone, both having Index2 0, yet must reach different columns.
    EXPECT_EQ(flex.ColumnFromValue({QString(), 50, 0, 0}), 1);
    EXPECT_EQ(flex.ColumnFromValue({QString(), 50, 0, 1}), 2);
    EXPECT_EQ(flex.ColumnFromValue({QString(), 50, 1, 2}), 3);
    // A field type beyond the largest one, or a sub-type nobody defines, is shown nowhere
    // (it would otherwise land in another sub-type's cell or beyond the map).
    EXPECT_EQ(flex.ColumnFromValue({QString(), 53, 0, 0}), 0);
    EXPECT_EQ(flex.ColumnFromValue({QString(), 3, 0, 1}), 0);
    EXPECT_EQ(flex.ColumnFromValue({QString(), 3, 6, 7}), 0);
}

TEST_F(ColumnMapTest, FlagsOfTheDefinitions) {
    // "Date" and "date" are the same key without regard to case, so the second is stored as
    // "date1" and keeps its own title.
    const QString cols = column("Date", 5, 10, "<dataTypeID>3</dataTypeID><dataTypeID>1</dataTypeID>") +
                         column("date", 6, 10, "<hideInEmbeddedSearch>Y</hideInEmbeddedSearch><mustBeSingleValue>y</mustBeSingleValue>") +
                         column("Plain", 7, 10, "<isVisible>Y</isVisible>");
    struct Case {
        QString multi;
        bool embedded;
        bool allowMulti;
        bool secondHidden;
    };
    // The cases show that the multi-select flag accepts either case of the letter, and that
    // hideInEmbeddedSearch takes effect only when the embedded flag is passed.
    for (const Case& c : {Case{"<isSearchMultiSelect>Y</isSearchMultiSelect>", false, true, false},
                          Case{"<isSearchMultiSelect>y</isSearchMultiSelect>", true, true, true},
                          Case{"<isSearchMultiSelect>N</isSearchMultiSelect>", false, false, false}}) {
        // A new grid for each case keeps flags from one definition out of the next.
        grid::clsFlexGrid fresh;
        fresh.CreateColumnMap(definitions(defsDoc, cols + c.multi), c.embedded);
        EXPECT_EQ(fresh.AllowMultiSelect(), c.allowMulti) << c.multi.toStdString();
        const grid::clsFlexGridCols& set = *fresh.Columns();
        // Item 1 is the selection column, so item 2 is the first defined one. Its data types are 3
        // and then 1.
        EXPECT_TRUE(set.item(2).IsDateColumn);  // a later type does not take it back
        EXPECT_EQ(set.item("date1").Header, "date");
        EXPECT_TRUE(set.item("date1").MustBeSingleCol);
        // Hidden shows as zero display characters; the column itself stays in the set.
        EXPECT_EQ(set.item("date1").MaxDisplayChars == 0, c.secondHidden);
        EXPECT_EQ(set.item("Plain").MaxDisplayChars, 10);
    }
}

TEST_F(ColumnMapTest, DuplicateHeadersAreNumberedUpToTwenty) {
    QString cols = column("", 1);  // beside the selection column's empty key: "1"
    // The first of the twenty takes the plain key and the others "Name1" to "Name19", so the
    // lookup below finds the last one added.
    for (int i = 0; i < 20; ++i) cols += column("Name", 2 + i);
    flex.CreateColumnMap(definitions(defsDoc, cols), false);
    EXPECT_EQ(flex.Columns()->item("1").Header, "");
    EXPECT_EQ(flex.Columns()->item("Name19").Header, "Name");
    EXPECT_TRUE(folder.trace().contains("Duplicate column header: Name"));

    grid::clsFlexGridCols set;
    // Fills "Date" and "Date1" to "Date20", using up every key Add will try.
    for (int i = 0; i < 21; ++i) set.Add(std::make_shared<grid::clsFlexGridCol>(), "Date");
    try {
        // The other spelling meets the same taken keys, and the error text quotes the header as
        // passed in this call.
        set.Add(std::make_shared<grid::clsFlexGridCol>(), "DATE");
        FAIL() << "a 22nd Date was added";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), -1);
        EXPECT_TRUE(error.description().startsWith("Unable to add DATE to collection of FlexGridCols"));
    }
}

TEST_F(ColumnMapTest, BadNumbersAndColumnsBeyondAByteFail) {
    // The field type is not a number, so building the map must raise an error.
    EXPECT_THROW(flex.CreateColumnMap(definitions(defsDoc, "<column><fieldTypeID>x</fieldTypeID></column>"), false),
                 rt::Error);
    // The map holds column numbers in one unsigned byte, so 256 is the first that does not fit.
    EXPECT_THROW(flex.SetValueToColumnMap(256, 1, 0), rt::Error);
}

}  // namespace
}  // namespace gridtest
