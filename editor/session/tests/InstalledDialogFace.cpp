// Linked into every test program that runs dialog-area code: the editor's face is installed
// before any test makes a dialog, as main() installs it in the program.
#include "editor/session/DialogAreaFace.h"

namespace {
[[maybe_unused]] const bool installed = (editor::installDialogAreaFace(), true);
}
