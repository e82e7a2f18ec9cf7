#pragma once
// modRegistryTools: whether the user has administrator rights, told by write access to
// the state program's class registration.
namespace modRegistryTools {

bool bfnHasAdminPrivileges();

}  // namespace modRegistryTools
