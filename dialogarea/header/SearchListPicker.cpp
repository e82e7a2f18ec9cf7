/*
 * Passes the combo-list controls' requests to the shared pick list, converting its list box to the
 * interface they need and raising an error when that conversion fails.
 */
#include "SearchListPicker.h"

#include "clsSearchList.h"
#include "platform/runtime/Error.h"

namespace header {

inputcontrols::SuperListBox& SearchListPicker::ListBox() {
    auto* box = dynamic_cast<inputcontrols::SuperListBox*>(m_list->ListBox());
    if (!box) rt::raise(rt::err::ObjectNotSet);
    return *box;
}

qint32 SearchListPicker::DescriptionIndex(const QString& sDescription) {
    QString description = sDescription;
    return m_list->DescriptionIndex(description, false);
}

void SearchListPicker::ShowListBox() { m_list->ShowListBox(); }

}  // namespace header
