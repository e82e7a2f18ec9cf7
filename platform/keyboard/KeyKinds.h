#pragma once
// What kind of key a key event is, as the keyboard rule tells them apart (editsText, the one
// test of a key that goes into text, is in KeysWhereAimed.h).
class QKeyEvent;
class QWidget;

namespace forms {

// A chord of Ctrl, Alt or the logo key.
bool commandChord(const QKeyEvent& key);
// Shift, Ctrl, Alt, AltGr, the logo key or Caps Lock, pressed alone.
bool modifierAlone(const QKeyEvent& key);
bool escapeKey(const QKeyEvent& key);  // without a chord
bool returnKey(const QKeyEvent& key);
// A key that gives the program a command: a chord of Ctrl, Alt or the logo key, a function key,
// or Return where it asks for what the control does (a search, a pick, a button's), not in a
// text of many lines, where it begins a new one.
bool commandKey(const QWidget& receiver, const QKeyEvent& key);
// A box that takes words, as a search or a filter does: not one that takes a date or a
// number, whose own typing a burst of words would only fill with what it cannot read.
bool takesWords(const QWidget& receiver);

}  // namespace forms
