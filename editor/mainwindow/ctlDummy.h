#pragma once
// ctlDummy: the focus sink, a control below the main window's visible area. It only tells
// its window when it receives the focus; the window passes the focus on.
#include "platform/com/Events.h"

#include <QWidget>

namespace editor {

class ctlDummy : public QWidget {
public:
    explicit ctlDummy(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    // Off, the Tab key passes it by (the document object turns it off before it embeds).
    void SetTabStop(bool bTabStop) { setFocusPolicy(bTabStop ? Qt::StrongFocus : Qt::ClickFocus); }
    bool TabStop() const { return focusPolicy() & Qt::TabFocus; }

    com::Event<> GotFocus;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        GotFocus.fire();
    }
};

}  // namespace editor
