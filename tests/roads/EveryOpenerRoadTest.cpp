// Every opener of the program from every place the keyboard can be: the rows come from the
// program's own tables (OpenerTable.h: its tools, its document's File menu, its shortcut
// template's keys), each window or panel opened by its key or through its menu with the mouse,
// left by each exit, the letters typed on at once and at 60 ms, and read as EveryExit reads them
// (ExitRoad.h). At its end every window the program showed (its own list, each box by what it
// reads, each panel as a panel) is one of the test's rows or one on the way. The rows of an
// origin run in stretches side by side (RoadStretches.h).
#include "OpenerTable.h"
#include "RoadStretches.h"
#include "tests/support/BesideTheTests.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

const QString kTemplateKeys = testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/templates/shortcuts/QuillonShortCuts.dot.keys"));

const std::vector<Origin> kOrigins = {Origin::Text, Origin::Mrn, Origin::PatientName, Origin::Visit, Origin::Date,
                                      Origin::Speaker, Origin::HeaderGridCell, Origin::Referring, Origin::Grid, Origin::Grid9};

std::vector<ExitRow> openerRows(Origin origin) { return openerExits(origin, kTemplateKeys); }

class EveryOpenerRoad : public StretchOfExitRoad {};

TEST_P(EveryOpenerRoad, EachOpenerLeftByEachExitPutsTheKeyboardBackWhereItWas) {
    const std::vector<ExitRow> rows = stretchOf(openerRows(origin()), stretch());
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    // A row whose letters reached a header field (her value typed over) fails; the field's own
    // Escape then takes the value back, so that the next row starts from the dictation as it came.
    const std::map<QString, QString> fields = seenNow().fields;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(leave(rows[i], i));
        if (seenNow().fields == fields) continue;
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(waitFor([&] { return seenNow().fields == fields; }, 5000)) << "Escape did not take the header's value back";
    }
    ASSERT_NO_FATAL_FAILURE(expectARowForEveryWindowOfTheStretch(rows));
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, EveryOpenerRoad, ::testing::ValuesIn(originsAndStretches(kOrigins, openerRows)), originAndStretch);

}  // namespace
}  // namespace roads
