#pragma once
// clsHotSpotUtil: English texts for the library's enumeration values and the map from a
// field's type to its subject group. Stateless.
#include "HotSpotEnums.h"

#include <QString>
#include <QVariant>

namespace hotzone {

class clsHotSpotUtil {
public:
    // "" for a type without a description, which is logged.
    QString sfnHotSpotDescription(qint32 type) const;
    // TextField for a type without a group, traced at the heavy-debug level.
    HOTSPOT_GROUP efnHotSpotGroup(qint32 type) const;
    QVariant sfnCustomDialogDescription(qint32 dialog) const;
    // An empty (invalid) variant for the GUI types that have no text.
    QVariant sfnGUIDescription(qint32 guiType) const;
};

}  // namespace hotzone
