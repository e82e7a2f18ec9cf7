/*
 * Turns a widget into a plain record and keeps one process-wide vector of distinct records, in the
 * order they first showed. windowShown adds to it, and windowsShown hands out a reference to that
 * same vector.
 */
#include "WindowsShown.h"

#include <QMessageBox>
#include <QWidget>
#include <algorithm>

namespace forms {
namespace {

// A bound against a program that names its windows anew each time (a title with a count).
constexpr std::size_t kMostWindows = 512;

std::vector<ShownWindow>& shown() {
    static std::vector<ShownWindow> windows;
    return windows;
}

}  // namespace

ShownWindow shownWindowOf(const QWidget& window) {
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    return {window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : window.objectName(),
            window.windowTitle(), box ? box->text() : QString(), window.property(kPanel).toBool()};
}

void windowShown(const QWidget& window) {
    ShownWindow one = shownWindowOf(window);
    std::vector<ShownWindow>& windows = shown();
    const auto same = [&](const ShownWindow& other) {
        return other.name == one.name && other.title == one.title && other.reads == one.reads && other.panel == one.panel;
    };
    // Once 512 entries are held, a new one is dropped without notice. The lambda reads one, so the
    // comparison has to finish before one is moved from.
    if (windows.size() < kMostWindows && std::none_of(windows.begin(), windows.end(), same)) windows.push_back(std::move(one));
}

const std::vector<ShownWindow>& windowsShown() { return shown(); }

}  // namespace forms
