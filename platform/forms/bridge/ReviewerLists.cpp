/*
 * Turns list XML into combo entries, the two list classes differing only in the element they read
 * and whether a login is passed for preselection. A fill leaves no entry current, so the combo's
 * ShowSelection has to follow before ChosenName can give the preselected name.
 */
#include "ReviewerLists.h"
#include "SmartCombobox.h"

#include "platform/runtime/Error.h"
#include "platform/xml/Dom.h"

namespace forms::bridge {

void ReviewerListBase::FillFrom(const QString& sXML, const QString& sElement, SmartCombobox& combo,
                                const QString& sPreselect) {
    xml::Document document;
    // Parsed before the combo is touched: text that fails to load raises with the old entries
    // still in place.
    if (!document.loadXML(sXML)) rt::raise(-1, QStringLiteral("The reviewer list is not XML."));
    m_combo = &combo;
    combo.clear();
    combo.setPreselected(-1);
    for (const xml::Node& node : document.selectNodes(QStringLiteral("InfoResponse/") + sElement)) {
        const QString name = node.text().trimmed();
        if (name.isEmpty()) continue;
        // The count before the add is the index this name gets: for "Ann", "Bo" and login "bo" it
        // is 1. Of several matches the last wins.
        if (!sPreselect.isEmpty() && name.compare(sPreselect, Qt::CaseInsensitive) == 0) combo.setPreselected(combo.count());
        combo.addItem(name);
    }
    combo.setCurrentIndex(-1);  // the preselection shows with the call after the fill
}

QString ReviewerListBase::ChosenName() const { return m_combo ? m_combo->currentText() : QString(); }

void TranscriptionistList::Fill(const QString& sXML, SmartCombobox& combo, const QString& sLogin) {
    FillFrom(sXML, QStringLiteral("transcriptionist"), combo, sLogin);
}

void ReviewerList::Fill(const QString& sXML, SmartCombobox& combo) { FillFrom(sXML, QStringLiteral("reviewer"), combo, {}); }

}  // namespace forms::bridge
