#pragma once
// What the editor's objects read of the session settings (clsSessionSettings).
#include "shared/enums/RecordEnums.h"

#include <QString>

namespace editor {

class SessionSettings {
public:
    virtual ~SessionSettings() = default;
    virtual WorkQueueModeType WorkQueueMode() const = 0;
    virtual qint32 LoginPrivileges() const = 0;
    // 1 the version 9 dialogs, 2 the version 10 grids.
    virtual qint32 QAReviewInterface() const = 0;
    virtual qint32 PendingReasonInterface() const = 0;
    virtual bool HideButtonsWithShortCuts() const = 0;
    virtual QString TemplateURL() const = 0;
    virtual bool DisplayAudioDialog() const = 0;
    virtual bool DisplayInstructionsDialog() const = 0;
    virtual bool AutoSave() const = 0;
    virtual qint32 MinutesBetweenSaves() const = 0;
    virtual bool XPLMPromptOnUpload() const = 0;
    // 1 the instructions are shown, 2 not used.
    virtual qint32 MtInstructionInterface() const = 0;
    virtual qint32 DaysInstructionNew() const = 0;

    // The review conditions of the editor's module.
    bool V10ReviewSettingsRequired() const {
        return QAReviewInterface() == 2 && WorkQueueMode() != WorkQueueModeType::Normal;
    }
    bool V9RevisionSettingsRequired() const {
        return QAReviewInterface() == 1 &&
               (WorkQueueMode() == WorkQueueModeType::MTReviewOriginal || WorkQueueMode() == WorkQueueModeType::RDR);
    }
};

}  // namespace editor
