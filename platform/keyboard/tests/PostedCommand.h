#pragma once
// A command key whose command only posts its work, as a tool's key posts its command to the
// command window: the work runs once the program reads its events again.
#include "platform/win/Windows.h"

#include <QKeySequence>
#include <QObject>
#include <QShortcut>
#include <QWidget>
#include <functional>

namespace testsupport {

class PostedCommand {
public:
    PostedCommand(QWidget& window, const QKeySequence& key, std::function<void()> work)
        : m_commands(win::CreateWindowEx(0, QStringLiteral("QuillonTestCommands"), {}, 0, {}, 0,
                                         [work = std::move(work)](win::HWND hwnd, win::UINT message, win::WPARAM w, win::LPARAM l) {
                                             if (message != kWork) return win::DefWindowProc(hwnd, message, w, l);
                                             work();
                                             return win::LRESULT(0);
                                         })),
          m_key(key, &window) {
        QObject::connect(&m_key, &QShortcut::activated, [this] { win::PostMessage(m_commands, kWork, 0, 0); });
    }
    ~PostedCommand() { win::DestroyWindow(m_commands); }
    PostedCommand(const PostedCommand&) = delete;
    PostedCommand& operator=(const PostedCommand&) = delete;

private:
    static constexpr win::UINT kWork = win::WM_USER + 1;
    win::HWND m_commands;
    QShortcut m_key;
};

}  // namespace testsupport
