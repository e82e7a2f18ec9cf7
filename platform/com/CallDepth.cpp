#include "platform/com/CallDepth.h"

#include "platform/win/Windows.h"

namespace com {
namespace {
thread_local int t_eventDepth = 0;
thread_local int t_synchronousDepth = 0;
}  // namespace

EventScope::EventScope() { ++t_eventDepth; }
EventScope::~EventScope() { --t_eventDepth; }
SynchronousCallScope::SynchronousCallScope() { ++t_synchronousDepth; }
SynchronousCallScope::~SynchronousCallScope() { --t_synchronousDepth; }

int eventDepth() { return t_eventDepth; }
bool isSentMessage() { return win::InSendMessage() != win::FALSE; }
bool CanRaiseEventOnCurrentSTAThread() { return !isSentMessage() && t_synchronousDepth == 0; }

}  // namespace com
