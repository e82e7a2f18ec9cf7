#pragma once
// The state object as the header area's controller and session settings read it: the
// client session's options, its settings store and the institution's console settings,
// its current record, notes and date patterns. Before the login has loaded the profile each
// store option reads as the store's empty default.
#include "dialogarea/DialogLinks.h"

#include <memory>

namespace editor {

class StateMainLink;

class StateDialogState : public dialogarea::DialogState {
public:
    explicit StateDialogState(StateMainLink& link);
    ~StateDialogState() override;
    StateDialogState(const StateDialogState&) = delete;
    StateDialogState& operator=(const StateDialogState&) = delete;

    // ---- SessionSource
    bool WorkingOffline() const override;
    WorkQueueModeType WorkQueueMode() const override;
    QString LocationID() const override;
    QString InstitutionID() const override;
    qint32 LoginPrivileges() const override;
    bool AutoSave() const override;
    xml::Node InstitutionPrinterList() const override;
    bool PendDocumentsWithNewContact() const override;
    qint16 MinutesBetweenAutoSaves() const override;
    QString Realm() const override;
    bool PromptOnUpload() const override;
    bool XPLMPromptOnUpload() const override;
    QString Transcriptionist() const override;
    dialogarea::SettingsSource* Settings() override;
    dialogarea::ConsoleSettingsSource* AppConsoleSettings() override;
    QString TemplateLocationRequest() override;

    // ---- DialogState
    qint32 TraceLevel() const override;
    std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() override;
    void AddNorvanistNote(const QString& sUtteranceID, const QString& sNote) override;
    QString TranscriptionistName() const override;
    bool EnabledForMTReview() const override;
    bool CanViewOtherMTReviews() const override;
    QString GetDateCustomFormat(qint32 eGuiType, bool bForPicker) override;

private:
    class StoreSource;
    class ConsoleSource;
    StateMainLink& m_link;
    std::unique_ptr<StoreSource> m_store;
    std::unique_ptr<ConsoleSource> m_console;
};

}  // namespace editor
