// The criteria control's frames and fields, as the header area lays them out (twips).
#include "ctlSearchCriteria.h"

#include "platform/forms/DatePicker.h"
#include "platform/forms/CaptionFit.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace search {

namespace {
// Row n starts at kFirstRow + n * kRowStep, so row 2 stands at 60 + 2 * 360 = 780 twips. The step
// has to stay above kDateHeight (330), or a date picker would run into the row below it.
constexpr double kLabelLeft = 15, kInputLeft = 1800, kRowStep = 360, kFirstRow = 60;
constexpr double kTextWidth = 2655, kTextHeight = 285, kDateHeight = 330;
// The start picker ends at 1800 + 2655 = 4455, so the "and" at 4560 clears it; the end picker ends
// at 5040 + 2535 = 7575, inside the 7695 width of the two order frames.
constexpr double kEndDateLeft = 5040, kEndDateWidth = 2535, kAndLeft = 4560;

void place(QWidget* widget, double left, double top, double width, double height) {
    forms::placeInTwips(*widget, left, top, width, height);
}

QFrame* newFrame(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// A label at its row with the field the label's accelerator reaches.
template <class Field>
Field* addRow(QFrame* frame, int row, const QString& caption, Field* field, const QString& toolTip,
              double labelLeft = kLabelLeft, double inputLeft = kInputLeft) {
    // The field must already be a child of the frame: it is placed in its parent's coordinates and
    // is not given a new parent here.
    const double top = kFirstRow + row * kRowStep;
    auto* label = new QLabel(caption, frame);
    place(label, labelLeft, top, inputLeft - labelLeft, kTextHeight);
    // The buddy does two jobs: it makes the caption's & letter reach the field, and it marks the
    // label as a row label for clearLabelsOfTheirBoxes.
    label->setBuddy(field);
    field->setToolTip(toolTip);
    // Decided at compile time, because a QLineEdit has no setCheckBox and a plain if would not
    // compile for it.
    if constexpr (std::is_same_v<Field, forms::DatePicker>) {
        field->setCheckBox(true);
        place(field, inputLeft, top, kTextWidth, kDateHeight);
    } else {
        place(field, inputLeft, top, kTextWidth, kTextHeight);
    }
    return field;
}

// The order-date range: the start picker in the row, "and", the end picker.
forms::DatePicker* addEndDate(QFrame* frame, int row) {
    const double top = kFirstRow + row * kRowStep;
    // This label gets no buddy, so it is never measured for overlap; standing right of the field
    // column, it still moves along with the pickers.
    auto* label = new QLabel(QStringLiteral("and"), frame);
    place(label, kAndLeft, top, kEndDateLeft - kAndLeft, kTextHeight);
    auto* picker = new forms::DatePicker(frame);
    picker->setCheckBox(true);
    place(picker, kEndDateLeft, top, kEndDateWidth, kDateHeight);
    return picker;
}

// The box starts in the label column, left of the fields, so it stays put when
// clearLabelsOfTheirBoxes shifts the fields.
QCheckBox* addIncludeAll(QFrame* frame, int row) {
    auto* box = new QCheckBox(QStringLiteral("&Include all order statuses"), frame);
    box->setToolTip(QStringLiteral("Search for orders regardless of order status"));
    place(box, kLabelLeft, kFirstRow + row * kRowStep, kInputLeft + kTextWidth, kTextHeight);
    return box;
}

// A label widened to its caption at this font ("Medical Record Number") would run under its
// box: the frame's column of boxes, and what stands right of it, moves right of the widest.
void clearLabelsOfTheirBoxes(QFrame* frame) {
    // Direct children only, so that widgets inside a composite field are not shifted a second time
    // within it.
    const QList<QWidget*> children = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int column = frame->width(), overlap = 0;
    for (QWidget* child : children)
        if (auto* label = qobject_cast<QLabel*>(child); label && label->buddy()) {
            column = std::min(column, label->buddy()->x());
            // Measures how far a label reaches past its box, with a gap of 60 twips. If that gap
            // is 4 pixels, a label ending at 130 before a box at 120 gives 130 + 4 - 120 = 14.
            overlap = std::max(overlap, label->geometry().right() + forms::toPixels(60) - label->buddy()->x());
        }
    if (overlap <= 0) return;
    // One shift, the largest found, goes to everything from the leftmost box onwards, which keeps
    // the fields aligned with each other.
    for (QWidget* child : children)
        if (child->x() >= column) child->move(child->x() + overlap, child->y());
    frame->resize(std::max(frame->width(), frame->childrenRect().right() + 1), frame->height());
}

const QString kVisitTip = QStringLiteral("Unique identifier for patient visit or encounter");
const QString kOrderTip = QStringLiteral("Unique identifier for order");
}  // namespace

// Entry i belongs to the frame named Frame(i + 1). The heights follow from the rows: the last
// picker of the first frame ends at 60 + 3 * 360 + 330 = 1470, within 1500. A new row needs a
// larger height here.
const std::array<ctlSearchCriteria::FrameBox, 4> ctlSearchCriteria::kFrameBoxes = {{
    {120, 0, 5160, 1500},
    {120, 0, 5055, 375},
    {120, 0, 7695, 1215},
    {120, 0, 7695, 1575},
}};

void ctlSearchCriteria::build() {
    for (int i = 0; i < 4; ++i) {
        m_frames[size_t(i)] = newFrame(this, QStringLiteral("Frame%1").arg(i + 1));
        const FrameBox& box = kFrameBoxes[size_t(i)];
        place(m_frames[size_t(i)], box.left, box.top, box.width, box.height);
        // The four frames share one left and top, so they would cover each other if shown
        // together; the first one starts visible.
        if (i > 0) m_frames[size_t(i)]->hide();
    }
    QFrame* patient = frame(1);
    m_txtPatientName = addRow(patient, 0, QStringLiteral("&Patient Name"), new QLineEdit(patient),
                              QStringLiteral("Patient's last name, first name"));
    m_txtMRN = addRow(patient, 1, QStringLiteral("&Medical Record Number"), new QLineEdit(patient),
                      QStringLiteral("Patient identifier"));
    m_txtAge = addRow(patient, 2, QStringLiteral("&Age (years)"), new QLineEdit(patient), QStringLiteral("Patient's age"));
    m_dtBirthDate = addRow(patient, 3, QStringLiteral("Birth &Date"), new forms::DatePicker(patient), QString());

    m_txtVisitCode2 = addRow(frame(2), 0, QStringLiteral("Account &Number"), new QLineEdit(frame(2)), kVisitTip);

    QFrame* orders = frame(3);
    m_txtOrderItemCode3 = addRow(orders, 0, QStringLiteral("&Order Number"), new QLineEdit(orders), kOrderTip);
    m_dtStartDate3 = addRow(orders, 1, QStringLiteral("Order Date &Between"), new forms::DatePicker(orders), QString());
    m_dtEndDate3 = addEndDate(orders, 1);
    m_chkIncludeAll3 = addIncludeAll(orders, 2);

    QFrame* visitOrders = frame(4);
    m_txtVisitCode4 = addRow(visitOrders, 0, QStringLiteral("Account &Number"), new QLineEdit(visitOrders), kVisitTip, 30);
    // This box stands at 1815, 15 twips right of the others in its frame. The column is the
    // smallest box position, so it still moves with them.
    m_txtOrderItemCode4 = addRow(visitOrders, 1, QStringLiteral("&Order Number"), new QLineEdit(visitOrders), kOrderTip,
                                 kLabelLeft, 1815);
    m_dtStartDate4 = addRow(visitOrders, 2, QStringLiteral("Order Date &Between"), new forms::DatePicker(visitOrders), QString());
    m_dtEndDate4 = addEndDate(visitOrders, 2);
    m_chkIncludeAll4 = addIncludeAll(visitOrders, 3);

    // Has to follow the last addRow, addEndDate and addIncludeAll, as it measures and moves the
    // children that exist by then.
    for (QFrame* criteria : m_frames) clearLabelsOfTheirBoxes(criteria);

    m_fraButtons = newFrame(this, QStringLiteral("fraButtons"));
    m_cmdSearch = new QPushButton(QStringLiteral("&Search"), m_fraButtons);
    m_cmdCancel = new QPushButton(QStringLiteral("Cance&L"), m_fraButtons);
    m_cmdHelp = new QPushButton(QStringLiteral("&Help"), m_fraButtons);
    place(m_cmdSearch, 150, 180, 1245, 345);
    place(m_cmdCancel, 1680, 180, 1245, 345);
    place(m_cmdHelp, 3330, 180, 1245, 345);
}

// Needs build() to have made m_fraButtons. The control's height is kept in twips and ends at the
// bottom of the buttons; its width stays as it is.
void ctlSearchCriteria::placeButtons(double top, double left) {
    m_buttonsTop = top;
    m_buttonsLeft = left;
    place(m_fraButtons, left, top, kButtonsWidth, kButtonsHeight);
    m_height = top + kButtonsHeight;
    resize(width(), forms::toPixels(m_height));
}

}  // namespace search
