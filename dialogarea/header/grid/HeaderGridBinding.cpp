/*
 * Connects a clsHeaderGrid to the running header form and the header area, and hands out the
 * finished grid. Two adapters do this: one answers what the grid asks of its form, the other
 * passes on what concerns the area, mostly by plain forwarding to the object or modCaseHeader
 * function that owns the matter. Adapters and grid are made as one object; only then does Init
 * run, which already calls back through the adapters. The adapters keep references and own neither
 * form, user control, area nor header, so all four must outlive the grid.
 */
#include "HeaderGridBinding.h"

#include "clsHeaderGrid.h"

#include "dialogarea/clsDialog.h"
#include "dialogarea/clsDialogController.h"
#include "dialogarea/HeaderFieldOps.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "dialogarea/header/clsHeaderControl.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "dialogarea/header/fields/RegionLinks.h"
#include "dialogarea/header/fields/clsRegion.h"
#include "dialogarea/EditorFace.h"
#include "platform/runtime/Error.h"

namespace headergrid {

namespace {

// Null raises ObjectNotSet here, at the point of access, so the grid's code can use the returned
// reference without a test of its own.
forms::Control& existing(forms::Control* objControl) {
    if (!objControl) rt::raise(rt::err::ObjectNotSet);
    return *objControl;
}

class FormBinding : public GridForm {
public:
    FormBinding(clsHeaderInstance& form, header::clsHeaderControl& control, header::RegionArea& area,
                header::RegionHeader& header)
        : m_form(form), m_control(control), m_area(area), m_header(header) {}
    forms::Control& HeaderGrid() override { return existing(m_control.FlexGrid()); }
    forms::Control& HeaderControl() override { return existing(m_control.HeaderControl()); }
    forms::Control& ButtonFrame() override { return existing(m_control.fraButtons()); }
    std::shared_ptr<header::Region> FindRegion(qint16 nFieldTypeID) override {
        const QString key = QString::number(nFieldTypeID);
        // The collection is keyed by the ID's decimal text, so field 12 is looked up as "12".
        // Contains is asked first, so Item is reached only for a key that is there; an unknown ID
        // gives null, which SetColumnMapping takes as "leave the column unmapped".
        return m_form.regions().Contains(key) ? m_form.regions().Item(key) : nullptr;
    }
    void AddRegion(std::shared_ptr<header::Region> objRegion) override { m_form.AddRegion(objRegion); }
    std::shared_ptr<header::Region> NewRowIdentifierRegion(const xml::Node& objColumn) override {
        // The new region shares the form's focus state with the form's own setters below. Making
        // it does not file it in the form: that is AddRegion's step, which InitHeaderGridCol takes
        // for row-identifier columns.
        auto region = std::make_shared<clsRegion>(m_area, m_header, m_form.FocusState());
        region->Init(objColumn, true);
        return region;
    }
    qint32 CurInitCounter() override { return m_form.CurInitCounter(); }
    void setConfirmEnabled(bool bEnabled) override { m_form.setConfirmEnabled(bEnabled); }
    void AddColumnShortCuts(qint32 lVisibleColumns) override { header::AddColumnShortCuts(m_form, lVisibleColumns); }
    bool IsShortCut(qint16 nKeyCode, qint16 nShift) override { return m_form.IsShortCut(nKeyCode, nShift); }
    void HandleShortCut(qint16 nKeyCode, qint16 nShift) override { m_form.HandleShortCut(nKeyCode, nShift); }
    void setCurrentFocusRegion(qint16 nFieldTypeID) override { m_form.FocusState().setCurrentFocusRegion(nFieldTypeID); }
    void setSetFocusOnGrid(bool bFocusOnGrid) override { m_form.FocusState().setSetFocusOnGrid(bFocusOnGrid); }
    inputcontrols::InputHeaderForm& InputForm() override { return m_form.InputForm(); }
    void SetTabIndex(header::Region& objRegion) override { m_form.SetTabIndex(objRegion); }

private:
    clsHeaderInstance& m_form;
    header::clsHeaderControl& m_control;
    header::RegionArea& m_area;
    header::RegionHeader& m_header;
};

class AreaBinding : public GridArea {
public:
    AreaBinding(header::RegionArea& area, header::RegionHeader& header, std::function<qint32()> selectionStart)
        : m_area(area), m_header(header), m_selectionStart(std::move(selectionStart)) {}
    void MarkCurrentHeaderChanged(bool bChanged) override { m_header.MarkCurrentHeaderChanged(bChanged); }
    void FlushCurrentHeaderState() override { m_header.FlushCurrentHeaderState(); }
    clsHeaderState* CurrentHeaderState() override { return m_header.CurrentHeaderState(); }
    void RecalculateConfirmState() override { modCaseHeader::RecalculateConfirmState(); }
    void SizeControlToForm(forms::Control& objControl) override { modCaseHeader::SizeControlToForm(objControl); }
    QString FormattedDate(QString& sText) override { return m_area.FormattedDate(sText); }
    void SetToolTip(const QString& sText) override { m_area.SetToolTip(sText); }
    void Fire_ColumnFieldsUpdate(const QString& sFieldValues) override {
        // The controller is fetched for each event and not kept as a member, so the event goes to
        // the one modCaseHeader returns at that moment.
        modCaseHeader::DialogController().Fire_ColumnFieldsUpdate(sFieldValues);
    }
    std::shared_ptr<inputcontrols::PickList> SearchList(const QString& sTreeNodeName) override { return m_header.SearchList(sTreeNodeName); }
    void ShowDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                    dialogarea::Region* objSourceRegion, dialogarea::IInputControlImpl* objInputControlImpl) override {
        m_area.ShowDialog(eDialogType, bEnabled, bHideCurrent, sFirstChar, objSourceRegion, objInputControlImpl);
    }
    void SetDialogFocus() override { modCaseHeader::CurrentDialog().SetFocus(); }
    void PreserveInsertionText(qint16 nKeyCode, qint16 nShift) override {
        dialogarea::editorFace().preserveInsertionText(nKeyCode, nShift);
    }
    // The function is optional. The test is needed because calling an empty std::function throws.
    qint32 CurrentSelectionStart() override { return m_selectionStart ? m_selectionStart() : 0; }

private:
    header::RegionArea& m_area;
    header::RegionHeader& m_header;
    std::function<qint32()> m_selectionStart;
};

// The links live as long as the grid and are made before it.
struct GridLinks {
    FormBinding form;
    AreaBinding area;
};

// Bases are built in the order of this list, whatever the initializer list says, and destroyed in
// reverse. GridLinks must therefore stay first: the grid keeps a reference to the area adapter and
// a pointer to the form adapter. The private base keeps both adapters out of callers' reach.
class BoundHeaderGrid : private GridLinks, public clsHeaderGrid {
public:
    BoundHeaderGrid(clsHeaderInstance& form, header::clsHeaderControl& control, header::RegionArea& area,
                    header::RegionHeader& header, std::function<qint32()> selectionStart)
        : GridLinks{FormBinding(form, control, area, header), AreaBinding(area, header, std::move(selectionStart))},
          clsHeaderGrid(GridLinks::area) {
        // The qualified name is needed because the constructor's parameter "form" hides the
        // adapter of that name. The parent has to be set before Init, since ParentInstance raises
        // ObjectNotSet without one.
        SetParentInstance(&this->GridLinks::form);
    }
    // Tearing down here, in the most derived destructor, means the columns let go while both
    // adapters and the whole grid still exist. The base destructor then finds no connections left
    // to cut.
    ~BoundHeaderGrid() override { TearDown(); }
};

}  // namespace

