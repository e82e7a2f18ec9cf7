#pragma once
// modShellExecute: opens a web address with the program the desktop associates with it,
// falling back to the program that opens HTML pages. Only http and https addresses are
// opened; anything else is refused and logged.
#include <QString>
#include <QUrl>
#include <QVariant>

namespace modShellExecute {

// What opens addresses: the desktop's handler in a session; tests install their own.
class Shell {
public:
    virtual ~Shell() = default;
    // True when the address was handed to its associated program.
    virtual bool open(const QUrl& address) = 0;
    // The program that opens HTML pages, "" when there is none.
    virtual QString htmlOpener() = 0;
};
Shell& shell();
class ShellOverride {
public:
    explicit ShellOverride(Shell& replacement);
    ~ShellOverride();
    ShellOverride(const ShellOverride&) = delete;
    ShellOverride& operator=(const ShellOverride&) = delete;

private:
    Shell* m_previous;
};

void LaunchBrowser(const QString& address, qint32 showCommand);
// The browser's path in double quotes; unquoted when the file is not there; "" for none.
QVariant sfnBrowserPath();
// The temporary folder with its trailing separator.
QString GetTempDir();
QVariant TrimNull(const QString& text);

}  // namespace modShellExecute
