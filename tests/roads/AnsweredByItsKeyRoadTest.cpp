// A box answered by a key it takes itself (its plain letter, Alt and its letter, Return,
// Escape, Space), her letters typed on at once: the first the moment the box goes from the
// screen. As it unmaps, the window system hands the keyboard to the window manager's frame
// before the program gives it back, and a letter typed then was lost untold: every letter lands
// where she had put the keyboard, with its caret, from the report and from Patient Name.
#include "OpenedAndLeftRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

struct Answered {
    const KeyboardOrigin& origin;
    Opened opened;  // its exits are the keys that answer it
};
inline void PrintTo(const Answered& answered, std::ostream* out) { *out << answered.origin.name << answered.opened.name; }

// Reset's question (the MRN changed) answers No to its letter and to Escape; the box with its OK
// alone (Alt+Shift+1, the document's key) OK to Return, and to Space let go on its OK, which has
// the keyboard. In a header field Alt+Shift+1 is the header's own.
const Answered kAnswered[] = {
    {kTextOrigin, {"ResetsQuestion", {"^cmdResetctlGridHeader1$"}, "^Quillon MT$", {"n", "alt+n"}, true}},
    {kPatientNameOrigin, {"ResetsQuestion", {"^cmdResetctlGridHeader1$"}, "^Quillon MT$", {"n", "alt+n", "Escape"}, true}},
    {kTextOrigin, {"OkOnlyBox", {}, "Norvane Quillon$", {"Return", "o", "alt+o", "space"}, true, true, "alt+shift+1"}},
};

class AnsweredByItsKeyRoad : public OpenedAndLeftRoad, public ::testing::WithParamInterface<Answered> {};

TEST_P(AnsweredByItsKeyRoad, HerLettersTypedOnAsItGoesLandWhereSheWas) {
    const KeyboardOrigin& origin = GetParam().origin;
    const Opened& opened = GetParam().opened;
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(changeTheMrn());  // for Reset's question
    size_t step = 0;
    for (const QString& key : opened.exits) {
        const std::string after = std::string(opened.name) + " answered by " + key.toStdString();
        SCOPED_TRACE(after);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(origin));
        const Values before = valuesNow();
        ASSERT_NO_FATAL_FAILURE(open(origin, opened));
        const QString box = x->waitForWindow(QLatin1String(opened.shows), 20000, {window});
        ASSERT_FALSE(box.isEmpty()) << opened.name << " brought up no box: " << whatShows();
        ASSERT_TRUE(x->activate(box)) << "the box did not take the keyboard: " << whatShows();
        QThread::msleep(XSession::kReadingMs);  // she reads it: a pause, so its letter answers it
        const QString letters = lettersOf(step++);
        ASSERT_TRUE(x->keyClosingTypingOn(box, key, letters)) << key.toStdString() << " left " << opened.name << " up";
        ASSERT_TRUE(closed(QLatin1String(opened.shows))) << key.toStdString() << " left " << opened.name << " up";
        ASSERT_NO_FATAL_FAILURE(expectBackIn(origin, before, letters, after));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, AnsweredByItsKeyRoad, ::testing::ValuesIn(kAnswered),
                         [](const ::testing::TestParamInfo<Answered>& info) {
                             return std::string(info.param.origin.name) + info.param.opened.name;
                         });

}  // namespace
}  // namespace roads
