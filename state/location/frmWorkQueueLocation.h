#pragma once
// frmWorkQueueLocation: moves the client to another location (work queue). The dialog
// only asks: OK pings the servlet for the typed location, and the location becomes
// current only once the ping comes back granted. OK stays off while a ping is under way,
// and the answer applies the location that ping verified, whatever the box holds by then.
#include "platform/forms/Form.h"

namespace trace {
class Context;
}

namespace QNMTState {

class WorkQueueLocationClient {
public:
    virtual ~WorkQueueLocationClient() = default;
    virtual QString CurrentLocation() = 0;
    virtual void SetWQLFormLoaded(bool bValue) = 0;
    // True when the ping was posted; its answer comes to PingAnswered.
    virtual bool PingServletForLocation(const QString& sLocation) = 0;
};

class frmWorkQueueLocation : public forms::Form {
    Q_OBJECT
public:
    // Form_Load: the current location shown, the client told the dialog exists.
    explicit frmWorkQueueLocation(WorkQueueLocationClient& objClient);

    void cmdOK_Click();
    void cmdCancel_Click();
    // The location of the ping under way; empty when none is.
    QString VerifyingLocation() const { return m_sVerifyingLocation; }
    // The ping's answer: the verifying text hidden and OK on again; granted, the verified
    // location is shown as current, the box emptied and the dialog hidden.
    void PingAnswered(bool bGranted);

    QString lblCurrentLocation() const;
    QString txtNewLocation() const;
    void setTxtNewLocation(const QString& sText);
    QString lblVerifying() const;
    bool lblVerifyingVisible() const;
    bool cmdOKEnabled() const;

private:
    forms::Control& control(const char* name) const;
    WorkQueueLocationClient& m_objClient;
    trace::Context* m_context;
    QString m_sVerifyingLocation;
};

}  // namespace QNMTState
