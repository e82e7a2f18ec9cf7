// Whether a freshly downloaded dictation takes over the editor: one the user asked for when
// nothing is being edited, or, through the prompt, one more urgent than the current one.
// The prompt waits for no box or modal window of the system to be up, for a bounded time.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"
#include "state/core/windows/frmHighPriority.h"

#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Convert.h"
#include "platform/win/KernelObjects.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

// CheckForPriorityOverride and RepromptHighPriority trace under this one name, so a postponed
// prompt reads as one story in the trace.
const QString kCheck = QStringLiteral("clsStateMain.CheckForPriorityOverride");
// The error number that means a modal form is in the way of the prompt. It is also passed on where
// nothing was thrown but the prompt has to wait for the same kind of reason, so those cases share
// one path.
constexpr qint32 kModalFormDisplayed = 401;

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Ends the suppression of message boxes and shows what was held meanwhile.
void resumeMessageBoxes(const QString& source) {
    QStringList held;
    qint32 count = 0;
    modAppTrace::ResumeMessageBoxes(held, count);
    // With nothing held there is nothing to show; the suppression has been ended by then all the
    // same.
    if (count == 0) return;
    trace2(source, QStringLiteral("Showing suppressed messages"));
    modAppTrace::ShowSuppressedMessages(held);
}

// The number is filled into its own piece of text before the pieces are joined, so a percent sign
// in a speaker's name or a worktype is left as it is.
QString question(const clsUtteranceObject& record, const QString& first, const QString& ask) {
    return first + QStringLiteral("\r\n\r\nThe new dictation is ID: %1\r\nSpeaker: ").arg(record.UtteranceID()) +
           record.SpeakerName() + QStringLiteral("\r\nWorktype: ") + record.Worktype() + QStringLiteral("\r\nPriority: ") +
           record.Priority() + QStringLiteral("\r\n\r\n") + ask;
}

}  // namespace

// Null while no prompt is loaded, so the result has to be tested before use.
frmHighPriority* clsStateMain::HighPriorityMessage() const { return m_frmHighPriority.data(); }

void clsStateMain::UnloadHighPriorityMessage() {
    if (m_frmHighPriority.isNull()) return;
    frmHighPriority* form = m_frmHighPriority.data();
    // The member is emptied before the form is touched, so a call that comes back here while the
    // form is being hidden finds no prompt and returns. Init with null then makes the form let go
    // of its dictation.
    m_frmHighPriority.clear();
    form->Init(nullptr, false);
    form->hide();
    // Later: the form may be the one whose button led here.
    form->deleteLater();
}

// A prompt that offers some other dictation stays up, since its question still stands.
void clsStateMain::CloseHighPriorityMessageIfNecessary(const QString& sUtteranceID) {
    // A prompt that holds no record answers an empty id, which matches nothing.
    if (!m_frmHighPriority.isNull() && !m_frmHighPriority->UtteranceID().isEmpty() &&
        m_frmHighPriority->UtteranceID().compare(sUtteranceID, Qt::CaseInsensitive) == 0)
        UnloadHighPriorityMessage();
}

// Decides by number, the lower being the more urgent. A requested dictation needs only to reach
// the level, whatever is open. An unrequested one must also beat the current one: at level 2, a
// new 2 wins over a current 5 but not over a current 2, and does not win when nothing is open.
// bPriorityDictationRequested is set to true or left alone, so the caller must start it at false.
bool clsStateMain::bfnHasOverridePriority(const clsUtteranceObject& objUtterance, bool& bPriorityDictationRequested) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnHasOverridePriority"));
    return proc.logged([&] {
        // Without options the level is 1.
        const qint32 level = m_objOptions ? m_objOptions->HighPriorityLevel() : 1;
        const qint32 priority = rt::CLng(objUtterance.Priority());
        if (m_bRequestedHighPriorityDownload) {
            // The request stays open when the dictation is not urgent enough, so a later download
            // can still answer it.
            if (priority > level) return false;
            trace2(proc.source(), QStringLiteral("objUtterance.Priority: ") + objUtterance.Priority() +
                                      QStringLiteral(".  CurrentPriority: ") + m_sCurrentlyEditedUtterancePriority);
            bPriorityDictationRequested = true;
            return true;
        }
        // The test for a current dictation stands before the conversion of its priority, which is
        // empty when nothing is being edited.
        return priority <= level && !m_sCurrentlyEditedUtterance.isEmpty() &&
               priority < rt::CLng(m_sCurrentlyEditedUtterancePriority);
    });
}

