#pragma once
// A document's files: rich text (also the native format here) and the plain-text copy
// in Windows-1252. Every save replaces the file atomically.
#include "Document.h"

namespace word {

void saveDocument(const Document& document, const QString& path, SaveFormat format, const SaveOptions& options);
void openDocument(Document& document, const QString& path);
// A rich-text or plain-text file into an empty story.
void readFile(const QString& path, Story& story);
// The template a document file names, read without an application.
QString readAttachedTemplate(const QString& path);
// The plain-text copy: deleted revisions left out, paragraphs and line breaks as CR LF,
// cells separated by tabs.
QByteArray plainText(const Story& story, const SaveOptions& options);

}  // namespace word
