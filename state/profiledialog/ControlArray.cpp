#include "ControlArray.h"

#include <QWidget>

namespace QNMTState {

ControlArray::ControlArray(QWidget* form, QString name, QString typeName, Factory make, double left, double top,
                           double width, double height)
    : m_form(form), m_name(std::move(name)), m_typeName(std::move(typeName)), m_make(std::move(make)), m_left(left),
      m_top(top), m_width(width), m_height(height) {
    Load();
    m_used = 0;
}

ControlArray::~ControlArray() = default;

forms::Control& ControlArray::Load() {
    if (m_used < qint32(m_elements.size())) return *m_elements[std::size_t(m_used++)];
    QWidget* widget = m_make(m_form);
    widget->setVisible(false);
    auto control = std::make_unique<forms::Control>(QStringLiteral("%1(%2)").arg(m_name).arg(m_elements.size()),
                                                    m_typeName, widget);
    control->setGeometry(m_left, m_top, m_width, m_height);
    m_elements.push_back(std::move(control));
    ++m_used;
    return *m_elements.back();
}

qint32 ControlArray::IndexOf(const QWidget* widget) const {
    for (qint32 i = 0; i < m_used; ++i)
        if (m_elements[std::size_t(i)]->widget() == widget) return i;
    return -1;
}

}  // namespace QNMTState
