#pragma once
// The names of a dictation's files, made from its document's full path.
#include <QString>

namespace editor::names {

// The file-name part of a path.
QString fileNameFromPath(const QString& path);
// The dictation id: the text after the last underscore before the extension
// (Local_123456.doc gives 123456).
QString utteranceFromFileName(const QString& path);
// The header state file: every ".doc" (in that case) replaced by ".hd3".
QString headerStateFile(const QString& documentPath);
// What follows the last full stop of the whole path (one in a folder name counts too)
// replaced by the extension given, or "." and the extension appended when nothing follows
// one: the word-alignment list ("wal") and the template document ("tem") of a dictation.
QString withExtension(const QString& documentPath, const QString& extension);

}  // namespace editor::names
