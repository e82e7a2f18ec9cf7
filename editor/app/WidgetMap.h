#pragma once
// A map of what the editor shows, for the road tests that drive the real program under a
// private X server: with QUILLON_WIDGET_MAP naming a file, the editor writes that file
// whenever it is missing, one line per visible widget: its object name, class, caption
// (window title, text or tool tip), rectangle on the screen and the native id of its window
// (as the X server names it), tab-separated, and after a
// list or grid the rows it shows (class "row", the cells as caption) and after a header its
// columns (class "column", the caption); last, every window the program has shown since it
// started (class "shownwindow", a panel that shows in place of a window "shownpanel", its name
// and its title, no place, and in the window's column what a message box reads). It only reports; nothing read there changes what
// the program does. A field that hides what is typed (a password) shows no text there, and
// the file is the user's alone (mode 0600). A road asks for the map by removing it: the map's
// folder is watched, and the map written as soon as it is missing. Beside it, "<map>.rtf" is
// written with the map, in the same moment, whenever it is missing too: the RTF of the document each visible text view shows, as the document would be
// saved (one after the other where several show), so a road compares a document byte for byte
// while no map write pays for a large document's RTF unasked.
#include <QString>

namespace editor {

void installWidgetMap();
// The map of the widgets visible now, written to the file whole.
void writeWidgetMap(const QString& path);
// The RTF of the documents the visible text views show, written to the file whole.
void writeShownDocuments(const QString& path);

}  // namespace editor
