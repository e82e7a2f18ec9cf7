#pragma once
// The library's creatable classes enter the creation table by their identifiers when the
// host calls this at start-up; a second call changes nothing.
namespace HoldNote {

void RegisterClasses();

}  // namespace HoldNote
