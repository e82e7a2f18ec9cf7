// The layout of a frame's fields: lines of label and input rectangles, flowing or in
// even-spaced columns, inside the frame's band of the host form.
#include "clsDialogFrame.h"

#include "clsRegion.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Rounding.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace {

// Also part of the line pitch, so a change moves the following lines as well. Bottom() adds a
// literal 75 of its own, which a change here does not reach.
constexpr float kLineGap = 75;    // between lines, and above a frame's first line
constexpr float kLabelDrop = 25;  // the label sits this much lower than its input box
constexpr float kFieldPadding = 100;

// Rectangles hold whole twips while the measures are floats. A half goes to the even neighbour:
// 2.5 gives 2, 3.5 gives 4.
qint32 twips(double value) { return qint32(rt::roundHalfEven(value)); }

}  // namespace

clsDialogFrame::clsDialogFrame(header::RegionArea& objArea, header::RegionHeader& objHeader)
    : m_area(objArea), m_header(objHeader) {
    // The heights and the gap are fixed here for the life of the frame, whereas text widths are
    // measured again at each use. A character height of 200 gives a field height of 300 and a line
    // height of 375.
    header::FieldMeasures& measures = m_area.Measures();
    m_sngFieldHeight = measures.HeightOfChar() + kFieldPadding;
    m_sngLineHeight = m_sngFieldHeight + kLineGap;
    m_sngFieldGap = measures.TextWidth(QStringLiteral("    "));
}

// Has to run before AddRegion, which gathers column widths only if the layout type is already 1. A
// layoutTypeID that does not convert ends the method before the outline and label are read.
void clsDialogFrame::Init(const xml::Node& objFrameNode) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.Init"));
    proc.inner([&] {
        m_iLayoutTypeID = rt::CInt(modXMLUtilities::ChildNodeValue(objFrameNode, QStringLiteral("layoutTypeID")));
        proc.step();
        m_bIsOutlineVisible = modXMLUtilities::BoolFromYN(
            modXMLUtilities::ChildNodeValue(objFrameNode, QStringLiteral("isOutlineVisible")), false);
        m_sLabel = modXMLUtilities::ChildNodeValue(objFrameNode, QStringLiteral("label"));
        m_bSummaryFrame = false;
    });
}

void clsDialogFrame::InitSummaryFrame() {
    // Any type other than 1 flows, so summary fields take their own widths rather than column
    // widths.
    m_iLayoutTypeID = 2;
    m_sLabel.clear();
    m_bIsOutlineVisible = false;
    m_bSummaryFrame = true;
}

void clsDialogFrame::AddRegion(std::shared_ptr<clsRegion> objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.AddRegion"));
    proc.inner([&] {
        m_objRegions.Add(objRegion);
        proc.step();
        // The region is measured now, so its label, GUI type and display width must already be
        // set; a later change to them does not alter the maxima.
        if (EvenSpacedLayout()) DetermineCurMaxWidths(*objRegion);
    });
}

// Hidden fields count too, so the columns do not move when one is shown.
void clsDialogFrame::DetermineCurMaxWidths(clsRegion& objRegion) {
    // The gap is counted into the input maximum, so an even-spaced input rectangle is wider than
    // the widest control by one gap.
    const float sngInput = RegionInputControlWidth(objRegion) + m_sngFieldGap;
    if (sngInput > m_sngMaxInputWidth) m_sngMaxInputWidth = sngInput;
    const float sngLabel = LabelWidth(objRegion, QStringLiteral("a"));
    if (sngLabel > m_sngMaxLabelWidth) m_sngMaxLabelWidth = sngLabel;
}

// Call it after the last AddRegion, because the column width is taken from the maxima gathered up
// to this point.
void clsDialogFrame::LayoutFields(float sngTop, float sngLeft, float sngWidth) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.LayoutFields"));
    proc.inner([&] {
        InitCoordinates(sngTop, sngLeft, sngWidth);
        proc.step();
        LayoutVisibleRegions();
    });
}

void clsDialogFrame::InitCoordinates(float sngTop, float sngLeft, float sngWidth) {
    m_sngFrameTop = sngTop;
    m_sngFrameLeft = sngLeft;
    m_sngFrameWidth = sngWidth;
    m_sngFrameRight = sngLeft + sngWidth;
    // Reads the frame's top and left, so those are stored first.
    SetupNewLine(true);
    if (EvenSpacedLayout()) m_sngColumnWidth = m_sngMaxInputWidth + m_sngMaxLabelWidth + m_sngFieldGap;
}

void clsDialogFrame::LayoutVisibleRegions() {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.LayoutVisibleRegions"));
    proc.inner([&] {
        for (const auto& region : m_objRegions) {
            if (!region->IsVisible()) continue;
            proc.step();
            SetupRegionInputControl(*region);
            proc.step();
            // The region already holds both rectangles when its control is made.
            AssignICE(*region);
        }
    });
}

