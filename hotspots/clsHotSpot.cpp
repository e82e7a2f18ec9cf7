/*
 * Holds the parts of a hot spot that need more than a plain getter or setter.
 */
#include "clsHotSpot.h"

#include "clsGrid.h"

namespace hotzone {

clsHotSpot::clsHotSpot() = default;

void clsHotSpot::setCurrentText(const QString& value) {
    // Loading "Smith" into an empty field leaves the reset text empty. Changing it to "Jones"
    // stores "Smith", and a further change to "Brown" still keeps "Smith".
    if (m_resetText.isEmpty()) m_resetText = m_currentText;
    m_currentText = value;
}

QString clsHotSpot::HoldNote() const {
    if (m_originalText.isEmpty()) return {};
    if (m_currentText.isEmpty()) return QStringLiteral("Unsuccessfully attempted to clear the value of ") + Description();
    if (m_currentText == m_originalText)
        return QStringLiteral("Unsuccessfully attempted to change ") + Description() + QStringLiteral(" to ") + m_currentText;
    return QStringLiteral("Unsuccessfully attempted to change ") + Description() + QStringLiteral(" from ") + m_originalText +
           QStringLiteral(" to ") + m_currentText;
}

bool clsHotSpot::IsSearchableField() const {
    return m_customDialog != HOTSPOT_CUSTOM_DIALOG::cdNone && m_customDialog != HOTSPOT_CUSTOM_DIALOG::cdContacts;
}

}  // namespace hotzone
