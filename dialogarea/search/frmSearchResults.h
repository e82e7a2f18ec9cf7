#pragma once
// frmSearchResults: the modal window in which the user picks, from the rows an online
// search returned, the visits or orders to apply to the header. Space chooses the current
// row, Ctrl and a digit (Shift for 11 to 20) sorts by a numbered column, OK applies the
// choice (ResultIsSelected) and Cancel or the close box leaves; the window is hidden, not
// unloaded, so it serves the next search.
#include "SearchLinks.h"

#include "dialogarea/grid/clsFlexGrid.h"
#include "platform/forms/Form.h"

namespace search {

// The window's width and left edge, the grid's width and how far the window grows for the
// horizontal scroll bar, twips, for a screen of given metrics (pixels).
struct ResultsLayout {
    double width, left, gridWidth, scrollBarHeight;
};
ResultsLayout resultsLayout(qint32 screenPixels, qint32 hScrollPixels, qint32 vScrollPixels, double twipsPerPixel);

class frmSearchResults : public forms::Form {
    Q_OBJECT
public:
    explicit frmSearchResults(SearchHost& host, QWidget* parent = nullptr);
    ~frmSearchResults() override;

    forms::Grid& Grid() const { return *m_grid; }
    grid::clsFlexGrid& FlexGrid() { return m_flexGrid; }
    void DoAltShortCut(qint16 nKeyCode, bool bShift);
    void DoCtrlShortCut(qint16 nKeyCode, bool bShift);
    // Sizes the window to the screen and centres it.
    void ResizeForm();

    void cmdOK_Click();
    void cmdCancel_Click();

    // Raised by OK when at least one row is chosen; the owner builds the result and hides
    // the window.
    com::Event<> ResultIsSelected;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void HandleKeyDown(qint32& keyCode, qint32 shift);
    void ToggleCurrentRow();

    SearchHost& m_host;
    forms::Grid* m_grid = nullptr;
    forms::Control* m_cmdOK = nullptr;
    forms::Control* m_cmdCancel = nullptr;
    forms::Control* m_label1 = nullptr;
    forms::Control* m_label2 = nullptr;
    grid::clsFlexGrid m_flexGrid;
};

}  // namespace search
