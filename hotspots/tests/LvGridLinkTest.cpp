// A header grid shown in a list view.
#include "HeaderXml.h"
#include "LibraryFixture.h"

#include "hotspots/clsGrid.h"
#include "hotspots/clsHotSpots.h"
#include "hotspots/clsLvGridLink.h"
#include "hotspots/frmDoLvEvents.h"

#include "platform/forms/Control.h"
#include "platform/forms/ListView.h"
#include "platform/runtime/Error.h"

using namespace hotzone;
using namespace hotzone::testing;

namespace {

// Feeds small XML grids through a clsGrid into a list view by way of a clsLvGridLink, then reads
// back the rows, headers, check marks, log text and boxes. show() runs the whole path: parse the
// XML, initialise the grid from it, initialise the link with control, grid and hot spots, then
// build the list view. Later changes to the grid reach the list view through RefreshListView. The
// link also registers itself in the state shared through frmDoLvEvents until it is torn down.
struct LvGridLinkTest : LibraryFixture {
    xml::Document document;
    std::shared_ptr<clsGrid> grid = std::make_shared<clsGrid>();
    clsHotSpots hotSpots;
    forms::ListView listView;
    forms::Control control{"lvGrid", "ListView", &listView};
    // Declared after the list view and its control, so it is destroyed before them and the links
    // never outlive what they point to.
    clsLvGridLinks links;
    std::shared_ptr<clsLvGridLink> link = links.Add();

    LvGridLinkTest() { control.setWidth(5080); }

    clsLvGridLink& show(const QByteArray& content) {
        EXPECT_TRUE(document.loadXML(QString::fromUtf8("<gridText>" + content + "</gridText>")));
        // The grid must be initialised before the link uses it: with an uninitialised grid, Init
        // merely logs and ConstructListView throws.
        grid->Init(80, document.documentElement());
        link->Init(&control, grid, hotSpots);
        link->ConstructListView(&control);
        return *link;
    }
    QStringList rowTexts() {
        QStringList out;
        for (const auto& item : listView.listItems()) {
            // A row's first cell is the item's own text; the remaining cells are sub-items counted
            // from 1.
            QStringList cells{item->Text()};
            for (qint32 i = 1; i <= item->listSubItems().Count(); ++i) cells << item->listSubItems().Item(i).Text();
            out << cells.join('|');
        }
        return out;
    }
};

QByteArray rows(qint32 count) {
    QByteArray out;
    for (qint32 i = 1; i <= count; ++i) out += row({QString::number(i)});
    return out;
}

}  // namespace

TEST_F(LvGridLinkTest, FieldValuesThatDoNotMakeWholeRows) {
    // Seven values in a single row element for three columns: 7 leaves a remainder of 1, so the
    // headers are built but no row is filled.
    show(gridText(column("A", 1, true) + column("B", 1, true) + column("C", 1, true),
                  "<row><fieldValue>1</fieldValue><fieldValue>2</fieldValue><fieldValue>3</fieldValue>"
                  "<fieldValue>4</fieldValue><fieldValue>5</fieldValue><fieldValue>6</fieldValue>"
                  "<fieldValue>7</fieldValue></row>"));
    EXPECT_EQ(listView.columnHeaders().Count(), 3);
    EXPECT_EQ(listView.listItems().Count(), 0);
    EXPECT_FALSE(link->ListViewPopulated());
    EXPECT_TRUE(log().contains("cannot be divided exactly  to the number of columnheader.  Number of field values: 7.  "
                               "Number of columns: 3"));

    // Refreshing skips the divisibility check and cuts the values into threes. The last row has
    // the single cell 7 and no sub-items.
    link->RefreshListView();
    EXPECT_EQ(rowTexts(), QStringList({"1|2|3", "4|5|6", "7"})) << "a refresh fills the rows anyway";
}

