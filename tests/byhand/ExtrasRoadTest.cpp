// The demo's second transcriptionist (`scripts/run --role extras`), by hand: the features its
// login has on and the first transcriptionist's has off, each reached as a person reaches it
// and checked where it lands.
#include "ByHandFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace byhand;

const QString kWelcome = QStringLiteral(
    "^Welcome to the development institution\\. The servlet on this machine answers every request\\.\\s*Press Ok to continue\\.$");

class ExtrasRoad : public ByHand {};

// The login shows the institution's start-up message, closed by OK. In the dictation Get Next
// opens, Alt+M opens the template page, whose first row's Insert button inserts its template;
// Alt+I opens the interop contact dialog, where a last name's first letters and Return insert
// the contact at the caret. The upload checks the spelling first: the contact's name, not in
// the dictionary, is ignored once by its key, and a misspelt word typed is changed to the
// suggestion by its key. The servlet holds all of it.
TEST_F(ExtrasRoad, ShowsTheStartUpMessageTheTemplatePageTheContactDialogAndTheSpellingCheck) {
    alsoAtLogin = {{QRegularExpression(QStringLiteral("^Quillon MT$")), QRegularExpression(kWelcome)}};
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("extras")));
    // The message comes as the main window's set-up ends, which may be after it shows.
    if (!answeredAtLogin.contains(kWelcome))
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kWelcome, QStringLiteral("Return")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "the start-up message stayed";
    ASSERT_TRUE(x->activate(window));
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "no dictation opened";

    ASSERT_NO_FATAL_FAILURE(insertTheFirstTemplateFromTheTemplatePage());

    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Copy to ")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+i")}));
    // The dialog takes the main window's dialog area, above the document, and the status bar
    // tells its keys.
    ASSERT_FALSE(shownAt(QStringLiteral("^ctlContactsNet$")).isNull()) << "no interop contact dialog: " << whatShows();
    EXPECT_FALSE(shownAt(QStringLiteral("^Alt\\+C: Toggles Contact Dialog and Word\\.")).isNull()) << "no hint of the dialog's keys";
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^lastName$")));
    ASSERT_TRUE(x->type(QStringLiteral("Oka")));
    ASSERT_FALSE(shownAt(QStringLiteral("^Okafor, Ada$")).isNull()) << "the search found no contact";
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^ctlContactsNet$"), {}, 0).isNull(); }, 10000))
        << "the insert left the contact dialog open";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(". He recieved it.")));

    ASSERT_NO_FATAL_FAILURE(clickOn(kVisitField));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Spelling and Grammar$"), QStringLiteral("Okafor"), QStringLiteral("alt+i")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Spelling and Grammar$"), QStringLiteral("^He recieved it\\.$"), QStringLiteral("alt+c")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    const QString stored = storedDocument(id);
    EXPECT_TRUE(stored.contains(QStringLiteral("CHIEF COMPLAINT:"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Copy to Ada Okafor. He received it."))) << stored.right(300).toStdString();
}

}  // namespace
