#pragma once
// The user's AutoCorrect list file, "MSO1033.acl" in the Office folder beside the
// user-templates folder: the entries and the seven AutoCorrect options, which outlast one
// word-processor process. A tool's application reads it at its start and writes it when it
// quits.
#include "platform/com/Events.h"

#include <QString>

namespace word {

class Application;

// The user-templates folder (UserTemplatesFolder) with "Office" in place of every
// "Templates", and the list file in it.
QString OfficeFolder();
QString AutoCorrectFilePath();

// Replaces the entries and options held with the file's; a missing file holds none and the
// default options. Error 5 for a file that cannot be read as a list.
void LoadAutoCorrectFile(const QString& path = AutoCorrectFilePath());
// Replaces the file atomically; error 75 when it cannot be written.
void SaveAutoCorrectFile(const QString& path = AutoCorrectFilePath());

// Reads the file now and writes it each time the application quits.
[[nodiscard]] com::Subscription UseLastingAutoCorrect(Application& application);

}  // namespace word
