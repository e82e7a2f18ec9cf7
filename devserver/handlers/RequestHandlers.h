#pragma once
// The handler of each request of the request table (shared/enums/ServletRequests.h), found
// through the rows of the rooms that answer them: a new request's handler is a function of
// its room's file, declared in the room's header beside its row there.
#include "devserver/handlers/Handler.h"

namespace devserver {

// The servlet's own handler of a number, nullptr when it has none.
Handler handlerOf(int requestNumber);

}  // namespace devserver
