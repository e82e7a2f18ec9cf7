#pragma once
// Commands a window's procedure puts off while a modal box is up.
#include "platform/win/Windows.h"

namespace com {

// What a command does while a box is up: it waits for the box, or, for a command that only
// means something at the moment it is given (a move of the audio), it is dropped.
enum class WhileModal { Wait, Drop };

// A command that must wait while a modal box is up waits for the box, however long it stays,
// so nothing is lost to a person who reads a box slowly. Once no box is up the held commands
// go back through their window's procedure one after another, in the order they came, each
// with a clear lParam, so a limit on reposts counts only from the box's close; a command that
// comes while older ones still wait queues behind them. True when the command was put off or
// dropped: the procedure returns without running it. Called by the procedure, on the
// window's thread.
bool holdWhileModal(win::HWND window, win::UINT message, win::WPARAM wParam, WhileModal whileModal = WhileModal::Wait);

}  // namespace com
