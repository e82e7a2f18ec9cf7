#pragma once
// What the completion handlers do with files made from the server's answers: a text
// replaced whole, a zip answer unpacked beside itself, and the checks a name from server
// data passes before it becomes part of a path.
#include "clientlib/requests/Unzip.h"

#include <QString>

namespace ReqServer::answerfiles {

// The text and CR LF replace the file whole, encoded as the text's XML declaration says
// (UTF-8 when it names no encoding, or one unknown here); error 76 when it cannot be written.
void writeTextLine(const QString& path, const QString& text);

// The first entry of the archive, written whole as the file of the same name with ".xml"
// in place of its extension; false, with the reason, when the archive cannot be read or
// unpacks past the limit (1 GiB), so a hostile archive cannot exhaust memory.
bool unzipAnswer(const QString& zipPath, QString& reason, qint64 limit = clientlib::maxUnpackedBytes);

// A name from server data that is one file of its folder: no folder part, not "." or "..".
bool isPlainFileName(const QString& name);
// A folder from server data that stays below the folder it is taken in: no ".." part.
bool staysBelow(const QString& folder);
// A dictation number from server data: digits only.
bool isDigits(const QString& text);

}  // namespace ReqServer::answerfiles
