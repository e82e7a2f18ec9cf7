/*
 * Stores the grid's columns in the order they are added and finds them by position or header. Add,
 * item and Remove mark text keys in the same way, so a lookup matches what was stored, while
 * positions pass through unchanged.
 */
#include "clsFlexGridCols.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace grid {

namespace {
constexpr qint32 kNumberedKeys = 20;
}

rt::CollectionIndex clsFlexGridCols::inner(const rt::CollectionIndex& index) {
    if (const QString* key = index.key()) return innerKey(*key);
    return index;
}

FlexGridColPtr clsFlexGridCols::Add(FlexGridColPtr objFlexGridCol, const QString& sColumnHeader) {
    Procedure proc(QStringLiteral("clsFlexGridCols.Add"));
    return proc.inner([&] {
        proc.step();
        if (!m_columns.Contains(innerKey(sColumnHeader))) {
            m_columns.Add(objFlexGridCol, innerKey(sColumnHeader));
            return objFlexGridCol;
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Duplicate column header: ") + objFlexGridCol->Header);
        // Takes the first free number, so a third "Date" is stored under "Date2".
        for (qint32 n = 1; n <= kNumberedKeys; ++n) {
            const QString key = innerKey(sColumnHeader + QString::number(n));
            if (m_columns.Contains(key)) continue;
            m_columns.Add(objFlexGridCol, key);
            // The number belongs to the key alone; the title shown stays as given.
            objFlexGridCol->Header = sColumnHeader;
            return objFlexGridCol;
        }
        proc.step();
        // Reached when the plain key and all 20 numbered ones are taken, so one header can serve
        // 21 columns.
        rt::raise(-1, QStringLiteral("Unable to add ") + sColumnHeader + QStringLiteral(" to collection of FlexGridCols"));
    });
}

clsFlexGridCol& clsFlexGridCols::item(const rt::CollectionIndex& index) const {
    Procedure proc(QStringLiteral("clsFlexGridCols.item"));
    return *proc.inner([&] { return m_columns.Item(inner(index)).get(); });
}

void clsFlexGridCols::Remove(const rt::CollectionIndex& index) {
    Procedure proc(QStringLiteral("clsFlexGridCols.Remove"));
    proc.topLevel([&] { m_columns.Remove(inner(index)); });
}

}  // namespace grid
