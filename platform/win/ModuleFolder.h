#pragma once
// The system's module folder, where its programs lie. The tracing module installs its
// reading at start-up (a component's settings may place the folder elsewhere); with none
// installed it is the running program's folder.
#include <QString>

namespace win {

using ModuleFolderSource = QString (*)();

QString moduleFolder();
// Installs the source of moduleFolder(); answers the one it replaces.
ModuleFolderSource setModuleFolderSource(ModuleFolderSource source);

}  // namespace win
