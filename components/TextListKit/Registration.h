#pragma once
// The library's creatable classes enter the creation table by their identifiers when the
// host calls this at start-up; a second call changes nothing.
namespace TextListKit {

void RegisterClasses();

}  // namespace TextListKit
