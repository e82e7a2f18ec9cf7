#pragma once
// FormFocusState: what one header form shares with its fields and its grid. The fields set
// where the focus is and whether an online search is open, and read whether the form has a
// grid and a temporary visit row for their key hints; the form reads it all to refocus and to
// prefill the search. The form owns it and gives it to each field it makes, so a field needs
// nothing of the form itself.
#include "platform/com/Events.h"

#include <QObject>
#include <QTimer>
#include <QtGlobal>
#include <memory>

namespace inputcontrols {
class IInputControlImpl;
}  // namespace inputcontrols

namespace header {

// The header grid as the focus state reads it; the form owns the grid.
class GridPresence {
public:
    virtual bool HasTempVisitRow() const = 0;
    virtual bool HasVisibleColumns() const = 0;

protected:
    ~GridPresence() = default;
};

class FormFocusState {
public:
    // The field type with the focus, -1 for none.
    qint16 CurrentFocusRegion() const { return m_currentFocusRegion; }
    void setCurrentFocusRegion(qint16 nFieldTypeID) {
        m_currentFocusRegion = nFieldTypeID;
        ++m_focusesGiven;
    }
    // A field's focus loss: by the Windows rule it reaches the form once the event that moved
    // the focus is done, so a key that opens a dialog from the field (and hides the form)
    // still finds the field focused. A field focused meanwhile keeps the focus, the same field
    // too: a window activated and left at once takes the focus and gives it back.
    void clearCurrentFocusRegionLater(qint16 nFieldTypeID) {
        QTimer::singleShot(0, m_later.get(), [this, nFieldTypeID, given = m_focusesGiven] {
            if (m_currentFocusRegion == nFieldTypeID && m_focusesGiven == given) m_currentFocusRegion = -1;
        });
    }
    // The grid, not a field, takes the focus back when the form is focused again.
    bool SetFocusOnGrid() const { return m_setFocusOnGrid; }
    void setSetFocusOnGrid(bool bFocusOnGrid) { m_setFocusOnGrid = bFocusOnGrid; }
    // The hub of the field last focused, which the form refocuses; the fields own their hubs.
    inputcontrols::IInputControlImpl* CurrentInputControl() const { return m_currentInputControl; }
    void setCurrentInputControl(inputcontrols::IInputControlImpl* objHub) { m_currentInputControl = objHub; }
    // One online search at a time, from a field or the Search button.
    bool SearchInProcess() const { return m_searchInProcess; }
    void setSearchInProcess(bool bInProcess) { m_searchInProcess = bInProcess; }

    // The form's grid (null before it is made and after TearDown) and whether its header
    // defines grid columns.
    void setGrid(const GridPresence* objGrid, bool bRequiresGrid) {
        m_grid = objGrid;
        m_requiresGrid = bRequiresGrid;
    }
    bool HasTempVisitRow() const { return m_grid && m_grid->HasTempVisitRow(); }
    // Grid columns are defined and at least one is visible.
    bool HasGrid() const { return m_requiresGrid && m_grid && m_grid->HasVisibleColumns(); }

    // The CC-list field's value changed: the form sends the list up at once.
    com::Event<> CCListChanged;

private:
    qint16 m_currentFocusRegion = -1;
    quint64 m_focusesGiven = 0;  // a focus loss told later is void once a field was focused since
    std::unique_ptr<QObject> m_later = std::make_unique<QObject>();  // ends the pending focus losses with the form
    bool m_setFocusOnGrid = false;
    inputcontrols::IInputControlImpl* m_currentInputControl = nullptr;
    bool m_searchInProcess = false;
    const GridPresence* m_grid = nullptr;
    bool m_requiresGrid = false;
};

}  // namespace header
