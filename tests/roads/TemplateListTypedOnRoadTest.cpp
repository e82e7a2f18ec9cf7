// Insert Template (Alt+M) from the text with five letters typed on after the key, as she goes on
// before the template list shows: read with the key in one batch (the editor held still), and
// at 60 ms while the editor runs and the list's page loads. The letters land at the report's
// caret or are told; none stands in the list's Address box, which reads the page's address.
#include "ExitRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class TemplateListTypedOnRoad : public ExitRoad {
protected:
    Origin origin() const override { return Origin::Text; }

    // The Address box's text, once the list's page has come into it.
    QString addressOnceThePageCame() const {
        QString address;
        waitFor([&] {
            for (const Shown& widget : shown())
                if (widget.type == QLatin1String("QLineEdit") && widget.caption.contains(QRegularExpression(QLatin1String(kTemplateListCame))))
                    address = widget.caption;
            return !address.isEmpty();
        }, 60000);
        return address;
    }
};

TEST_F(TemplateListTypedOnRoad, LettersTypedOnAfterItsKeyAreInTheReportOrToldNeverInTheAddressBox) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "typed on at once" : "typed on at 60 ms");
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardAtTheOrigin());
        const Seen before = seenNow();
        const QString letters = lettersOf(atOnce ? 0 : 1);
        {
            std::optional<HeldStill> still;
            if (atOnce) still.emplace();
            if (still) { ASSERT_TRUE(still->held()) << "the editor could not be held still"; }
            ASSERT_TRUE(x->key({QStringLiteral("alt+m")}));
            ASSERT_TRUE(x->type(letters, 60));
        }
        ASSERT_FALSE(x->waitForWindow(QLatin1String(kTemplateList), 20000, {window}).isEmpty()) << "Alt+M brought up no template list";
        const QString address = addressOnceThePageCame();
        ASSERT_FALSE(address.isEmpty()) << "the template list's page never came: " << whatShows();
        // Letters she typed stand nowhere in the box, not even the last of them.
        EXPECT_FALSE(address.contains(QRegularExpression(QStringLiteral("[%1]+$").arg(letters)))) << "the Address box reads " << address.toStdString();
        const bool inTheReport = waitFor([&] { return seenNow().document == typedAtTheOrigin(before.document, letters); }, 3000);
        EXPECT_TRUE(inTheReport || told(letters)) << "the letters are neither at the report's caret nor told: " << whatShows();
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(waitFor([&] { return x->waitForWindow(QLatin1String(kTemplateList), 0, {window}).isEmpty(); }, 10000))
            << "Escape left the template list up";
        if (inTheReport) {
            ASSERT_TRUE(x->key(QStringList(letters.size(), QStringLiteral("BackSpace"))));
            ASSERT_TRUE(waitFor([&] { return seenNow().document == before.document; }, 5000)) << "Backspace did not take the letters back";
        }
        EXPECT_EQ(seenNow().document.right(200).toStdString(), before.document.right(200).toStdString()) << "the report changed";
    }
}

}  // namespace
}  // namespace roads
