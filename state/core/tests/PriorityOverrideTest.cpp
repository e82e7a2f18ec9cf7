// The priority override: the question about an urgent dictation, its answers, and its wait
// while the system is busy.
#include "DictationCacheFixture.h"

namespace QNMTState::testing {
namespace {

// Plays an urgent dictation arriving at the session state and checks whether the state asks, opens
// it, postpones it or stays quiet. arrive() sets the scene, with dictation 80 as the edited one
// and 81 as the newcomer, and runs the check; the tests then read the prompt, click its buttons,
// or compare recorded events and log lines. A named event held open makes the system count as
// busy. A test that brings up a prompt and then lets another dictation arrive settles the first
// prompt before that, because the state's current prompt is what they look at.
class PriorityOverride : public DictationCache {
protected:
    // The prompt option is set on the state's own options, so a test that replaces the state has
    // to call this again before a question can appear.
    void SetUp() override {
        DictationCache::SetUp();
        state->Options()->ApplyValueToSetting(kPromptOnHighPriorityOption, QStringLiteral("True"));
    }
    // A dictation of that priority arrives while the one of current priority is edited.
    void arrive(const char* priority, const char* current, bool requested) {
        // Both dictations are cached again under the same ids on each call, so the collection is
        // emptied first; otherwise 80 and 81 from an earlier arrival would still be in it.
        state->CurrentDownloadCollection()->ReInitialize();
        // An empty string for the current priority means nothing is edited: 80 is then not cached,
        // and the state gets an empty id and an empty priority.
        if (*current) {
            cache(80, current, "12/19/2026 8:00:00 AM");
            folder.write(QStringLiteral("Downloads/Local_80.cfg"), "<Row><documentVersion>1</documentVersion></Row>");
        }
        state->SetCurrentUtterancePriority(*current ? QStringLiteral("80") : QString(), QLatin1String(current));
        state->SetRequestedHighPriorityDownload(requested);
        arrived = cache(81, priority, "12/19/2026 9:00:00 AM");
        // Neither flag is read after the call. The tests judge the outcome by the prompt, the
        // events and the postponed list instead.
        bool overridden = true, requestedFlag = false;
        state->CheckForPriorityOverride(arrived, overridden, requestedFlag);
    }
    // A form that exists but is hidden gives the same empty text as no form, so a caption returned
    // here is one the user could see.
    QString prompt() const {
        const auto* form = state->HighPriorityMessage();
        return form && form->isVisible() ? form->lblCaption.Text() : QString();
    }
    std::shared_ptr<clsUtteranceObject> arrived;
};

TEST_F(PriorityOverride, TheQuestionFollowsWhatIsEditedAndWhetherTheUserAsked) {
    // Priorities 1 and 2 count as high here, and a lower number is more urgent. So 3 arriving over
    // 5 asks nothing although 3 is the more urgent of the two, while 1 over 2 asks with the
    // wording for two high priority dictations.
    struct Case {
        const char *priority, *current;
        bool requested;
        const char* question;  // empty: no prompt
    } cases[] = {
        {"1", "5", false, "Do you want to transcribe this new dictation now and postpone work on the current dictation"},
        {"1", "", false, ""},
        {"3", "5", false, ""},
        {"1", "2", true, "even though you are currently working on another high priority dictation?"},
        {"1", "3", true, "Do you want to transcribe this new dictation now?"},
        {"9", "10", false, ""},  // compared as numbers, and 9 is not high priority at level 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.priority) + "/" + c.current);
        arrive(c.priority, c.current, c.requested);
        if (*c.question) {
            EXPECT_TRUE(prompt().contains(QLatin1String(c.question))) << prompt().toStdString();
            EXPECT_TRUE(prompt().contains(QStringLiteral("The new dictation is ID: 81\r\n")));
        } else {
            EXPECT_EQ(prompt(), QString());
        }
        // Drops the prompt, if the case raised one, so that the next case cannot read this one's
        // question. Cases without a prompt make the same call and must come through it with none.
        state->AfterPriorityOverride(7, arrived, c.requested);
        EXPECT_FALSE(state->HaveHighPriorityMessage());
    }
}

// The question's last line, the keys that answer it, shows whole above the buttons.
TEST_F(PriorityOverride, TheQuestionShowsWholeAboveTheButtons) {
    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    frmHighPriority* form = state->HighPriorityMessage();
    // The key hint ends the caption, so it is the first text to be lost when the label is too low
    // for its wrapped lines.
    ASSERT_TRUE(form->lblCaption.Text().endsWith(QStringLiteral("Alt+N No)"))) << form->lblCaption.Text().toStdString();
    const auto* label = form->lblCaption.as<QLabel>();
    // heightForWidth gives the height the wrapped text needs at the label's present width; more
    // than the label's own height would mean lines are cut off.
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the question is cut";
    for (forms::Control* button : {&form->cmdYes, &form->cmdNo}) {
        // Together the two checks keep each button between the end of the question and the lower
        // edge of the form, so a taller label cannot pass by sliding under the buttons.
        EXPECT_GE(button->widget()->y(), label->geometry().bottom());
        EXPECT_LE(button->widget()->geometry().bottom(), form->height());
    }
    state->AfterPriorityOverride(7, arrived, false);
}

TEST_F(PriorityOverride, AskedForWithNothingEditedTheDictationIsOpenedAtOnce) {
    // The handlers share one list, so the comparisons below check the order of the steps as well
    // as their presence.
    std::vector<QString> events;
    const auto lights = state->TurnOffDownloadLights.subscribe([&] { events.push_back("lights"); });
    const auto suppress = state->SuppressMessageBoxes.subscribe([&] { events.push_back("suppress"); });
    const auto close = state->CloseCurrentDoc.subscribe([&] { events.push_back("close"); });
    // Keeps the file name without its folder, and adds whether the document was reported as
    // existing; 81 has no document yet, hence "Local_81.doc:new".
    const auto edit = state->EditCall.subscribe([&](QString& file, bool& exists) {
        events.push_back(file.section(QLatin1Char('/'), -1) + (exists ? ":exists" : ":new"));
    });
    arrive("1", "", true);
    // No "close" appears because nothing was being edited, and no question comes up because the
    // user had asked for this dictation.
    EXPECT_EQ(events, (std::vector<QString>{"lights", "suppress", "Local_81.doc:new"}));
    EXPECT_FALSE(state->HaveHighPriorityMessage());
    // Opening the dictation uses up the user's request, so a later arrival is not taken for one
    // she asked for.
    EXPECT_FALSE(state->RequestedHighPriorityDownload());

    // Accepted over an edited dictation of priority 7: that one is reloaded later, right
    // after the high-priority ones.
    events.clear();
    arrive("1", "7", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    state->HighPriorityMessage()->cmdYes.as<QPushButton>()->click();
    // The edited document is closed before the new one is opened.
    EXPECT_EQ(events, (std::vector<QString>{"suppress", "close", "Local_81.doc:new"}));
    const auto postponed = state->CurrentDownloadCollection()->Item(QStringLiteral("U80"), QStringLiteral("1"));
    ASSERT_NE(postponed, nullptr);
    EXPECT_TRUE(postponed->ScheduledForReload());
    // The postponed dictation moves from 7 to 3, the first number after the high priorities 1 and
    // 2.
    EXPECT_EQ(postponed->Priority(), QStringLiteral("3"));
    EXPECT_FALSE(state->HaveHighPriorityMessage());
}

TEST_F(PriorityOverride, YesWaitsWhileTheSystemIsBusyAndNoNeverAsks) {
    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    frmHighPriority* form = state->HighPriorityMessage();
    EXPECT_EQ(form->UtteranceID(), QStringLiteral("81"));
    // It is enough that an event of this name exists: it is created unsignaled and not set here,
    // and closing the handle ends the busy state.
    const win::HANDLE busy = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    // Emptied first, so that the count of one below covers only the box raised by this click.
    prompts.clear();
    form->cmdYes.as<QPushButton>()->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Please wait until Quillon MT finishes its current operation."));
    ASSERT_TRUE(state->HaveHighPriorityMessage()) << "the prompt stays for a later answer";
    EXPECT_TRUE(form->isVisible());
    win::CloseHandle(busy);
    form->cmdYes.as<QPushButton>()->click();
    EXPECT_FALSE(state->HaveHighPriorityMessage());
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("User replied \"yes\" to loading high priority dictation 81")));

