#pragma once
// The editor's own component: its trace identity and module state (project and program
// "QuillonMT"). Every entry point of the editor makes it current.
#include "shared/trace/Context.h"

namespace editor {

trace::Context& editorContext();

}  // namespace editor

namespace editor {

// The editor's command line: its arguments after the program, joined with single blanks.
void setCommandLine(const QString& commandLine);
QString commandLine();

}  // namespace editor
