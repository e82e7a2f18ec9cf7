// The header as lines of text: each hot spot that is not a grid, its label, two blanks
// and its value.
#include "clsHotSpotPanel.h"

#include "LibraryContext.h"

namespace hotzone {

QString clsHotSpotPanel::Text(bool bWithDetails, bool bLongContactDisplay) const {
    auto proc = procedure(QStringLiteral("clsHotSpotPanel.Text"));
    return proc.topLevel([&] {
        proc.step();
        if (!m_objHotSpots) rt::raise(rt::err::ObjectNotSet);
        QString text;
        for (const auto& hotSpot : *m_objHotSpots) {
            if (hotSpot->GuiType() == HOTSPOT_GUI_TYPE::gtGrid) continue;
            const QString& value = bLongContactDisplay && !hotSpot->DisplayLongAs().isEmpty() ? hotSpot->DisplayLongAs()
                                                                                               : hotSpot->CurrentText();
            text += hotSpot->Description() + QStringLiteral("  ") + value;
            if (bWithDetails) text += QStringLiteral(" (") + QString::number(qint32(hotSpot->HotSpotType())) + QLatin1Char(')');
            text += QStringLiteral("\r\n");
        }
        return text;
    });
}

}  // namespace hotzone
