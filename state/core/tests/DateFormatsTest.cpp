// The institution's date formats as the state object hands them out, with their fallbacks.
#include "SessionFixture.h"

#include "shared/enums/HeaderFieldEnums.h"

namespace QNMTState::testing {
namespace {

constexpr qint32 kDate = qint32(GUITYPEID::gtDate), kTime = qint32(GUITYPEID::gtTime),
                 kDateTime = qint32(GUITYPEID::DateTime), kText = qint32(GUITYPEID::Text);

// Each case sets all three formats anew, so the empty strings matter: they wipe what the case
// before had set.
TEST_F(Session, DateFormatsFallBackAndTheAmPmTokenIsSpelledForFormatting) {
    makeState();
    trace::ContextScope scope(state->context());
    EXPECT_EQ(state->GetDateCustomFormat(kDateTime, false), QStringLiteral("MM/dd/yyyy HH:mm:ss")) << "before any is set";

    // For formatting, lower-case "tt" becomes "AMPM"; for a picker it stays, and upper-case "TT"
    // is not touched. An empty date format gives way to the fallback "dd.MM.yyyy", and with that
    // empty too to "MM/dd/yyyy". A text field takes the fallback even when a date format is set,
    // and stays empty without one; a time field then gets "HH:mm:ss".
    struct Case {
        QString date, dateTime, fallback;
        qint32 type;
        bool forPicker;
        QString expected;
    } const cases[] = {
        {"MM/dd/yyyy", "MM/dd/yyyy hh:mm tt", "", kDateTime, false, "MM/dd/yyyy hh:mm AMPM"},
        {"MM/dd/yyyy", "MM/dd/yyyy hh:mm tt", "", kDateTime, true, "MM/dd/yyyy hh:mm tt"},
        {"MM/dd/yyyy", "MM/dd/yyyy hh:mm TT", "", kDateTime, false, "MM/dd/yyyy hh:mm TT"},
        {"", "", "dd.MM.yyyy", kDate, false, "dd.MM.yyyy"},
        {"", "", "", kDate, false, "MM/dd/yyyy"},
        {"", "", "", kDateTime, false, "MM/dd/yyyy HH:mm:ss"},
        {"d MMM yyyy", "", "yyyy-MM-dd", kText, false, "yyyy-MM-dd"},
        {"d MMM yyyy", "", "", kText, false, ""},
        {"d MMM yyyy", "", "", kTime, false, "HH:mm:ss"},
    };
    for (const Case& c : cases) {
        // Names the failing case by its three formats and the type number.
        SCOPED_TRACE((c.date + u'|' + c.dateTime + u'|' + c.fallback + u'|' + QString::number(c.type)).toStdString());
        state->InitDateFormats(c.date, c.dateTime, c.fallback);
        EXPECT_EQ(state->GetDateCustomFormat(c.type, c.forPicker), c.expected);
    }
}

}  // namespace
}  // namespace QNMTState::testing
