// The dialog controller: the state object's events and the dialog requests.
#include "DialogFakes.h"
#include "dialogarea/DialogQueueLink.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace dialogtest {
namespace {

// Feeds server answers and dialog requests to the dialog controller and checks what it does with
// them. The fakes append calls to one shared list, calls.list, so tests can compare both the
// content and the order of what happened, clearing the list between steps. Message boxes are
// scripted and read back from prompts. The last tests reach the same controller through the queue
// link that the work flow uses.
class DialogControllerTest : public AreaTest {
protected:
    // Tests that change the mode or the instruction setting call start() again, so that the
    // controller starts under the new values.
    void SetUp() override {
        start();
    }
    // The file name is the same for any ID inside it, so a test can show that the ID in the XML
    // decides. An empty node gives a dictation without an ID.
    QString headerFile(const QString& utteranceNode) {
        const QString path = appFile("Downloads/Local_42.hd3");
        writeApp("Downloads/Local_42.hd3", ("<InfoResponse><dictation>" + utteranceNode + "</dictation></InfoResponse>").toUtf8());
        return path;
    }
};

TEST_F(DialogControllerTest, ShowDialogWarnsAndStaysWhileTheDialogWaitsForConfirm) {
    controller.ShowDialog(1, true, QString());
    headerDialog->impl.waiting = true;
    // The marker in the warning is replaced by the action, here "uploading". Another test writes
    // it in lower case and gets the same result.
    headerDialog->impl.warning = "Confirm before <Action>";
    controller.ShowDialog(3, true, "uploading");
    EXPECT_EQ(dialog().CurrentDialogType(), 1);
    EXPECT_EQ(boxTexts(), QStringList{"Confirm before uploading"});

    controller.ShowDialog(3, true, QString());  // no action: no warning
    EXPECT_EQ(dialog().CurrentDialogType(), 3);

    // In this mode a waiting dialog does not hold back the change: type 3 is shown and the box
    // count stays at the one from before.
    state.mode = WorkQueueModeType::MTReviewCurrent;
    start();
    controller.ShowDialog(1, true, QString());
    headerDialog->impl.waiting = true;
    controller.ShowDialog(3, true, "uploading");
    EXPECT_EQ(dialog().CurrentDialogType(), 3);
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(DialogControllerTest, NewHeaderForAnotherDictationOnlyTraces) {
    // The ID is compared as text here, so "042" is not dictation 42, unlike in the search results
    // below. A missing ID counts as another dictation too, and the error given with it is not
    // shown in a box.
    for (const QString& node : {QString("<utteranceID>43</utteranceID>"), QString("<utteranceID>042</utteranceID>"), QString()}) {
        controller.RetrieveNewHeader(headerFile(node), "server failed");
        EXPECT_TRUE(calls.list.isEmpty()) << calls.list.join('|').toStdString();
        EXPECT_TRUE(prompts.shown().empty());
    }
    controller.RetrieveNewHeader(headerFile("<utteranceID>42</utteranceID>"), QString());
    EXPECT_TRUE(calls.has("InitializeHeaderInstance " + appFile("Downloads/Local_42.hd3")));
}

TEST_F(DialogControllerTest, NewHeaderWithAnErrorPendsAndGetsTheNextDictation) {
    controller.RetrieveNewHeader(headerFile("<utteranceID>42</utteranceID>"), "No header for you.");
    EXPECT_EQ(boxTexts(), QStringList{"No header for you.\r\n\r\nQuillon will now pend this dictation and attempt to retrieve your next dictation."});
    // The whole list is compared, so the order counts: the flags are settled and the progress
    // status stopped, the note is recorded, and only then is Busy cleared and the next dictation
    // fetched. It also shows that the failed header is not loaded.
    const QStringList expected{"RetrievingChangedHeader false", "ChangedForThisDictation true", "StopProgressStatus []",
                               "AddNorvanistNote 42 No header for you.", "Busy false", "UploadAndGetNext true"};
    EXPECT_EQ(calls.list, expected);
}

TEST_F(DialogControllerTest, SearchResultsMatchByNumericID) {
    const auto results = [](const QString& id) {
        return "<InfoResponse><dictation><utteranceID>" + id + "</utteranceID></dictation></InfoResponse>";
    };
    // Leading zeros do not matter here: "0042" is read as the number 42.
    controller.SearchResults(results("0042"), false);
    EXPECT_TRUE(calls.has("ShowSearchResultsDialog"));
    // The list keeps growing, so without clearing it the earlier call would satisfy the next
    // check.
    calls.list.clear();
    controller.SearchResults(results("43"), false);
    EXPECT_FALSE(calls.has("ShowSearchResultsDialog"));
    EXPECT_TRUE(prompts.shown().empty());

    // An answer without an ID is reported to the user, while one for another dictation, as just
    // above, is dropped without a box.
    controller.SearchResults("<InfoResponse/>", false);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(
        "Search results were returned from the server in an unexpected format.  Quillon MT is unable to display them"));

    // With the error flag set, the first argument is the message itself and not XML. It is shown
    // unchanged, and the dialog is told of the refusal.
    controller.SearchResults("Search failed", true);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[1].text, "Search failed");
    EXPECT_EQ(prompts.shown()[1].title, "Quillon MT");
    EXPECT_FALSE(calls.has("ShowSearchResultsDialog"));
    EXPECT_TRUE(calls.has("SearchRefused")) << "a refused search left the dialog waiting for ever";
}

