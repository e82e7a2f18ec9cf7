#pragma once
// Where the session settings take the options from: the state object (clsStateMain), its
// settings store (clsSettings) and the institution's console settings (clsConsoleSettings),
// each named as its owner names the members. The state object binds them; tests script them.
#include "platform/xml/Dom.h"
#include "shared/enums/RecordEnums.h"

#include <QString>

namespace dialogarea {

class SettingsSource {
public:
    virtual ~SettingsSource() = default;
    virtual bool CreateHasShortcut() const = 0;
    virtual bool SplitHasShortcut() const = 0;
    virtual bool LimitAltNQueue() const = 0;
    virtual qint16 SecondsToWaitForSplit() const = 0;
    virtual bool DisplayAudioDialog() const = 0;
    virtual bool DisplayInstructionDialog() const = 0;
    virtual qint32 DayInstructionNew() const = 0;
    virtual bool HideButtonsWithShortCuts() const = 0;
};

class ConsoleSettingsSource {
public:
    virtual ~ConsoleSettingsSource() = default;
    virtual qint32 TemplateInterface() const = 0;
    virtual qint32 CCListInterface() const = 0;
    virtual qint32 QAReviewInterface() const = 0;
    virtual qint32 PendingReasonInterface() const = 0;
    virtual qint32 MTInstruction() const = 0;
};

class SessionSource {
public:
    virtual ~SessionSource() = default;
    virtual bool WorkingOffline() const = 0;
    virtual WorkQueueModeType WorkQueueMode() const = 0;
    virtual QString LocationID() const = 0;
    virtual QString InstitutionID() const = 0;
    virtual qint32 LoginPrivileges() const = 0;
    virtual bool AutoSave() const = 0;
    virtual xml::Node InstitutionPrinterList() const = 0;
    virtual bool PendDocumentsWithNewContact() const = 0;
    virtual qint16 MinutesBetweenAutoSaves() const = 0;
    virtual QString Realm() const = 0;
    virtual bool PromptOnUpload() const = 0;
    virtual bool XPLMPromptOnUpload() const = 0;
    virtual QString Transcriptionist() const = 0;
    // Null when the state object has none.
    virtual SettingsSource* Settings() = 0;
    virtual ConsoleSettingsSource* AppConsoleSettings() = 0;
    virtual QString TemplateLocationRequest() = 0;
};

}  // namespace dialogarea
