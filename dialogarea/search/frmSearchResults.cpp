/*
 * Turns the keys, buttons and close box of the results window into calls on m_flexGrid, which
 * holds what is selected, while m_grid is the control that shows it. Keys reach HandleKeyDown
 * first, which sends Alt, Ctrl and Space their separate ways. OK asks m_flexGrid for a selected
 * row, fires ResultIsSelected and then reads the owner's answer from whether the window is still
 * visible. The constructor does not join m_flexGrid to m_grid: the owner must call its Init with
 * Grid() before rows are sorted or chosen.
 */
#include "frmSearchResults.h"

#include "platform/forms/CaptionFit.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/win/Machine.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using trace::Procedure;

namespace search {

namespace {
// Bits, so they are tested with "&": Ctrl and Shift together arrive as 3.
constexpr qint32 kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;
constexpr qint32 kAltKey = 18, kSpace = 32, kEnter = 13;
// The first two are styles passed to MsgBox; kYes is an answer it returns.
constexpr qint32 kSystemModal = 4096, kYesNo = 4, kYes = 6;

// From a left edge of 120 a hint ends at 11175, which is 105 twips short of the OK button at
// 11280.
constexpr double kHintWidth = 11055;

// A hint line ends left of the OK button: at a font wider than the one it was laid out
// for, it is set smaller until it fits its box, instead of growing over the button and
// past the form's left edge.
forms::Control& addLabel(forms::Form& form, const QString& name, const QString& caption, double top) {
    forms::Control& label = form.Add(QStringLiteral("Label"), name);
    label.setText(caption);
    if (auto* text = label.as<QLabel>()) {
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(9.75);
        font.setBold(true);
        text->setFont(forms::fontFitting(font, caption, forms::toPixels(kHintWidth)));
    }
    label.setGeometry(120, top, kHintWidth, 255);
    return label;
}
}  // namespace

frmSearchResults::frmSearchResults(SearchHost& host, QWidget* parent) : forms::Form(parent), m_host(host) {
    setWindowTitle(QStringLiteral("Search Results"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Lets the form see keys while the grid has the focus; the Alt, Ctrl and Space handling
    // depends on it.
    setKeyPreview(true);
    setClientSize(14250, 8880);
    forms::Control& grid = Add(QStringLiteral("MSFlexGrid"), QStringLiteral("flexSearchResults"));
    grid.setGeometry(150, 120, 13950, 8175);
    m_grid = grid.as<forms::Grid>();
    m_cmdOK = &Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"));
    m_cmdOK->setText(QStringLiteral("&OK"));
    m_cmdOK->setGeometry(11280, 8400, 1335, 345);
    m_cmdCancel = &Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"));
    m_cmdCancel->setText(QStringLiteral("Cance&L"));
    m_cmdCancel->setGeometry(12720, 8400, 1305, 345);
    m_label1 = &addLabel(*this, QStringLiteral("Label1"),
                         QStringLiteral("Use the Space Bar to select the desired search results and then press Alt-O "
                                        "when you are done."),
                         8350);
    m_label2 = &addLabel(*this, QStringLiteral("Label2"),
                         QStringLiteral("Use Ctrl-1 through Ctrl-0 to sort by columns 1-10.  Use Ctrl-Shift-1 through "
                                        "Ctrl-Shift-0 to sort by columns 11-20."),
                         8590);
    connect(m_cmdOK->as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdCancel->as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(this, &forms::Form::KeyDown, this, [this](qint32& keyCode, qint32 shift) { HandleKeyDown(keyCode, shift); });
    // Enter is taken from the grid's own KeyPress, since HandleKeyDown does nothing with it.
    connect(m_grid, &forms::Grid::KeyPress, this, [this](qint32& keyAscii) {
        if (keyAscii == kEnter) cmdOK_Click();
    });
    // The close box cancels; the window stays loaded for the next search.
    connect(this, &forms::Form::QueryUnload, this, [this](bool& cancel, qint32 unloadMode) {
        // Other unload modes pass untouched, so the window can still be unloaded when its owner or
        // the program ends it.
        if (unloadMode != forms::FormControlMenu) return;
        cancel = true;
        cmdCancel_Click();
    });
}

// Cuts the form's own signals from its lambdas before the members go, so that nothing the base
// destructor emits can run code on a destroyed m_flexGrid.
frmSearchResults::~frmSearchResults() { disconnect(this, nullptr, this, nullptr); }

void frmSearchResults::showEvent(QShowEvent* event) {
    forms::Form::showEvent(event);
    // Repeated at each showing, because the window is reused and the focus may have been left on a
    // button; Space and Enter then act on the grid at once.
    m_grid->setFocus();
}

// Alt is tested before Ctrl, so Ctrl-Alt-O counts as Alt-O. The Alt key itself arrives as code 18
// and is dropped. Space toggles with or without Shift, but not with Alt or Ctrl.
void frmSearchResults::HandleKeyDown(qint32& keyCode, qint32 shift) {
    Procedure proc(QStringLiteral("frmSearchResults.Form_KeyDown"));
    proc.topLevel([&] {
        proc.step();
        const bool shiftHeld = (shift & kShiftMask) != 0;
        if (shift & kAltMask) {
            if (keyCode != kAltKey) DoAltShortCut(qint16(keyCode), shiftHeld);
        } else if (shift & kCtrlMask) {
            if (keyCode != kAltKey) DoCtrlShortCut(qint16(keyCode), shiftHeld);
        } else if (keyCode == kSpace) {
            ToggleCurrentRow();
        }
    });
}

void frmSearchResults::DoAltShortCut(qint16 nKeyCode, bool) {
    Procedure proc(QStringLiteral("frmSearchResults.DoAltShortCut"));
    proc.topLevel([&] {
        // Key codes carry the capital letter whether or not Shift is held, so one comparison is
        // enough.
        if (nKeyCode == 'C') cmdCancel_Click();
        else if (nKeyCode == 'O') cmdOK_Click();
    });
}

void frmSearchResults::DoCtrlShortCut(qint16 nKeyCode, bool bShift) {
    Procedure proc(QStringLiteral("frmSearchResults.DoCtrlShortCut"));
    proc.topLevel([&] {
        // Zero-based column: Ctrl-1 gives 0, Ctrl-0 gives 9, and Ctrl-Shift-5 gives 4 + 10 = 14,
        // the fifteenth column. -1 means the key is no digit.
        qint32 position = -1;
        if (nKeyCode >= '1' && nKeyCode <= '9') position = nKeyCode - '1';
        else if (nKeyCode >= 97 && nKeyCode <= 105) position = nKeyCode - 97;
        else if (nKeyCode == '0' || nKeyCode == 96) position = 9;
        // Must come before the Shift step, which would turn -1 into 9 and sort by the tenth column
        // on a key such as Ctrl-Shift-A.
        if (position < 0) return;
        if (bShift) position += 10;
        proc.step();
        m_flexGrid.SortByColumn(position, true, true);
    });
}

void frmSearchResults::ToggleCurrentRow() {
    Procedure proc(QStringLiteral("frmSearchResults.ToggleCurrentRow"));
    proc.topLevel([&] {
        proc.step();
        // Row -1 stands for the current row. Clearing a choice is done without a message, but
        // making one can be refused, and SelectRow then returns the text to show; an empty text
        // means the row was taken.
        if (m_flexGrid.RowIsSelected(-1, false)) {
            m_flexGrid.SelectRow(false, -1);
            return;
        }
        const QString refusal = m_flexGrid.SelectRow(true, -1);
        if (!refusal.isEmpty()) modAppTrace::MsgBox(refusal, kSystemModal);
    });
}

void frmSearchResults::cmdOK_Click() {
    Procedure proc(QStringLiteral("frmSearchResults.cmdOK_Click"));
    proc.topLevel([&] {
        proc.step();
        bool chosen = false;
        // Starts at 1 to pass over the heading row and stops at the first selected row, as one is
        // enough.
        for (qint32 r = 1; r < m_grid->Rows() && !chosen; ++r) chosen = m_flexGrid.RowIsSelected(r, false);
        if (!chosen) {
            // Yes closes the window without firing ResultIsSelected, so the owner has nothing to
            // apply; any other answer leaves it open for a choice.
            if (modAppTrace::MsgBox(QStringLiteral("You have not selected any search results. Are you sure you wish "
                                                   "to proceed?"),
                                    kYesNo) == kYes)
                hide();
            return;
        }
        proc.step();
        // Subscribers run inside this call, so the visibility test after it already sees what the
        // owner decided.
        ResultIsSelected.fire();
        // Only a choice the owner took (and so hid the window) is being applied.
        if (isVisible()) return;
        m_host.StartProgressStatus(QStringLiteral("Applying selected results to dictation header..."));
        forms::setBusyPointer();
    });
}

void frmSearchResults::cmdCancel_Click() {
    Procedure proc(QStringLiteral("frmSearchResults.cmdCancel_Click"));
    proc.topLevel([&] { hide(); });
}

// For 1920 pixels at 15 twips each the screen is 28800: width 28512, left (28800 - 28512) / 2 =
// 144. With scroll bars of 17 pixels the grid gets 28512 - 150 - 255 = 28107 and the window grows
// by 255.
ResultsLayout resultsLayout(qint32 screenPixels, qint32 hScrollPixels, qint32 vScrollPixels, double twipsPerPixel) {
    const double screen = screenPixels * twipsPerPixel;
    const double width = screen * 0.99;
    return {width, (screen - width) / 2, width - 10 * twipsPerPixel - vScrollPixels * twipsPerPixel,
            hScrollPixels * twipsPerPixel};
}

void frmSearchResults::ResizeForm() {
    Procedure proc(QStringLiteral("frmSearchResults.ResizeForm"));
    proc.logged([&] {
        proc.step();
        const ResultsLayout layout =
            resultsLayout(win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYHSCROLL),
                          win::GetSystemMetrics(win::SM_CXVSCROLL), forms::twipsPerPixel());
        setWidth(layout.width);
        setLeft(layout.left);
        controls().Item(QStringLiteral("flexSearchResults")).setWidth(layout.gridWidth);
        m_grid->setScrollBars(3);
        proc.step();
        // Centred as it first shows, then up by the scroll bar it grows by; never above the
        // screen, where its title bar and buttons could not be reached.
        const double screenHeight = win::GetSystemMetrics(win::SM_CYSCREEN) * forms::twipsPerPixel();
        // Taken before the height changes, so that the bottom edge stays where centring put it. On
        // a screen 16200 high, a window of 8880 centres at 3660; it then becomes 9135 high with
        // its top at 3405, and still ends at 12540.
        const double centredTop = (screenHeight - Height()) / 2;
        setHeight(Height() + layout.scrollBarHeight);
        setTop(std::max(0.0, centredTop - layout.scrollBarHeight));
        // Hints and buttons move down by what the window grew. Height and tops are changed from
        // their present values, so a further call would add the scroll bar again.
        for (forms::Control* control : {m_label1, m_label2, m_cmdOK, m_cmdCancel})
            control->setTop(control->Top() + layout.scrollBarHeight);
    });
}

}  // namespace search
