// The Confirm, Reset, Search and Help buttons of a header form.
#include "HeaderFormSupport.h"
#include "dialogarea/header/HeaderFiles.h"

using namespace headertest;

namespace {

// The tests read results from three places: the boxes in prompts, the host's calls in the log that
// taken() returns and empties, and the switches of each header's control, where index 0 is header
// 5 and index 1 is header 7.
struct HeaderConfirm : HeaderFormFixture {
    // Header 5 with its work type changed to the one header 7 is for.
    clsHeaderInstance& changeToNewHeader() {
        // C1 loads header 5 and K0 belongs to header 7, so the update below makes the loaded
        // header the wrong one. The log is emptied afterwards, which leaves only the calls of the
        // test itself.
        clsHeaderInstance& form = load("21", pair("10", "Smith") + pair("30", "C1"));
        region(30).UpdateValue("K0", FieldValueType::Default);
        taken();
        return form;
    }
};

TEST_F(HeaderConfirm, ANewHeaderIsAskedForAndOnlyAYesPostsAndRequestsIt) {
    clsHeaderInstance& form = changeToNewHeader();
    // The answer has to be queued before the call, because ConfirmValues() shows its box and goes
    // on within the same call.
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(form.ConfirmValues());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("You have changed header values which require Quillon MT to load a "
                                                   "different header dialog.  Do you want to continue?"));
    EXPECT_EQ(posts(), QStringList());

    // The header request's answer arrives before the call returns.
    host.session.onRetrieveNewHeader = [&] {
        // The answer file carries K0, so loading it picks header 7. The load runs inside
        // ConfirmValues(), which must therefore cope with the current header changing before it
        // returns.
        writeState("Downloads/Local_21.hd3", "21", pair("10", "Smith") + pair("30", "K0"));
        dialog.InitializeHeaderInstance(folder.path("Downloads/Local_21.hd3"));
    };
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(form.ConfirmValues());
    // The log is taken once and kept, since taking it empties it and the order checks below need
    // positions from one and the same list.
    const QStringList log = taken();
    const auto found = std::find_if(log.begin(), log.end(), [](const QString& line) {
        return line.startsWith("Post 21 <dictation><fieldValuePair><value>K0</value>");
    });
    // A post that is not found becomes -1 and stops the test at the next line, before the position
    // is compared with others.
    const qint64 post = found == log.end() ? -1 : found - log.begin();
    ASSERT_GE(post, 0) << log.join('\n').toStdString();
    EXPECT_LT(log.indexOf("Busy 1"), post);
    EXPECT_LT(log.indexOf("StartProgress Retrieving data for new header dialog.  Please wait..."), post);
    // The changed values have to be posted before the new header is requested.
    EXPECT_GT(log.indexOf("RetrieveNewHeader"), post);
    // The control of header 5 stays disabled, as header 7 has taken its place.
    EXPECT_FALSE(control(0, kControl).enabled);
    EXPECT_EQ(dialog.CurrentHeaderInstance()->HeaderID(), "7");
    EXPECT_FALSE(dialog.RetrievingChangedHeader());
    EXPECT_TRUE(log.contains("Busy 0"));
    // The new header's own confirm state stands: all its fields came flagged changed.
    EXPECT_TRUE(HeaderFormFixture::form().ConfirmEnabled());
}

TEST_F(HeaderConfirm, AQuestionThatCannotBeShownCountsAsNo) {
    clsHeaderInstance& form = changeToNewHeader();
    // Each pass blocks the box in one way alone: first the prompt service is unattended, then
    // message boxes are suppressed. Both questions must come back as No each time, with nothing
    // posted and the form still enabled.
    for (bool suppressed : {false, true}) {
        prompts.setUnattended(!suppressed);
        modAppTrace::SuppressMessageBoxes(suppressed);
        EXPECT_FALSE(form.ConfirmValues());
        EXPECT_FALSE(form.AskForNewHeader("uploading this dictation."));
    }
    // The suppression is not a member of the fixture, so it is put back by hand; otherwise it
    // could reach into later tests.
    modAppTrace::SuppressMessageBoxes(false);
    EXPECT_EQ(posts(), QStringList());
    EXPECT_FALSE(dialog.RetrievingChangedHeader());
    EXPECT_TRUE(control(0, kControl).enabled);
}

