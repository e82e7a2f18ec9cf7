// The results instance: rows offered for choice and the chosen patient's rows handed back.
#include "SearchFakes.h"

#include "dialogarea/search/clsSearchInstance.h"

namespace searchtest {
namespace {

// Drives the results window with hand-built rows and checks which of them come back. A test gives
// the instance its columns with Init, then its rows with LoadResults, then calls Show; the user's
// part is a callback in host.whileModal, which the host runs while the form is up. SelectedVisits
// tells whether a choice was applied, and SearchResults holds the rows handed back as XML.
class ResultsInstanceTest : public SearchTest {
protected:
    ResultsInstanceTest() : instance(host) {}
    // Chooses the rows loaded in those places (from 1) while the window is up, then OK.
    void chooseOnShow(QList<qint32> loadedRows, bool sortFirst = false) {
        // The callback runs later, inside Show, so it copies its arguments. It stays in the host
        // until another one replaces it.
        host.whileModal = [this, loadedRows, sortFirst] {
            grid::clsFlexGrid& flex = instance.Form().FlexGrid();
            if (sortFirst) flex.SortByColumn(1, false, false);
            // Data rows begin at 1. Sorting moves rows in the grid, so the loaded place is looked
            // up through RowData and not taken from r.
            for (qint32 r = 1; r < instance.Form().Grid().Rows(); ++r)
                if (loadedRows.contains(instance.Form().Grid().RowData(r))) flex.SelectRow(true, r);
            instance.Form().cmdOK_Click();
        };
    }
    // The handed-back rows as "MRN name isSelected".
    QStringList returned() const {
        QStringList rows;
        for (const xml::Node& row : instance.SearchResults().selectNodes("resultRow"))
            rows << row.selectSingleNode("fieldValuePair[fieldTypeID=11]/value").text() + " " +
                        row.selectSingleNode("fieldValuePair[fieldTypeID=1]/value").text() + " " +
                        row.selectSingleNode("isSelected").text();
        return rows;
    }
    ResultsAnswer answer;
    search::clsSearchInstance instance;
};

TEST_F(ResultsInstanceTest, OnlyThePatientOfTheFirstChosenRowComesBack) {
    instance.Init(answer.columns(11, "<isSearchMultiSelect>Y</isSearchMultiSelect>"), false);
    // M2 has the loaded rows 1 and 3, M1 has row 2. Choosing 1 and 2 must hand back b-visit as
    // chosen and c-visit as not chosen, and drop a-visit although it was chosen too and arrived
    // marked Y.
    instance.LoadResults(answer.rows({{{{1, "b-visit"}, {11, "M2"}}, "N"},
                                      {{{1, "a-visit"}, {11, "M1"}}, "Y"},
                                      {{{1, "c-visit"}, {11, "M2"}}, "N"}}));
    for (qint32 r = 1; r < 4; ++r) EXPECT_FALSE(instance.Form().FlexGrid().RowIsSelected(r, false));  // opens unchosen
    chooseOnShow({1, 2}, true);
    instance.Show();
    EXPECT_EQ(host.modal, 1);
    ASSERT_TRUE(instance.SelectedVisits()) << folder.errors().toStdString();
    EXPECT_EQ(instance.SearchResults().nodeName(), "searchResults");
    EXPECT_EQ(returned(), (QStringList{"M2 b-visit Y", "M2 c-visit N"}));
    EXPECT_EQ(host.statuses, QStringList{"Applying selected results to dictation header..."});
}

TEST_F(ResultsInstanceTest, OneVisitOfThreeBringsAllThreeTheChosenFirst) {
    instance.Init(answer.columns(11), false);
    instance.LoadResults(answer.rows({{{{1, "v1"}, {11, "M1"}}, "N"},
                                      {{{1, "v2"}, {11, "M1"}}, "N"},
                                      {{{1, "other"}, {11, "M9"}}, "N"},
                                      {{{1, "v3"}, {11, "M1"}}, ""}}));
    chooseOnShow({2});
    instance.Show();
    // The chosen v2 moves to the front, v1 and v3 keep their loaded order, and the M9 row is left
    // out. v3 came without an isSelected element and goes back without one, hence the trailing
    // space.
    EXPECT_EQ(returned(), (QStringList{"M1 v2 Y", "M1 v1 N", "M1 v3 "}));

    // New results: nothing applied until the user chooses again; cancelling gives nothing.
    instance.LoadResults(answer.rows({{{{1, "x"}, {11, "M5"}}, "N"}}));
    EXPECT_FALSE(instance.SelectedVisits());
    // Replaces the earlier callback, which would otherwise press OK again.
    host.whileModal = [this] { instance.Form().cmdCancel_Click(); };
    instance.Show();
    EXPECT_FALSE(instance.SelectedVisits());
}

TEST_F(ResultsInstanceTest, WhileBoxesAreSuppressedTheWindowIsNotShown) {
    instance.Init(answer.columns(11), false);
    instance.LoadResults(answer.rows({{{{1, "v1"}, {11, "M1"}}, "N"}}));
    modAppTrace::SuppressMessageBoxes(true);
    instance.Show();
    // The switch lives outside the fixture, so the test turns it back itself; left on, the second
    // Show would be skipped too.
    modAppTrace::SuppressMessageBoxes(false);
    EXPECT_EQ(host.modal, 0);
    EXPECT_FALSE(instance.SelectedVisits());
    // Once boxes may show again, the same results show.
    host.whileModal = [this] { instance.Form().cmdCancel_Click(); };
    instance.Show();
    EXPECT_EQ(host.modal, 1);
}

}  // namespace
}  // namespace searchtest
