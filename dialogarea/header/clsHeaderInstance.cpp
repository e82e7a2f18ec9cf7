// A header form's construction from its header element, its fields and tab order, and
// the switches of its user control and buttons.
#include "clsHeaderInstance.h"

#include "clsFieldValue.h"
#include "HeaderSummaryState.h"
#include "clsHeaderDialog.h"
#include "dialogarea/qareview/clsHeaderSummary.h"
#include "fields/clsDialogFrame.h"
#include "fields/clsRegion.h"
#include "platform/runtime/Convert.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <limits>

using modAppTrace::GlobalTrace;
using trace::Procedure;

// The level is read on each call and compared with "at least", so tracing set above heavy debug
// lets patient values through as well.
bool header::PatientValuesLogged() {
    return trace::current().appTrace().traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG);
}

// The lambdas below capture this, so they are only valid while the form exists. The subscriptions
// are declared after m_dialogImpl and m_focus in the class and are therefore destroyed before
// them; keep that member order.
clsHeaderInstance::clsHeaderInstance(clsHeaderDialog& owner, header::FormSession& session)
    : m_owner(owner),
      m_session(session),
      // The dialog state asks the form only while it is the current one.
      m_dialogImpl([this]() -> qareview::ConfirmingHeader* {
          return m_owner.CurrentHeaderInstance().get() == this ? this : nullptr;
      }) {
    // Runs before Init has made a field, so the form's own shortcuts are in the table first and a
    // field's Alt key cannot take one of them.
    AddSpecialShortCuts();
    m_dialogSinks.push_back(m_dialogImpl.HideDialog.subscribe([this] {
        Procedure proc(QStringLiteral("clsHeaderInstance.m_objIDialogImpl_HideDialog"));
        proc.logged([&] { Hide(); });
    }));
    m_dialogSinks.push_back(m_dialogImpl.SetFocus.subscribe([this] { DialogSetFocus(); }));
    m_dialogSinks.push_back(m_dialogImpl.Enabled.subscribe([this](bool& bEnabled) { DialogEnabled(bEnabled); }));
    m_ccListSink = m_focus.CCListChanged.subscribe([this] { UploadCCListXML(); });
}

clsHeaderInstance::~clsHeaderInstance() = default;

// The steps build on each other. The header ID and the grid flag are read first because the user
// control and the summary take them, then the fields are made, and only when all of them exist are
// they placed. The grid, the buttons and the summary layout follow.
void clsHeaderInstance::Init(const xml::Node& objHeader) {
    Procedure proc(QStringLiteral("clsHeaderInstance.Init"));
    proc.inner([&] {
        proc.step();
        m_headerID = modXMLUtilities::ChildNodeValue(objHeader, QStringLiteral("institutionHeaderID"));
        m_searchTypeID = rt::CInt(modXMLUtilities::ChildNodeValue(objHeader, QStringLiteral("searchTypeID")));
        m_headerRequiresGrid = objHeader.selectNodes(QStringLiteral("columnDefinitions/column")).length() > 0;
        InitUserControl();
        proc.step();
        m_frames = std::make_unique<clsDialogFrames>();
        // Frames are set up in document order. SetupFrame leaves its frame in m_currentFrame,
        // which is where the fields of that frame element are put.
        for (const xml::Node& frame : objHeader.selectNodes(QStringLiteral("frame"))) SetupFrame(frame);
        // Fields are placed when the form is drawn; a form without its control only holds them.
        const float framesBottom = m_wrapper ? LayoutFrames(float(m_wrapper->Width())) : 0;
        proc.step();
        // The grid is placed beside the buttons' frame and the layout asks whether it shows.
        if (m_wrapper) m_wrapper->PlaceButtonFrame(framesBottom);
        if (m_headerRequiresGrid) m_headerGrid = m_session.NewHeaderGrid(*this, objHeader);
        // The focus state gets a bare pointer while the form keeps ownership, null when the header
        // defines no columns. TearDown has to clear it whenever the grid goes.
        m_focus.setGrid(m_headerGrid.get(), m_headerRequiresGrid);
        if (m_wrapper) m_wrapper->LayoutButtons(framesBottom);
        InitSearchResultsDialog(objHeader);
        // The summary exists only if a field set up above was a summary field, and its layout
        // waits until all of them have been added.
        if (HeaderHasSummary()) m_headerSummary->LayoutFields();
    });
}

