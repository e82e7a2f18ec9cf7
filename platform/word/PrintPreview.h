#pragma once
// The print preview of a document: its pages as Document::PrintTo lays them out for the
// printer, in a modal window over the owner until the user closes it.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace word {

class Document;

// `guard` runs each laying out of the pages, which fails when the instance has died
// meanwhile (the pages then stay blank): the caller reports the failure its own way.
void showPrintPreview(const std::shared_ptr<Document>& document, QWidget* owner, const QString& objectName,
                      const std::function<void(const std::function<void()>& layOut)>& guard);

}  // namespace word
