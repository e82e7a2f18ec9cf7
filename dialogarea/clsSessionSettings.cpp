/*
 * Fills the settings cache from the session's state object and answers the two reads that take
 * more than returning a field. Init copies the session's own options first, then those of two
 * optional sources that the state object may supply. TemplateURL can go back to the state object
 * later through the callback given at construction, while HeaderEditEnabled works only from the
 * mode that Init stored.
 */
#include "clsSessionSettings.h"

#include "dialogarea/EditorFace.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace dialogarea {

clsSessionSettings::clsSessionSettings(StateOfHeaderModule stateOfHeaderModule)
    : m_stateOfHeaderModule(std::move(stateOfHeaderModule)) {}

void clsSessionSettings::Init(SessionSource& objStateMain) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsSessionSettings.Init"));
    proc.logged([&] {
        proc.step();
        m_workingOffline = objStateMain.WorkingOffline();
        m_workQueueMode = objStateMain.WorkQueueMode();
        m_locationID = objStateMain.LocationID();
        m_institutionID = objStateMain.InstitutionID();
        m_loginPrivileges = objStateMain.LoginPrivileges();
        m_autoSave = objStateMain.AutoSave();
        m_printerList = objStateMain.InstitutionPrinterList();
        m_pendDocumentsWithNewContact = objStateMain.PendDocumentsWithNewContact();
        m_minutesBetweenSaves = objStateMain.MinutesBetweenAutoSaves();
        m_realm = objStateMain.Realm();
        m_promptOnUpload = objStateMain.PromptOnUpload();
        m_xplmPromptOnUpload = objStateMain.XPLMPromptOnUpload();
        m_transcriptionist = objStateMain.Transcriptionist();
        proc.step();
        // Without a settings source these fields keep what they held: the header's defaults at the
        // first Init, or the previous Init's values at a later one.
        if (SettingsSource* settings = objStateMain.Settings()) {
            m_createHasShortCut = settings->CreateHasShortcut();
            m_splitHasShortCut = settings->SplitHasShortcut();
            m_limitAltNQueue = settings->LimitAltNQueue();
            m_secondsToWaitForSplit = settings->SecondsToWaitForSplit();
            m_displayAudioDialog = settings->DisplayAudioDialog();
            m_displayInstructionsDialog = settings->DisplayInstructionDialog();
            m_daysInstructionNew = settings->DayInstructionNew();
            m_hideButtonsWithShortCuts = settings->HideButtonsWithShortCuts();
        }
        proc.step();
        // Asked for separately from the settings above, so the interface numbers can be filled in
        // even when that source is null, and the other way round.
        if (ConsoleSettingsSource* console = objStateMain.AppConsoleSettings()) {
            m_templateInterface = console->TemplateInterface();
            m_ccListInterface = console->CCListInterface();
            m_qaReviewInterface = console->QAReviewInterface();
            m_pendingReasonInterface = console->PendingReasonInterface();
            m_mtInstructionInterface = console->MTInstruction();
        }
    });
}

QString clsSessionSettings::TemplateURL() const {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsSessionSettings.TemplateURL"));
    return proc.logged([&] {
        // A local HTML template uses the stored address as it is. For any other kind the state
        // object's answer overwrites m_templateURL before it is returned, so a value from
        // setTemplateURL does not survive this read.
        if (TemplateSpec() != TEMPLATE_LOCATION_SPEC::tlocLocalHTML) {
            proc.step();
            SessionSource* state = m_stateOfHeaderModule ? m_stateOfHeaderModule() : nullptr;
            if (!state) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
            m_templateURL = state->TemplateLocationRequest();
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Retrieving template from non-local location: ") + m_templateURL);
        }
        return m_templateURL;
    });
}

bool clsSessionSettings::HeaderEditEnabled() const {
    return WorkQueueMode() == WorkQueueModeType::Normal || WorkQueueMode() == WorkQueueModeType::PendingListReview;
}

}  // namespace dialogarea
