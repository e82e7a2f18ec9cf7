#pragma once
// clsHeaderSummary: the read-only, one-frame view of a header's summary fields, the header
// area's dialog of type 6. It shows their current values while the focus stays in the
// document, and lives as long as the header form that owns it. Places are twips.
#include "dialogarea/DialogLinks.h"
#include "dialogarea/header/fields/clsDialogFrame.h"
#include "dialogarea/search/SearchLinks.h"
#include "platform/com/Events.h"

#include <memory>

namespace forms {
class Control;
}

namespace qareview {

class ctlHeaderSummary;

// The dialog manager's shared state with the setters and events a dialog uses.
using DialogImpl = search::SearchDialogImpl;

class clsHeaderSummary : public dialogarea::IDialog {
public:
    clsHeaderSummary(header::RegionArea& objArea, header::RegionHeader& objHeader, std::unique_ptr<DialogImpl> objIDialogImpl);
    ~clsHeaderSummary() override;

    // objHeaderForm is not owned: the header form owns the summary.
    void Init(const QString& sHeaderID, header::RegionForm* objHeaderForm);
    void Show();
    void Hide();
    void LayoutFields();
    ctlHeaderSummary& SummaryControl();
    void AddRegion(std::shared_ptr<clsRegion> objRegion);

    dialogarea::IDialogImpl& Implementation() override;
    // The extender on the main window; null before Init.
    forms::Control* Extender() const { return m_objExtender; }

private:
    void ResetIDialogImpl();
    void MakeVisible(bool bVisible);
    void m_objIDialogImpl_HideDialog();
    void m_objIDialogImpl_Enabled(bool bEnabled);

    header::RegionArea& m_area;
    header::RegionHeader& m_header;
    std::unique_ptr<DialogImpl> m_objIDialogImpl;
    forms::Control* m_objExtender = nullptr;
    ctlHeaderSummary* m_SummaryControl = nullptr;
    std::unique_ptr<clsDialogFrame> m_objFrame;
    com::Subscription m_hideSub, m_enabledSub;
};

}  // namespace qareview
