/*
 * Connects the application's events to the dialog manager and passes dialog heights on to the
 * host. Init measures the host form, builds clsDialog on it and publishes the pieces through
 * modCaseHeader; TearDown withdraws them. In between, events set up the contact lists, headers and
 * review criteria, and server answers arrive as XML. New headers, search results and additional
 * field changes are matched by utterance ID with the dictation now open, since the user may have
 * moved on after the request. The event methods do nothing while m_objStateMain is null, before
 * Init and after TearDown.
 */
#include "clsDialogController.h"

#include "CaseHeaderFiles.h"
#include "modCaseHeader.h"
#include "dialogarea/EditorFace.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace dialogarea {

namespace {

constexpr qint32 kSystemModal = 4096;
const QString kTitle = QStringLiteral("Quillon MT");
const QString kUtteranceNode = QStringLiteral("InfoResponse/dictation/utteranceID");

void controllerTrace(const trace::Procedure& proc, const QString& text, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG) {
    modAppTrace::GlobalTrace(proc.source(), text, level);
}

rt::Error notSet() { return rt::Error(91, QStringLiteral("Object variable or With block variable not set")); }

}  // namespace

// The module's references never outlive the controller.
clsDialogController::~clsDialogController() {
    // Both pointers are null after an explicit TearDown, so it does not run twice; testing either
    // one also covers an Init that failed halfway.
    if (m_objDialog || m_containerForm) TearDown();
}

void clsDialogController::Init(DialogState& objStateMain, forms::Form& frmContainer, DialogWindow& window,
                               DialogSession& session, SessionSettingsHolder& settings, DialogSet dialogs) {
    trace::Procedure proc(QStringLiteral("clsDialogController.Init"));
    proc.inner([&] {
        controllerTrace(proc, QStringLiteral("Entering sub"));
        m_objStateMain = &objStateMain;
        m_window = &window;
        m_session = &session;
        m_settings = &settings;
        modCaseHeader::SetRefToController(this);
        modCaseHeader::SetRefToStateMain(&objStateMain);
        proc.step();
        // The host form is measured before the manager gives it to the contact dialogs.
        m_containerForm = std::make_unique<clsContainerForm>();
        modCaseHeader::SetRefToContainerForm(m_containerForm.get());
        // Form() raises error 91 until this has run, and both the search factory and the manager's
        // construction ask for it.
        m_containerForm->Init(frmContainer);
        controllerTrace(proc, QStringLiteral("WidthOfChar: %1").arg(m_containerForm->WidthOfChar()));
        // ---- online search
        if (dialogs.newSearch && !dialogs.search) dialogs.search = dialogs.newSearch(m_containerForm->Form());
        proc.step();
        // The set is moved away here, so a search dialog has to be in it before. Passing *this
        // makes the controller the HeightReport through which the manager calls
        // Fire_CurrentDialogHeight.
        m_objDialog = std::make_unique<clsDialog>(std::move(dialogs), DialogNeighbours{window, objStateMain, session, settings, *this},
                                                  &m_containerForm->Form());
        modCaseHeader::SetRefToDialog(m_objDialog.get());
        controllerTrace(proc, QStringLiteral("Exiting sub"));
    });
}

void clsDialogController::TearDown() {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.TearDown"));
    proc.logged([&] {
        controllerTrace(proc, QStringLiteral("Entering sub"));
        // Withdrawn before the objects are destroyed, so that nobody picks up a dangling reference
        // through the module meanwhile.
        modCaseHeader::SetRefToController(nullptr);
        modCaseHeader::SetRefToStateMain(nullptr);
        modCaseHeader::SetRefToDialog(nullptr);
        modCaseHeader::SetRefToContainerForm(nullptr);
        if (m_containerForm) m_containerForm->TearDown();
        m_containerForm.reset();
        controllerTrace(proc, QStringLiteral("Dereferencing m_objStateMain"));
        // From here the event methods return at once, before the manager they would use is taken
        // down.
        m_objStateMain = nullptr;
        if (m_objDialog) m_objDialog->TearDown();
        m_objDialog.reset();
    });
}

HeaderInstance& clsDialogController::CurrentHeader() const {
    if (!m_objDialog) throw notSet();
    HeaderInstance* form = m_objDialog->HeaderDialog().CurrentHeader();
    if (!form) throw notSet();
    return *form;
}

