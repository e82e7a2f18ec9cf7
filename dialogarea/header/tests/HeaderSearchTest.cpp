// The online search from a header form: its prefill and its answer.
#include "HeaderFormSupport.h"

using namespace headertest;

namespace {

struct HeaderSearch : HeaderFormFixture {
    QByteArray answer(int rows) {
        QByteArray xml = "<InfoResponse><searchResults>";
        for (int i = 0; i < rows; ++i) xml += "<resultRow><isSelected>N</isSelected></resultRow>";
        return xml + "</searchResults></InfoResponse>";
    }
    // Hides the fixture's dialog member: in these tests dialog() is the fake search dialog, not
    // the header dialog.
    FakeSearchDialog& dialog() { return host.session.searchDialog; }
    qint32 stateRows() { return state().XMLDoc().RetrieveNodeList("InfoResponse/searchResults/resultRow").length(); }
};

TEST_F(HeaderSearch, TheSearchOpensWithThePrefillOfTheFocusedField) {
    struct Case {
        qint16 focus;
        const char* typeAhead;
        const char* shown;
    };
    clsHeaderInstance& form = load("21", pair("10", "Smith"));
    // After the 3 come the focused field or -1, the prefill in brackets, and a 0 when typed-ahead
    // text serves as the prefill, else 1. Field 10 offers its value Smith, but "ab" typed ahead
    // replaces it; without a focused field the "ab" is dropped. Field 99 isn't in the form and
    // ends up as -1.
    for (const Case& c : {Case{-1, "", "Search 3 -1 [] 1"}, Case{12, "", "Search 3 12 [V77] 1"},
                          Case{81, "", "Search 3 81 [V77] 1"}, Case{10, "", "Search 3 10 [Smith] 1"},
                          Case{99, "", "Search 3 -1 [] 1"}, Case{10, "ab", "Search 3 10 [ab] 0"},
                          Case{-1, "ab", "Search 3 -1 [] 1"}}) {
        // Empties the log, so the line compared below comes from this case alone.
        taken();
        form.FocusState().setCurrentFocusRegion(c.focus);
        form.setSearchTypeAhead(c.typeAhead);
        form.ShowSearch();
        EXPECT_EQ(taken(), QStringList{c.shown}) << c.focus << c.typeAhead;
        // ShowSearch uses up the typed-ahead text, so it can't leak into a later search.
        EXPECT_EQ(form.SearchTypeAhead(), "");
    }
    // Field 10 has the focus in two of the cases, yet it is applied to the search once.
    EXPECT_EQ(hub(10).appliedToSearch, 1);
    EXPECT_TRUE(folder.errors().contains("We've got a focus region (99), but it's not in our collection"));

    // The search dialog warns with the header's warning.
    region(10).UpdateValue("Jones", FieldValueType::Default);
    form.ShowSearch();
    EXPECT_TRUE(dialog().waitingForConfirm);
    EXPECT_TRUE(dialog().warning.contains("Patient Name"));
}

TEST_F(HeaderSearch, ACancelledSearchOnlyTraces) {
    clsHeaderInstance& form = load("21", "");
    taken();
    // waiting was not set beforehand, which is what makes this answer count as cancelled: its two
    // rows are dropped with a trace line.
    form.ShowSearchResultsDialog(answer(2));
    EXPECT_EQ(taken(), QStringList());
    EXPECT_TRUE(folder.trace().contains("Search was canceled before results returned"));
}

TEST_F(HeaderSearch, ARefusedSearchLeavesTheDialogTakingAnother) {
    clsHeaderInstance& form = load("21", "");
    dialog().waiting = true;
    form.SearchRefused();
    EXPECT_FALSE(dialog().waiting);
}

TEST_F(HeaderSearch, NoRowsGiveTheBoxAndTheFocusBack) {
    clsHeaderInstance& form = load("21", "");
    // No result comes in two shapes: an answer without a searchResults element and one where it is
    // empty. waiting is set anew in each pass because handling an answer clears it.
    for (const QByteArray& xml : {QByteArray("<InfoResponse/>"), answer(0)}) {
        dialog().waiting = true;
        taken();
        prompts.clear();
        form.ShowSearchResultsDialog(xml);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].text, "The search returned no results.  Please try different search criteria or "
                                           "cancel the search dialog.");
        EXPECT_TRUE(taken().contains("SearchFocus"));
        EXPECT_FALSE(dialog().waiting);
    }
    EXPECT_TRUE(folder.trace().contains("returned nothing."));
}

TEST_F(HeaderSearch, OnlyMoreThanAHundredRowsAreCutToAHundred) {
    clsHeaderInstance& form = load("21", "");
    // The limit itself passes without a box: 100 rows load as they are, 101 load as 100 with one
    // box. The prompts are cleared in each pass, so the text read after the loop belongs to 101.
    for (int rows : {100, 101}) {
        dialog().waiting = true;
        prompts.clear();
        form.ShowSearchResultsDialog(answer(rows));
        EXPECT_EQ(host.session.results->loaded, 100) << rows;
        EXPECT_EQ(prompts.shown().size(), rows > 100 ? 1u : 0u) << rows;
    }
    EXPECT_EQ(prompts.shown()[0].text, "This search returned over 100 results.  Only the first 100 will be displayed.");
    // Closed without a choice: the header state stays, the search dialog takes the focus.
    const QStringList log = taken();
    EXPECT_TRUE(log.contains("SearchFocus"));
    EXPECT_FALSE(log.contains("ToggleToHeader"));
    EXPECT_TRUE(state().SearchResults().isNull() || stateRows() == 0);
}

TEST_F(HeaderSearch, TheTemporaryVisitRowSurvivesAppliedResults) {
    load("21", "");
    // The flag is set between two loads because it is loading that adds the temporary row; the
    // second load leaves one row in the state before any search.
    host.session.grid->tempVisitRow = true;
    clsHeaderInstance& form = load("21", "");
    ASSERT_EQ(stateRows(), 1);
    host.session.results->choose = 2;
    dialog().waiting = true;
    taken();
    form.ShowSearchResultsDialog(answer(3));
    // Two rows come from the answer and one is the temporary row. Rows built by answer have no
    // cells, so the predicate on the value T can match just the temporary one.
    EXPECT_EQ(stateRows(), 3);
    EXPECT_EQ(state().XMLDoc().RetrieveNodeList("InfoResponse/searchResults/resultRow[fieldValuePair/value='T']").length(), 1);
    const QStringList log = taken();
    EXPECT_TRUE(log.contains("Populate 1 1"));
    EXPECT_TRUE(log.contains("ToggleToHeader"));
}

TEST_F(HeaderSearch, AnAnswerReachingAFormWithoutGridReturnsToTheSearch) {
    // K0 leads to header 7, which has no grid, so its search button is off. An answer that arrives
    // all the same is traced and the focus goes back to the search dialog.
    clsHeaderInstance& form = load("21", pair("30", "K0"));
    ASSERT_EQ(form.HeaderID(), "7");
    EXPECT_EQ(form.SearchResults(), nullptr);
    EXPECT_FALSE(control(1, kSearch).enabled);
    dialog().waiting = true;
    taken();
    form.ShowSearchResultsDialog(answer(1));
    EXPECT_TRUE(taken().contains("SearchFocus"));
    EXPECT_TRUE(folder.trace().contains("Search results reached header 7, which has no grid to show them in."));
}

}  // namespace
