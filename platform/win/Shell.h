#pragma once
// Opening documents and addresses with the program the desktop associates with them,
// and the help viewer.
//
// The opener is the desktop's own ("xdg-open" on PATH); a ShellOpenerOverride replaces
// it (tests). It is started with the target as its one argument, never through a
// shell. Only local files and http or https addresses are opened: any other scheme
// ("javascript:", "ftp://", a custom handler) is answered SE_ERR_NOASSOC, so an
// address handed on from elsewhere cannot run something else.
#include "platform/win/Types.h"

#include <QString>
#include <QStringList>

namespace win {

using HINSTANCE = quintptr;

// Results of 32 or less are errors.
constexpr HINSTANCE SE_ERR_FNF = 2;
constexpr HINSTANCE SE_ERR_PNF = 3;
constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;
constexpr HINSTANCE SE_ERR_NOASSOC = 31;

// operation empty or "open"; parameters and folder are accepted for the shape and not
// used for documents. Answers 42 once the opener has started.
HINSTANCE ShellExecute(HWND owner, const QString& operation, const QString& file, const QString& parameters,
                       const QString& folder, int showCommand);
// The program that opens the existing file: above 32 and its path, SE_ERR_FNF for a
// missing file, SE_ERR_NOASSOC when there is no opener.
HINSTANCE FindExecutable(const QString& file, const QString& folder, QString& result);

// Opens the help file (the context is the viewer's business); the viewer's window
// handle the Windows rule answers is not known here: 1 when opened, 0 when not.
constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_HELP_CONTEXT = 0x000F;
HWND HtmlHelp(HWND owner, const QString& file, UINT command, ULONG_PTR data);

class ShellOpenerOverride {
public:
    // The opener's program and leading arguments; the target is appended.
    explicit ShellOpenerOverride(QStringList opener);
    ~ShellOpenerOverride();
    ShellOpenerOverride(const ShellOpenerOverride&) = delete;
    ShellOpenerOverride& operator=(const ShellOpenerOverride&) = delete;

private:
    QStringList m_previous;
};

}  // namespace win
