#pragma once
// The header state files of the application folder: a dictation's file in Downloads, its
// kept original in Originals, and the whole-file copy between them. An id builds a path
// only when it is all digits, so the path stays inside its folder.
#include <QString>

namespace modCaseHeader {

// "<app>/Downloads/Local_<id>.hd3"; an id that is not all digits raises error 52.
QString HeaderFilePath(const QString& sUtteranceID);
// "<app>/Originals/Local_<id>.hd3", with the same check.
QString OriginalHeaderFilePath(const QString& sUtteranceID);
// The header state file beside a dictation document: every ".doc" becomes ".hd3".
QString HeaderFileForDocument(const QString& sDocumentPath);
// Replaces the target with the source's bytes in one step; a failure leaves it as it was.
void CopyHeaderFile(const QString& sSource, const QString& sTarget);

}  // namespace modCaseHeader