// The answer reads the other way round from the name: true means that something is busy now, and
// comes only with bReturnImmediately. After a wait, ended or timed out, and when nothing was busy,
// it is false. A caller who wants to know must pass true; one who passes false is just waiting.
bool clsStateMain::WaitUntilQuillonIsReady(bool bReturnImmediately) {
    const QString source = QStringLiteral("clsStateMain.WaitUntilQuillonIsReady");
    trace::Procedure proc(*m_context, source);
    bool ready = false;
    trace2(source, QStringLiteral("Entering function"));
    // Message boxes are held back during the check, and those that came meanwhile are shown just
    // before the return.
    modAppTrace::SuppressMessageBoxes(true);
    win::HANDLE busy = 0;
    proc.logged([&] {
        // Creating a named event that exists opens it, and the last error tells the two cases
        // apart. That error must be read straight after the call, before another system call can
        // overwrite it.
        busy = win::CreateEvent(false, false, QString::fromLatin1(modAppTrace::kBusyEventName));
        const bool existed = win::GetLastError() == win::error::ALREADY_EXISTS;
        if (!busy) {
            modAppTrace::GlobalErrorsLog(source, QStringLiteral("Unable to create event handle"));
            return;
        }
        // The event is new, made by this very call, so nobody held it and there is nothing to wait
        // for.
        if (!existed) {
            trace2(source, QStringLiteral("Nobody created QuillonBusyEvent event. Nothing to wait on."));
        } else if (bReturnImmediately) {
            trace2(source, QStringLiteral("ReturnImmediately set to True.  Returning TRUE."));
            ready = true;
        } else {
            trace2(source, QStringLiteral("Wait for event"));
            // Bounded: a box left up must not hold the dictation back for ever.
            if (win::WaitProcessingEvents(busy, kBusyWaitLimitMs) == win::WAIT_TIMEOUT)
                trace2(source, QStringLiteral("Wait timed out."));
            else
                trace2(source, QStringLiteral("Wait is over."));
        }
    });
    // An event created here lives as long as a handle to it is open. Left open, it would make the
    // next check find the name taken and report busy with no box up.
    if (busy) win::CloseHandle(busy);
    resumeMessageBoxes(source);
    trace2(source, QStringLiteral("Returning ") + trueFalse(ready));
    return ready;
}

// Takes the prompt down and arranges for it to come again later. The form must be gone by then:
// CheckForPriorityOverride leaves at once when it finds one loaded.
void clsStateMain::RepromptHighPriority(const clsUtteranceObject& objUtterance, bool bPriorityDictationRequested,
                                        qint32 lError) {
    trace2(kCheck, QStringLiteral("Error %1 occurred.  Trying to handle it").arg(lError));
    if (m_bRequestedHighPriorityDownload) TurnOffDownloadLights.fire();
    resumeMessageBoxes(kCheck);
    trace2(kCheck, QStringLiteral("Handling 401 error."));
    UnloadHighPriorityMessage();
    trace2(kCheck, QStringLiteral("Before Enabling HighPriorityPrompt timer. objUtterance=%1").arg(objUtterance.UtteranceID()));
    // The id and the requested flag are handed on, not the record, so the dictation can be looked
    // up again when its turn comes.
    if (m_parts.operations.PostponeHighPriorityPrompt)
        m_parts.operations.PostponeHighPriorityPrompt(QString::number(objUtterance.UtteranceID()), bPriorityDictationRequested);
}