TEST_F(HeaderConfirm, MissingRequiredFieldsAskOrStopTheUpdate) {
    // One row for each way the box can end. An answer of 0 means none is queued: without holdNote
    // the box stops the update and names the blank fields. With holdNote it asks, and the answer
    // decides whether anything is posted.
    struct Case {
        bool holdNote;
        qint32 answer;
        bool posted;
        const char* boxStart;
    };
    for (const Case& c : {Case{false, 0, false, "If you leave the fields below blank, you must pend this dictation before "
                                                "uploading it: \r\n\r\nPatient Name\r\n\r\n"},
                          Case{true, prompt::answer::Yes, true, "You have not filled in the following required fields: "
                                                                "\r\n\r\n\r\nPatient Name\r\n\r\n"},
                          Case{true, prompt::answer::No, false, "You have not filled in the following required fields: "}}) {
        host.session.holdNote = c.holdNote;
        // The work here is done by what is missing: field 11 is filled and field 10, Patient Name,
        // is left blank.
        clsHeaderInstance& form = load("21", pair("11", "M1"));
        taken();
        // The boxes of the row before are dropped, so the count of one below belongs to this row.
        prompts.clear();
        if (c.answer) prompts.answer(c.answer);
        EXPECT_EQ(form.ConfirmValues(), c.posted) << c.holdNote << c.answer;
        EXPECT_EQ(posts().size(), c.posted ? 1 : 0);
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_TRUE(prompts.shown()[0].text.startsWith(c.boxStart)) << prompts.shown()[0].text.toStdString();
        EXPECT_TRUE(prompts.shown()[0].style & prompt::style::SystemModal);
        // Where the box asks, its second button must be the default.
        if (c.holdNote) { EXPECT_TRUE(prompts.shown()[0].style & prompt::style::DefaultButton2); }
    }
}

TEST_F(HeaderConfirm, AnUpdatePostsTheChangesAndClearsTheirMarks) {
    clsHeaderInstance& form = load("21", pair("10", "Smith"));
    region(10).UpdateValue("Jones", FieldValueType::Default);
    // The confirm state is worked out anew from the changed region before the click, so that the
    // check at the end sees it go back to disabled.
    form.RecalculateConfirmState();
    taken();
    form.ConfirmClick();
    const QStringList log = taken();
    // The post holds the changed field alone, with its value and type but without the saved
    // original or the changed flag. The text for a failure is built beforehand and travels along,
    // naming the field and its new value.
    EXPECT_TRUE(log.contains("Post 21 <dictation><fieldValuePair><value>Jones</value><fieldTypeID>10</fieldTypeID>"
                             "</fieldValuePair></dictation> 0 0 [The error below occurred while attempting to change the "
                             "following fields: \r\nPatient Name changed to: Jones]"));
    EXPECT_FALSE(log.contains("RetrieveNewHeader"));
    EXPECT_EQ(log.last(), "FocusOnDoc");
    // Posting clears the region's mark, and Confirm goes off with it.
    EXPECT_FALSE(region(10).Changed());
    EXPECT_FALSE(form.ConfirmEnabled());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HeaderConfirm, ResetAsksAndRestoresTheOriginalValues) {
    clsHeaderInstance& form = load("21", pair("10", "Smith"));
    region(10).UpdateValue("Jones", FieldValueType::Default);
    taken();
    prompts.answer(prompt::answer::No);
    form.ResetClick();
    EXPECT_EQ(region(10).UploadValue(), "Jones");
    // Taking the log here also empties it, so the checks after the second click see only the calls
    // of the confirmed reset.
    EXPECT_FALSE(taken().contains("RefreshContactList"));

    prompts.answer(prompt::answer::Yes);
    form.ResetClick();
    EXPECT_EQ(prompts.shown().back().text, "Are you sure that you want to reset the header to its original values?");
    EXPECT_EQ(region(10).UploadValue(), "Smith");
    const QStringList log = taken();
    for (const char* call : {"Grid Reset", "CurrentHeight 1", "RefreshContactList"})
        EXPECT_TRUE(log.contains(call)) << call;
    EXPECT_FALSE(state().Changed());
    // After the reset Confirm is on although the state no longer counts as changed, while Reset is
    // off.
    EXPECT_TRUE(control(0, kConfirm).enabled);
    EXPECT_FALSE(control(0, kReset).enabled);
}