bool clsHeaderInstance::HeaderHasSummary() const {
    Procedure proc(QStringLiteral("clsHeaderInstance.HeaderHasSummary"));
    return proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Returning ") + (m_headerSummary ? QStringLiteral("True") : QStringLiteral("False")));
        return bool(m_headerSummary);
    });
}

void clsHeaderInstance::ShowSummary() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ShowSummary"));
    proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        if (!m_headerSummary) rt::raise(rt::err::ObjectNotSet);
        m_headerSummary->Show();
    });
}

void clsHeaderInstance::AddSummaryRegion(std::shared_ptr<clsRegion> objRegion) {
    Procedure proc(QStringLiteral("clsHeaderInstance.AddSummaryRegion"));
    proc.inner([&] {
        // Made on the first summary field, so a form without such fields has no summary and
        // ShowSummary raises object not set. Init has read m_headerID by then.
        if (!m_headerSummary) {
            GlobalTrace(proc.source(), QStringLiteral("Initializing summary header control"));
            m_headerSummary = std::make_unique<qareview::clsHeaderSummary>(
                m_session.FieldArea(), m_session.FieldHeader(), std::make_unique<header::HeaderSummaryState>());
            m_headerSummary->Init(m_headerID, this);
        }
        // Must stay ahead of the next statement, which moves the pointer out of objRegion and
        // leaves it empty.
        GlobalTrace(proc.source(), QStringLiteral("Adding region %1 (%2)").arg(objRegion->fieldTypeID()).arg(objRegion->description()));
        m_headerSummary->AddRegion(std::move(objRegion));
    });
}

void clsHeaderInstance::InitUserControl() {
    Procedure proc(QStringLiteral("clsHeaderInstance.InitUserControl"));
    proc.inner([&] {
        // The session may return no control. m_controls then keeps its empty switches, which the
        // Enabled functions and setButton check before use.
        m_wrapper = m_session.NewControlWrapper(*this, m_headerRequiresGrid);
        if (m_wrapper) BindControls(m_wrapper->Switches());
    });
}

void clsHeaderInstance::SetupFrame(const xml::Node& objFrameNode) {
    Procedure proc(QStringLiteral("clsHeaderInstance.LayoutFrame"));
    proc.inner([&] {
        auto frame = std::make_shared<clsDialogFrame>(m_session.FieldArea(), m_session.FieldHeader());
        frame->SetParent(this);
        frame->Init(objFrameNode);
        m_currentFrame = m_frames->Add(frame);
        proc.step();
        for (const xml::Node& region : objFrameNode.selectNodes(QStringLiteral("region"))) SetupRegion(region);
    });
}

// Each frame starts where the one above ended, with a divider between them. If the first frame
// ends at 40, the divider is drawn at 40 and the second frame is laid out from 40. Nothing is
// drawn above a frame that starts at 0.
float clsHeaderInstance::LayoutFrames(float sngWidth) {
    Procedure proc(QStringLiteral("clsHeaderInstance.LayoutFrames"));
    return proc.inner([&] {
        float top = 0;
        for (const auto& frame : *m_frames) {
            if (top > 0 && m_wrapper) AddFrameDivider(top);
            frame->LayoutFields(top, 0, sngWidth);
            top = frame->Bottom();
        }
        return top;
    });
}

void clsHeaderInstance::AddFrameDivider(float sngTop) {
    Procedure proc(QStringLiteral("clsHeaderInstance.AddFrameDivider"));
    proc.logged([&] { m_wrapper->AddFrameDivider(sngTop); });
}

