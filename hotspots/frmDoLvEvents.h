#pragma once
// frmDoLvEvents: the library's hidden helper of the list-view links, one per library. It
// is never shown; it keeps the most recently populated link and its column count until a
// link's TearDown drops it, and a link's destruction unloads it.
#include <QtGlobal>

namespace hotzone {

class clsLvGridLink;

namespace frmDoLvEvents {

struct State {
    bool loaded = false;
    clsLvGridLink* link = nullptr;
    qint32 numColumns = 0;
};

// Loads the helper when it is not loaded and hands it the link.
void Init(clsLvGridLink* objLvGridLink, qint32 lNumColumns);
void TearDown();
void Unload();
const State& state();

}  // namespace frmDoLvEvents
}  // namespace hotzone
