#pragma once
// The text of a rich-text file for display: paragraphs, tabs, escaped and Unicode
// characters kept; formatting, font and colour tables and other destinations dropped.
#include <QByteArray>
#include <QString>

namespace editorutil {

bool isRtf(const QByteArray& content);
QString rtfToText(const QByteArray& rtf);

}  // namespace editorutil
