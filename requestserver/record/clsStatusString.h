#pragma once
// The status texts of dictation records; holds no state.
namespace ReqServer {

class clsStatusString {};

}  // namespace ReqServer
