// Every way out of every window puts her back where she was: from each origin (the document
// with the caret inside a word, the MRN with its value selected, Patient Name and the Speaker
// list with the caret inside them, Visit, the Procedure Date, a cell of the header grid,
// Referring; in a review, the grading grid's row and the open criteria picker) each window of
// ExitTable.h is opened by its key, left by each of its exits, and five letters are typed on at
// once, read in one batch with the exit key (the editor held still from before it; after the
// window manager's close the first letter goes the moment the window unmaps). They land at the
// origin, at the caret it had and over the selection it had (in Referring, in the contact list
// they open), the window is gone, and nothing
// else changed: not the document (its RTF, byte for byte), not a header field, not what the
// servlet holds, and the exit and the letters asked the servlet nothing. Letters typed on straight after the
// window's key, read with it in one go (the editor held still from before the key until they
// are sent) before the work the key sets going has run, are kept out of the window and of the
// origin, and told. An origin's rows run in stretches side by side (RoadStretches.h); each
// ends with one upload, read at the servlet, of what all its rows left.
#include "RoadStretches.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class EveryExitRoad : public StretchOfExitRoad {};

TEST_P(EveryExitRoad, EachExitPutsTheKeyboardBackWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const std::vector<ExitRow> rows = stretchOf(everyExit(origin()), stretch());
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_NO_FATAL_FAILURE(leave(rows[i], i));
    ASSERT_NO_FATAL_FAILURE(expectARowForEveryWindowOfTheStretch(rows));
    if (!isAReviewOrigin(origin())) { ASSERT_NO_FATAL_FAILURE(expectTheUploadToHoldWhatShows()); }
}

// The spelling check the upload runs first, turned on for the institution, from each origin
// its key reaches it from: its own rows of ExitTable.h.
class SpellingCheckExitRoad : public StretchOfExitRoad {};

TEST_P(SpellingCheckExitRoad, EachExitPutsTheKeyboardBackWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("Batch Spell Check Before Upload"), QStringLiteral("FALSE"), QStringLiteral("TRUE")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), id());
    const std::vector<ExitRow> rows = stretchOf(spellingCheckExits(origin()), stretch());
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_NO_FATAL_FAILURE(leave(rows[i], i));
}

INSTANTIATE_TEST_SUITE_P(SpellingCheck, SpellingCheckExitRoad,
                         ::testing::ValuesIn(originsAndStretches({Origin::Text, Origin::Mrn, Origin::PatientName}, spellingCheckExits)),
                         originAndStretch);

INSTANTIATE_TEST_SUITE_P(EveryExit, EveryExitRoad,
                         ::testing::ValuesIn(originsAndStretches({Origin::Text, Origin::Mrn, Origin::PatientName, Origin::Visit, Origin::Date,
                                                                  Origin::Speaker, Origin::HeaderGridCell, Origin::Referring, Origin::Grid, Origin::Grid9,
                                                                  Origin::Picker, Origin::Picker9},
                                                                 everyExit)),
                         originAndStretch);

}  // namespace
}  // namespace roads
