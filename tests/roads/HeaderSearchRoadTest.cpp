// The header's online search, by hand: a visit typed into the header's Visit field opens the
// search, whose result, chosen by its keys, becomes the dictation's visit with its patient;
// checked at the servlet, in the header update the upload sends.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

class HeaderSearchRoad : public Road {};

// On 101 (Dean Harlow's) the typist types another patient's visit into the Visit field: its
// first letter opens the search with the letter in its visit box, the rest goes on there, and
// Return searches. In the results she clicks the first row, Space chooses it and Alt+O
// applies it: the header shows the chosen visit and its patient, and the upload sends the
// visit as the visit and the patient's name and record number as theirs.
TEST_F(HeaderSearchRoad, AVisitChosenInTheSearchResultsGoesUpWithItsPatient) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickOn(kVisitField));
    ASSERT_TRUE(x->type(QStringLiteral("V107")));
    ASSERT_FALSE(shownAt(QStringLiteral("^V107$"), QStringLiteral("QLineEdit")).isNull())
        << "the typing did not go on in the search's visit box: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    const QString results = x->waitForWindow(QStringLiteral("^Search Results$"), 30000, {window});
    ASSERT_FALSE(results.isEmpty()) << "no search results: " << whatShows();
    const QRect row = shownAt(QStringLiteral("\\| V107 +\\| O107 +\\|.*\\| Nakamura, Eve +\\| M71342 *$"), QStringLiteral("row"));
    ASSERT_FALSE(row.isNull()) << "the results do not list V107 with its patient: " << whatShows();
    // Its hints and its buttons show whole inside it.
    const QRect inside = x->geometry(results);
    QStringList whole, cut;
    for (const Shown& widget : shown())
        if (widget.window == results && QStringList{"Label1", "Label2", "cmdOK", "cmdCancel"}.contains(widget.name))
            (inside.contains(widget.rect) ? whole : cut) << widget.name;
    whole.sort();
    EXPECT_EQ(whole.join(QLatin1Char(' ')).toStdString(), "Label1 Label2 cmdCancel cmdOK")
        << "cut off by the window's edge: " << cut.join(QLatin1Char(' ')).toStdString();
    // The results came within her typing (the Return), so they take a text key only once she
    // has clicked them: she clicks the row and chooses it.
    ASSERT_TRUE(x->click(row.center()));
    ASSERT_TRUE(x->activate(results)) << "the results did not take the keyboard: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("space"), QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(QStringLiteral("^Search Results$"))) << "Alt+O left the results open: " << whatShows();

    EXPECT_FALSE(shownAt(QStringLiteral("^V107$"), QStringLiteral("QLineEdit")).isNull()) << "the Visit field lost the visit";
    EXPECT_FALSE(shownAt(QStringLiteral("^Nakamura, Eve$"), QStringLiteral("QLineEdit")).isNull()) << "the patient did not follow the visit";
    QByteArray update;
    ASSERT_NO_FATAL_FAILURE(uploadTheChangedHeader(id, update));
    std::map<int, std::string> sent = updatedFields(update);
    EXPECT_EQ(sent[12], "V107") << update.toStdString();
    EXPECT_EQ(sent[10], "Nakamura, Eve");
    EXPECT_EQ(sent[11], "M71342");
}

// The servlet refuses the first search: its words come in a box, and after OK her Return in
// the search's visit box searches again, where the dialog had gone on waiting for an answer
// that never comes.
TEST_F(HeaderSearchRoad, AfterARefusedSearchHerNextSearchIsSent) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickOn(kVisitField));
    ASSERT_TRUE(x->type(QStringLiteral("V107")));
    ASSERT_FALSE(shownAt(QStringLiteral("^V107$"), QStringLiteral("QLineEdit")).isNull()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=221&kind=status&status=500&times=1")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^Error retrieving the header value"), QStringLiteral("Return")));
    ASSERT_FALSE(shownAt(QStringLiteral("^V107$"), QStringLiteral("QLineEdit")).isNull()) << "the search went: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^Search Results$"), 30000, {window}).isEmpty())
        << "her second search was not sent: " << whatShows();
}

}  // namespace