// Decides what becomes of a dictation just downloaded: nothing, a prompt, a prompt put off, or
// opening it at once. The record must not be null. In RDR mode it returns before bPriorityOverride
// is set, so the caller's value stands.
void clsStateMain::CheckForPriorityOverride(std::shared_ptr<clsUtteranceObject>& objUtterance, bool& bPriorityOverride,
                                            bool& bPriorityDictationRequested) {
    trace::Procedure proc(*m_context, kCheck);
    try {
        if (WorkQueueMode() == WorkQueueModeType::RDR) return;
        bPriorityOverride = false;
        // The member is cleared further down, yet whether this dictation came on request is still
        // needed after that, for the lights and for putting the request back.
        const bool requestedAtStart = m_bRequestedHighPriorityDownload;
        if (WorkQueueMode() == WorkQueueModeType::MTReviewOriginal || WorkQueueMode() == WorkQueueModeType::MTReviewCurrent)
            return;
        if (!bfnHasOverridePriority(*objUtterance, bPriorityDictationRequested)) return;
        // This dictation answers the request. Downloads after it are judged as unrequested ones,
        // and so must beat the current dictation. One that failed the test above has left the
        // request standing.
        m_bRequestedHighPriorityDownload = false;
        const QString id = QString::number(objUtterance->UtteranceID());
        proc.step();
        // Nobody is there to answer a prompt, so the dictation is given up: its lock goes first,
        // then its place in the list, then its files. The list is cleared before the files so that
        // it does not name a dictation whose files are gone.
        if (m_bUIDisabled) {
            modAppTrace::GlobalSummaryLog(kCheck, QStringLiteral("QNMT is either paused or shutting down due to inactivity.  "
                                                                 "STAT dictation ") +
                                                      id + QStringLiteral(" is being unlocked."));
            UnlockSingleDictation(id, objUtterance->locationID(), objUtterance->Status(), objUtterance->ConfigFile(), true);
            RemoveFromDownloadedObjectList(objUtterance);
            DeleteAllFilesForUtterance(id, false, true);
            return;
        }
        trace2(QStringLiteral("CheckForPriorityOverride"), QStringLiteral("checking if form is loaded"));
        // One prompt at a time: a second urgent dictation gets none of its own and is left in the
        // cache, where get-next can choose it by its priority.
        if (HaveHighPriorityMessage()) {
            trace2(QStringLiteral("CheckForPriorityOverride"), QStringLiteral("frmHighPriority was already loaded, exiting sub."));
            return;
        }
        if (m_bShutDownInProcess) {
            trace2(kCheck, QStringLiteral("High Priority prompt occurred during shutdown and was ignored. "));
            return;
        }
        proc.step();
        // A box is up (the busy event held): waiting here would sit above the box on the one
        // thread both run on, where its close can never end the wait. The prompt comes again
        // once the box has gone, as it does while an upload is handled.
        if (WaitUntilQuillonIsReady(true)) {
            RepromptHighPriority(*objUtterance, bPriorityDictationRequested, kModalFormDisplayed);
            // Judged as unrequested when the prompt comes again, the dictation would be turned
            // down if nothing is being edited. The flag goes back after the reprompt, not before,
            // since the reprompt turns the download lights off when it finds the flag set.
            m_bRequestedHighPriorityDownload = requestedAtStart;
            return;
        }
        {
            trace::ContextScope scope(*m_context);
            m_frmHighPriority = new frmHighPriority(*this);
        }
        // From here the form knows its dictation, so CloseHighPriorityMessageIfNecessary can match
        // it if the user opens that dictation another way.
        m_frmHighPriority->Init(objUtterance, bPriorityDictationRequested);
        trace2(kCheck, QStringLiteral("Dictation ") + id + QStringLiteral(". has override priority. RequestedHighPriority = ") +
                           trueFalse(bPriorityDictationRequested) + QStringLiteral(". Current dictation priority: ") +
                           m_sCurrentlyEditedUtterancePriority);
        const QString retrieved = QStringLiteral("Quillon MT has just retrieved a high priority dictation.");
        QString caption;
        // The wording follows from who asked and what is open. At level 1, a requested dictation
        // meets a current priority of "1" with the question about another urgent one, and a
        // current "5" with the plain question. With an empty priority nothing is open, and no
        // question is put.
        if (!bPriorityDictationRequested) {
            caption = question(*objUtterance,
                               QStringLiteral("Quillon MT has just retrieved a dictation with higher priority than the one you "
                                              "are currently transcribing."),
                               QStringLiteral("Do you want to transcribe this new dictation now and postpone work on the "
                                              "current dictation until later?"));
        } else if (m_sCurrentlyEditedUtterancePriority.isEmpty()) {
            trace2(kCheck, QStringLiteral("High priority dictation requested when nothing is loaded. Calling "
                                          "AfterPriorityOverride without displaying dialog."));
            TurnOffDownloadLights.fire();
            // Nothing is open that could be postponed, so 6, the reply for yes, is given on the
            // user's behalf. The form made above is not shown; AfterPriorityOverride unloads it.
            AfterPriorityOverride(6, objUtterance, true);
            return;
        } else if (rt::CLng(m_sCurrentlyEditedUtterancePriority) <= (m_objOptions ? m_objOptions->HighPriorityLevel() : 1)) {
            trace2(kCheck, QStringLiteral("High priority dictation requested.  User also currently working on a high pri dictation"));
            caption = question(*objUtterance, retrieved,
                               QStringLiteral("Do you want to transcribe this new dictation now even though you are currently "
                                              "working on another high priority dictation?"));
        } else {
            trace2(kCheck, QStringLiteral("High priority dictation requested.  User currently working on a low priority dictation"));
            caption = question(*objUtterance, retrieved, QStringLiteral("Do you want to transcribe this new dictation now?"));
        }
        // It takes no typed key: its text names the keys that answer it without a click.
        m_frmHighPriority->lblCaption.setText(caption + QStringLiteral("  (") + forms::altKeysOf(*m_frmHighPriority) +
                                              QLatin1Char(')'));
        proc.step();
        // An upload is being handled, and a yes to the prompt would close the current document in
        // the middle of it. The prompt is put off instead.
        if (m_bHandlingUpload) {
            trace2(kCheck, QStringLiteral("A Msgbox is visible or we are currently busy, about to set timer to redisplay "
                                          "HighPriority prompt."));
            RepromptHighPriority(*objUtterance, bPriorityDictationRequested, kModalFormDisplayed);
            return;
        }
        // The download has arrived, so the lights go off before the prompt. The value from the
        // start is used because the member has been cleared by now.
        if (requestedAtStart) TurnOffDownloadLights.fire();
        // The option governs prompts nobody asked for, and without options there are none. A
        // requested dictation is prompted for whatever the option says.
        if (!bPriorityDictationRequested && !(m_objOptions && m_objOptions->PromptOnHighPriorityDicts())) {
            // Not shown, so not left loaded: a prompt nobody sees would keep every later one away.
            UnloadHighPriorityMessage();
            return;
        }
        m_frmHighPriority->setTopMost(true);
        trace2(kCheck, QStringLiteral("Displaying high priority dictation prompt: \r\n") + caption);
        try {
            m_frmHighPriority->show();
        } catch (const rt::Error& error) {
            // A modal form can still come up after the checks above. That one error puts the
            // prompt off; another goes to the outer handler, which ends the attempt with an error
            // box.
            if (error.number() != kModalFormDisplayed) throw;
            RepromptHighPriority(*objUtterance, bPriorityDictationRequested, error.number());
            return;
        }
        m_frmHighPriority->setTopMost(false);
    } catch (...) {
        // An error ends here and does not reach the caller. The held boxes are brought back and
        // the prompt is unloaded before the error is shown, so neither waits on the user closing
        // that box.
        const rt::Error error = rt::currentAsError();
        trace2(kCheck, QStringLiteral("Error %1 occurred.  Trying to handle it").arg(error.number()));
        if (m_bRequestedHighPriorityDownload) TurnOffDownloadLights.fire();
        resumeMessageBoxes(kCheck);
        UnloadHighPriorityMessage();
        QString text = proc.topLevelText(error);
        modAppTrace::ErrMsgBox(text);
    }
}