TEST_F(LvGridLinkTest, CellTextsCheckMarksAndColours) {
    show(gridText(column("Sel", 7, false) + column("Hidden", 1, false) + column("Name", 1, true) +
                      column("When", 1, true, "1", {"dataType=3", "dateFormat=MM/DD/YYYY"}),
                  row({"True", "h1", "null", "03/04/2005 10:15"}) + row({"TRUE", "h2", " NULL ", "03/04/2005"}) +
                      row({"0", "h3", "NULLS", ""}) + row({"false", "h4", "x", ""}) + row({"maybe", "h5", "y", ""})));
    EXPECT_TRUE(link->ListViewPopulated());
    EXPECT_TRUE(listView.Checkboxes());
    // The check box column supplies no cell, so Hidden becomes the item text. A cell reading null,
    // in either case and with blanks around it, is shown empty, while NULLS stays. The date column
    // drops the time 10:15.
    EXPECT_EQ(rowTexts(), QStringList({"h1||03/04/2005", "h2||03/04/2005", "h3|NULLS|", "h4|x|", "h5|y|"}));
    QList<bool> checks;
    for (const auto& item : listView.listItems()) checks << item->Checked();
    // True and TRUE tick the box; 0 and false clear it without comment. The value maybe also
    // clears it, and accounts for the one logged message.
    EXPECT_EQ(checks, QList<bool>({true, true, false, false, false}));
    EXPECT_EQ(log().count("CheckBox Field Value did not evaluate to a boolean."), 1);
    const auto first = listView.listItems().Item(1);
    EXPECT_EQ(first->ForeColor(), 0xFFFFFF) << "the invisible first column is present but white";
    EXPECT_EQ(first->listSubItems().Item(2).ToolTipText(), "03/04/2005");
    EXPECT_EQ(grid->lfnColumnIndex("Name"), 1) << "the first visible column is sub-item 1";
    EXPECT_EQ(frmDoLvEvents::state().link, link.get());
    // Tearing down empties the rows and headers and also withdraws the link from the shared event
    // state.
    link->TearDown();
    EXPECT_EQ(listView.listItems().Count(), 0);
    EXPECT_EQ(listView.columnHeaders().Count(), 0);
    EXPECT_FALSE(frmDoLvEvents::state().link);
}

TEST_F(LvGridLinkTest, HeaderWidthsShareTheListViewsWidth) {
    show(gridText(column("Sel", 7, false) + column("One", 1, true, "1") + column("Gap", 1, false) + column("Two", 1, true, "2"),
                  row({"true", "a", "b", "c"})));
    ASSERT_EQ(listView.columnHeaders().Count(), 3) << "the check box gets no header";
    // The visible widths 1 and 2 share 5000 of the control's 5080: a third is 1666.67 and two
    // thirds 3333.33. The hidden column keeps a header of width 0, so the headers stay in step
    // with the cells.
    EXPECT_NEAR(listView.columnHeaders().Item(1).Width, 1666.67, 0.01);
    EXPECT_EQ(listView.columnHeaders().Item(2).Width, 0);
    EXPECT_NEAR(listView.columnHeaders().Item(3).Width, 3333.33, 0.01);
    EXPECT_EQ(listView.listItems().Item(1)->Text(), "a") << "after a check box the row's text is the next column";

    forms::ListView other;
    forms::Control narrow{"lvOther", "ListView", &other};
    narrow.setWidth(4000);
    clsLvGridLinks others;  // torn down before its list view goes
    const auto second = others.Add();
    xml::Document zero;
    zero.loadXML("<gridText>" + gridText(column("A", 1, true, "0") + column("B", 1, true, "0") + column("C", 1, true, "0") +
                                             column("D", 1, true, "0"),
                                         row({"1", "2", "3", "4"})) + "</gridText>");
    auto flat = std::make_shared<clsGrid>();
    flat->Init(80, zero.documentElement());
    second->Init(&narrow, flat, hotSpots);
    second->ConstructListView(&narrow);
    // With a width sum of 0 no proportion can be formed, so the four columns split 4000 equally.
    for (qint32 i = 1; i <= 4; ++i) EXPECT_EQ(other.columnHeaders().Item(i).Width, 1000);
    EXPECT_TRUE(log().contains("Sum of column widths = 0."));
}