TEST_F(HeaderConfirm, AReplacedHeaderResetsToTheDictationsOriginalHeader) {
    // K0 loads header 7 directly. The flag set below marks it as a replacement, which sends
    // ResetClick() to the original header's file instead of the saved texts of the fields.
    load("21", pair("30", "K0"));
    ASSERT_EQ(form().HeaderID(), "7");
    dialog.setChangedForThisDictation(true);
    host.originalID = "21";
    // The original is gone: the message comes and the header change is undone.
    prompts.answer(prompt::answer::Yes);
    // Two boxes come up in this click: the question, answered by the queued Yes, and then the
    // message that the original is gone, which is why the last box is checked.
    form().ResetClick();
    EXPECT_TRUE(prompts.shown().back().text.startsWith("Quillon cannot reset this header because the original header values"));
    QStringList log = taken();
    // Everything the attempt switched on has to be taken back when it fails: the busy state, the
    // progress display, the disabled control and both flags. Otherwise the second attempt below
    // could not run.
    EXPECT_TRUE(log.contains("Busy 0"));
    EXPECT_TRUE(log.contains("StopProgress"));
    EXPECT_TRUE(control(1, kControl).enabled);
    EXPECT_FALSE(form().ResetInProgress());
    EXPECT_FALSE(dialog.RetrievingChangedHeader());

    // With the original there, header 5 comes back and all its values are posted.
    writeState("Originals/Local_21.hd3", "21", pair("10", "Smith") + pair("30", "C1"));
    prompts.answer(prompt::answer::Yes);
    form().ResetClick();
    EXPECT_EQ(form().HeaderID(), "5");
    log = taken();
    EXPECT_TRUE(log.contains("Busy 0"));
    // All values go out in a single post, not one for each field.
    EXPECT_EQ(log.filter(QRegularExpression("^Post 21 ")).size(), 1);
    EXPECT_EQ(region(30).UploadValue(), "C1");
}

TEST_F(HeaderConfirm, SearchOpensOnceAndNeverOffline) {
    clsHeaderInstance& form = load("21", "");
    taken();
    // Three clicks, the first while the audio has the focus, may leave one ShowDialog between
    // them.
    host.session.audioHasFocus = true;
    form.SearchClick();
    host.session.audioHasFocus = false;
    form.SearchClick();
    form.SearchClick();
    EXPECT_EQ(taken(), QStringList{"ShowDialog 2 1"});
    form.Show(true);
    host.session.offline = true;
    // The offline click must end in its box, and the empty log shows that no dialog was opened.
    form.SearchClick();
    EXPECT_EQ(taken(), QStringList());
    EXPECT_EQ(prompts.shown().back().text, "You cannot perform online searches when you are not logged into an institution.");
    // The header form's page, as Enter on the button and F1 in a field open it.
    // The page its control finds in the help set.
    form.SetHelpContext([] { return 2; });
    // The page is asked for through the function set above, so its 2 is what the host receives.
    form.HelpClick();
    EXPECT_EQ(taken(), QStringList{"Help 2"});
}

}  // namespace
