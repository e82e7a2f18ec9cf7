#pragma once
// The source-control operation of a request: its source controller started for the
// request's dictation list, and how a refused start ends.
#include "requestserver/dispatch/clsDatabaseRequest.h"

namespace ReqServer::actions {

// Makes the source controller in the request's slot and starts the operation; a check-in
// may become a check-in with pending note, which the caller then sees.
void DoSourceControlOperation(clsDatabaseRequest& request, CONTROL_OPERATION& eOperation);

// A start the source controller refused: the box, a plain check-in's dictations marked
// as failed, and the request closed.
void EndRefusedSourceControl(clsDatabaseRequest& request, CONTROL_OPERATION eOperation);

}  // namespace ReqServer::actions
