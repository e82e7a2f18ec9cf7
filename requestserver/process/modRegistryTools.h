#pragma once
// Folders of the running server derived from its application folder.
#include <QString>

namespace ReqServer::modRegistryTools {

// The application folder followed by "/Downloads"; creates and checks nothing.
QString sfnQuillonDownloadPath();

}  // namespace ReqServer::modRegistryTools
