/*
 * Puts a header form's control on the host form and answers the layout's and the input fields'
 * questions about it. The constructor creates the control, sizes it and keeps it hidden; the form
 * is then laid out with dividers, button frame and buttons, and setVisible shows the result. What
 * belongs to the form, such as its ID, summary and type-ahead text, is passed through to the
 * clsHeaderInstance, which must therefore outlive the wrapper.
 */
#include "HeaderControlWrapper.h"

#include "HeaderButtonEvents.h"
#include "HeaderFormLayout.h"
#include "clsHeaderInstance.h"
#include "dialogarea/qareview/clsHeaderSummary.h"
#include "dialogarea/qareview/ctlHeaderSummary.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/keyclaim/KeyClaim.h"
#include "platform/forms/LineShape.h"
#include "platform/runtime/Error.h"

namespace header {

HeaderControlWrapper::HeaderControlWrapper(forms::Form& objHost, clsHeaderInstance& objForm, bool bWithGrid)
    : m_host(objHost), m_form(objForm) {
    // Init comes first because the steps below work on the control it creates, including the
    // button events and the key claim.
    m_control.Init(objHost, bWithGrid ? HeaderControlType::GridHeader : HeaderControlType::NonGridHeader, objForm.HeaderID());
    m_control.SizeControl(objHost.Width());
    m_control.HeaderControl()->widget()->setVisible(false);
    m_events = std::make_unique<HeaderButtonEvents>(m_control, objForm);
    // The form's own shortcuts come before the window's on the same keys (a grid column's
    // Alt+Shift+6 is the column's here).
    m_keyClaim = forms::claimKeys(*m_control.HeaderControl()->widget(),
                                  [&objForm](qint32 keyCode, qint32 shift) { return objForm.ShortCutID(qint16(keyCode), qint16(shift)) != 0; });
}

// The claim asks the form, which ends with the wrapper; the control may stay.
HeaderControlWrapper::~HeaderControlWrapper() { delete m_keyClaim.data(); }

double HeaderControlWrapper::Width() const { return m_control.HeaderControl()->Width(); }

void HeaderControlWrapper::AddFrameDivider(double fTop) {
    // The counter and header ID together keep names apart on the shared host: for header ID 12 the
    // dividers are "Line0_12", "Line1_12" and so on.
    const QString name = QStringLiteral("Line%1_%2").arg(m_dividerCount).arg(m_form.HeaderID());
    forms::Control& line = m_host.Add(QStringLiteral("VB.Line"), name, m_control.HeaderControl());
    ++m_dividerCount;
    const double width = Width();
    line.setGeometry(0, fTop, width, 15);
    auto* shape = line.as<forms::LineShape>();
    if (!shape) rt::raise(rt::err::ObjectNotSet);
    shape->setPoints(0, 0, width, 0);
    // Colour 15 of the 16-colour palette.
    shape->setBorderColor(Qt::white);
    line.widget()->setVisible(true);
}

void HeaderControlWrapper::PlaceButtonFrame(double fFramesBottom) { header::PlaceButtonFrame(m_form, m_control, fFramesBottom); }

// The bottom is read after the layout, which sets the control's height as its last step.
double HeaderControlWrapper::LayoutButtons(double fFramesBottom) {
    LayoutButtonsAndGrid(m_form, m_control, m_host, fFramesBottom);
    return m_control.Bottom();
}

void HeaderControlWrapper::setVisible(bool bVisible) { m_control.HeaderControl()->widget()->setVisible(bVisible); }

// A control takes the focus on its first tab stop, as the Windows rule has it.
void HeaderControlWrapper::SetFocus() {
    forms::Control* first = m_control.FirstTab();
    (first ? first : m_control.HeaderControl())->widget()->setFocus();
}

QString HeaderControlWrapper::HeaderID() const { return m_form.HeaderID(); }

forms::Form& HeaderControlWrapper::SummaryControls() {
    qareview::clsHeaderSummary* summary = m_form.HeaderSummary();
    if (!summary) rt::raise(rt::err::ObjectNotSet);
    return summary->SummaryControl();
}

// Without a grid the geometry keeps its default values. A grid control that is not a forms::Grid
// gives its position but no cell measures.
inputcontrols::GridCellGeometry HeaderControlWrapper::HeaderGrid() const {
    inputcontrols::GridCellGeometry geometry;
    forms::Control* grid = m_control.FlexGrid();
    if (!grid) return geometry;
    geometry.GridLeft = grid->Left();
    geometry.GridTop = grid->Top();
    if (const auto* cells = grid->as<forms::Grid>()) {
        geometry.CellLeft = cells->CellLeft();
        geometry.CellTop = cells->CellTop();
        geometry.CellWidth = cells->CellWidth();
        geometry.CellHeight = cells->CellHeight();
    }
    return geometry;
}

QString HeaderControlWrapper::SearchTypeAhead() const { return m_form.SearchTypeAhead(); }
void HeaderControlWrapper::setSearchTypeAhead(const QString& sText) { m_form.setSearchTypeAhead(sText); }
QString HeaderControlWrapper::procedureDate() const { return m_form.procedureDate(); }

}  // namespace header