TEST_F(LvGridLinkTest, CheckedRowsThatDisagreeOnANarrowingColumnAreWarnedOfOnce) {
    auto visit = std::make_shared<clsHotSpot>();
    visit->setHotSpotType(HOTSPOT_TYPE::visitCode);
    visit->setGuiType(HOTSPOT_GUI_TYPE::gtText);
    // The hot spot has to be in the collection before show(), because the warning is raised while
    // the list view is being built.
    hotSpots.Add(visit);
    show(gridText(column("Sel", 7, false) + column("Visit", 1, true, "1", {"type=12"}) + column("Other", 1, true, "1", {"type=12"}),
                  row({"true", "A", "x"}) + row({"true", "B", "y"}) + row({"true", "C", "z"})));
    // B and C both differ from A, yet one box appears. The column Other has the same type and
    // differing values but gets no box, and the constraint value stays at the first checked row's
    // A.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Please note: this table contains selected records which have different Visit values.");
    EXPECT_EQ(grid->GridColumns()->Item("Visit")->CurrentConstraintValue(), "A");
}

TEST_F(LvGridLinkTest, ALongFillRepaintsOnceAtItsTwentyFifthRow) {
    QList<qint32> rowsAtRepaint;
    QObject::connect(&listView, &forms::ListView::Refreshed, [&] { rowsAtRepaint << listView.listItems().Count(); });
    show(gridText(column("N", 1, true), rows(30)));
    // The repaint comes before the twenty-fifth row is added, so 24 rows are present at that
    // moment.
    EXPECT_EQ(rowsAtRepaint, QList<qint32>({24}));

    rowsAtRepaint.clear();
    auto shortGrid = std::make_shared<clsGrid>();
    xml::Document ten;
    ten.loadXML("<gridText>" + gridText(column("N", 1, true), rows(10)) + "</gridText>");
    shortGrid->Init(80, ten.documentElement());
    const auto again = links.Add();
    again->Init(&control, shortGrid, hotSpots);
    // Removes the thirty rows of the first link, which shares this list view, so the second link
    // fills an empty one.
    listView.listItems().Clear();
    again->ConstructListView(&control);
    EXPECT_TRUE(rowsAtRepaint.isEmpty());
    xml::Document more;
    more.loadXML("<rows>" + rows(10) + "</rows>");
    shortGrid->AppendRows(more.documentElement().childNodes());
    again->RefreshListView();
    // The population counted 10 rows, so the refresh reaches 25 at its own fifteenth row, when 14
    // are in place.
    EXPECT_EQ(rowsAtRepaint, QList<qint32>({14})) << "a refresh goes on counting from the population";
    // The handler refers to a local list that ends with this test, while the list view belongs to
    // the fixture and lives on into teardown.
    QObject::disconnect(&listView, &forms::ListView::Refreshed, nullptr, nullptr);
}

TEST_F(LvGridLinkTest, ARefreshShowsTheGridsRowsAsTheyStand) {
    show(gridText(column("N", 1, true), rows(2)));
    xml::Document more;
    // The wrapping element exists only to supply a node list, which is what AppendRows takes.
    more.loadXML("<rows>" + row({"3"}) + "</rows>");
    grid->AppendRows(more.documentElement().childNodes());
    grid->ApplyFieldValue(1, 0, "one");
    link->RefreshListView();
    EXPECT_EQ(rowTexts(), QStringList({"one", "2", "3"}));
    // Index 1 removes the second row, so positions count from zero here.
    grid->RemoveSelectedRows({1});
    link->RefreshListView();
    EXPECT_EQ(rowTexts(), QStringList({"one", "3"}));
}

TEST_F(LvGridLinkTest, LinksAndAnUninitializedGrid) {
    EXPECT_THROW(links.Item(0), rt::Error);
    EXPECT_EQ(links.Item(1), link);
    EXPECT_EQ(links.Count(), 1);

    link->Init(&control, grid, hotSpots);
    // Init accepts the uninitialised grid and still marks the link as initialised, so this flag
    // does not show that the list view can be built.
    EXPECT_TRUE(link->Initialized());
    EXPECT_TRUE(log().contains("clsLvGridLink.Init: Grid object unitialized."));
    try {
        link->ConstructListView(&control);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::ObjectNotSet);
    }
    // Releasing works even after the failed construction and leaves the link without a control.
    link->ReleaseListView();
    EXPECT_FALSE(link->ListViewControl());
    EXPECT_FALSE(link->ListViewPopulated());
}
