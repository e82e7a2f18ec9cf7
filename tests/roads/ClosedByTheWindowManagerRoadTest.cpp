// Each kind of window the window manager closes, eight times, her letters typed on at once: the
// first the moment the window goes from the screen. A Yes/No question (the header's Reset, the
// MRN changed), a box with its OK alone, and the Print dialog, from the report and from Patient
// Name. In that moment the window system hands the keyboard to the window manager's frame
// before the program gives it back, and her first letter was lost untold in about one close of
// three: every letter lands where she had put the keyboard, with its caret or selection.
#include "OpenedAndLeftRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

const QStringList kClosedAgain(8, QString(kWindowManagersClose));

struct Closed {
    const KeyboardOrigin& origin;
    Opened opened;
};
inline void PrintTo(const Closed& closed, std::ostream* out) { *out << closed.origin.name << closed.opened.name; }

// The box's key is the document's: in a header field Alt+Shift+1 is the header's own.
const Closed kClosed[] = {
    {kTextOrigin, {"ResetsQuestion", {"^cmdResetctlGridHeader1$"}, "^Quillon MT$", kClosedAgain, true}},
    {kPatientNameOrigin, {"ResetsQuestion", {"^cmdResetctlGridHeader1$"}, "^Quillon MT$", kClosedAgain, true}},
    {kTextOrigin, {"OkOnlyBox", {}, "Norvane Quillon$", kClosedAgain, true, true, "alt+shift+1"}},
    {kTextOrigin, {"Print", {"File", "Print..."}, "^Print$", kClosedAgain, true}},
    {kPatientNameOrigin, {"Print", {"File", "Print..."}, "^Print$", kClosedAgain, true}},
};

class ClosedByTheWindowManagerRoad : public OpenedAndLeftRoad, public ::testing::WithParamInterface<Closed> {};

TEST_P(ClosedByTheWindowManagerRoad, EachCloseKeepsHerLettersWhereSheWas) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(changeTheMrn());  // for Reset's question
    ASSERT_NO_FATAL_FAILURE(leaveEach(GetParam().origin, {GetParam().opened}));
}

INSTANTIATE_TEST_SUITE_P(Each, ClosedByTheWindowManagerRoad, ::testing::ValuesIn(kClosed),
                         [](const ::testing::TestParamInfo<Closed>& info) {
                             return std::string(info.param.origin.name) + info.param.opened.name;
                         });

}  // namespace
}  // namespace roads
