/*
 * Lists the printers with a PDF entry behind them and turns the row accepted into a printer name,
 * an empty text or nothing.
 */
#include "PrintTargetDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinterInfo>

namespace word {

QStringList systemPrinters() { return QPrinterInfo::availablePrinterNames(); }

std::optional<QString> choosePrintTarget(const QStringList& printers) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("PrintTargetDialog"));
    dialog.setWindowTitle(QStringLiteral("Print"));
    auto* target = new QComboBox(&dialog);
    target->setObjectName(QStringLiteral("cboPrinter"));
    target->addItems(printers);
    target->addItem(kPdfFileTarget);
    const qint32 preferred = printers.indexOf(QPrinterInfo::defaultPrinterName());
    // indexOf() gives -1 when the default printer is not listed; row 0 is then taken, which is the
    // PDF entry if there are no printers.
    target->setCurrentIndex(preferred < 0 ? 0 : preferred);
    auto* label = new QLabel(QStringLiteral("&Printer:"), &dialog);
    label->setBuddy(target);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(label, target);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Decided by row, not by text: with two printers the PDF entry is row 2, and 2 < 2 fails.
    return target->currentIndex() < printers.size() ? printers.at(target->currentIndex()) : QString();
}

}  // namespace word
