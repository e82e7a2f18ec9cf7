// Row selection under the single- and multi-selection rules, the mapped fields refilled from
// the selected rows, and whether and how a selection is required.
#include "GridFakes.h"

namespace gridtest {
namespace {

// Sets up a visit grid with two form fields and a row identifier, whose region is created during
// init. Column 12 is shown, so each fill adds the temporary row, and the isSelected lists end with
// one more entry than the rows a test passes in.
class HeaderGridSelectionTest : public HeaderGridTest {
protected:
    // Visit code (mapped, so single-valued), a type column hidden in the embedded search
    // (mapped), and the visit id as row identifier.
    void visits(const QString& multi, const QStringList& rows) {
        // Both fields must exist before init, which looks up the regions that the columns map to.
        form.addField(12);
        form.addField(30);
        // An empty multi leaves the element out altogether, which is a different case from passing
        // N.
        init(column(12, "Encounter") + column(30, "Type", "<hideInEmbeddedSearch>Y</hideInEmbeddedSearch>") +
                 column(121, "Visit ID", "<isRowIdentifier>Y</isRowIdentifier><isVisible>N</isVisible>"),
             multi.isEmpty() ? QString() : QStringLiteral("<isSearchMultiSelect>%1</isSearchMultiSelect>").arg(multi));
        fill(rows);
        // Drops the calls made by the set-up and the fill, so a test sees just those of its own
        // action.
        log.clear();
    }
    static QString visit(bool selected, const char* code, const char* type, const char* id) {
        return row(selected, cell(12, code) + cell(30, type) + cell(121, id));
    }
    // Gives the text last received for value type 0. It is also empty when no update came, so an
    // empty result alone does not prove that the field was cleared.
    QString value(qint16 field) { return form.field(field).values.value(0); }
};

// Choosing row 2 clears row 1 in the control and in the state, then refills the three fields from
// row 2.
TEST_F(HeaderGridSelectionTest, SingleSelectionMovesTheChoiceToTheNewRow) {
    visits({}, {visit(true, "A1", "TA", "1"), visit(false, "B1", "TB", "2")});
    const qint32 before = flushes();
    toggle(2);
    EXPECT_EQ(marked(), QList<qint32>{2});
    EXPECT_EQ(isSelected(), (QStringList{"N", "Y", "N"}));
    EXPECT_EQ(value(12), "B1");
    EXPECT_EQ(value(30), "TB");
    EXPECT_EQ(value(121), "2");
    // Three regions are updated and each asks for a flush, yet the whole selection may be written
    // just once.
    EXPECT_EQ(flushes(), before + 1);
    EXPECT_EQ(log.filter("Changed").size(), 1);
    EXPECT_TRUE(log.contains("Recalculate"));
    // The current cell is put back.
    EXPECT_EQ(control().Row(), 2);
}

// The first toggle moves the choice to row 2 and the second removes it. Fields 12 and 121 are
// emptied, while 30 keeps TB from row 2 because its column is hidden in the embedded search.
TEST_F(HeaderGridSelectionTest, SpaceOnTheOnlyChosenRowLeavesNoneAndKeepsHiddenColumnsFields) {
    visits({}, {visit(true, "A1", "TA", "1"), visit(false, "B1", "TB", "2")});
    toggle(2);
    toggle(2);
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(isSelected(), (QStringList{"N", "N", "N"}));
    EXPECT_EQ(value(12), "");
    EXPECT_EQ(value(121), "");
    EXPECT_EQ(value(30), "TB");
}

// Row 3 has C1 where the chosen rows have A1, and column 12 is mapped and so single-valued.
// Differing visit ids are no obstacle: rows 1 and 2 already differ there, and their ids are joined
// with a line feed.
TEST_F(HeaderGridSelectionTest, MultiSelectionRefusesARowThatDiffersInASingleValueColumn) {
    visits("Y", {visit(true, "A1", "T", "1"), visit(true, "A1", "T", "2"), visit(false, "C1", "T", "3")});
    ASSERT_EQ(marked(), (QList<qint32>{1, 2}));
    toggle(3);
    const QStringList shown = boxes();
    ASSERT_EQ(shown.size(), 1);
    // Just the start is compared, as the rest of the message depends on the column that differs.
    EXPECT_TRUE(shown[0].startsWith("Quillon MT|You cannot select this row because its ")) << shown[0].toStdString();
    EXPECT_EQ(isSelected(), (QStringList{"Y", "Y", "N", "N"}));
    EXPECT_EQ(marked(), (QList<qint32>{1, 2}));
    // Marked changed and refilled all the same.
    EXPECT_TRUE(log.contains("Changed 1"));
    EXPECT_EQ(value(121), "1\n2");
}

// Removing row 2 turns 1, 2, 3 into 1 and 3 in row order. The description is plural here, while
// the single-selection grid gives Encounter.
TEST_F(HeaderGridSelectionTest, DeselectingOneOfThreeRefillsFromTheOtherTwo) {
    visits("y", {visit(true, "A1", "T", "1"), visit(true, "A1", "T", "2"), visit(true, "A1", "T", "3")});
    EXPECT_TRUE(grid.IsMultiSelect());
    EXPECT_EQ(value(121), "1\n2\n3");
    EXPECT_EQ(grid.RequiredSelectionDescription(), "Encounters");
    toggle(2);
    EXPECT_EQ(marked(), (QList<qint32>{1, 3}));
    EXPECT_EQ(isSelected(), (QStringList{"Y", "N", "Y", "N"}));
    EXPECT_EQ(value(121), "1\n3");
    // A lower-case y lets the grid control keep several marks too.
    toggle(2);
    EXPECT_EQ(marked(), (QList<qint32>{1, 2, 3}));
}

// Row 0 is the heading. A refusal must switch redrawing back on, or the control would stay frozen,
// and must leave the area and the fields untouched.
TEST_F(HeaderGridSelectionTest, TheHeaderRowAndAGridWithoutRowsAreRefusedAndTheGridStaysLive) {
    visits({}, {visit(false, "A1", "T", "1")});
    const qint32 before = flushes();
    control().setRow(0);
    grid.SelectCurrentRow();
    EXPECT_EQ(boxes(), QStringList{"Quillon MT|You may not select this row."});
    EXPECT_TRUE(control().Redraw());
    EXPECT_TRUE(log.isEmpty());

    fill({});
    control().setRow(0);
    grid.SelectCurrentRow();
    EXPECT_EQ(boxes(), QStringList{"Quillon MT|You may not select this row."});
    // The one additional flush belongs to the second fill; neither refused attempt writes the
    // state.
    EXPECT_EQ(flushes(), before + 1);
}

TEST_F(HeaderGridSelectionTest, TheRequiredSelectionIsNamedAfterTheVisitOrOrderColumn) {
    visits({}, {visit(true, "A1", "T", "1")});
    EXPECT_TRUE(grid.SelectionIsRequired());
    EXPECT_TRUE(grid.SelectionIsRequiredForUpload());
    EXPECT_EQ(grid.RequiredSelectionDescription(), "Encounter");
}

// With 122 as row identifier in place of 121, a selection is still required, but not for the
// upload. The description is a fixed wording and matches neither column label.
TEST_F(HeaderGridSelectionTest, AnOrderGridRequiresASelectionButNotForUpload) {
    init(column(12, "Visit") + column(122, "Item", "<isRowIdentifier>Y</isRowIdentifier>"));
    EXPECT_TRUE(grid.SelectionIsRequired());
    EXPECT_FALSE(grid.SelectionIsRequiredForUpload());
    fill({});
    EXPECT_EQ(grid.RequiredSelectionDescription(), "Accession number");
}

// Column 12 alone does not make a selection necessary; without a row identifier the description is
// empty as well.
TEST_F(HeaderGridSelectionTest, WithoutARowIdentifierNoSelectionIsRequired) {
    init(column(12, "Visit"));
    fill({});
    EXPECT_FALSE(grid.SelectionIsRequired());
    EXPECT_EQ(grid.RequiredSelectionDescription(), "");
}

TEST_F(HeaderGridSelectionTest, OnlyYInEitherCaseAllowsSeveralRows) {
    const struct {
        const char* text;
        // Yes is refused although it starts with Y, so the whole text is compared. The null entry
        // stands for a missing element.
        bool multi;
    } cases[] = {{"Y", true}, {"y", true}, {"N", false}, {"Yes", false}, {nullptr, false}};
    for (const auto& c : cases) {
        headergrid::clsHeaderGrid other(area);
        clsXMLDocument defs;
        defs.LoadXMLFromMemory(QStringLiteral("<header><columnDefinitions>%1%2</columnDefinitions></header>")
                                   .arg(c.text ? QStringLiteral("<isSearchMultiSelect>%1</isSearchMultiSelect>").arg(c.text)
                                               : QString())
                                   .arg(column(12, "Visit")));
        other.SetParentInstance(&form);
        other.Init(form, defs.RetrieveNode("header"));
        EXPECT_EQ(other.IsMultiSelect(), c.multi) << (c.text ? c.text : "missing");
        // The form and the area are shared by the five grids, so each one is torn down before the
        // next is set up.
        other.TearDown();
    }
}

TEST_F(HeaderGridSelectionTest, MappedFieldsTakeTheLowerResultRowAndDistinctMultiValues) {
    // Rows stored selected together although they differ: the first result row wins.
    form.addField(30);
    init(column(30, "Type", "<isEditable>N</isEditable>") + column(121, "Names", "<isRowIdentifier>Y</isRowIdentifier>"
                                                                                   "<isVisible>N</isVisible>"),
         "<isSearchMultiSelect>Y</isSearchMultiSelect>");
    fill({row(true, cell(30, "Alpha") + cell(121, "Smith")), row(true, cell(30, "Beta") + cell(121, "SMITH")),
          row(true, cell(30, "Beta") + cell(121, "Jones")), row(true, cell(30, "Beta") + cell(121, ""))});
    // Smith and SMITH count as the same value and the first spelling stays; the empty name of the
    // fourth row adds no line.
    EXPECT_EQ(form.field(121).values.value(0), "Smith\nJones");
    control().setRow(1);
    // Row 1 was selected, so this deselects it. Rows 2 to 4 remain: the type becomes Beta, and
    // SMITH is now the first spelling met.
    grid.SelectCurrentRow();
    EXPECT_EQ(form.field(30).values.value(0), "Beta");
    EXPECT_EQ(form.field(121).values.value(0), "SMITH\nJones");
}

TEST_F(HeaderGridSelectionTest, TheColumnFieldsReportKeepsPatientValuesOutOfTheNormalTrace) {
    visits({}, {visit(true, "A1", "TA", "70215")});
    ASSERT_FALSE(area.columnFields.isEmpty());
    // One entry per mapped column with label, field type and sub type, plus RowID for the row
    // identifier. The first two values are empty although the row holds A1 and TA, since a load
    // refills the row identifier.
    EXPECT_EQ(area.columnFields.last(), "Encounter(12:0) = \r\nType(30:0) = \r\nVisit ID(121:0:RowID) = 70215");
    EXPECT_FALSE(folder.trace().contains("Current column fields"));
    EXPECT_FALSE(folder.trace().contains("70215"));
}

// Field 12 is not on the form and there is no row identifier, so no column is mapped. The area
// still gets one report, with empty text.
TEST_F(HeaderGridSelectionTest, AGridWithoutMappedColumnsReportsAnEmptyText) {
    init(column(12, "Visit"));
    fill({row(true, cell(12, "V"))});
    EXPECT_EQ(area.columnFields, QStringList{QString()});
}

}  // namespace
}  // namespace gridtest