// Carries out the answer to the prompt, where 6 is yes and another value counts as no. On a no the
// dictation is not touched and stays in the cache for get-next. CheckForPriorityOverride also
// calls this directly when there is nothing to ask.
void clsStateMain::AfterPriorityOverride(qint16 nReply, const std::shared_ptr<clsUtteranceObject>& objUtterance,
                                         bool bPriorityDictationRequested) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AfterPriorityOverride"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        // The prompt goes and the held boxes come back however this ends.
        struct Finally {
            clsStateMain& state;
            // This runs after the last statement of the lambda, on its early return and when an
            // error leaves it. Boxes suppressed below thus stay held until the editor call has
            // come back.
            ~Finally() {
                state.UnloadHighPriorityMessage();
                resumeMessageBoxes(QStringLiteral("clsStateMain.AfterPriorityOverride"));
            }
        } finally{*this};
        const QString id = QString::number(objUtterance->UtteranceID());
        if (nReply != 6) {
            modAppTrace::GlobalSummaryLog(QStringLiteral("AfterPriorityOverride"),
                                          QStringLiteral("User replied \"no\" to loading high priority dictation ") + id +
                                              QStringLiteral(" immediately."));
            if (bPriorityDictationRequested) TurnOffDownloadLights.fire();
            return;
        }
        modAppTrace::GlobalSummaryLog(QStringLiteral("AfterPriorityOverride"),
                                      QStringLiteral("User replied \"yes\" to loading high priority dictation ") + id +
                                          QStringLiteral(" immediately."));
        // The result is not needed, since a call with false returns false whether the wait ended
        // or timed out. The call must come before the suppression below, because it ends by
        // showing the boxes held so far.
        WaitUntilQuillonIsReady(false);
        SuppressMessageBoxes.fire();
        // The current dictation is marked for reload before its document is closed, while its id
        // is still at hand; without the mark, get-next would pass it over as already opened.
        if (!m_sCurrentlyEditedUtterance.isEmpty()) {
            ScheduleUtteranceForReload(m_sCurrentlyEditedUtterance);
            CloseCurrentDoc.fire();
        }
        // Marked before the editor is called, so a get-next that comes meanwhile does not offer
        // the same dictation.
        objUtterance->SetLoadedDuringThisSession(true);
        QString file = sfnFileRootFromUtteranceID(id) + QStringLiteral(".doc");
        bool exists = false;
        EditCall.fire(file, exists);
    });
}

// Puts a dictation aside so that get-next brings it back, although it was opened in this session.
// One that is no longer downloaded is passed over without a word.
void clsStateMain::ScheduleUtteranceForReload(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ScheduleUtteranceForReload"));
    proc.logged([&] {
        const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID);
        const auto record = m_colDownloadedUtterances
                                ? m_colDownloadedUtterances->Item(QStringLiteral("U") + sUtteranceID,
                                                                  version.isEmpty() ? QStringLiteral("0") : version)
                                : nullptr;
        if (!record) return;
        record->SetScheduledForReload(true);
        const qint32 level = m_objOptions ? m_objOptions->HighPriorityLevel() : 1;
        // The postponed dictation moves up to just behind the urgent ones. At level 1 a priority
        // of 5 becomes 2, ahead of ordinary work at 3 or more, while a 1 is left as it is.
        if (rt::CDbl(record->Priority()) > level) record->SetPriority(QString::number(level + 1));
        // Saved last, so that the config file gets the new priority as well.
        record->WriteObjectToConfigFile(record->ConfigFile());
    });
}

}  // namespace QNMTState