void clsDialogController::InitializeCCList(bool bAfterRepost) {
    if (!m_objStateMain) return;
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.m_objStateMain_InitializeCCList"));
    proc.topLevel([&] {
        controllerTrace(proc, QStringLiteral(" Before m_objDialog.ContactDialog.SetupCCList"));
        dialogarea::areaContext().appTrace().traceLevel = m_objStateMain->TraceLevel();
        proc.step();
        // Offline, the settings are loaded here as well; otherwise that is left to
        // InitializeHeaders, which loads them whatever the connection.
        if (m_objStateMain->WorkingOffline()) m_settings->InitSessionSettings(*m_objStateMain);
        controllerTrace(proc, QStringLiteral(" Before m_objDialog.ContactDialogNet.SetupNetCCList bAfterRepost"));
        proc.step();
        // The net list is set up when the first setup answers true; on false it is left alone.
        if (m_objDialog->ContactDialog().SetupCCList(bAfterRepost)) m_objDialog->ContactDialogNet().SetupCCList(bAfterRepost);
    });
}

void clsDialogController::InitializeHeaders() {
    if (!m_objStateMain) return;
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.m_objStateMain_InitializeHeaders"));
    proc.topLevel([&] {
        // Must come first: the institution file is chosen with Settings(), which would otherwise
        // still be those of an earlier load.
        m_settings->InitSessionSettings(*m_objStateMain);
        proc.step();
        m_objDialog->HeaderDialog().Init(InstitutionFile(InstitutionFileType::Request402, Settings()));
    });
}

void clsDialogController::InitializePendingCriteria(const QString& sFilePath) {
    if (!m_objStateMain) return;
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.m_objStateMain_InitializePendingCriteria"));
    // Creates the review dialog if InitializeQAGradingCriteria has not done so yet; the two events
    // may come in either order.
    proc.logged([&] { m_objDialog->InitPendingCriteria(sFilePath); });
}

void clsDialogController::InitializeQAGradingCriteria(const QString& sFilePath) {
    if (!m_objStateMain) return;
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.m_objStateMain_InitializeQAGradingCriteria"));
    proc.logged([&] { m_objDialog->InitMTReview(sFilePath); });
}

bool clsDialogController::HeaderIsForCurrentDictation(const QString& sHeaderFile) {
    trace::Procedure proc(QStringLiteral("clsDialogController.HeaderIsForCurrentDictation"));
    return proc.inner([&] {
        clsXMLDocument objXML;
        objXML.ReadConfigFileToObject(sHeaderFile);
        const xml::Node node = objXML.RetrieveNode(kUtteranceNode);
        proc.step();
        // Compared as text without trimming: a file without the node, or with a blank before the
        // number, counts as another dictation's. AdditionalChangesApply trims first, and the
        // search check compares numbers.
        return bool(node) && node.text() == m_objDialog->HeaderDialog().CurrentUtteranceID();
    });
}

void clsDialogController::RetrieveNewHeader(const QString& sResults, const QString& sErrorString) {
    if (!m_objStateMain) return;
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("CaseHeader.clsDialogController.m_objStateMain_RetrieveNewHeader"));
    try {
        // sResults is a file path here, not XML text. The check comes before the error text is
        // looked at, so a failure for a dictation already left neither shows a message nor starts
        // an upload.
        if (!HeaderIsForCurrentDictation(sResults)) {
            controllerTrace(proc, QStringLiteral("Header update is not for the current dictation (no changes will be displayed)."));
            return;
        }
        HeaderDialogLink& header = m_objDialog->HeaderDialog();
        proc.step();
        if (sErrorString.isEmpty()) {
            header.InitializeHeaderInstance(sResults);
            return;
        }
        proc.step();
        modAppTrace::MsgBox(sErrorString + QStringLiteral("\r\n\r\nQuillon will now pend this dictation and attempt to retrieve your next dictation."),
                            kSystemModal, QString(), 3);
        // The header's flags are settled and the note is added under the current utterance ID
        // before UploadAndGetNext, which moves on to another dictation.
        header.setRetrievingChangedHeader(false);
        header.setChangedForThisDictation(true);
        m_window->StopProgressStatus(QString());
        m_objStateMain->AddNorvanistNote(header.CurrentUtteranceID(), sErrorString);
        proc.step();
        // Released first, or the upload on the next line would meet a queue still marked busy.
        m_session->SetQueueBusy(false);
        m_session->UploadAndGetNext(true);
    } catch (...) {
        // The upload must not stay blocked behind a failed header.
        if (m_session) m_session->SetQueueBusy(false);
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text, kSystemModal);
    }
}

