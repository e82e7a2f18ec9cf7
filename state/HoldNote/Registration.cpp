/*
 * Registers a factory that makes a new clsHoldNote for each object created by identifier.
 */
#include "Registration.h"

#include "clsHoldNote.h"
#include "platform/com/Factory.h"

namespace HoldNote {

void RegisterClasses() {
    com::registerClass(QStringLiteral("HoldNoteV10.clsHoldNote"), QString(), [] { return std::make_shared<clsHoldNote>(); });
}

}  // namespace HoldNote
