#pragma once
// The state manager's options that outlive the editor's session and that the
// word-processor object records the user's own values in, and the login and console
// settings it applies. The state manager's adapter implements it.
#include <QString>

namespace editor {

class WordOptionsState {
public:
    virtual ~WordOptionsState() = default;
    // True while the word processor holds the user's own values.
    virtual bool RetrievedOriginalWordOptions() const = 0;
    virtual void SetRetrievedOriginalWordOptions(bool value) = 0;
    virtual void SetWordWrapToWindow(bool value) = 0;
    virtual bool WordSmartQuotes() const = 0;
    virtual void SetWordSmartQuotes(bool value) = 0;
    virtual qint16 WordAutoRecoverInterval() const = 0;
    virtual void SetWordAutoRecoverInterval(qint16 minutes) = 0;
    // Settings.StoreRSIDOnSave.
    virtual bool StoreRSIDOnSave() const = 0;
    virtual void SetStoreRSIDOnSave(bool value) = 0;
    virtual QString Transcriptionist() const = 0;
    // Settings.CheckSpellingAsYouType.
    virtual bool CheckSpellingAsYouType() const = 0;
    virtual bool AllowAutoFormattedBulletLists() const = 0;
    virtual bool AllowAutoFormattedNumberLists() const = 0;
    virtual bool EnabledForMTReview() const = 0;
    // AppConsoleSettings.
    virtual qint32 MaxTableLineLength() const = 0;
    virtual bool DoTableFormatting() const = 0;
    virtual bool InsertOneSpaceAfterPeriod() const = 0;
};

}  // namespace editor
