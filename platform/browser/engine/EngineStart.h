#pragma once
// Makes the web engine the browser control's kind. Called before the QApplication is made:
// the engine shares its graphics context from the start, runs without its sandbox when the
// program runs as root (the sandbox refuses to start then), and without the GPU on a machine
// that has none; settings already in the environment are kept.
namespace browser {
void installEngine();
}
