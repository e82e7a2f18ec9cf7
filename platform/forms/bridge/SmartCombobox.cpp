/*
 * Keeps a preselected index apart from the current one until it is asked to show.
 */
#include "SmartCombobox.h"

#include "platform/forms/ControlTypes.h"

namespace forms::bridge {

SmartCombobox::SmartCombobox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("SmartCombobox"));
}

// With 3 entries a preselected 3 shows nothing, and -1 passes through.
void SmartCombobox::ShowSelection() { setCurrentIndex(m_preselected < count() ? m_preselected : -1); }

void registerSmartCombobox() {
    registerControlType(QString::fromLatin1(SmartCombobox::progId), [](QWidget* parent) { return new SmartCombobox(parent); });
}

}  // namespace forms::bridge
