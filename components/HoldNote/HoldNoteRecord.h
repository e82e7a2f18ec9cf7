#pragma once
// What the pending-note dialog reads and changes of a dictation record. The record itself
// belongs to the request server; it serves the dialog through this interface.
#include "components/enums/RecordEnums.h"

#include <QString>

class HoldNoteRecord {
public:
    virtual ~HoldNoteRecord() = default;

    virtual qint32 UtteranceID() const = 0;
    virtual void setNotes(const QString& value) = 0;
    virtual QString ConfigFile() const = 0;
    // An empty path writes the record's own file.
    virtual void WriteObjectToConfigFile(QString& path) = 0;

    virtual QString NorvanistNotes() const = 0;
    virtual void setNorvanistNotes(const QString& value) = 0;
    virtual QString CurrentHoldNote() const = 0;
    virtual void setCurrentHoldNote(const QString& value) = 0;
    virtual QString OriginalHoldNote() const = 0;
    virtual void setOriginalHoldNote(const QString& value) = 0;
    virtual bool HoldNoteChanged() const = 0;
    virtual QString enteredBy() const = 0;
    virtual QString problemStart() const = 0;
    virtual void setRetainHoldNote(bool value) = 0;
    virtual void setDistribute(bool value) = 0;
    virtual WorkQueueModeType WorkQueueMode() const = 0;
    virtual QString PendedDictationOwnerID() const = 0;
    virtual void setPendedDictationOwnerID(const QString& value) = 0;
};