    // The first form was closed by the accepted Yes, so the second half takes the form from the
    // state again and does not reuse the earlier pointer.
    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    const win::HANDLE stillBusy = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    prompts.clear();
    // No starts nothing that would have to wait, so it closes the prompt without a box even while
    // the event is held.
    state->HighPriorityMessage()->cmdNo.as<QPushButton>()->click();
    win::CloseHandle(stillBusy);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(state->HaveHighPriorityMessage());
}

TEST_F(PriorityOverride, APromptHoldingNoRecordIsClosedByNoId) {
    arrive("1", "5", false);
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    // The prompt is about 81, so the id of the edited dictation must leave it open.
    state->CloseHighPriorityMessageIfNecessary(QStringLiteral("80"));
    ASSERT_TRUE(state->HaveHighPriorityMessage());
    // Without a record the prompt's id is empty, and a plain comparison with an empty id would
    // count as a match and close it.
    state->HighPriorityMessage()->Init(nullptr, false);
    EXPECT_EQ(state->HighPriorityMessage()->UtteranceID(), QString());
    state->CloseHighPriorityMessageIfNecessary(QString());
    EXPECT_TRUE(state->HaveHighPriorityMessage()) << "an empty id matches nothing";
    state->HighPriorityMessage()->Init(arrived, false);
    state->CloseHighPriorityMessageIfNecessary(QStringLiteral("81"));
    EXPECT_FALSE(state->HaveHighPriorityMessage());
}

TEST_F(PriorityOverride, APromptThatCannotBeShownNowIsPostponedAndNeverLeftLoaded) {
    SessionOperations operations;
    std::vector<QString> postponed;
    // Records the id, and marks the dictations the user had asked for, so one string shows both
    // values handed over.
    operations.PostponeHighPriorityPrompt = [&](const QString& id, bool requested) {
        postponed.push_back(id + (requested ? QStringLiteral(" asked for") : QString()));
    };
    // The operations are given when a state is built, so the fixture's state is replaced, and
    // SetUp() runs again to turn the prompt on for the new one.
    state.reset();
    makeState(operations);
    SetUp();
    state->HandlingUpload(true);
    arrive("1", "5", false);
    EXPECT_EQ(postponed, std::vector<QString>{"81"});
    EXPECT_FALSE(state->HaveHighPriorityMessage());
    state->HandlingUpload(false);

    // A box is up, the busy event held: the prompt comes later, with no wait above the box
    // (which its close could not end), and a dictation she asked for is still hers to be told of.
    const win::HANDLE box = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    for (const bool requested : {false, true}) {
        postponed.clear();
        // A safeguard against hanging: should the check wait after all, its event loop runs this
        // call, the limit passes, and the log check below reports the wait.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { timers.advance(clsStateMain::kBusyWaitLimitMs + 1000); }, Qt::QueuedConnection);
        arrive("1", "5", requested);
        EXPECT_EQ(postponed, std::vector<QString>{requested ? QStringLiteral("81 asked for") : QStringLiteral("81")});
        EXPECT_FALSE(state->HaveHighPriorityMessage());
        // Unlike an opened dictation, a postponed one keeps the request flag as it was.
        EXPECT_EQ(state->RequestedHighPriorityDownload(), requested);
        EXPECT_FALSE(detailLog().contains(QStringLiteral("Wait for event"))) << "waited above the box";
        // With no wait the queued call is still pending; it is run here so that it cannot fire
        // during the next round or after the test.
        QCoreApplication::processEvents();
    }
    win::CloseHandle(box);

    // The upload flag and the busy event are both cleared by now, so only the option can keep the
    // prompt away.
    state->Options()->ApplyValueToSetting(kPromptOnHighPriorityOption, QStringLiteral("False"));
    arrive("1", "5", false);
    EXPECT_FALSE(state->HaveHighPriorityMessage()) << "not shown, so not kept";
}

TEST_F(PriorityOverride, TheWaitForABusySystemEndsWhenTheBoxClosesOrAfterItsLimit) {
    EXPECT_FALSE(state->PleaseWait());
    const win::HANDLE box = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
    EXPECT_TRUE(state->PleaseWait());
    // The wait blocks this thread, so what ends it must be queued beforehand and is run by the
    // wait's own event loop. Moving the timers past the limit avoids waiting in real time.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { timers.advance(clsStateMain::kBusyWaitLimitMs + 1000); }, Qt::QueuedConnection);
    EXPECT_FALSE(state->WaitUntilQuillonIsReady(false));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Wait timed out.")));
    // The handle stays open, so the system would still count as busy; this time the signal ends
    // the wait, which the log tells apart from the timeout.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { win::SetEvent(box); }, Qt::QueuedConnection);
    state->WaitUntilQuillonIsReady(false);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Wait is over.")));
    win::CloseHandle(box);
}

}  // namespace
}  // namespace QNMTState::testing
