// The header summary: made on the main window, laid out once, refreshed when shown.
#include "clsHeaderSummary.h"

#include "ctlHeaderSummary.h"
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/header/fields/clsRegion.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace qareview {

namespace {
// The top is applied on every show and hide; the margin is added below the laid-out fields, so a
// frame ending at 1500 gives a panel 1600 high.
constexpr double kTop = 50, kBottomMargin = 100;

// Looks the container up on each call instead of keeping it, and raises an error when there is
// none.
forms::Form& hostForm() {
    dialogarea::clsContainerForm* container = modCaseHeader::ContainerForm();
    if (!container) rt::raise(rt::err::ObjectNotSet);
    return container->Form();
}
}  // namespace

clsHeaderSummary::clsHeaderSummary(header::RegionArea& objArea, header::RegionHeader& objHeader,
                                   std::unique_ptr<DialogImpl> objIDialogImpl)
    : m_area(objArea), m_header(objHeader), m_objIDialogImpl(std::move(objIDialogImpl)) {}

// Both handlers capture this, so they are detached before any member is destroyed.
clsHeaderSummary::~clsHeaderSummary() {
    m_hideSub = {};
    m_enabledSub = {};
}

// Has to run before the other operations: it creates the panel, connects the dialog implementation
// and builds the frame that AddRegion, LayoutFields and Show rely on.
void clsHeaderSummary::Init(const QString& sHeaderID, header::RegionForm* objHeaderForm) {
    Procedure proc(QStringLiteral("clsHeaderSummary.Init"));
    proc.inner([&] {
        proc.step();
        forms::Form& form = hostForm();
        const QString sClass = QString::fromLatin1(ctlHeaderSummary::kClassName);
        // The control is named after the last dotted part of the class name plus the header's
        // identifier: class "A.B" and identifier "7" would give "B7". The identifier keeps the
        // names of several headers' panels apart.
        m_objExtender = &form.Add(sClass, sClass.section(QLatin1Char('.'), -1) + sHeaderID);
        proc.step();
        modCaseHeader::SizeControlToForm(*m_objExtender);
        // A control added at run time starts hidden under the Windows rule; shown before the
        // dialog manager asks, the empty panel lies over the header form and takes its clicks.
        m_objExtender->widget()->setVisible(false);
        m_SummaryControl = m_objExtender->as<ctlHeaderSummary>();
        // The conversion above gives null when the added control is of another type, and the
        // implementation may have been passed in as null; both are checked before their first use.
        if (!m_SummaryControl || !m_objIDialogImpl) rt::raise(rt::err::ObjectNotSet);
        proc.step();
        // Hands the new widget to the implementation before the events are subscribed, so on the
        // first run nothing fired during the reset comes back here.
        ResetIDialogImpl();
        m_hideSub = m_objIDialogImpl->HideDialog.subscribe([this] { m_objIDialogImpl_HideDialog(); });
        m_enabledSub = m_objIDialogImpl->Enabled.subscribe([this](bool bEnabled) { m_objIDialogImpl_Enabled(bEnabled); });
        proc.step();
        m_objFrame = std::make_unique<clsDialogFrame>(m_area, m_header);
        m_objFrame->InitSummaryFrame();
        m_objFrame->SetParent(objHeaderForm);
    });
}

// Needs the panel from Init, because the implementation is given its widget.
void clsHeaderSummary::ResetIDialogImpl() {
    Procedure proc(QStringLiteral("clsHeaderSummary.ResetIDialogImpl"));
    proc.inner([&] { m_objIDialogImpl->Reset(dialogtype::HeaderSummary, m_objExtender->widget()); });
}

void clsHeaderSummary::AddRegion(std::shared_ptr<clsRegion> objRegion) {
    if (!m_objFrame) rt::raise(rt::err::ObjectNotSet);
    m_objFrame->AddRegion(std::move(objRegion));
}

// Call it after the regions have been added. The fields are laid out across the form's width at
// this moment, and the panel's height is then taken from where the frame ends, so the layout has
// to come first.
void clsHeaderSummary::LayoutFields() {
    if (!m_objFrame || !m_objExtender) rt::raise(rt::err::ObjectNotSet);
    m_objFrame->LayoutFields(0, 0, float(hostForm().Width()));
    m_objExtender->setHeight(m_objFrame->Bottom() + kBottomMargin);
}

ctlHeaderSummary& clsHeaderSummary::SummaryControl() {
    if (!m_SummaryControl) rt::raise(rt::err::ObjectNotSet);
    return *m_SummaryControl;
}

// Each region writes its current value into the summary before anything becomes visible, so the
// panel does not appear with old contents.
void clsHeaderSummary::Show() {
    Procedure proc(QStringLiteral("clsHeaderSummary.Show"));
    proc.inner([&] {
        if (!m_objFrame) rt::raise(rt::err::ObjectNotSet);
        for (const auto& objRegion : m_objFrame->Regions()) {
            proc.step();
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Updating region ") + QString::number(objRegion->fieldTypeID()) +
                                                        QStringLiteral(" (") + objRegion->description() + QStringLiteral(")"));
            objRegion->UpdateSummaryControl();
        }
        proc.step();
        MakeVisible(true);
    });
}

void clsHeaderSummary::Hide() {
    Procedure proc(QStringLiteral("clsHeaderSummary.Hide"));
    proc.inner([&] { MakeVisible(false); });
}

// Shows or hides the child controls as well as the panel, because in Qt a child that was hidden
// explicitly stays hidden when its parent is shown. The children go first, so on showing the panel
// comes up with them already in place. Entries without a widget are skipped.
void clsHeaderSummary::MakeVisible(bool bVisible) {
    Procedure proc(QStringLiteral("clsHeaderSummary.MakeVisible"));
    proc.logged([&] {
        proc.step();
        for (const auto& control : SummaryControl().Controls())
            if (control->widget()) control->widget()->setVisible(bVisible);
        proc.step();
        // Whatever Top the dialog manager set while a document loaded.
        m_objExtender->setTop(kTop);
        m_objExtender->widget()->setVisible(bVisible);
    });
}

// The implementation stays owned by this object, so the reference is good only as long as the
// summary exists.
dialogarea::IDialogImpl& clsHeaderSummary::Implementation() {
    Procedure proc(QStringLiteral("clsHeaderSummary.IDialog_Implementation"));
    return proc.inner([&]() -> dialogarea::IDialogImpl& {
        if (!m_objIDialogImpl) rt::raise(rt::err::ObjectNotSet);
        return *m_objIDialogImpl;
    });
}

// A hide request from the dialog implementation takes the same path as a direct call to Hide.
void clsHeaderSummary::m_objIDialogImpl_HideDialog() {
    Procedure proc(QStringLiteral("clsHeaderSummary.m_objIDialogImpl_HideDialog"));
    proc.logged([&] { Hide(); });
}

void clsHeaderSummary::m_objIDialogImpl_Enabled(bool bEnabled) {
    Procedure proc(QStringLiteral("clsHeaderSummary.m_objIDialogImpl_Enabled"));
    proc.logged([&] {
        if (!m_objExtender) rt::raise(rt::err::ObjectNotSet);
        // Qt passes the disabled state on to child widgets, so the summary's fields need no loop
        // here, unlike in MakeVisible.
        m_objExtender->widget()->setEnabled(bEnabled);
    });
}

}  // namespace qareview
