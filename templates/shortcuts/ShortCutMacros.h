#pragma once
// The code of the shortcut template QuillonShortCuts.dot, which ships beside the programs
// with its key file (QuillonShortCuts.dot.keys). BindToQuillon (a macro) and
// CallBindToQuillon (a procedure a document on the template answers late-bound) take the
// add-in's document object; the template's macros, QuillonShortCuts.Module1.<command>,
// then run that object's command. A macro run before any binding raises 91.

namespace shortcuts {

// The macros and procedures under the names the word processor knows them by.
void RegisterShortCutTemplate();
void UnregisterShortCutTemplate();

}  // namespace shortcuts
