#pragma once
// Whether a box can be seen at all: on a platform that draws nowhere (offscreen, minimal)
// nobody sees one, so a batch run tells on standard error what it would have shown.
namespace prompt {

bool boxesSeen();

}  // namespace prompt