std::unique_ptr<header::HeaderGrid> NewHeaderGrid(clsHeaderInstance& objForm, header::clsHeaderControl& objControl,
                                                  header::RegionArea& objArea, header::RegionHeader& objDialog,
                                                  const xml::Node& objHeader, std::function<qint32()> selectionStart) {
    // The caller receives the grid only after Init has succeeded. If Init throws, the unique_ptr
    // destroys the half-made grid, and its destructor tears down whatever was already set up.
    auto grid = std::make_unique<BoundHeaderGrid>(objForm, objControl, objArea, objDialog, std::move(selectionStart));
    grid->Init(grid->ParentInstance(), objHeader);
    return grid;
}

std::unique_ptr<header::HeaderGrid> NewHeaderGrid(clsHeaderInstance& objForm, header::RegionArea& objArea,
                                                  header::RegionHeader& objDialog, const xml::Node& objHeader,
                                                  std::function<qint32()> selectionStart) {
    // The cast gives null both for a form without a wrapper and for a wrapper of another kind, so
    // both end in the same error.
    auto* wrapper = dynamic_cast<header::HeaderControlWrapper*>(objForm.ControlWrapper());
    if (!wrapper) rt::raise(rt::err::ObjectNotSet);
    return NewHeaderGrid(objForm, wrapper->Control(), objArea, objDialog, objHeader, std::move(selectionStart));
}

}  // namespace headergrid