void clsDialogFrame::SetupRegionInputControl(clsRegion& objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.SetupRegionInputControl"));
    proc.inner([&] { SetRegionRects(objRegion); });
}

// The order matters: the position is worked out from the previous field's input rectangle, still
// in m_rctInputControl, then the label is placed there, and the input starts where the label ends.
void clsDialogFrame::SetRegionRects(clsRegion& objRegion) {
    DetermineCurFieldPos(objRegion);
    SetupLabelRect(objRegion);
    SetupInputControlRect(objRegion);
    objRegion.setInputControlRect(m_rctInputControl);
    objRegion.setLabelRect(m_rctLabel);
}

// A field that starts a new line is not tested again: one wider than the band overflows it.
void clsDialogFrame::DetermineCurFieldPos(clsRegion& objRegion) {
    if (NextFieldRight(objRegion) > m_sngFrameRight)
        SetupNewLine(false);
    else
        m_lCurX = twips(m_rctInputControl.Right + m_sngFieldGap);
}

// Example for even spacing with left 0, width 6000, gap 200, widest label 600 and widest input
// 1000: the input maximum is 1200 and the column 2000. The first field tests 0 + 400 + 2000 = 2400
// and its input ends at 2000. The second tests 4400 and ends at 4000. The third tests 6400, past
// 6000, and wraps.
float clsDialogFrame::NextFieldRight(clsRegion& objRegion) {
    const float sngNeeded = EvenSpacedLayout() ? m_sngColumnWidth
                                               : LabelWidth(objRegion, QStringLiteral(" ")) + RegionInputControlWidth(objRegion);
    return float(m_rctInputControl.Right) + 2 * m_sngFieldGap + sngNeeded;
}

void clsDialogFrame::SetupNewLine(bool bFirstLine) {
    if (bFirstLine) {
        m_lCurY = twips(m_sngFrameTop + kLineGap);
        // Stands in for a previous field, so the first one is tested and placed from the frame's
        // left edge.
        m_rctInputControl.Right = twips(m_sngFrameLeft);
    } else {
        // m_lCurY stays at the top of the last line, which Bottom() relies on. With a top of 1000
        // and a line height of 375, the lines start at 1075 and 1450, and Bottom() then gives
        // 1900.
        m_lCurY = twips(m_lCurY + m_sngLineHeight);
    }
    m_lCurX = twips(m_sngFrameLeft + m_sngFieldGap);
}

void clsDialogFrame::SetupLabelRect(clsRegion& objRegion) {
    m_rctLabel.Left = m_lCurX;
    m_rctLabel.Top = twips(m_lCurY + kLabelDrop);
    m_rctLabel.Bottom = twips(m_rctLabel.Top + m_sngFieldHeight);
    const float sngWidth = EvenSpacedLayout() ? m_sngMaxLabelWidth : LabelWidth(objRegion, QStringLiteral(" "));
    m_rctLabel.Right = twips(m_rctLabel.Left + sngWidth);
}

void clsDialogFrame::SetupInputControlRect(clsRegion& objRegion) {
    m_rctInputControl.Left = m_lCurX + (m_rctLabel.Right - m_rctLabel.Left);
    m_rctInputControl.Top = m_lCurY;
    m_rctInputControl.Bottom = twips(m_lCurY + m_sngFieldHeight);
    // Equal label and input widths make the inputs line up from one line to the next.
    if (EvenSpacedLayout()) {
        m_rctInputControl.Right = twips(m_rctInputControl.Left + m_sngMaxInputWidth);
        return;
    }
    const float sngWidth = RegionInputControlWidth(objRegion);
    m_rctInputControl.Right = twips(m_rctInputControl.Left + sngWidth);
    modAppTrace::GlobalTrace(QStringLiteral("clsDialogFrame.SetupInputControlRect"),
                             objRegion.Label() + QStringLiteral(".InputControlWidth: ") + QString::number(sngWidth));
}

float clsDialogFrame::RegionInputControlWidth(clsRegion& objRegion) {
    return m_bSummaryFrame ? SummaryInputControlWidth(objRegion) : objRegion.InputControlWidth();
}

// The summary shows every field as text, so only its width in characters counts.
float clsDialogFrame::SummaryInputControlWidth(clsRegion& objRegion) {
    return m_area.Measures().WidthOfChar() * float(objRegion.DisplayWidthChars() + 2);
}

float clsDialogFrame::LabelWidth(const clsRegion& objRegion, const QString& sEnd) {
    return m_area.Measures().TextWidth(objRegion.Label() + sEnd);
}

header::RegionForm& clsDialogFrame::parentForm() const {
    Procedure proc(QStringLiteral("clsDialogFrame.Parent"));
    // The return type is spelled out because a deduced one would drop the reference.
    return proc.inner([&]() -> header::RegionForm& {
        if (!m_lParent) rt::raise(rt::err::ObjectNotSet);
        return *m_lParent;
    });
}