bool clsDialogController::SearchResultsForCurrentDictation(const QString& sResults) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.SearchResultsForCurrentDictation"));
    return proc.topLevel([&] {
        clsXMLDocument objXML;
        objXML.LoadXMLFromMemory(sResults);
        const xml::Node node = objXML.RetrieveNode(kUtteranceNode);
        // Without an ID the answer cannot be matched, so the user is told and the result is
        // dropped. An ID that merely belongs to another dictation is dropped without a message.
        if (!node) {
            QString text = QStringLiteral("Search results were returned from the server in an unexpected format.  "
                                          "Quillon MT is unable to display them");
            modAppTrace::ErrMsgBox(text, kSystemModal);
            return false;
        }
        proc.step();
        return rt::CLng(node.text()) == m_session->CurrentUtteranceID();
    });
}

void clsDialogController::SearchResults(const QString& sResults, bool bIsError) {
    if (!m_objStateMain) return;
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.m_objStateMain_SearchResults"));
    proc.topLevel([&] {
        // Stopped before the answer is examined, so that the progress display ends for an error
        // and for an outdated result as well.
        m_window->StopProgressStatus(QString());
        if (bIsError) {
            modAppTrace::MsgBox(sResults, 0, kTitle, 3);
            CurrentHeader().SearchRefused();
            return;
        }
        proc.step();
        if (SearchResultsForCurrentDictation(sResults)) CurrentHeader().ShowSearchResultsDialog(sResults);
    });
}

void clsDialogController::UpdateDictFields(const QString& sResults, bool bIsError) {
    if (!m_objStateMain) return;
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.m_objStateMain_UpdateDictFields"));
    if (bIsError) {
        modAppTrace::GlobalErrorsLog(proc.source(), sResults, 2);
        return;
    }
    proc.logged([&] { HandleUpdateResult(sResults); });
}

void clsDialogController::HandleUpdateResult(const QString& sResults) {
    trace::Procedure proc(QStringLiteral("clsDialogController.HandleUpdateResult"));
    proc.inner([&] {
        // The result carries patient values: heavy-debug level only.
        controllerTrace(proc, QStringLiteral("Results: \r\n") + sResults, TRACE_LEVEL::tlHEAVYDEBUG);
        clsXMLDocument objXML;
        objXML.LoadXMLFromMemory(sResults);
        const xml::NodeList pairs = objXML.RetrieveNodeList(QStringLiteral("InfoResponse/additionalChanges/fieldValuePair"));
        proc.step();
        // The two parts are independent: an answer without usable field pairs can still carry
        // instruction changes.
        if (AdditionalChangesApply(objXML, pairs)) ApplyAdditionalChanges(pairs);
        proc.step();
        if (Settings().MtInstructionInterface() == 1) ApplyMTInstructionChanges(sResults);
    });
}

bool clsDialogController::AdditionalChangesApply(const clsXMLDocument& objXML, const xml::NodeList& objPairs) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialogController.AdditionalChangesApply"));
    return proc.logged([&] {
        // The document is asked about first because CurrentHeader raises error 91 without a form;
        // with no document loaded it is not called.
        if (!m_session->QuillonDocumentLoaded()) return false;
        if (!CurrentHeader().ResetEnabled()) return false;
        if (objPairs.length() == 0) return false;
        const xml::Node id = objXML.RetrieveNode(QStringLiteral("InfoResponse/additionalChanges/utteranceID"));
        proc.step();
        return bool(id) && id.text().trimmed() == m_objDialog->HeaderDialog().CurrentUtteranceID();
    });
}

