#pragma once
// Commands a window's procedure puts off while a modal box is up.
#include "platform/win/Windows.h"

namespace com {

// What a command does while a box is up: it waits for the box, or, for a command that only
// makes sense at the moment it is given (a play or pause of the audio), it is dropped.
enum class WhileModal { Wait, Drop };

// A command that must wait while a modal box is up waits for the box, however long it stays,
// and held commands are posted again in the order they came once no box is up, each with a
// clear lParam, so a limit on reposts counts only from the box's close, and nothing is lost
// to a person who reads a box slowly. A command that comes while older ones still wait queues
// behind them. True when the command was put off so, or dropped.
bool holdWhileModal(win::HWND window, win::UINT message, win::WPARAM wParam, WhileModal whileModal = WhileModal::Wait);

}  // namespace com
