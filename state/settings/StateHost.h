#pragma once
// What the settings store and the console settings need of the state object that owns
// them: the state program's trace identity and the session's login and institution.
// The state object implements it; tests give a small one of their own.
#include "components/enums/InterfaceEnums.h"
#include "shared/trace/Context.h"

#include <QString>

namespace QNMTState {

class StateHost {
public:
    virtual ~StateHost() = default;

    // The state program's component (project "QNMTStateExe"), made current at every
    // public entry point of the store.
    virtual trace::Context& context() = 0;
    // The login of the current session (`Transcriptionist`); empty before the login.
    virtual QString Transcriptionist() const = 0;
    // The session's application folder (`AppPath`).
    virtual QString AppPath() const = 0;
    // The session's institution and current location IDs; empty before they are known.
    virtual QString InstitutionID() const = 0;
    virtual QString LocationID() const = 0;
    // The QA review interface of the institution's console settings (`AppConsoleSettings`).
    virtual QAReviewInterfaceType QAReviewInterface() const = 0;
    // Posts the changed roaming options to the server (none are posted when there are none).
    virtual void PostSendOptions(bool bInitialSend) = 0;
    // The database-info URL changed: the program-wide URL and the request servers'
    // connection information take it.
    virtual void DatabaseInfoURLChanged(const QString& sURL) = 0;
    // Tells the editor the new always-show setting of the audio panel.
    virtual void Fire_NewDisplayAudioSetting(bool bNewValue) = 0;
    // Asks the editor to activate the word processor.
    virtual void Fire_ActivateWord() = 0;
    // Tells the editor the new pedal bounce-back at once.
    virtual void Fire_PedalBouncebackChange(double dNewValue) = 0;
    // Tells the editor at once that the medical dictionaries are now to be loaded or removed.
    virtual void Fire_DictionarySettingChange(bool bLoad) = 0;
};

}  // namespace QNMTState