void clsDialogController::ApplyAdditionalChanges(const xml::NodeList& objPairs) {
    trace::Procedure proc(QStringLiteral("clsDialogController.ApplyAdditionalChanges"));
    proc.inner([&] {
        HeaderInstance& form = CurrentHeader();
        // UpdateRegion can change the confirm state. Restoring it keeps the server's changes from
        // asking for a confirmation: if Confirm was disabled before three pairs were applied, it
        // is disabled after them.
        const bool bConfirmEnabled = form.ConfirmEnabled();
        for (const xml::Node& pair : objPairs) form.UpdateRegion(pair, true);
        proc.step();
        form.setConfirmEnabled(bConfirmEnabled);
        form.setResetEnabled(true);
        m_window->AlertAboutServerFieldUpdate(QStringLiteral("The last header update caused additional changes which were just "
                                                             "applied to the header dialog.  You do not have to confirm them."));
    });
}

void clsDialogController::ApplyMTInstructionChanges(const QString& sResults) {
    trace::Procedure proc(QStringLiteral("clsDialogController.ApplyMTInstructionChanges"));
    proc.inner([&] {
        // Recorded in the session first, so the reload that follows can pick up the new values.
        m_session->RecordMTInstructionChanges(rt::CLng(m_objDialog->HeaderDialog().CurrentUtteranceID()), sResults);
        proc.step();
        m_window->ReLoadMTInstructions();
        m_objDialog->Fire_CurrentHeight(true);
        CurrentHeader().setMTInstructionFieldChanged(false);
        // The panel text is trimmed and upper-cased before the test, so " [Split] 2" also counts
        // as a split label and is left alone. Otherwise the status is emptied when there are
        // instructions.
        proc.step();
        // A split dictation's label keeps its panel.
        if (!m_window->StatusPanelText(2).trimmed().toUpper().startsWith(QStringLiteral("[SPLIT]")))
            m_window->SetInstructionStatus(m_window->HasInstructions() ? QString() : QStringLiteral(" No Instructions found"));
    });
}

void clsDialogController::ShowDialog(qint32 eType, bool bEnabled, const QString& sAction) {
    trace::Procedure proc(QStringLiteral("clsDialogController.ShowDialog"));
    proc.inner([&] {
        controllerTrace(proc, QStringLiteral("Entering sub.  DialogType = %1").arg(eType));
        if (!m_objDialog) throw notSet();
        // A window that cannot be shown does not stop the request.
        try {
            if (!m_window->Visible()) m_window->Show();
        } catch (...) {
            const rt::Error error = rt::currentAsError();
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Error %1 while displaying form: %2").arg(error.number()).arg(error.description()), 2);
        }
        proc.step();
        const WorkQueueModeType mode = Settings().WorkQueueMode();
        const bool bMTReview = mode == WorkQueueModeType::MTReviewOriginal || mode == WorkQueueModeType::MTReviewCurrent;
        // Warns instead of switching when four things hold: another type is asked for, the current
        // dialog waits for confirmation, an action is named, and the mode is not MT review.
        // Example: the contact list is asked for with the action "upload" while the header waits:
        // the warning appears and the header stays. With an empty action the same request goes
        // through.
        if (eType != m_objDialog->CurrentDialogType() && m_objDialog->WaitingForConfirm() && !sAction.isEmpty() && !bMTReview) {
            m_objDialog->ShowWaitingForConfirmWarning(sAction, nullptr);
        } else {
            proc.step();
            // Show needs a variable it can write to: for the header in review modes it sets the
            // flag to false. The change ends here and is not reported to the caller.
            bool enabled = bEnabled;
            m_objDialog->Show(eType, enabled, true, QString(), nullptr, nullptr);
        }
        controllerTrace(proc, QStringLiteral("Exiting sub.  DialogType = %1").arg(eType));
    });
}

void clsDialogController::Fire_CurrentDialogHeight(float dHeight, bool bSetFocus) {
    trace::Procedure proc(QStringLiteral("clsDialogController.Fire_CurrentDialogHeight"));
    proc.inner([&] {
        // Stored before the event fires, so a handler that asks the controller for the height gets
        // the new one.
        m_currentDialogHeight = dHeight;
        CurrentDialogHeight.fire(dHeight, bSetFocus);
        controllerTrace(proc, QStringLiteral("Done raising CurrentDialogHeight Event."));
    });
}

}  // namespace dialogarea
