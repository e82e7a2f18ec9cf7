#pragma once
// The one creatable class of the shared enumerations: it tells the settings store how
// many option IDs exist (also the highest one).
#include "components/enums/SessionEnums.h"
#include "platform/com/Object.h"

class clsDummy : public com::Object {
public:
    qint16 OptionTypeCount() const { return kOptionTypeCount; }
};