TEST_F(DialogControllerTest, AdditionalChangesMatchByTrimmedText) {
    const auto update = [](const QString& id) {
        return "<InfoResponse><additionalChanges><utteranceID>" + id +
               "</utteranceID><fieldValuePair>A</fieldValuePair><fieldValuePair>B</fieldValuePair></additionalChanges></InfoResponse>";
    };
    // Set to true beforehand, so the check after the update can tell that the state was kept.
    headerDialog->form.confirmEnabled = true;
    // The blanks around the ID are trimmed before the comparison, and each fieldValuePair then
    // updates its region in document order.
    controller.UpdateDictFields(update(" 42 "), false);
    EXPECT_EQ(calls.list.filter("UpdateRegion"), (QStringList{"UpdateRegion A true", "UpdateRegion B true"}));
    EXPECT_TRUE(headerDialog->form.confirmEnabled);  // as before the changes
    EXPECT_TRUE(headerDialog->form.resetEnabled);
    EXPECT_TRUE(calls.has("AlertAboutServerFieldUpdate"));

    struct Case {
        QString id;
        bool loaded, reset;
    };
    // Each case breaks one condition and meets the other two: an ID that differs as text, a header
    // that is not loaded, and a reset button that is disabled. Any one of them must stop the
    // update.
    for (const Case& c : {Case{"042", true, true}, Case{"42", false, true}, Case{"42", true, false}}) {
        calls.list.clear();
        session.loaded = c.loaded;
        headerDialog->form.resetEnabled = c.reset;
        controller.UpdateDictFields(update(c.id), false);
        EXPECT_TRUE(calls.list.filter("UpdateRegion").isEmpty()) << c.id.toStdString();
    }
}

