#pragma once
// A template's key bindings outlast the process that edited them: a template opened as a
// document loads them from "<template>.keys" beside it, and saving it writes them there. A
// template whose bindings changed since then reads as not saved.
#include <QString>

namespace word {

// True for a template file (".dot", ".dotx", ".dotm").
bool IsTemplateFile(const QString& path);
QString KeyBindingsFilePath(const QString& templatePath);

// Replaces the template's bindings with the file's (none when there is no file).
void LoadTemplateKeyBindings(const QString& templatePath);
// Replaces the file atomically; error 75 when it cannot be written.
void SaveTemplateKeyBindings(const QString& templatePath);
// Whether the bindings differ from those last loaded or saved.
bool TemplateKeyBindingsChanged(const QString& templatePath);

}  // namespace word
