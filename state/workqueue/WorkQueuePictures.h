#pragma once
// The pictures of the work-queue window's toolbar buttons (its image list), one for each
// command button's key.
#include <QIcon>
#include <QString>

namespace QNMTState {

// The picture of the button with that key ("Worklist", "ConstructWorkqueue" ...); a null
// icon for a key that has none.
QIcon WorkQueuePicture(const QString& sKey);

}  // namespace QNMTState
