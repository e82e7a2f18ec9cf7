#pragma once
// What the login follow-up shows on the login window while the lists arrive: the status
// labels and the texts typed into it. A login window that implements it is used; without
// one the status goes to ShowStatus.
#include <QString>

namespace QNMTState {

class LoginProgress {
public:
    virtual ~LoginProgress() = default;
    // The text in lblFirstTimeInitialization (firstTime) or lblInitializing.
    virtual void SetLoginStatus(const QString& sStatus, bool bVisible, bool bFirstTime) = 0;
    virtual void HideInitializationLabels() = 0;
    virtual void HideFirstTimeLabel() = 0;
    virtual void Refresh() = 0;
    virtual QString LoginIDText() const = 0;
    virtual QString InstitutionText() const = 0;
};

}  // namespace QNMTState
