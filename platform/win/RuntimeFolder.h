#pragma once
// The per-user folder that holds what the user's processes share while they run: the
// named objects' lock files, the window table and the message sockets.
//
// It is QUILLON_RUNTIME_DIR when set; else, while QUILLON_APPDATA points a test or the
// demo at a private data home, "Runtime" in the application folder inside it (so runs side
// by side never meet, and the folder goes with the test's; where that path is too long for
// its sockets, "quillon-<tag of the data home>" in the user's runtime folder); else
// "quillon" below XDG_RUNTIME_DIR; else "/tmp/quillon-<uid>". Whatever the choice, the folder must be owned by the user and
// have mode 0700: one that is not is refused, since anything placed there is trusted by
// the user's processes. The refusal (the program's name, then error 70 with the folder, its
// mode and its owner) goes to standard error and the program ends with status 1.
#include <QByteArray>
#include <QString>

#include <functional>

namespace win {

using EnvironmentLookup = std::function<QByteArray(const char* name)>;

// The folder, created on first use; the program ends when it cannot be made private.
QString runtimeFolder();

// The folder that a process with this environment and user chooses, cleaned, without
// making it: processes of one application folder choose the same one.
QString runtimeFolderOf(const EnvironmentLookup& variable, qint64 userId);

// A sub-folder of it (created with mode 0700), for one kind of shared item.
QString runtimeSubfolder(const QString& name);

}  // namespace win
