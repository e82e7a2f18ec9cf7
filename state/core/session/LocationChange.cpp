// The move to another work-queue location: the dialog asks through a ping of the servlet,
// and the location that ping verified becomes current once the server grants it.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/win/Components.h"
#include "shared/trace/Procedure.h"
#include "state/location/frmWorkQueueLocation.h"

namespace QNMTState {

namespace {

// Lets the dialog reach the state through a narrow interface. It holds a plain reference, so the
// state must outlive the dialog. The ping it sends is marked as a location change, which keeps its
// answer apart from that of a login ping.
class LocationLink : public WorkQueueLocationClient {
public:
    explicit LocationLink(clsStateMain& state) : m_state(state) {}
    QString CurrentLocation() override { return m_state.CurrentLocation(); }
    void SetWQLFormLoaded(bool bValue) override { m_state.SetWQLFormLoaded(bValue); }
    bool PingServletForLocation(const QString& sLocation) override {
        return m_state.PingServlet(sLocation, QNC_COMPLETION_ACTION::CA_PINGFROMLOCATIONCHANGE);
    }

private:
    clsStateMain& m_state;
};

// The dialog together with the link it calls back through, which lives as long.
class LinkedLocationForm : public LocationLink, public frmWorkQueueLocation {
public:
    // LocationLink must stay the first base: it is then built before the form that receives a
    // reference to it, and destroyed after it.
    explicit LinkedLocationForm(clsStateMain& state) : LocationLink(state), frmWorkQueueLocation(static_cast<LocationLink&>(*this)) {}
};

}  // namespace

void clsStateMain::SetLocation() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetLocation"));
    proc.topLevel([&] {
        // A dialog that is still loaded is shown again as it is; a new one is made only when there
        // is none or the loaded flag is down.
        if (!m_bWQLFormLoaded || !m_frmWorkQueueLocation) {
            m_frmWorkQueueLocation = std::make_shared<LinkedLocationForm>(*this);
            win::CreateWindowForObject(m_frmWorkQueueLocation.get(), QStringLiteral("frmWorkQueueLocation"), 0);
        }
        proc.step();
        m_frmWorkQueueLocation->show();
    });
}

void clsStateMain::AfterPingFromLocationChange(ReqServer::clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AfterPingFromLocationChange"));
    proc.topLevel([&] {
        // This own pointer keeps the dialog alive to the end, even if the member is replaced while
        // the box is up.
        const std::shared_ptr<frmWorkQueueLocation> form = m_frmWorkQueueLocation;
        // An answer that comes when no location is being verified changes nothing.
        if (!form || form->VerifyingLocation().isEmpty()) {
            trace2(proc.source(), QStringLiteral("No location change is waiting for this ping."));
            return;
        }
        const QString location = form->VerifyingLocation();
        const QString& refusal = objDatabaseRequest.GlobalErrorMessage();
        proc.step();
        // Any error text counts as a refusal: the dialog is told before the box opens, and the
        // current location stays as it was.
        if (!refusal.isEmpty()) {
            form->PingAnswered(false);
            modAppTrace::MsgBox(refusal, 4096, QStringLiteral("Permission To ") + location + QStringLiteral(" Workqueue Is Denied"));
            return;
        }
        // Set before the dialog is told, so that it finds the new location if it asks for the
        // current one.
        SetCurrentLocation(location);
        form->PingAnswered(true);
    });
}

}  // namespace QNMTState
