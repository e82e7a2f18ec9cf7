/*
 * Registers clsHoldNote under its program ID when static objects are initialised.
 */
#include "clsHoldNote.h"
#include "platform/com/Factory.h"

namespace {
const com::Registration holdNote(QStringLiteral("HoldNoteV10.clsHoldNote"), QString(),
                                 [] { return std::make_shared<clsHoldNote>(); });
}  // namespace
