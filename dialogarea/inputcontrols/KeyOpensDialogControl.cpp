/*
 * Sets the control up in a fixed order: Prepare, the label (left out in the grid), the box, then
 * the hub, which must exist before ListenToHub can subscribe to its events.
 */
#include "KeyOpensDialogControl.h"

#include "FieldControls.h"
#include "shared/trace/Procedure.h"

namespace inputcontrols {

void KeyOpensDialogControl::Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid) {
    trace::Procedure proc(at(QStringLiteral("Init")));
    proc.topLevel([&] {
        m_objHeader = &objHeader;
        m_bDisplayedFromGrid = bDisplayedFromGrid;
        Prepare(objRegion);
        if (!bDisplayedFromGrid) m_lblLabel = &DefineLabel(objRegion, objHeader, false);
        DefineInputControl(objRegion);
        ListenToHub(createHub());
    });
}

}  // namespace inputcontrols
