/*
 * Lays the bar across the top of the form by hand and records its height as a dynamic property of
 * the form, which clientTop reads back. Adding an entry measures the bar again and, if the height
 * differs, places the form's direct child controls anew. An event filter on the form keeps the bar
 * as wide as the form.
 */
#include "MenuBar.h"

#include "Form.h"
#include "platform/runtime/Error.h"

#include <QEvent>

namespace forms {

namespace {

const char* const kClientTop = "forms_clientTop";
constexpr qint32 kNameAlreadyUsed = 727;
constexpr qint32 kNotFound = 730;

}  // namespace

int clientTop(const QWidget* container) { return container ? container->property(kClientTop).toInt() : 0; }

MenuBar::MenuBar(Form& form) : QMenuBar(&form), m_form(form) {
    setObjectName(QStringLiteral("MenuBar"));
    setNativeMenuBar(false);
    connect(this, &QMenuBar::triggered, this, [this](QAction* action) { emit Click(action->objectName()); });
    m_form.installEventFilter(this);
    reserveHeight();
}

MenuBar::~MenuBar() {
    m_form.removeEventFilter(this);
    // An invalid variant removes the property, so clientTop gives 0 again.
    m_form.setProperty(kClientTop, QVariant());
}

// Names are compared without case, so File and file clash. The test comes before the action is
// made, so a refused name leaves nothing behind.
QAction& MenuBar::AddEntry(const QString& name, const QString& caption) {
    for (const QAction* entry : m_entries)
        if (entry->objectName().compare(name, Qt::CaseInsensitive) == 0)
            rt::raise(kNameAlreadyUsed, QStringLiteral("There is already a menu entry with the name '") + name + QLatin1Char('\''));
    QAction* entry = addAction(caption);
    entry->setObjectName(name);
    m_entries.push_back(entry);
    reserveHeight();
    return *entry;
}

QAction& MenuBar::Entry(const QString& name) const {
    for (QAction* entry : m_entries)
        if (entry->objectName().compare(name, Qt::CaseInsensitive) == 0) return *entry;
    rt::raise(kNotFound, QStringLiteral("Menu entry '") + name + QStringLiteral("' not found"));
}

// The controls already placed move down (or back up) by what the bar now takes.
void MenuBar::reserveHeight() {
    const int height = sizeHint().height();
    setGeometry(0, 0, m_form.width(), height);
    raise();
    if (clientTop(&m_form) == height) return;
    // Recorded before the loop, so the controls' unchanged Top values are applied again with the
    // new height in place.
    m_form.setProperty(kClientTop, height);
    for (const auto& control : m_form.controls())
        if (control->widget() && control->widget()->parentWidget() == &m_form) control->setTop(control->Top());
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_form && event->type() == QEvent::Resize) setGeometry(0, 0, m_form.width(), height());
    return QMenuBar::eventFilter(watched, event);
}

}  // namespace forms
