#pragma once
// The library's creatable class enters the creation table by its identifier when the
// host calls this at start-up; a second call changes nothing.
namespace TableShaper {

void RegisterClasses();

}  // namespace TableShaper
