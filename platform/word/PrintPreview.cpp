/*
 * Opens a modal preview whose pages are drawn by the document itself.
 */
#include "PrintPreview.h"

#include "Document.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace word {

void showPrintPreview(const std::shared_ptr<Document>& document, QWidget* owner, const QString& objectName,
                      const std::function<void(const std::function<void()>& layOut)>& guard) {
    QPrintPreviewDialog preview(owner);
    preview.setObjectName(objectName);
    // Can fire repeatedly. The inner function holds references, so `guard` must run it before
    // returning.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [document, guard](QPrinter* printer) { guard([&] { document->PrintTo(*printer); }); });
    preview.exec();
}

}  // namespace word
