#pragma once
// A control array of a form: element 0 is designed (and hidden); the first Load hands it
// out, every later Load makes a new element with element 0's design settings, hidden.
#include "platform/forms/Control.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace QNMTState {

class ControlArray {
public:
    // make creates one element's widget with the design settings, on the given parent.
    using Factory = std::function<QWidget*(QWidget* parent)>;
    ControlArray(QWidget* form, QString name, QString typeName, Factory make, double left, double top, double width,
                 double height);
    ~ControlArray();

    forms::Control& Load();
    // The elements handed out so far.
    qint32 Count() const { return m_used; }
    forms::Control& Item(qint32 index) const { return *m_elements.at(std::size_t(index)); }
    // The element whose widget this is; -1 for none.
    qint32 IndexOf(const QWidget* widget) const;

private:
    QWidget* m_form;
    QString m_name, m_typeName;
    Factory m_make;
    double m_left, m_top, m_width, m_height;
    std::vector<std::unique_ptr<forms::Control>> m_elements;
    qint32 m_used = 0;
};

}  // namespace QNMTState
