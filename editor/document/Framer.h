#pragma once
// The framer control on the main window that hosts the one word-processor document the
// editor shows. The main window's framer implements it.
#include "platform/word/Document.h"

namespace editor {

class Framer {
public:
    virtual ~Framer() = default;
    // An empty document of the kind named ("Word.Document") becomes the hosted one;
    // raises when no word processor can be reached.
    virtual void CreateNew(const QString& progId) = 0;
    // The file becomes the hosted document; raises on failure.
    virtual void Open(const QString& document, const QString& progId) = 0;
    virtual word::DocumentPtr ActiveDocument() const = 0;
    virtual void Close() = 0;
    virtual void SetFocus() = 0;
    virtual void Activate() = 0;
    // The control's container, in the main window's coordinates (twips).
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual qint32 Top() const = 0;
    virtual void SetTop(qint32 top) = 0;
};

}  // namespace editor