TEST_F(DialogControllerTest, UpdateResultsReachTheTraceOnlyAtHeavyDebug) {
    // The same XML is sent at level 2 and then at level 4, so the level alone decides whether the
    // patient's name reaches the log.
    editor::editorContext().appTrace().traceLevel = 2;
    const QString xml = "<InfoResponse><patient>Doe, Jane</patient></InfoResponse>";
    controller.UpdateDictFields(xml, false);
    EXPECT_FALSE(readApp("Logs/detail.log").contains("Doe, Jane"));
    editor::editorContext().appTrace().traceLevel = 4;
    controller.UpdateDictFields(xml, false);
    EXPECT_TRUE(readApp("Logs/detail.log").contains("Doe, Jane"));

    // A refusal goes to the error log only; the user gets no box.
    controller.UpdateDictFields("server refused", true);
    EXPECT_TRUE(errorsLogs().contains("server refused"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(DialogControllerTest, MTInstructionChangesKeepTheSplitLabel) {
    state.console.mtInstruction = 1;
    start();
    controller.ShowDialog(1, true, QString());
    // While the panel holds a split label, the instructions are reloaded but the status text is
    // not written, as it would replace the label. With the panel cleared, the same update writes
    // it.
    window.panel2 = " [split] 1 of 2";
    controller.UpdateDictFields("<InfoResponse/>", false);
    EXPECT_TRUE(calls.has("RecordMTInstructionChanges 42"));
    EXPECT_TRUE(calls.has("ReLoadMTInstructions"));
    EXPECT_TRUE(calls.has("MTInstructionFieldChanged false"));
    EXPECT_TRUE(calls.list.filter("InstructionStatus").isEmpty());
    window.panel2.clear();
    controller.UpdateDictFields("<InfoResponse/>", false);
    EXPECT_TRUE(calls.has("InstructionStatus [ No Instructions found]"));
}

TEST_F(DialogControllerTest, HeadersLoadFromTheInstitutionsSearchListsAndBadIdsMakeNoPath) {
    controller.InitializeHeaders();
    EXPECT_TRUE(calls.has("HeaderDialog.Init " + appFile("SearchLists_7_12.xml")));

    // The institution becomes part of the file name, so a value that would climb out of the folder
    // must stop the load; the box names the value.
    state.institution = "../1";
    calls.list.clear();
    controller.InitializeHeaders();
    EXPECT_TRUE(calls.list.filter("HeaderDialog.Init").isEmpty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("../1"));
}

TEST_F(DialogControllerTest, ContactListsBuildOfflineSettingsAndTheNetListOnlyAfterTheFirst) {
    state.offline = true;
    state.console.ccList = 2;
    controller.InitializeCCList(true);
    EXPECT_EQ(settings.SessionSettings().CCListInterface(), 2);
    // The contact list is set up first and the net list second, both with the caller's flag.
    EXPECT_EQ(calls.list, (QStringList{"cc SetupCCList true", "ccnet SetupCCList true"}));
    // When the first setup reports failure, the net list is not attempted.
    contactDialog->setupResult = false;
    calls.list.clear();
    controller.InitializeCCList(false);
    EXPECT_EQ(calls.list, QStringList{"cc SetupCCList false"});
}

TEST_F(DialogControllerTest, TearDownTwiceAndNoEventsAfterIt) {
    controller.TearDown();
    // A second TearDown must do no harm, and Dialog() then gives null.
    controller.TearDown();
    EXPECT_EQ(controller.Dialog(), nullptr);
    // Drops what the teardown itself recorded, so anything found afterwards would come from the
    // requests below.
    calls.list.clear();
    controller.InitializeHeaders();
    controller.SearchResults("x", true);
    EXPECT_TRUE(calls.list.isEmpty());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(controller.GetCurrentDialogHeight(), 0.0f);
}

// The header form's part of the link, which the header forms bind.
struct HeaderlessQueueLink : DialogQueueLink {
    using DialogQueueLink::DialogQueueLink;
    // Fixed answers in place of the header form's part, so the link can be built without one. As
    // HeaderWaitingForConfirm is false, a waiting state seen through the link comes from the
    // dialog's own implementation.
    bool NewHeaderRequired() override { return false; }
    bool ConfirmEnabled() const override { return false; }
    bool MTInstructionFieldChanged() const override { return false; }
    bool ConfirmValues() override { return true; }
    bool AskForNewHeader(const QString&) override { return false; }
    QString UploadValuesXML(QString&, QString&, bool&, QString&) override { return {}; }
    void UpdateHeader(const QString&, const QString&, const QString&) override {}
    bool HeaderWaitingForConfirm() override { return false; }
};

TEST_F(DialogControllerTest, TheWorkFlowsLinkAsksTheManagerUntilTearDown) {
    HeaderlessQueueLink link(controller);
    link.ShowHeaderDialog();
    headerDialog->impl.waiting = true;
    headerDialog->impl.warning = "Confirm before <action>";
    link.SetAskWhetherToConfirm(true);
    // The answer is scripted before the box appears, and the link must return it unchanged.
    prompts.answer(6);
    EXPECT_TRUE(link.WaitingForConfirm());
    EXPECT_EQ(link.ShowWaitingForConfirmWarning("uploading"), 6);
    EXPECT_EQ(prompts.shown()[0].text, "Confirm before uploading");
    EXPECT_EQ(link.CurrentDialogType(), 1);
    controller.TearDown();
    // Once the controller is torn down the link has nobody to ask, so it raises an error instead
    // of answering with a type.
    EXPECT_THROW(link.CurrentDialogType(), rt::Error);
}

// The header brought up for the confirm warning takes the keyboard; a No gives it back to
// where it was (the text), a Yes leaves it for the confirmation that goes on.
TEST_F(DialogControllerTest, AWarningThatStopsGivesTheKeyboardBackFromTheHeaderItShowed) {
    HeaderlessQueueLink link(controller);
    // This local window hides the fixture's member of the same name for the rest of the test.
    QWidget window;
    auto* text = new QLineEdit(&window);
    auto* field = new QLineEdit(QStringLiteral("Harlow, Dean"), &window);
    field->move(0, 40);
    window.show();
    window.activateWindow();
    // Qt reports a focus widget only for an active window, so the test stops here if the window
    // never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    headerDialog->impl.waiting = true;
    headerDialog->impl.warning = "Confirm before <action>";
    link.SetAskWhetherToConfirm(true);
    for (const auto& [answer, keyboard] : {std::pair<qint32, QLineEdit*>{7, text}, {6, field}}) {
        // The text must have the keyboard before the header is shown, since that is the place a No
        // has to return to. Doing it in each round also undoes the focus left by the one before.
        text->setFocus();
        link.ShowHeaderDialog();
        // Taking the focus by Tab selects the whole text of a line edit, so a stray key would
        // replace it; the last check makes sure the text is still there.
        field->setFocus(Qt::TabFocusReason);  // as the header's first field takes it
        prompts.answer(answer);
        link.ShowWaitingForConfirmWarning("uploading");
        EXPECT_EQ(QApplication::focusWidget(), keyboard) << answer;
    }
    EXPECT_EQ(field->text(), QStringLiteral("Harlow, Dean"));
}

}  // namespace
}  // namespace dialogtest
