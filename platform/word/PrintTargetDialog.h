#pragma once
// Where the Print dialog sends the document: one of the system's printers, or a PDF file
// the user names next.
#include <QString>
#include <QStringList>
#include <optional>

namespace word {

// The entry that prints into a PDF file.
inline const QString kPdfFileTarget = QStringLiteral("PDF file");

// The names of the system's printers (empty when no print service answers).
QStringList systemPrinters();
// Asks which of the printers to print on, the system's default first chosen: the printer's
// name, an empty text for a PDF file, nothing when the user cancels.
std::optional<QString> choosePrintTarget(const QStringList& printers);

}  // namespace word
