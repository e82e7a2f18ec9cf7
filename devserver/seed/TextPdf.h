#pragma once
// A one-page PDF of plain lines in the viewer's built-in Helvetica: the documents the
// servlet's documentation pages serve, written without a font or a painter.
#include <QByteArray>
#include <QStringList>

namespace devserver {

// Lines past what one page holds are left out; characters outside Latin-1 become '?'.
QByteArray textPdf(const QString& title, const QStringList& lines);

}  // namespace devserver
