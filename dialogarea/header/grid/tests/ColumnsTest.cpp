// A grid column's definition from its column node.
#include "GridFakes.h"

namespace gridtest {
namespace {

// Reads single column definitions from small XML fragments and checks the properties, defaults and
// value objects that Init derives from them. The column gets the fixture's grid as its parent but
// is never added to it, so a field or value object found on it was not mapped by the grid. The
// document is a fixture member and outlives the columns read from it, though every read loads new
// content into it.
class HeaderGridColumnsTest : public HeaderGridTest {
protected:
    // A column read from a column element's children.
    std::unique_ptr<headergrid::clsHeaderGridCol> read(const QString& children, qint32 number = 1) {
        nodes.LoadXMLFromMemory(QStringLiteral("<column>") + children + QStringLiteral("</column>"));
        grid.SetParentInstance(&form);
        auto col = std::make_unique<headergrid::clsHeaderGridCol>();
        col->SetParent(&grid);
        col->Init(nodes.RetrieveNode(QStringLiteral("column")), number);
        return col;
    }
    // The sub-type is text so that a test can pass "abc" or nothing at all. QString::arg fills the
    // lowest marker left, so gui must come before sub.
    static QString numeric(const QString& sub = QStringLiteral("0"), int gui = 1) {
        return QStringLiteral("<fieldTypeID>30</fieldTypeID><guiTypeID>%1</guiTypeID><dataTypeID>1</dataTypeID>"
                              "<ccSubFieldType>%2</ccSubFieldType>")
            .arg(gui)
            .arg(sub);
    }
    clsXMLDocument nodes;
};

TEST_F(HeaderGridColumnsTest, FourNumericChildrenGiveAnEditableVisiblePlainColumn) {
    // Sub-type 2 and column number 5 differ, so a mix-up of the two would show.
    auto col = read(numeric(QStringLiteral("2")), 5);
    EXPECT_TRUE(col->IsEditable());
    EXPECT_TRUE(col->IsVisible());
    EXPECT_FALSE(col->IsRowIdentifier());
    EXPECT_FALSE(col->HideInEmbeddedSearch());
    EXPECT_EQ(col->Label(), QString());
    EXPECT_EQ(col->CCSubFieldType(), 2);
    EXPECT_EQ(col->GridColumnNumber(), 5);
    EXPECT_EQ(col->MappedRegion(), nullptr);
    EXPECT_EQ(col->MultiSelectObject(0), nullptr);
}

TEST_F(HeaderGridColumnsTest, YesNoChildrenTakeOnlyYInEitherCase) {
    const struct {
        const char* text;
        // The whole text counts, not its first letter: "Yes" is a no. An empty element keeps the
        // default, which is yes for both properties, just as if the element were absent.
        bool visible;
    } cases[] = {{"y", true}, {"Y", true}, {"N", false}, {"Yes", false}, {"1", false}, {"true", false}, {"", true}};
    for (const auto& c : cases) {
        auto col = read(numeric() + QStringLiteral("<isVisible>%1</isVisible><isEditable></isEditable>").arg(c.text));
        EXPECT_EQ(col->IsVisible(), c.visible) << c.text;
        EXPECT_TRUE(col->IsEditable()) << c.text;
    }
}

TEST_F(HeaderGridColumnsTest, AMissingOrNonNumericTypeFailsTheColumn) {
    // The sub-type is in turn non-numeric, empty and missing, then the field type is missing.
    // Unlike a yes/no child, an empty number has no default to fall back on.
    for (const QString& children :
         {numeric(QStringLiteral("abc")), numeric(QStringLiteral("")),
          QStringLiteral("<fieldTypeID>30</fieldTypeID><guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID>"),
          QStringLiteral("<guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID><ccSubFieldType>0</ccSubFieldType>")}) {
        // Caught by hand because the error number matters too; ADD_FAILURE only records the
        // failure, and the loop goes on to the next fragment.
        try {
            read(children);
            ADD_FAILURE() << children.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 13) << children.toStdString();
        }
    }
}

TEST_F(HeaderGridColumnsTest, MultiValueColumnsGetTheirValueObjects) {
    auto list = read(numeric(QStringLiteral("1"), headergrid::gui::ContactList));
    // A contact list holds one object for each sub-type 1 to 3, although its own definition names
    // only sub-type 1.
    for (qint32 type : {1, 2, 3}) EXPECT_NE(list->MultiSelectObject(type), nullptr) << type;
    EXPECT_EQ(list->MultiSelectObject(0), nullptr);

    // A row identifier has its own field at once, before the grid maps any.
    auto id = read(numeric() + QStringLiteral("<isRowIdentifier>Y</isRowIdentifier>"));
    // The row identifier's object is found under 0, where the plain column of the first test has
    // none.
    EXPECT_NE(id->MultiSelectObject(0), nullptr);
    ASSERT_NE(id->MappedRegion(), nullptr);
    EXPECT_EQ(id->MappedRegion()->fieldTypeID(), 30);

    // Tear-down drops the value objects and the grid but keeps the field.
    id->TearDown();
    EXPECT_EQ(id->MultiSelectObject(0), nullptr);
    EXPECT_EQ(id->ParentGrid(), nullptr);
    EXPECT_NE(id->MappedRegion(), nullptr);
}

}  // namespace
}  // namespace gridtest
