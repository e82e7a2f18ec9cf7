// A header field's key, by hand: the institution's lists give Location the key L, which its
// label marks; Alt+L takes her there from the header, and the value typed there goes up with
// the header. Checked at the servlet, in the header update the upload sends.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

class HeaderFieldKeyRoad : public Road {
protected:
    // What the widget of that name shows, once it shows `text`; what it shows after 10 s
    // otherwise.
    QString readsOnceShown(const QString& name, const QString& text) const {
        QString caption;
        waitFor([&] {
            const std::vector<Shown> widgets = shown();
            const auto named = std::find_if(widgets.begin(), widgets.end(), [&](const Shown& w) { return w.name == name; });
            caption = named == widgets.end() ? QString() : named->caption;
            return caption == text;
        }, 10000);
        return caption;
    }
};

// On 101 the typist, in the report, presses Alt+E for the header and Alt+L: what she types
// goes into Location, and Patient Name keeps its value. Back to Patient Name by Shift+Tab,
// Alt+L again selects what Location holds, so her typing replaces it. In the report Alt+L is
// the report's: what she types on goes into the report, not into Location. The upload sends
// the Location typed, and the report with her text.
TEST_F(HeaderFieldKeyRoad, AltAndTheLetterItsLabelMarksTakeHerToTheFieldFromTheHeader) {
    ASSERT_NO_FATAL_FAILURE(changeTheDemoLists(QRegularExpression(QStringLiteral("<label>Location:</label>")),
                                               QStringLiteral("<label>Location:</label><shortcutKey>L</shortcutKey>")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    EXPECT_EQ(readsOnceShown(QStringLiteral("lblField13"), QStringLiteral("&Location:")), QStringLiteral("&Location:"))
        << "the label does not mark the key";
    const QString name = readsOnceShown(QStringLiteral("txtField10"), QString());
    ASSERT_FALSE(name.isEmpty()) << "no patient name shows: " << whatShows();

    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("alt+e"), QStringLiteral("alt+l")}));
    ASSERT_TRUE(x->type(QStringLiteral("Ward")));
    EXPECT_EQ(readsOnceShown(QStringLiteral("txtField13"), QStringLiteral("Ward")), QStringLiteral("Ward"));
    EXPECT_EQ(readsOnceShown(QStringLiteral("txtField10"), name), name) << "the typing went into Patient Name";

    ASSERT_TRUE(x->key({QStringLiteral("shift+Tab"), QStringLiteral("alt+l")}));
    ASSERT_TRUE(x->type(QStringLiteral("Ward 7")));
    EXPECT_EQ(readsOnceShown(QStringLiteral("txtField13"), QStringLiteral("Ward 7")), QStringLiteral("Ward 7"))
        << "Alt+L did not select the value";

    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+End"), QStringLiteral("alt+l")}));
    ASSERT_TRUE(x->type(QStringLiteral(" zq")));
    EXPECT_TRUE(waitFor([&] { return documentText().contains(QStringLiteral("zq")); }, 10000)) << "the report lost the typing";
    EXPECT_EQ(readsOnceShown(QStringLiteral("txtField13"), QStringLiteral("Ward 7")), QStringLiteral("Ward 7"))
        << "Alt+L in the report reached the header";

    QByteArray update;
    ASSERT_NO_FATAL_FAILURE(uploadTheChangedHeader(id, update));
    EXPECT_EQ(updatedFields(update)[13], "Ward 7") << update.toStdString();
    EXPECT_TRUE(storedDocument(id).contains(QStringLiteral("zq")));
}

}  // namespace
