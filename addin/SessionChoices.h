#pragma once
// The session's choices the editor copies into the add-in; every field starts at zero and
// is stored as given.
#include "components/enums/QNMTEnums.h"
#include "platform/com/Object.h"

class clsSessionSettings : public com::Object {
public:
    bool HideButtonsWithShortCuts = false;
    WorkQueueModeType WorkQueueMode = WorkQueueModeType(0);
    qint32 LoginPrivileges = 0;
    QAReviewInterfaceType QAReviewInterface = QAReviewInterfaceType(0);
    bool EnabledForMTReview = false;
    bool DoTableFormatting = false;
    qint32 TableLineLengthLimit = 0;
    bool InsertOneSpaceAfterPeriod = false;
    PendingReasonInterfaceType PendingReasonInterface = PendingReasonInterfaceType(0);
};