void clsHeaderInstance::SetupRegion(const xml::Node& objRegionNode) {
    Procedure proc(QStringLiteral("clsHeaderInstance.SetupRegion"));
    proc.inner([&] {
        proc.step();
        auto objRegion = std::make_shared<clsRegion>(m_session.FieldArea(), m_session.FieldHeader(), m_focus);
        // Init must come first: the key, the visibility and the other answers used below are read
        // from the region element.
        objRegion->Init(objRegionNode, false);
        const QString key = QString::number(objRegion->fieldTypeID());
        GlobalTrace(proc.source(), QStringLiteral("Adding Region with fieldTypeID = ") + key);
        // A fieldTypeID already in use fails here, before the field takes a tab index, a shortcut
        // or a place in a frame.
        m_regions.Add(objRegion, key);
        if (objRegion->IsVisible()) {
            SetTabIndex(*objRegion);
            if (!m_firstVisibleRegionSeen) {
                // The flag marks the first visible field in definition order, so the test does not
                // depend on the value of the ID. Hidden fields are passed over and use up no tab
                // indexes.
                m_firstVisibleRegionSeen = true;
                m_firstVisibleFieldTypeID = objRegion->fieldTypeID();
            }
        }
        // The CC list field is also in m_regions, so loops over all fields and lookups by
        // fieldTypeID still reach it.
        if (objRegion->IsCCList()) m_ccListRegion = objRegion;
        proc.step();
        const QString tree = objRegion->TreeNodeName();
        if (!tree.isEmpty()) {
            // Pick lists belong to the header dialog manager and are shared by tree name. The
            // first field to name a tree decides its row, description and key names; later ones,
            // from this form or another, only add their fieldTypeID.
            if (!m_owner.SearchListExists(tree))
                m_owner.AddNewSearchList(tree, objRegion->RowNodeName(), objRegion->DescriptionFieldName(),
                                         objRegion->KeyFieldName());
            m_owner.SearchLists()->item(tree)->AddFieldTypeID(objRegion->fieldTypeID());
        }
        proc.step();
        // E belongs to the header dialog's own shortcut. The field's Alt key is the form's: it
        // reaches the form only while the keyboard is in it, and a key the form's own
        // shortcuts hold already stays theirs (the field's label then marks no letter).
        const QString shortcut = objRegion->ShortCutKey();
        if (!shortcut.isEmpty() && shortcut.compare(QStringLiteral("E"), Qt::CaseInsensitive) != 0)
            AddShortCut(objRegion.get(), shortcut, header::kAlt, objRegion->fieldTypeID());
        // The contact-list dialog and panels show the CC list, never a frame.
        if (!objRegion->IsCCList()) AddToFrame(objRegion);
        // A summary field is shared: the field collection, its frame and the summary can hold the
        // same object.
        if (objRegion->IsSummaryRegion()) AddSummaryRegion(objRegion);
    });
}

void clsHeaderInstance::AddToFrame(std::shared_ptr<clsRegion> objRegion) {
    Procedure proc(QStringLiteral("clsHeaderInstance.AddToFrame"));
    proc.inner([&] {
        // Set by SetupFrame and released by TearDown, so a field can be added only between the
        // two.
        if (!m_currentFrame) rt::raise(rt::err::ObjectNotSet);
        m_currentFrame->AddRegion(std::move(objRegion));
    });
}

inputcontrols::InputHeaderForm& clsHeaderInstance::InputForm() {
    return m_wrapper ? m_wrapper->InputForm() : m_session.InputForm(*this);
}

QString clsHeaderInstance::procedureDate() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ProcedureDate"));
    return proc.logged([&] {
        const QString key = QString::number(fieldtype::PROCEDURE_DATE);
        // The key is the fieldTypeID as text, as SetupRegion files it. A header without a
        // procedure date field answers an empty string.
        if (!m_regions.Contains(key)) return QString();
        return proc.ignoring([&] { return m_regions.Item(key)->FieldValueObject().DisplayValue(); });
    });
}

void clsHeaderInstance::SetTabIndex(header::Region& objRegion) {
    // The label takes this index and its input control the next one.
    objRegion.setTabIndex(m_nextTabIndex);
    // Counting starts at 1: the first visible field takes 1 and 2, the second 3 and 4, and a
    // TakeTabIndex call after those two gets 5.
    m_nextTabIndex = qint16(m_nextTabIndex + 2);
}

