/*
 * Adds a field to the keyed collection and traces both sides of the step, so a trace that ends
 * with the "Adding" line points to an add that failed.
 */
#include "clsRegions.h"

#include "clsRegion.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

std::shared_ptr<clsRegion> clsRegions::Add(std::shared_ptr<clsRegion> objRegion) {
    trace::Procedure proc(QStringLiteral("clsRegions.Add"));
    return proc.inner([&] {
        // objRegion must not be null. The key is fixed here: a later setFieldTypeID doesn't move
        // the region to another key.
        const QString sKey = QString::number(objRegion->fieldTypeID());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Adding Region with fieldTypeID = ") + sKey);
        proc.step();
        m_colRegions.Add(objRegion, sKey);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After add.  m_colRegions(") + sKey + QLatin1Char(')'));
        return objRegion;
    });
}
