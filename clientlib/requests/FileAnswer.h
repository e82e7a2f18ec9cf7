#pragma once
// What an answer of status 200 really holds: the server sometimes sends its error document
// with a success status, and such an answer must not stand as the file or the
// acknowledgement that was asked for.
#include <QString>

#include <optional>

namespace clientlib {

// Why the file answer at path is no answer: an error document (the server's text), or
// nothing at all where an archive was asked for, as no archive is empty (kEmptyAnswerText).
// The file is then removed. None when it is the answer asked for.
std::optional<QString> failureInFileAnswer(const QString& path);
// Why the file at path cannot stand as the downloaded file of that type: for the audio,
// anything but a SPHERE file (an empty answer among them). The file is then removed. None
// when it is the kind of file asked for.
std::optional<QString> refusalOfDownload(const QString& path, qint32 fileType);
// What the request form says of a success status with no answer.
inline const QString kEmptyAnswerText = QStringLiteral("The server sent an empty answer.");
// Why a text answer of status 200 is no answer: an error document (the server's text) or
// nothing at all (kEmptyAnswerText). None when it is an answer.
std::optional<QString> failureInAnswer(const QString& answer);
// True when the answer is the server's acknowledgement, an InfoResponse whose Ack is 1.
bool isAcknowledgement(const QString& answer);

}  // namespace clientlib
