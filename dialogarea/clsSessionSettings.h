/*
 * Holds the session's options as plain fields with defaults, so that apart from the template
 * location they can be read at any time without asking the state object. Init overwrites the
 * session's fields in one pass; a few setters change single values in between, and a later Init
 * can replace those it also reads. The word-processor options are not touched by Init and hold
 * only what their setters last stored.
 */
#pragma once
// clsSessionSettings: the editor's cache of the session's options, read from the state
// object once per Init, and the user's word-processor options kept for the editor's end.
#include "SessionSources.h"
#include "components/enums/SessionEnums.h"
#include "dialogarea/WorkFlowFaces.h"

#include <functional>

namespace dialogarea {

// Code that knows only the QueueSettings interface reaches the overriding getters; the other
// getters and the setters need the concrete class.
class clsSessionSettings : public editor::QueueSettings {
public:
    // The state object the header module holds, asked for a template location at each
    // TemplateURL read (null without one).
    using StateOfHeaderModule = std::function<SessionSource*()>;
    // The callback may be left out. An empty one is treated like one that returns null:
    // TemplateURL then raises error 91 inside its logged step for any template kind but local
    // HTML.
    explicit clsSessionSettings(StateOfHeaderModule stateOfHeaderModule = {});

    // A failing step is logged; the values stored before it stay.
    void Init(SessionSource& objStateMain);

    bool WorkingOffline() const override { return m_workingOffline; }
    bool PromptOnUpload() const override { return m_promptOnUpload; }
    bool XPLMPromptOnUpload() const override { return m_xplmPromptOnUpload; }
    bool HideButtonsWithShortCuts() const override { return m_hideButtonsWithShortCuts; }
    bool LimitAltNQueue() const override { return m_limitAltNQueue; }
    bool DisplayAudioDialog() const override { return m_displayAudioDialog; }
    // Lasts until an Init that finds a settings source, which stores the session's own choice over
    // it.
    void setDisplayAudioDialog(bool b) { m_displayAudioDialog = b; }
    WorkQueueModeType WorkQueueMode() const override { return m_workQueueMode; }
    QString InstitutionID() const { return m_institutionID; }
    QString LocationID() const { return m_locationID; }
    QString Realm() const { return m_realm; }
    // With a template location other than local HTML, every read asks the state object again.
    QString TemplateURL() const override;
    // Takes effect only while the template kind is tlocLocalHTML; otherwise the next TemplateURL
    // read replaces it.
    void setTemplateURL(const QString& s) { m_templateURL = s; }
    qint32 LoginPrivileges() const override { return m_loginPrivileges; }
    xml::Node PrinterList() const { return m_printerList; }
    bool AutoSave() const override { return m_autoSave; }
    bool PendDocumentsWithNewContact() const { return m_pendDocumentsWithNewContact; }
    bool CreateHasShortCut() const { return m_createHasShortCut; }
    bool SplitHasShortCut() const { return m_splitHasShortCut; }
    qint32 MinutesBetweenSaves() const override { return m_minutesBetweenSaves; }
    // Kept in 32 bits but handed out in 16, so a value comes through unchanged only up to 32767;
    // 30 stays 30.
    qint16 SecondsToWaitForSplit() const override { return qint16(m_secondsToWaitForSplit); }
    TEMPLATE_LOCATION_SPEC TemplateSpec() const { return m_templateSpec; }
    // Init does not write the template kind, so a choice made here outlasts a new Init.
    void setTemplateSpec(TEMPLATE_LOCATION_SPEC e) { m_templateSpec = e; }
    bool DisplayInstructionsDialog() const override { return m_displayInstructionsDialog; }
    qint32 DaysInstructionNew() const override { return m_daysInstructionNew; }
    qint32 TemplateInterface() const { return m_templateInterface; }
    // As with the other two interface setters, the number is replaced by the next Init that finds
    // console settings.
    void setTemplateInterface(qint32 l) { m_templateInterface = l; }
    qint32 QAReviewInterface() const override { return m_qaReviewInterface; }
    qint32 PendingReasonInterface() const override { return m_pendingReasonInterface; }
    qint32 CCListInterface() const { return m_ccListInterface; }
    void setCCListInterface(qint32 l) { m_ccListInterface = l; }
    qint32 MtInstructionInterface() const override { return m_mtInstructionInterface; }
    void setMtInstructionInterface(qint32 l) { m_mtInstructionInterface = l; }
    // Header editing is allowed in the normal and pending-list modes only.
    bool HeaderEditEnabled() const;
    QString Transcriptionist() const { return m_transcriptionist; }

