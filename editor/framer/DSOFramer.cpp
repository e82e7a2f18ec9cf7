#include "DSOFramer.h"

#include "platform/runtime/Error.h"

#include <QVBoxLayout>

namespace editor {

DSOFramer::DSOFramer(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("oFramer"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
}

DSOFramer::~DSOFramer() { SetDocumentView(nullptr); }

QVariant DSOFramer::Invoke(qint32 dispId, const QVariantList& arguments) {
    switch (dispId) {
    case kDispCaption:
    case kDispTitlebar:
        if (arguments.size() != 1) rt::raise(450);
        m_properties[dispId] = arguments.front();
        return {};
    case kDispCommand: {
        if (arguments.isEmpty()) rt::raise(450);
        const qint32 command = arguments.front().toInt();
        if (command == kCmdLockServer && arguments.size() == 2) {
            m_locked = arguments.at(1).toBool();
            return {};
        }
        if (command == kCmdGetContents && arguments.size() >= 3) {
            if (!contents) rt::raise(91, rt::standardErrorText(91));
            return contents(arguments.at(2).toString());
        }
        rt::raise(5);
    }
    case kDispShowDialog:
        if (arguments.size() != 1) rt::raise(450);
        if (!showDialog) rt::raise(91, rt::standardErrorText(91));
        showDialog(arguments.front().toInt());
        return {};
    case kDispEnableFileCommand:
        if (arguments.size() != 2) rt::raise(450);
        if (arguments.at(1).toBool()) m_disabledFileCommands.remove(arguments.front().toInt());
        else m_disabledFileCommands.insert(arguments.front().toInt());
        return {};
    default: rt::raise(438);
    }
}

void DSOFramer::SetDocumentView(QWidget* view) {
    if (m_view == view) return;
    if (m_view) {
        m_layout->removeWidget(m_view);
        m_view->setParent(nullptr);
    }
    m_view = view;
    if (view) m_layout->addWidget(view);
}

void DSOFramer::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    GotFocus.fire();
}

void DSOFramer::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    LostFocus.fire();
}

}  // namespace editor
