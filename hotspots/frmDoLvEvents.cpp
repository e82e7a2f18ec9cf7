/*
 * Holds the current link as a bare pointer with its column count in the library context's state,
 * never deleting it here.
 */
#include "frmDoLvEvents.h"

#include "LibraryContext.h"

namespace hotzone::frmDoLvEvents {
namespace {

State& mutableState() { return libraryContext().module<State>(); }

}  // namespace

void Init(clsLvGridLink* objLvGridLink, qint32 lNumColumns) {
    State& s = mutableState();
    s.loaded = true;
    s.link = objLvGridLink;
    s.numColumns = lNumColumns;
}

// Only the pointer goes; loaded and numColumns stay until Unload resets the whole state.
void TearDown() { mutableState().link = nullptr; }

void Unload() { mutableState() = State(); }

const State& state() { return mutableState(); }

}  // namespace hotzone::frmDoLvEvents