    // The user's word-processor options, kept while transcription changes them.
    void setOriginalCheckSpellingAsYouType(bool b) { m_originalCheckSpellingAsYouType = b; }
    bool OriginalCheckSpellingAsYouType() const { return m_originalCheckSpellingAsYouType; }
    void setOriginalPagination(bool b) { m_originalPagination = b; }
    bool OriginalPagination() const { return m_originalPagination; }
    void setOriginalViewType(qint32 l) { m_originalViewType = l; }
    qint32 OriginalViewType() const { return m_originalViewType; }
    void setOriginalShowHiddenText(bool b) { m_originalShowHiddenText = b; }
    bool OriginalShowHiddenText() const { return m_originalShowHiddenText; }
    void setOriginalShowWindowsInTaskbar(bool b) { m_originalShowWindowsInTaskbar = b; }
    bool OriginalShowWindowsInTaskbar() const { return m_originalShowWindowsInTaskbar; }
    void setApplicationUserName(const QString& s) { m_applicationUserName = s; }
    QString ApplicationUserName() const { return m_applicationUserName; }
    // Held as the text of the Boolean.
    void setWarnBeforeSavingPrintingSendingMarkup(const QString& s) { m_warnBeforeSavingPrintingSendingMarkup = s; }
    QString WarnBeforeSavingPrintingSendingMarkup() const { return m_warnBeforeSavingPrintingSendingMarkup; }

private:
    // Called anew at each read that needs it and not resolved once, so a state object the module
    // takes up later is the one asked.
    StateOfHeaderModule m_stateOfHeaderModule;
    bool m_workingOffline = false;
    // Normal until Init runs, so HeaderEditEnabled answers true before a session has been read.
    WorkQueueModeType m_workQueueMode = WorkQueueModeType::Normal;
    QString m_locationID;
    QString m_institutionID;
    qint32 m_loginPrivileges = 0;
    bool m_autoSave = false;
    xml::Node m_printerList;
    bool m_pendDocumentsWithNewContact = false;
    bool m_createHasShortCut = false;
    bool m_splitHasShortCut = false;
    qint32 m_minutesBetweenSaves = 0;
    qint32 m_secondsToWaitForSplit = 0;
    // Mutable because the const TemplateURL stores the state object's answer here before returning
    // it.
    mutable QString m_templateURL;
    // Until setTemplateSpec names local HTML, this default sends each TemplateURL read to the
    // state object.
    TEMPLATE_LOCATION_SPEC m_templateSpec = TEMPLATE_LOCATION_SPEC::tlocDirectory;
    bool m_displayAudioDialog = false;
    bool m_displayInstructionsDialog = false;
    qint32 m_daysInstructionNew = 0;
    bool m_hideButtonsWithShortCuts = false;
    bool m_limitAltNQueue = false;
    QString m_realm;
    bool m_promptOnUpload = false;
    qint32 m_templateInterface = 0;
    qint32 m_ccListInterface = 0;
    qint32 m_qaReviewInterface = 0;
    qint32 m_pendingReasonInterface = 0;
    qint32 m_mtInstructionInterface = 0;
    bool m_originalCheckSpellingAsYouType = false;
    bool m_originalShowWindowsInTaskbar = false;
    bool m_originalPagination = false;
    qint32 m_originalViewType = 0;
    bool m_originalShowHiddenText = false;
    bool m_xplmPromptOnUpload = false;
    QString m_transcriptionist;
    QString m_applicationUserName;
    QString m_warnBeforeSavingPrintingSendingMarkup;
};

}  // namespace dialogarea
