#pragma once
// The documents a dictation is served as once checked in. What its holder uploads (the rich
// text and a review's markup) waits in queue/<id>/held/ until the check-in that ends the hold
// makes it the dictation's checked-in documents (queue/<id>/checkedIn/), which the document
// downloads then serve in place of the queue's own: pended, reviewed or held work comes back
// as it went up, and a review's markup leaves the transcript served. An unlock drops what waited.
#include "DataFolder.h"

#include <optional>

namespace devserver {

// The document parts kept so: ".rtf" and ".Markup.RTF".
bool isCheckedInPart(const QString& extension);
// Throws as DataFolder::writePrivateFile does.
void holdUploadedDocument(const DataFolder& data, const QString& id, const QString& extension, const QByteArray& content);
// Whether the hold brought documents.
bool hasHeldDocuments(const DataFolder& data, const QString& id);
// A hold that brought documents replaces the checked-in ones with them; one that brought none
// leaves them. A review that brings its markup alone keeps the rich text checked in before it
// as the transcript (queue/<id>/transcript/), which the rich text's own download still serves.
enum class HeldDocuments { Transcription, Review };
void checkInHeldDocuments(const DataFolder& data, const QString& id, HeldDocuments kind = HeldDocuments::Transcription);
void dropHeldDocuments(const DataFolder& data, const QString& id);
// The checked-in document a download of the file type serves, none when it has none.
DataFolder::ServedFile checkedInDocument(const DataFolder& data, const QString& id, int fileType);

}  // namespace devserver
