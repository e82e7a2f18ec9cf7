#pragma once
// What the journal record hook needs of the recorder object it records for.
#include "recorder/events/clsPlayBackEvents.h"

#include <memory>

namespace recorder {

class RecorderLink {
public:
    virtual ~RecorderLink() = default;
    virtual std::shared_ptr<clsPlayBackEvents> PlayBackEvents() const = 0;
    // The listener fills the event's RangeStart and RangeEnd.
    virtual void Fire_MouseEvent(const EventPtr& objPlayBack) = 0;
    virtual void CopySessionLogs() = 0;
};

}  // namespace recorder
