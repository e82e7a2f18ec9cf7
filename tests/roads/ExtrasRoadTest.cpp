// The demo's second transcriptionist (`scripts/run --role extras`), by hand: the features its
// login has on and the first transcriptionist's has off, each reached as a person reaches it
// and checked where it lands.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

class ExtrasRoad : public Road {
protected:
    // The program started as `extras`, its start-up message closed by OK, the main window
    // given the keyboard.
    void startWithTheStartUpMessage() {
        ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("extras")));
        ASSERT_TRUE(x->activate(window));
    }
};

// The login shows the institution's start-up message, closed by OK. In the dictation Get Next
// opens, Alt+M opens the template page, whose first row's Insert button inserts its template;
// Alt+I opens the interop contact dialog with the keyboard in its name box, where a last
// name's first letters typed at once and Return insert the contact at the caret. The upload
// checks the spelling first: the contact's name, which the program put in, is a known word,
// and a misspelt word typed is changed to the suggestion by its key. The servlet holds all of
// it.
TEST_F(ExtrasRoad, ShowsTheStartUpMessageTheTemplatePageTheContactDialogAndTheSpellingCheck) {
    ASSERT_NO_FATAL_FAILURE(startWithTheStartUpMessage());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "no dictation opened";

    ASSERT_NO_FATAL_FAILURE(insertTheFirstTemplateFromTheTemplatePage());

    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Copy to ")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+i")}));
    ASSERT_TRUE(x->type(QStringLiteral("Oka")));
    // The dialog takes the main window's dialog area, above the document, and the status bar
    // tells its keys.
    ASSERT_FALSE(shownAt(QStringLiteral("^ctlContactsNet$")).isNull()) << "no interop contact dialog: " << whatShows();
    EXPECT_FALSE(shownAt(QStringLiteral("^Alt\\+C: Toggles Contact Dialog and Word\\.")).isNull()) << "no hint of the dialog's keys";
    ASSERT_FALSE(shownAt(QStringLiteral("^Okafor, Ada$")).isNull()) << "the letters typed at once found no contact";
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^ctlContactsNet$"), {}, 0).isNull(); }, 10000))
        << "the insert left the contact dialog open";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(". He recieved it.")));

    ASSERT_NO_FATAL_FAILURE(clickOn(kVisitField));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Spelling and Grammar$"), QStringLiteral("^He recieved it\\.$"), QStringLiteral("alt+c")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    const QString stored = storedDocument(id);
    EXPECT_TRUE(stored.contains(QStringLiteral("CHIEF COMPLAINT:"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Copy to Ada Okafor. He received it."))) << stored.right(300).toStdString();
}

// A typist leaves each dialog by its keys and types on: Escape on the template page and its
// Cancel key (Alt+L) there, Escape in the contact dialog and in the profile dialog. After
// each the keys typed go on into the document, which the servlet holds with all of them.
TEST_F(ExtrasRoad, EachDialogLeftByItsKeysGivesTheKeyboardBackToTheText) {
    ASSERT_NO_FATAL_FAILURE(startWithTheStartUpMessage());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "no dictation opened";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Zero.")));

    const QString page = QStringLiteral("^Choose Template for Insertion$");
    ASSERT_TRUE(x->key({QStringLiteral("alt+m")}));
    ASSERT_FALSE(x->waitForWindow(page, 30000, {window}).isEmpty()) << "Alt+M showed no template page";
    ASSERT_TRUE(traced(QStringLiteral("ClearShortTagSearch: Found shortTagSearch"), 60000)) << "the template page never came";
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(page)) << "Escape left the template page open";
    ASSERT_TRUE(x->type(QStringLiteral(" One.")));

    ASSERT_TRUE(x->key({QStringLiteral("alt+m")}));
    ASSERT_FALSE(x->waitForWindow(page, 30000, {window}).isEmpty()) << "Alt+M showed no template page again";
    ASSERT_FALSE(shownAt(QStringLiteral(".*"), QStringLiteral("QWebEngineView"), 30000).isNull()) << "no page shows";
    ASSERT_TRUE(x->key({QStringLiteral("alt+l")}));
    ASSERT_TRUE(closed(page)) << "Alt+L left the template page open";
    ASSERT_TRUE(x->type(QStringLiteral(" Two.")));

    ASSERT_TRUE(x->key({QStringLiteral("alt+i")}));
    ASSERT_FALSE(shownAt(QStringLiteral("^ctlContactsNet$")).isNull()) << "no interop contact dialog: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^ctlContactsNet$"), {}, 0).isNull(); }, 10000))
        << "Escape left the contact dialog open";
    ASSERT_TRUE(x->type(QStringLiteral(" Three.")));

    const QString profile = QStringLiteral("^Quillon MT - Profile Settings$");
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_FALSE(x->waitForWindow(profile, 30000, {window}).isEmpty()) << "Alt+O showed no profile dialog";
    ASSERT_FALSE(shownAt(QStringLiteral("^&OK$"), QStringLiteral("QPushButton")).isNull());
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(profile)) << "Escape left the profile dialog open";
    ASSERT_TRUE(x->type(QStringLiteral(" Four.")));

    const QString stored = uploadAndReadTheStoredDocument(id);
    EXPECT_TRUE(stored.contains(QStringLiteral("Zero. One. Two. Three. Four."))) << stored.right(300).toStdString();
}

}  // namespace
