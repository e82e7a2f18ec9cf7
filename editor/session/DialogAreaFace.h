#pragma once
// The editor's face for the dialog area: its own context, the insertion text and the modal show.
namespace editor {

// Before the first dialog is made; once, however often it is called.
void installDialogAreaFace();

}  // namespace editor