void clsHeaderInstance::IncrementInitCounter() {
    // Goes back to 0 after 2147483647, because adding one there would overflow a signed integer,
    // which is undefined.
    m_curInitCounter = m_curInitCounter == std::numeric_limits<qint32>::max() ? 0 : m_curInitCounter + 1;
}

// A form without a bound control counts as disabled.
bool clsHeaderInstance::Enabled() const { return m_controls.control && m_controls.control->Enabled(); }

void clsHeaderInstance::setEnabled(bool bEnabled) {
    Procedure proc(QStringLiteral("clsHeaderInstance.Enabled"));
    proc.inner([&] {
        if (m_controls.control && m_controls.control->Enabled() != bEnabled) m_controls.control->setEnabled(bEnabled);
    });
}

void clsHeaderInstance::Show(bool bEnabled) {
    Procedure proc(QStringLiteral("clsHeaderInstance.Show"));
    proc.inner([&] {
        m_focus.setSearchInProcess(false);
        setEnabled(bEnabled);
        proc.step();
        // Once after each value initialisation.
        if (!m_regionControlsShown) {
            // The fields' controls sit on the host form, so showing the wrapper does not show
            // them. Hidden fields are skipped, as are fields that have no input control yet.
            for (const auto& region : m_regions)
                if (region->IsVisible())
                    if (inputcontrols::IInputControlImpl* hub = region->InputControlImpl()) hub->Show();
            m_regionControlsShown = true;
        }
        if (m_wrapper) m_wrapper->setVisible(true);
        proc.step();
        ResetIDialogImpl();
    });
}

void clsHeaderInstance::Hide() {
    Procedure proc(QStringLiteral("clsHeaderInstance.Hide"));
    proc.inner([&] {
        if (m_wrapper) m_wrapper->setVisible(false);
        // Goes over every field, visible or not, unlike Show. Clearing the flag afterwards makes
        // the next Show bring the controls back.
        for (const auto& region : m_regions)
            if (inputcontrols::IInputControlImpl* hub = region->InputControlImpl()) hub->Hide();
        m_regionControlsShown = false;
        m_owner.HideListBoxes();
    });
}

void clsHeaderInstance::DialogSetFocus() {
    Procedure proc(QStringLiteral("clsHeaderInstance.m_objIDialogImpl_SetFocus"));
    proc.ignoring([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        if (m_wrapper) m_wrapper->SetFocus();
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    });
}

// Users are released before what they use, and bare pointers are cleared before their targets go.
// The current input control is dropped before the fields, and the switches and the dialog state's
// extender before the wrapper. Frames lose their parent first because they are shared and could
// outlive this form's hold on them.
void clsHeaderInstance::TearDown() {
    // The grid's cells use the form's fields and its user control.
    m_headerGrid.reset();
    m_focus.setGrid(nullptr, m_headerRequiresGrid);
    if (m_frames)
        for (const auto& frame : *m_frames) frame->SetParent(nullptr);
    m_currentFrame.reset();
    m_frames.reset();
    m_ccListRegion.reset();
    m_focus.setCurrentInputControl(nullptr);
    m_regions.Clear();
    m_templateChooserArgs.reset();
    m_searchResults.reset();
    m_controls = {};
    m_dialogImpl.SetExtender(nullptr);
    m_wrapper.reset();
}

void clsHeaderInstance::EnableReset() {
    Procedure proc(QStringLiteral("clsHeaderInstance.EnableReset"));
    proc.logged([&] { setButton(m_controls.reset, true); });
}

void clsHeaderInstance::ResetEnabled(bool bEnabled) { setButton(m_controls.reset, bEnabled); }

// Does nothing for a button that is not bound, as on a form without its user control or after
// TearDown.
void clsHeaderInstance::setButton(header::Switch* objButton, bool bEnabled) {
    if (objButton) objButton->setEnabled(bEnabled);
}

// The state belongs to the header dialog manager and is fetched anew on each call. The reference
// does not keep it alive, so don't store it; with no state there, object not set is raised.
clsHeaderState& clsHeaderInstance::currentState() const {
    clsHeaderState* state = m_owner.headerState();
    if (!state) rt::raise(rt::err::ObjectNotSet);
    return *state;
}
